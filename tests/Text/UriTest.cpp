/*
 * Checks how addresses are split, resolved and printed, and how form fields are decoded and
 * encoded. The uri helper parses the literals, and a last round trip ties both halves together:
 * fields put into a query must come back unchanged from the parsed address.
 */
#include "Text/Form.h"
#include "Text/Uri.h"
#include "support/Test.h"

namespace Text {
namespace {

// value() throws for text that does not parse, so a mistyped literal fails its test.
Uri uri(std::string_view text) { return Uri::parse(text).value(); }

TEST(Uri, IsSplitAsItWasWritten) {
  // Parts keep their ? and #, which tells an empty query from none; the user and password belong
  // to no part.
  const std::pair<const char*, std::vector<std::string_view>> cases[] = {
      {"http://me:pw@Game:81/a%2f?x=/1#f?", {"Game", "81", "/a%2f", "?x=/1", "#f?"}},
      {"//[::1]/p", {"[::1]", "", "/p", "", ""}},
      {"/a:b?", {"", "", "/a:b", "?", ""}},
      {"", {"", "", "", "", ""}}};
  for (const auto& [text, parts] : cases) {
    const Uri u = uri(text);
    EXPECT_EQ(std::vector({u.host(), u.port(), u.path(), u.query(), u.fragment()}), parts) << text;
  }
  for (const std::string& text : {"/a b"s, "/a|b"s, "/?a[]"s, "/%zz"s, "/\xE9"s, "/a\0b"s}) {
    EXPECT_FALSE(Uri::parse(text)) << text;
  }
}

TEST(Uri, IsResolvedLikeALink) {
  const std::array<const char*, 3> cases[] = {
      {"main.php?a", "http://g:1/x/", "http://g:1/x/main.php?a"},
      {"/a/../b", "http://g/x/", "http://g/b"},
      {"http://h/./a", "http://g/", "http://h/./a"},
      {"./a.php?b=1", "/", "/a.php?b=1"}};
  for (const auto& [reference, base, expected] : cases) {
    EXPECT_EQ(uri(reference).resolved_against(uri(base)).text(), expected);
  }
}

TEST(Uri, IsPrintedWithoutItsPassword) {
  EXPECT_EQ(print(std::pair(uri("http://me:pw@g:1/a:b@c"), uri("http://me@g:1/"))),
            "(http://me:...@g:1/a:b@c,http://me@g:1/)");
}

TEST(Form, IsDecodedPieceByPiece) {
  EXPECT_EQ(decodeUriQuery(uri("/p")), std::nullopt);
  EXPECT_EQ(decodeUriQuery(uri("/p?")), Fields());
  // The first = of a piece splits it, an empty piece gives a pair of empty strings, and a broken
  // escape such as %4 stays.
  EXPECT_EQ(decode_form("a=1&b=x+y%21%2b=&c&&%=%4"),
            (Fields{{"a", "1"}, {"b", "x y!+="}, {"c", ""}, {"", ""}, {"%", "%4"}}));
}

TEST(Form, EncodingsDifferInWhatTheyKeep) {
  const Fields fields = {{"a[]", "x y#/&=+%\xC3\xA9"}, {"b", ""}};
  EXPECT_EQ(encode_form(fields, body_encoding), "a[]=x+y#/%26%3D%2B%25%C3%A9&b=");
  EXPECT_EQ(with_query("/p", fields), "/p?a%5B%5D=x+y%23/%26%3D%2B%25%C3%A9&b=");
  EXPECT_EQ(encode_form(fields, strict_encoding), "a%5B%5D=x%20y%23%2F%26%3D%2B%25%C3%A9&b=");

  const Fields everything = {{all_byte_values(), all_byte_values()}};
  EXPECT_EQ(decodeUriQuery(uri(with_query("/", everything))), everything);
}

}  // namespace
}  // namespace Text
