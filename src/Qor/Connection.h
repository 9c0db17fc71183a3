// Fetching one game page through a connection record, with or without checking where it ends.
#pragma once

#include <stdexcept>
#include <string>

#include "Qor/Util/ConnRef.h"

namespace Qor {

using Util::ConnRefT;

/// A raw fetch ended on the login page.
class NotLoggedInException : public std::runtime_error {
 public:
  NotLoggedInException() : runtime_error("NLIException") {}
};

/// A raw fetch ended on some other page than the one asked for.
class GetMismatchException : public std::runtime_error {
 public:
  explicit GetMismatchException(const std::string& description)
      : runtime_error("GMException " + Text::print(description)) {}
};

/// Through the record's page pipeline. A failure that it yields becomes a preformatted page.
Util::Page fetch_processed(const Util::PageRequest& request, const ConnRefT& conn);
Util::Page getpageUnchecked(std::string_view url, const ConnRefT& conn);
Util::Page postpageUnchecked(std::string_view url, const Text::Fields& fields,
                             const ConnRefT& conn);

/// The same, but they throw UserFailure when the fetch ends on another path.
std::string getpage(std::string_view url, const ConnRefT& conn);
std::string postpage(std::string_view url, const Text::Fields& fields, const ConnRefT& conn);

/// A batch of one through `fetch`, which is one of the record's two.
Util::PageResult fetch_one(const Util::BatchFetch& fetch, const Util::PageRequest& request,
                           const ConnRefT& conn);

/// Past the page pipeline. They throw the two exceptions above.
std::string rawgetpage(std::string_view url, const ConnRefT& conn);
std::string rawgetpageNoRefresh(std::string_view url, const ConnRefT& conn);

}  // namespace Qor
