// POSIX extended regular expressions over bytes: case-sensitive, leftmost-longest, linear in time.
// Compiled patterns are kept for good, so a pattern must be a constant of the program.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Text {

/// The capture groups of one match. A group that took no part in it is empty.
using Groups = std::vector<std::string>;

/// Every match, from left to right, without overlaps. A line break is an ordinary character:
/// "." matches it, and "^" and "$" hold only at the ends of the whole text.
std::vector<Groups> matchGroups(std::string_view pattern, std::string_view text);

/// The groups of the match if there is exactly one.
std::optional<Groups> only_match(std::string_view pattern, std::string_view text);

/// The group if there is exactly one match and it has exactly one.
std::optional<std::string> only_group(std::string_view pattern, std::string_view text);

/// only_group, else "?" after a line on standard error.
std::string getMatchStr(std::string_view pattern, std::string_view text);

/// The two groups of the only match, else two "?" after a line on standard error.
std::pair<std::string, std::string> getTwoMatchStr(std::string_view pattern, std::string_view text);

bool regex_matches(std::string_view pattern, std::string_view text);

/// Like regex_matches, but "." stops at a line break, and "^" and "$" hold on every line.
bool matches_in_a_line(std::string_view pattern, std::string_view text);

}  // namespace Text
