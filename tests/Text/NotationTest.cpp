#include "Text/Integer.h"
#include "Text/Print.h"
#include "Text/Read.h"
#include "support/Test.h"

namespace Text {
namespace {

using namespace std::chrono;
using Platform::UtcTime;
using std::optional;
using std::pair;
using std::string;
using std::vector;

struct Point {
  Integer x;
  optional<string> label;

  static constexpr std::string_view constructor = "Point";
  static constexpr std::array field_names = {"x", "label"};
  auto fields() const { return std::tie(x, label); }
  bool operator==(const Point&) const = default;
};

template <typename T>
void expect_both_ways(const T& value, const string& text) {
  EXPECT_EQ(print(value), text);
  EXPECT_TRUE(read_as<T>(text) == optional<T>(std::in_place, value)) << text;
}

/// Each text reads as the value that prints as its partner; "" stands for a failed read.
template <typename T>
void expect_readings(const vector<pair<string, string>>& cases) {
  for (const auto& [text, expected] : cases) {
    const optional<T> value = read_as<T>(text);
    EXPECT_EQ(value ? print(*value) : "", expected) << text.substr(0, 80);
  }
}

const UtcTime some_time = sys_days(2011y / 5 / 2) + 13h + 4min + 5s;

TEST(Notation, EscapesTexts) {
  const pair<string, string> cases[] = {{"", R"("")"},
                                        {R"(it's "so" \)", R"("it's \"so\" \\")"},
                                        {"\a\b\t\n\v\f\r", R"("\a\b\t\n\v\f\r")"},
                                        {"\0\1\33\177"s, R"("\NUL\SOH\ESC\DEL")"},
                                        {"\16H\16x", R"("\SO\&H\SOx")"},
                                        {"\3515\351x", R"("\233\&5\233x")"}};
  for (const auto& [text, printed] : cases) expect_both_ways(text, printed);
}

TEST(Notation, KeepsEveryPairOfBytesInPrintableAscii) {
  string text;
  for (const char first : all_byte_values()) {
    for (const char second : all_byte_values()) text += {first, second};
  }
  const string printed = print(text);
  EXPECT_TRUE(std::ranges::all_of(printed, [](char c) { return c >= ' ' && c <= '~'; }));
  EXPECT_TRUE(read_as<string>(printed) == text);
}

TEST(Notation, PutsParenthesesOnlyAroundCompoundArguments) {
  expect_both_ways(optional<Integer>(-7), "Just (-7)");
  expect_both_ways(optional<optional<Integer>>(3), "Just (Just 3)");
  expect_both_ways(std::make_optional<optional<Integer>>(), "Just Nothing");
  expect_both_ways(vector<Integer>{1, -2}, "[1,-2]");
  expect_both_ways(std::tuple(pair(Integer(-1), true), "x"s, Map()),
                   R"(((-1,True),"x",fromList []))");
  expect_both_ways(optional(Map{{"b", "2"}, {"\351", ""}, {"B", "1"}}),
                   R"(Just (fromList [("B","1"),("b","2"),("\233","")]))");
  expect_both_ways(optional(Point{-1, "a"}), R"(Just (Point {x = -1, label = Just "a"}))");
}

TEST(Notation, WritesTimesWithoutTrailingZeros) {
  expect_both_ways(some_time, "2011-05-02 13:04:05 UTC");
  expect_both_ways(pair("v"s, some_time + 500ms), R"(("v",2011-05-02 13:04:05.5 UTC))");
  EXPECT_EQ(print(Platform::LocalTime{some_time + 120us, 2h, "CEST"}),
            "2011-05-02 15:04:05.00012 CEST");
  EXPECT_EQ(print(Platform::LocalTime{some_time, -210min, ""}), "2011-05-02 09:34:05 -0330");
  EXPECT_EQ(print(optional<Platform::Duration>(-500ms)), "Just -0.5s");
  EXPECT_EQ(print(Platform::Duration(86400s)), "86400s");
}

TEST(ReadAs, TakesOneWholeIntegerAndNothingAfterIt) {
  const string long_number = "-12345678901234567890123456789012345678901";
  expect_readings<Integer>({{" 12", "12"},
                            {"( (0x1f) )", "31"},
                            {"0O17", "15"},
                            {"- 7", "-7"},
                            {"009", "9"},
                            {long_number, long_number},
                            {"12 ", ""},
                            {"12\n", ""},
                            {"2.5", ""},
                            {"1e3", ""},
                            {"0x", ""},
                            {"+1", ""},
                            {"(1", ""},
                            {"", ""}});
  EXPECT_EQ(read_prefix<Integer>("20 turns"), 20);
  EXPECT_EQ(read_prefix<Integer>("20.5"), std::nullopt);
  EXPECT_EQ(read_prefix<Integer>("20e-1"), std::nullopt);
  EXPECT_EQ(read_prefix<Integer>("20each"), 20);
}

TEST(ReadAs, AcceptsEveryEscapeForm) {
  expect_readings<string>({{R"("\BEL\SP\'\x41\o101\65\^A\&")", R"("\a 'AAA\SOH")"},
                           {"\"a\\ \n \\b\n\"", R"("ab\n")"},
                           {R"("\255\256\8364\1114111")", print("\xFF\u0100\u20AC\U0010FFFF")},
                           {R"("\1114112")", ""},
                           {R"("\99999999999999999999")", ""},
                           {R"("\q")", ""},
                           {R"("\X41")", ""},
                           {R"("\O101")", ""},
                           {R"("\^a")", ""},
                           {R"("a\ b")", ""},
                           {R"("a)", ""},
                           {R"("a\)", ""}});
}

TEST(ReadAs, AcceptsLooseStructureButNoWrongOne) {
  expect_readings<vector<pair<Integer, Integer>>>({{" [ (1 , 2) , (((3),(4))) ]", "[(1,2),(3,4)]"},
                                                   {"[(1,2),]", ""},
                                                   {"[(1,2)(3,4)]", ""},
                                                   {"[1,2]", ""},
                                                   {"[((1,2)]", ""},
                                                   {"[(1),2)]", ""},
                                                   {"[(1,2,3)]", ""}});
  expect_readings<vector<Integer>>({{" [ 1 ,\t2\n]", "[1,2]"}, {"[1,2] ", ""}});
  expect_readings<optional<Integer>>({{"(Just(1))", "Just 1"}, {"Just -1", ""}, {"Just1", ""}});
  expect_readings<Map>(
      {{R"(fromList[("b","1"),("a","2"),("b","3")])", R"(fromList [("a","2"),("b","3")])"},
       {R"(fromList [("a",1)])", ""}});
  expect_readings<Point>({{"Point{x=1,label=Nothing}", "Point {x = 1, label = Nothing}"},
                          {"Point {label = Nothing, x = 1}", ""},
                          {"Point {x = 1}", ""}});
  expect_readings<UtcTime>(
      {{"2011-05-02 15:04:05.123456789012 +0200", "2011-05-02 13:04:05.123456 UTC"},
       {"2011-02-30 15:04:05 UTC", ""},
       {"2011-05-02 15:04:05", ""}});
}

TEST(ReadAs, RefusesAbsurdNesting) {
  expect_readings<pair<Integer, Integer>>(
      {{string(1'000'000, '(') + "1,2" + string(1'000'000, ')'), ""}});
  expect_readings<vector<Integer>>({{string(1'000'000, '['), ""}});
}

TEST(Read, ThrowingFormsNameTheText) {
  EXPECT_EQ(read_exact<Integer>("12 \n"), 12);
  EXPECT_THROW(read_exact<Integer>("12 x"), Platform::ProgramFailure);
  EXPECT_EQ(failure_of([] { read_e<Integer>("x"); }),
            R"(read_e error: for type optional integer: ("x",Nothing))");
  EXPECT_EQ(read_commanum(",1,234,567"), 1234567);
  EXPECT_EQ(read_commanum(",5,"), 5);
  for (const char* figure : {"", ",", "?", "1.5", "1,234 "}) {
    EXPECT_THROW(read_commanum(figure), Platform::ProgramFailure) << figure;
  }
}

}  // namespace
}  // namespace Text
