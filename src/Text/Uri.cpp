/*
 * Checks URI references with uriparser, then splits them with its own scan for delimiters, so a
 * Uri is the written text plus four offsets. The private constructor does no checking and relies
 * on `parse` or on the library's output for valid text. Resolving hands both texts to the library
 * again and scans what comes back.
 */
#include "Text/Uri.h"

#include <uriparser/Uri.h>

#include <algorithm>

#include "Platform/Failure.h"
#include "Text/Strings.h"

namespace Text {
namespace {

/// Owns what uriparser allocates. It points into the text that it was parsed from.
class Parsed {
 public:
  explicit Parsed(std::string_view text) {
    if (text.empty()) text = "";  // The library refuses a null pointer.
    valid_ = uriParseSingleUriExA(&uri_, text.begin(), text.end(), nullptr) == URI_SUCCESS;
  }
  Parsed(const Parsed& reference, const Parsed& base)
      : valid_(uriAddBaseUriA(&uri_, &reference.uri_, &base.uri_) == URI_SUCCESS) {}
  // A copy would free the same members twice.
  Parsed(const Parsed&) = delete;
  ~Parsed() {
    if (valid_) uriFreeUriMembersA(&uri_);
  }

  explicit operator bool() const { return valid_; }

  std::string text() const {
    int size = 0;
    uriToStringCharsRequiredA(&uri_, &size);
    std::string text(size + 1, '\0');
    uriToStringA(text.data(), &uri_, size + 1, nullptr);
    // The buffer has room for the terminating null that the library writes; the text ends before
    // it.
    text.erase(text.find('\0'));
    return text;
  }

 private:
  UriUriA uri_{};
  bool valid_ = false;
};

/// Where the port's colon stands, else the end. An IPv6 host has colons of its own.
std::size_t end_of_host(std::string_view host_and_port) {
  // The last of the two characters decides: in "[::1]:80" it is the port's colon, in "[::1]" the
  // bracket, so the whole is host.
  const std::size_t last = host_and_port.find_last_of(":]");
  const bool has_port = last != std::string_view::npos && host_and_port[last] == ':';
  return has_port ? last : host_and_port.size();
}

}  // namespace

Uri::Uri(std::string text) : text_(std::move(text)) {
  const auto next = [this](const char* delimiters, std::size_t from) {
    return std::min(text_.find_first_of(delimiters, from), text_.size());
  };
  const std::size_t first = next(":/?#", 0);
  scheme_end_ = text_[first] == ':' ? first + 1 : 0;
  const bool has_authority = text_.compare(scheme_end_, 2, "//") == 0;
  authority_end_ = has_authority ? next("/?#", scheme_end_ + 2) : scheme_end_;
  path_end_ = next("?#", authority_end_);
  query_end_ = next("#", path_end_);
}

std::optional<Uri> Uri::parse(std::string_view text) {
  if (!Parsed(text)) return std::nullopt;
  return Uri(std::string(text));
}

std::string_view Uri::host_and_port() const {
  // With neither character found, npos + 1 wraps to 0 and the whole authority is taken.
  return authority().substr(authority().find_last_of("/@") + 1);
}

std::string_view Uri::host() const {
  return host_and_port().substr(0, end_of_host(host_and_port()));
}

std::string_view Uri::port() const {
  return cut(host_and_port().substr(host().size()), ':').second;
}

Uri Uri::resolved_against(const Uri& base) const {
  if (is_absolute()) return *this;
  // The library resolves only against a base that has a scheme.
  const std::string lent_scheme = base.is_absolute() ? "" : "base:";
  // For the base "/a/b" and the reference "c" the library sees "base:/a/b" and gives "base:/a/c";
  // cutting the five lent characters leaves "/a/c".
  const std::string base_text = lent_scheme + base.text_;
  const Parsed parsed_reference(text_);
  const Parsed parsed_base(base_text);
  const Parsed resolved(parsed_reference, parsed_base);
  if (!resolved) {
    throw Platform::ProgramFailure("cannot resolve " + print(*this) + " against " + print(base));
  }
  return Uri(resolved.text().substr(lent_scheme.size()));
}

void Printer<Uri>::print(std::string& out, const Uri& uri, Position) {
  const std::size_t at_sign = uri.authority().find('@');
  const std::size_t colon = uri.authority().find(':');
  const std::size_t authority_start = out.size() + uri.scheme_end_;
  out += uri.text_;
  // A colon after the at sign belongs to the port. In "//user:pw@h" the two characters between
  // positions 6 and 9 are replaced.
  if (at_sign != std::string_view::npos && colon < at_sign) {
    out.replace(authority_start + colon + 1, at_sign - colon - 1, "...");
  }
}

}  // namespace Text
