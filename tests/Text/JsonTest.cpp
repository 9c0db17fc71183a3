#include <malloc.h>

#include "Text/Json.h"
#include "support/Memory.h"
#include "support/Test.h"

namespace Text {
namespace {

std::string nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(Json, IsWrittenBackWithNothingLost) {
  const std::string text =
      R"({"b":12345678901234567890.10,"a":[null,true,-0,1E+2,{}],"b":"\"\\\n\u0000)"
      "\xE9\"}";
  EXPECT_EQ(json_text(*parse_json(text)), text);
  EXPECT_EQ(json_text(*parse_json(text)->member("b")), "12345678901234567890.10");
  EXPECT_EQ(json_text(*parse_json(R"( [ "\u00e9\ud83d\ude00\/" ] )")), "[\"é😀/\"]");
  // Sizes about where a value needs more bytes to tell its own.
  for (const std::size_t size : {0, 28, 29, 255, 256, 70'000}) {
    const std::string long_text = R"({"a":[")" + std::string(size, 'x') + R"("],")" +
                                  std::string(size, 'k') + R"(":{"n":1)" +
                                  std::string(std::min<std::size_t>(size, 300), '0') + "}}";
    EXPECT_EQ(json_text(*parse_json(long_text)), long_text) << size;
  }
  EXPECT_EQ(json_text(*parse_json(nested(256))), nested(256));
}

TEST(Json, KeepsHalvesOfSurrogatePairs) {
  const std::string text = R"(["\ud83d","\udc00\ud83d\n","\\ud83d","한"])";
  EXPECT_EQ(json_text(*parse_json(text)), text);
}

TEST(Json, RefusalsTellWhatIsWrongAndWhere) {
  const std::pair<std::string, std::string> cases[] = {
      {" ", "is not JSON: the document is empty"},
      {"<html>", "is not JSON: invalid value at byte 0"},
      {"{} x", "is not JSON: the document root must not be followed by other values at byte 3"},
      {"{}\0x"s, "is not JSON: the document root must not be followed by other values at byte 2"},
      {"[1,]", "is not JSON: invalid value at byte 3"},
      {R"(["\ud83d",x])", "is not JSON: invalid value at byte 10"},
      {"1e999999999", "holds a number beyond the range of a double at byte 0"},
      {R"({"status":{"n":-1e400},"inventory":{}})",
       "holds a number beyond the range of a double at byte 15"},
      {nested(257), "nests deeper than 256 levels"},
      {nested(100'000), "nests deeper than 256 levels"},
      {R"(["not an object"])", "is not a JSON object"}};
  for (const auto& [text, expected] : cases) {
    const auto refusal = json_object_refusal(text);
    EXPECT_EQ(refusal ? refusal->description : "accepted", expected) << text.substr(0, 20);
    const auto json = parse_json_object(text);
    EXPECT_EQ(json ? "accepted" : json.failure().description, expected) << text.substr(0, 20);
    EXPECT_FALSE(parse_json_member(text, "status")) << text.substr(0, 20);
  }
}

TEST(Json, AMemberIsKeptAloneAsTheWholeHasIt) {
  const std::tuple<std::string, std::string, std::string> cases[] = {
      {R"({"a":1,"b":{"a":2},"a":3})", "a", "1"},
      {R"({"b":{"a":2},"a":[{"a":4}],"c":5})", "a", R"([{"a":4}])"},
      {R"({"b":{"a":2}})", "a", "absent"},
      {R"({"a\u0000":1,"a":"\ud83d"})", "a", R"("\ud83d")"},
      {R"([{"a":1}])", "a", "absent"},
      {R"({"a":1,"b":[1,]})", "a", "absent"},
      {R"({"a":1,"b":)" + nested(300) + "}", "a", "absent"}};
  for (const auto& [text, name, expected] : cases) {
    const auto member = parse_json_member(text, name);
    EXPECT_EQ(member ? json_text(*member) : "absent", expected) << text;
    if (const auto whole = parse_json(text); whole && member) {
      EXPECT_EQ(json_text(*whole->member(name)), expected) << text;
    }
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
    EXPECT_EQ(print(parse_json(text)->as<Json::Number>()->rounded()), expected) << text;
  }
  EXPECT_EQ(parse_json("0.1")->as<Json::Number>()->to_double(), 0.1);
  EXPECT_EQ(parse_json("1e-999")->as<Json::Number>()->to_double(), 0);
}

/// The peak of the resident memory while `read` runs, above what was resident before, in bytes.
std::size_t peak_growth(auto read) {
  ::malloc_trim(0);
  const long before = Support::status_figure("self", "VmRSS");
  Support::forget_own_peak();
  read();
  return (Support::status_figure("self", "VmHWM") - before) * 1024;
}

TEST(Json, LargeTextsAreReadInLittleMoreThanTheirSize) {
  if (Support::under_a_sanitizer) GTEST_SKIP() << "The memory figures are the sanitizer's.";
  const std::pair<const char*, std::string> rows[] = {{"numbers", "[1,2,3,4,5,6,7,8,9,0]"},
                                                      {"texts", R"(["ab","cd","ef","gh"])"},
                                                      {"objects", R"({"id":7})"},
                                                      {"nesting", nested(100)}};
  constexpr std::size_t size = 16 << 20;
  for (const auto& [shape, row] : rows) {
    const std::string text = Support::large_status_text(size, row);
    EXPECT_LT(peak_growth([&] { EXPECT_TRUE(parse_json(text)); }), 2 * size) << shape;
    EXPECT_LT(peak_growth([&] { EXPECT_TRUE(parse_json_member(text, "status")); }), 2 * size)
        << shape;
    EXPECT_LT(peak_growth([&] { EXPECT_FALSE(json_object_refusal(text)); }), size / 8) << shape;
  }
}

}  // namespace
}  // namespace Text
