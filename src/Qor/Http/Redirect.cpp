/*
 * Holds the steps that come after an answer, whichever way its request was sent: count the
 * redirect, take over the cookie, read the target and join the headers. No state is shared, as the
 * budget and the context are changed in copies and the caller's own stay as they were.
 */
#include "Qor/Http/Redirect.h"

#include <fmt/core.h>

#include "Logging/Console.h"
#include "Platform/Failure.h"
#include "Text/Mask.h"
#include "Text/Strings.h"

namespace Qor::Http {

using Platform::UserFailure;

RedirectBudget RedirectBudget::after_redirect() const {
  constexpr int most_redirects = 20;
  RedirectBudget next = *this;
  // Counts first and compares then: the 20th redirect brings the count to 20 and passes, the 21st
  // throws.
  if (++next.used_ > most_redirects) {
    throw UserFailure(fmt::format("more than {} redirects for one page", most_redirects));
  }
  return next;
}

RequestContext follow_up_context(RequestContext context, const Response& answer,
                                 std::string_view label) {
  if (const auto set_cookie = find_header(answer.headers, "Set-Cookie")) {
    // Only the part before the first semicolon is sent back: "a=1; path=/" becomes "a=1".
    const std::string_view cookie = Text::cut(*set_cookie, ';').first;
    Logging::console_line(std::string(label) + Text::mask_cookie(cookie));
    context.cookie = cookie;
  }
  return context;
}

Text::Uri redirect_target(const Response& answer) {
  const auto location = find_header(answer.headers, "Location");
  if (!location) throw UserFailure(fmt::format("answer {} has no Location", answer.status));
  if (auto target = Text::Uri::parse(*location)) return std::move(*target);

  Logging::console_line("parseuriref fail: " + Text::print(*location));
  // Only blanks are mended: "page.php?a=b c" is tried again as "page.php?a=b+c". What still does
  // not parse throws.
  auto target = Text::Uri::parse(Text::replace_all(std::string(*location), " ", "+"));
  if (!target) throw UserFailure("unreadable Location " + Text::print(*location));
  return std::move(*target);
}

Util::PageResult after_headers(const Headers& kept, Util::PageResult page) {
  page.headers.insert(page.headers.begin(), kept.begin(), kept.end());
  return page;
}

}  // namespace Qor::Http
