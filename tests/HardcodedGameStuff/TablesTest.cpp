/*
 * Feeds small literal texts to the table, recipe, semirare, choice and pulverize parsers and
 * compares the printed form of what they return, so a mismatch shows the whole value. Rows and
 * lines that cannot be used are expected to yield nothing, while a text without its header or its
 * one list of group names must throw.
 */
#include "HardcodedGameStuff/Items.h"
#include "HardcodedGameStuff/Scraped.h"
#include "support/Test.h"

namespace HardcodedGameStuff {
namespace {

using Text::print;

TEST(TableRows, LeaveOutTheHeaderBlankLinesAndComments) {
  // The first line goes as the header, and a "#" marks a comment only in the first column, so "
  // #yes" stays. Cells are split at each single tab, which keeps empty ones and leaves the
  // carriage return as a cell of its own.
  EXPECT_EQ(print(table_rows("1\theader\n\n#no\n #yes\na\t\tb\t\r\nc\t", "t")),
            R"([[" #yes"],["a","","b","\r"],["c",""]])");
  // A header with no rows is a valid empty table; a text without even a header is a failure.
  EXPECT_THAT(table_rows("header", "t"), IsEmpty());
  EXPECT_THROW(table_rows("", "t"), Platform::UserFailure);
}

TEST(Items, AreJoinedByNameWithoutRegardToCase) {
  // The id must be a number to its last character, and a row of two cells is too short.
  for (const Row& row : {Row{"1 ", "0", "a"}, Row{"1", "a"}}) EXPECT_FALSE(parse_item_row(row));
  for (const Row& row : {Row{"a", "2.5"}, Row{"a", "2\r"}, Row{"a"}}) {
    EXPECT_FALSE(parse_consumption_row(row));
  }

  const auto amount = [](const Row& row) { return parse_consumption_row(row).value(); };
  // The bytes C9 and E9 are the two cases of one accented Latin-1 letter, so the join must fold
  // case beyond ASCII. Of the two fullness rows the first wins (3, not 4), "007" becomes 7, and
  // "other" matches no item and leaves no trace. The literals are split because a hex escape would
  // swallow the following "c".
  EXPECT_EQ(print(build_item_table({parse_item_row({"007", "x",
                                                    "\xC9"
                                                    "clair",
                                                    "more"})
                                        .value()},
                                   {amount({"\xE9"
                                            "CLAIR",
                                            "3"}),
                                    amount({"\xE9"
                                            "clair",
                                            "4"})},
                                   {amount({"other", "1"}), amount({"\xC9"
                                                                    "clair",
                                                                    "-2"})})),
            R"([[("name","\201clair"),("id","7"),("fullness","3"),("spleen","-2")]])");
}

TEST(Recipes, AreMixedDrinksOrStillsOfOneIngredient) {
  EXPECT_EQ(print(parse_recipe_row({"a", "SCOCK"})),
            R"(Just ("a",[("type","cocktailcrafting"),("ingredients","[]")]))");
  EXPECT_EQ(print(parse_recipe_row({"a", "MSTILL", "b"})),
            R"(Just ("a",[("type","still"),("ingredient","\"b\"")]))");
  // Ingredients are numbered from 1, and an empty cell keeps its number.
  EXPECT_EQ(print(parse_recipe_row({"a", "MIX", "b", ""})),
            R"(Just ("a",[("type","cocktailcrafting"),("ingredients","[(1,\"b\"),(2,\"\")]")]))");
  // A still takes exactly one ingredient, and the type is matched with regard to case.
  for (const Row& row :
       {Row{"a", "MSTILL", "b", "c"}, Row{"a", "BSTILL"}, Row{"a", "mix", "b"}, Row{"a"}}) {
    EXPECT_FALSE(parse_recipe_row(row));
  }
}

TEST(Semirares, AreTakenLineByLine) {
  EXPECT_THAT(parse_semirares("  { \"One\", SEMIRARE },\n{\"Two\",SEMIRARE}\n{ \"No\", semirare }"),
              ElementsAre("One", "Two"));
}

TEST(ChoiceSpoilers, ComeOnlyFromReadableLinesOfTheirRange) {
  // Only lines after the opening one and before the one holding "};" count, so 7 is out along with
  // 1 and 8. The first string is the title and is dropped: 02 keeps "a", and 3 keeps an empty
  // list. An entry without a title, in single quotes, without its comma or sharing its line is
  // passed over.
  EXPECT_EQ(
      print(parse_choice_spoilers(R"(1:["before","x"],
      var advOptions = { 02:["title", "a"],
      3:["title only"],
      4:[],
      5:['quoted','wrongly'],
      6:["no","comma"]
      9:["t","one"], 10:["t","two"],
      7:["on","the last line"], };
      8:["after","x"],)")),
      R"([[("choice number","02"),("spoilers","[\"a\"]")],[("choice number","3"),("spoilers","[]")]])");
  for (const char* text :
       {"var advOptions = { 1:[\"t\",\"a\"], };\n2:[\"t\",\"b\"],\n};", "1:[\"t\",\"a\"],\n};"}) {
    EXPECT_THAT(parse_choice_spoilers(text), IsEmpty()) << text;
  }
}

TEST(PulverizeGroups, CollectTheirItemsAcrossLines) {
  const std::string names = "var groupNames = [\"Worthless\",\"Shiny\",\"Dull\"];\n";
  // Group 0 gathers 12 and 34 from the first list and 9 from the second. The first index in the
  // brackets decides, so 56 goes to group 1, while 78 names a group that does not exist. 99, the
  // one entry there with no comma after it, is not expected.
  EXPECT_EQ(print(parse_pulverize_groups(
                names + "var worthless = ({12:10, 34\n:1,\n99:1});\n"
                        "var groupList = ({56:[1,0],78:[3],\n9:[0],5: [1],6:[,1]\n});")),
            R"([("Worthless",[9,12,34]),("Shiny",[56]),("Dull",[])])");
  EXPECT_EQ(print(parse_pulverize_groups(names + "var groupList = ({\n56:[0],\n});")),
            R"([("Worthless",[56]),("Shiny",[]),("Dull",[])])");
  // The list of names must occur exactly once: none and two both fail.
  EXPECT_THROW(parse_pulverize_groups(""), Platform::UserFailure);
  EXPECT_THROW(parse_pulverize_groups(names + names), Platform::UserFailure);
}

}  // namespace
}  // namespace HardcodedGameStuff
