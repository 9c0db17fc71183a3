/*
 * Checks, on literal input and whole expected output, the functions that hide passwords and
 * session ids in text, make strings fit for file names and compute MD5. The masking tests feed
 * secrets in as query fields, printed field lists and JSON members, since one function has to
 * recognise them in each form.
 */
#include "Text/Digest.h"
#include "Text/Escape.h"
#include "Text/Form.h"
#include "Text/Mask.h"
#include "support/Test.h"

namespace Text {
namespace {

TEST(Mask, HidesSecretsInQueriesAndLeavesTheSentenceAroundThem) {
  // Names are compared after decoding: %77 is w, so p%77d is masked as pwd, while oldpwd, pwd2 and
  // the value pwd stay.
  const std::pair<const char*, const char*> cases[] = {
      {"/a?pwd=1&x=2&password=a(b)&response=#f", "/a?pwd=***&x=2&password=***&response=***#f"},
      {"(from /a?p%77d=1), /b?pwd=2, [/c?pwd=3]", "(from /a?p%77d=***), /b?pwd=***, [/c?pwd=***]"},
      {R"("proxy:/a?pwd=1" <a href=b?x&amp;pwd=2>)",
       R"("proxy:/a?pwd=***" <a href=b?x&amp;pwd=***>)"},
      {R"(/a?password=a]b\\c|&PHPSESSID=1)", "/a?password=***&PHPSESSID=***"},
      {"/a?oldpwd=1&pwd2=2&x=pwd", "/a?oldpwd=1&pwd2=2&x=pwd"}};
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(mask_secret_fields(std::string(text)), expected);
  }
}

TEST(Mask, HidesSecretsInFieldsHoweverOftenTheyArePrinted) {
  std::string open = print(Fields{{"password", R"(a"),\)"}, {"x", "pwd"}, {"pwd", "\"\n"}});
  std::string hidden = print(Fields{{"password", "***"}, {"x", "pwd"}, {"pwd", "***"}});
  // Masking the printed text must equal printing the masked text, so both strings are printed once
  // more per round.
  for (int printings = 1; printings <= 3; ++printings) {
    EXPECT_EQ(mask_secret_fields(open), hidden);
    open = print(open);
    hidden = print(hidden);
  }
}

TEST(Mask, HidesSecretMembersOfJsonHoweverOftenItIsPrinted) {
  std::string open = R"({"name":"Mira","pwd":"0a\"1f","x":["pwd","v"], "response" : "r"})";
  std::string hidden = R"({"name":"Mira","pwd":"***","x":["pwd","v"], "response" : "***"})";
  for (int printings = 0; printings <= 2; ++printings) {
    EXPECT_EQ(mask_secret_fields(open), hidden);
    open = print(open);
    hidden = print(hidden);
  }
  // None is a string member called pwd: a longer name, a number, an array, a comma for the colon.
  for (const char* unchanged : {R"({"pwdhash":"1","pwd":2})", R"(["pwd":"1"])", R"(,"pwd","1")"}) {
    EXPECT_EQ(mask_secret_fields(unchanged), unchanged);
  }
}

TEST(Mask, HidesCookieValuesAndLongSecrets) {
  EXPECT_EQ(mask_cookie("id=a=b; path=/"), "id=***");
  EXPECT_EQ(mask_cookie("nameless"), "***");
  EXPECT_EQ(mask_occurrences("a12345678b12345678", "12345678"), "a***b***");
  EXPECT_EQ(mask_occurrences("why?", "?"), "why?");
}

TEST(FileNamePart, ChangesOnlyNamesThatCouldLeaveTheDirectory) {
  for (const char* name : {"Mary Ann-2", "?", "a..b", "50%"}) EXPECT_EQ(file_name_part(name), name);
  // The s suffix keeps the zero byte in the string. Encoding the slash is enough here; a bare ..
  // has none, so its dots are encoded.
  EXPECT_EQ(file_name_part("../a\0"s), "..%2Fa%00");
  EXPECT_EQ(file_name_part(".."), "%2E%2E");
}

TEST(Digest, IsMd5OfTheBytes) {
  EXPECT_EQ(md5hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(md5hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

}  // namespace
}  // namespace Text
