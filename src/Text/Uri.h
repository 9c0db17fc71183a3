#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Text/Print.h"

namespace Text {

/// A URI reference under the strict grammar of RFC 3986, kept as it was written.
/// Its parts are views that last as long as it does; one that is missing is empty.
class Uri {
 public:
  /// The empty reference.
  Uri() = default;

  static std::optional<Uri> parse(std::string_view text);

  /// With any password. Use print() for text that is shown.
  const std::string& text() const { return text_; }

  bool is_absolute() const { return scheme_end_ > 0; }
  std::string_view host() const;
  std::string_view port() const;
  /// "host" or "host:port", as a Host header has it.
  std::string_view host_and_port() const;
  std::string_view path() const { return part(authority_end_, path_end_); }
  /// With its "?", so a lone "?" differs from no query.
  std::string_view query() const { return part(path_end_, query_end_); }
  /// With its "#".
  std::string_view fragment() const { return part(query_end_, text_.size()); }

  Uri without_fragment() const { return Uri(text_.substr(0, query_end_)); }

  /// This reference as a link on the page `base`. An absolute one stays as it is.
  /// Throws ProgramFailure.
  Uri resolved_against(const Uri& base) const;

  bool operator==(const Uri&) const = default;

 private:
  friend struct Printer<Uri>;

  explicit Uri(std::string text);
  std::string_view part(std::size_t from, std::size_t to) const {
    return std::string_view(text_).substr(from, to - from);
  }
  /// With its "//".
  std::string_view authority() const { return part(scheme_end_, authority_end_); }

  std::string text_;
  std::size_t scheme_end_ = 0;
  std::size_t authority_end_ = 0;
  std::size_t path_end_ = 0;
  std::size_t query_end_ = 0;
};

/// Unquoted, with three full stops in place of a password.
template <>
struct Printer<Uri> {
  static void print(std::string& out, const Uri& uri, Position);
};

}  // namespace Text
