#include "Text/Match.h"
#include "support/Test.h"

namespace Text {
namespace {

TEST(MatchGroups, FindsEveryLeftmostLongestMatchInTheWholeText) {
  const std::tuple<const char*, std::string, std::vector<Groups>> cases[] = {
      {"a([0-9]+)", "a1 a22 a333", {{"1"}, {"22"}, {"333"}}},
      {"a([0-9]+)", "b1", {}},
      {"^(.+)(end)$", "x\nend\n\xFF end", {{"x\nend\n\xFF ", "end"}}},
      {"^(a)", "aa\na", {{"a"}}},
      {"<([^>]*)>", "<a\nb>", {{"a\nb"}}},
      {"(.txt|.txt.bz2)", "a.txt.bz2", {{".txt.bz2"}}},
      {"(a)|(b)", "b", {{"", "b"}}},
      {"(x*)", "a", {{""}, {""}}}};
  for (const auto& [pattern, text, expected] : cases) {
    EXPECT_EQ(matchGroups(pattern, text), expected) << pattern;
  }
}

TEST(SingleMatches, FallBackToAQuestionMark) {
  EXPECT_EQ(errors_of([] {
              EXPECT_EQ(getMatchStr("a(.)", "ab"), "b");
              EXPECT_EQ(getMatchStr("a(.)", "abac"), "?");
              EXPECT_EQ(getTwoMatchStr("(a)(.)", "ab"), std::pair("a"s, "b"s));
              EXPECT_EQ(getTwoMatchStr("(a)", "ab"), std::pair("?"s, "?"s));
            }),
            "getMatchStr error: a(.)\ngetTwoMatchStr error: (a)\n");
}

TEST(MatchTests, DifferOverLineBreaks) {
  EXPECT_TRUE(regex_matches("a.b", "a\nb"));
  EXPECT_FALSE(matches_in_a_line("a.b", "a\nb"));
  EXPECT_FALSE(regex_matches("^b$", "a\nb\nc"));
  EXPECT_TRUE(matches_in_a_line("^b$", "a\nb\nc"));
}

}  // namespace
}  // namespace Text
