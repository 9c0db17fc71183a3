// What single requests and batches share in following the game's redirects.
#pragma once

#include "Qor/Http/Message.h"

namespace Qor::Http {

/// How many more redirects one page may follow.
class RedirectBudget {
 public:
  /// The budget for the request that follows a redirect. Throws UserFailure when none is left.
  RedirectBudget after_redirect() const;

 private:
  int used_ = 0;
};

inline bool is_redirect(const Response& answer) { return answer.status / 100 == 3; }

/// The context for a request that follows `answer`: the first cookie that it sets, if any, takes
/// the place of ours. That is told on the console after `label`.
RequestContext follow_up_context(RequestContext context, const Response& answer,
                                 std::string_view label);

/// The answer's Location; blanks in it become "+". Throws UserFailure.
Text::Uri redirect_target(const Response& answer);

/// `page` with the `kept` headers of the redirect that led to it put before its own.
Util::PageResult after_headers(const Headers& kept, Util::PageResult page);

}  // namespace Qor::Http
