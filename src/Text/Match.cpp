#include "Text/Match.h"

#include <re2/re2.h>

#include <map>
#include <memory>
#include <mutex>

#include "Platform/Console.h"
#include "Platform/Failure.h"

namespace Text {
namespace {

/// The patterns compiled so far under one meaning of the line break.
class Patterns {
 public:
  explicit Patterns(bool by_lines) {
    options_.set_posix_syntax(true);
    options_.set_longest_match(true);
    options_.set_encoding(RE2::Options::EncodingLatin1);
    options_.set_dot_nl(!by_lines);
    options_.set_one_line(!by_lines);
    options_.set_log_errors(false);
  }

  const RE2& operator[](std::string_view pattern) {
    const std::lock_guard lock(mutex_);
    if (const auto known = compiled_.find(pattern); known != compiled_.end()) return *known->second;
    auto regex = std::make_unique<RE2>(std::string(pattern), options_);
    if (!regex->ok()) throw Platform::ProgramFailure("malformed pattern: " + regex->error());
    return *compiled_.emplace(pattern, std::move(regex)).first->second;
  }

 private:
  RE2::Options options_;
  std::mutex mutex_;
  std::map<std::string, std::unique_ptr<RE2>, std::less<>> compiled_;
};

Patterns whole_text_patterns(false);
Patterns line_patterns(true);

void report_no_match(std::string_view function, std::string_view pattern) {
  write_line(Platform::Output::error, std::string(function).append(" error: ").append(pattern));
}

}  // namespace

std::vector<Groups> matchGroups(std::string_view pattern, std::string_view text) {
  const RE2& regex = whole_text_patterns[pattern];
  const int count = 1 + regex.NumberOfCapturingGroups();
  std::vector<re2::StringPiece> pieces(count);
  const re2::StringPiece& whole = pieces.front();

  std::vector<Groups> matches;
  std::size_t from = 0;
  while (from <= text.size() &&
         regex.Match(text, from, text.size(), RE2::UNANCHORED, pieces.data(), count)) {
    Groups& groups = matches.emplace_back();
    for (int i = 1; i < count; ++i) groups.emplace_back(pieces[i].begin(), pieces[i].end());
    from = (whole.data() - text.data()) + std::max<std::size_t>(whole.size(), 1);
  }
  return matches;
}

std::optional<Groups> only_match(std::string_view pattern, std::string_view text) {
  std::vector<Groups> matches = matchGroups(pattern, text);
  if (matches.size() != 1) return std::nullopt;
  return std::move(matches.front());
}

std::optional<std::string> only_group(std::string_view pattern, std::string_view text) {
  std::optional<Groups> groups = only_match(pattern, text);
  if (!groups || groups->size() != 1) return std::nullopt;
  return std::move(groups->front());
}

std::string getMatchStr(std::string_view pattern, std::string_view text) {
  if (auto group = only_group(pattern, text)) return std::move(*group);
  report_no_match("getMatchStr", pattern);
  return "?";
}

std::pair<std::string, std::string> getTwoMatchStr(std::string_view pattern,
                                                   std::string_view text) {
  const std::optional<Groups> groups = only_match(pattern, text);
  if (groups && groups->size() == 2) return {groups->front(), groups->back()};
  report_no_match("getTwoMatchStr", pattern);
  return {"?", "?"};
}

bool regex_matches(std::string_view pattern, std::string_view text) {
  return RE2::PartialMatch(text, whole_text_patterns[pattern]);
}

bool matches_in_a_line(std::string_view pattern, std::string_view text) {
  return RE2::PartialMatch(text, line_patterns[pattern]);
}

}  // namespace Text
