#include "Text/Json.h"
#include "support/Test.h"

namespace Text {
namespace {

Json::Number number(std::string_view text) { return *parse_json(text).value().as<Json::Number>(); }

TEST(Json, IsWrittenBackWithNothingLost) {
  const std::string text =
      R"({"b":12345678901234567890.10,"a":[null,true,-0,1E+2,{}],"b":"\"\\\n\u0000)"
      "\xE9\"}";
  EXPECT_EQ(json_text(parse_json(text).value()), text);
  EXPECT_EQ(json_text(*parse_json(text)->member("b")), "12345678901234567890.10");
  EXPECT_EQ(json_text(parse_json(R"( [ "\u00e9\ud83d\ude00\/" ] )").value()), "[\"é😀/\"]");
}

TEST(Json, KeepsHalvesOfSurrogatePairs) {
  const std::string text = R"(["\ud83d","\udc00\ud83d\n","\\ud83d","한"])";
  EXPECT_EQ(json_text(parse_json(text).value()), text);
}

TEST(Json, RefusesWhatIsMalformedOrAbsurd) {
  for (const std::string& text :
       {""s, "<html>"s, "{} x"s, "{},"s, "[1,]"s, "{}\0x"s, "1e999999999"s,
        std::string(100'000, '[') + std::string(100'000, ']')}) {
    EXPECT_FALSE(parse_json(text)) << text.substr(0, 20);
  }
}

TEST(Json, NumbersRoundExactlyAndHalvesToEven) {
  const std::pair<const char*, const char*> cases[] = {{"2.5", "2"},
                                                       {"3.5", "4"},
                                                       {"-2.5", "-2"},
                                                       {"2.5000000000000000000001", "3"},
                                                       {"0.6", "1"},
                                                       {"15e-1", "2"},
                                                       {"1.2E+21", "1200000000000000000000"},
                                                       {"1e-2000000000", "0"}};
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(print(number(text).rounded()), expected) << text;
  }
  EXPECT_EQ(number("0.1").to_double(), 0.1);
  EXPECT_EQ(number("1e-999").to_double(), 0);
}

}  // namespace
}  // namespace Text
