/*
 * Turns rows of the upstream files into items, consumption amounts and recipes, and joins the
 * first two into one table. The row parsers answer with nothing for a row that does not fit.
 * Joining works on lower-case names: parse_consumption_row lowers its names at once, while
 * build_item_table lowers an item's name only for the lookup and keeps the original spelling in
 * the record.
 */
#include "HardcodedGameStuff/Items.h"

#include <unordered_map>

namespace HardcodedGameStuff {
namespace {

using Text::Integer;
using Text::print;

/// Takes each byte for a Latin-1 character.
std::string lower_case(std::string_view name) {
  std::string lowered(name);
  for (char& c : lowered) {
    const auto code = static_cast<unsigned char>(c);
    // In Latin-1 the capitals from 0xC0 to 0xDE lie 32 below their small letters, so 0xC4 becomes
    // 0xE4. 0xD7 is the multiplication sign and has no small form.
    const bool capital = (c >= 'A' && c <= 'Z') || (code >= 0xC0 && code <= 0xDE && code != 0xD7);
    if (capital) c = static_cast<char>(code + 32);
  }
  return lowered;
}

using Amounts = std::unordered_map<std::string_view, Integer>;

Amounts by_name(const std::vector<Consumption>& table) {
  Amounts amounts;
  // emplace leaves an existing entry alone, so the first amount for a name wins. The keys are
  // views into the table, which must outlive the map.
  for (const auto& [name, amount] : table) amounts.emplace(name, amount);
  return amounts;
}

}  // namespace

// The number is in the first column and the name in the third; the second is ignored.
std::optional<Item> parse_item_row(const Row& row) {
  auto number = row.size() >= 3 ? Text::read_as<Integer>(row[0]) : std::nullopt;
  if (!number) return std::nullopt;
  return Item{std::move(*number), std::string(row[2])};
}

std::optional<Consumption> parse_consumption_row(const Row& row) {
  auto amount = row.size() >= 2 ? Text::read_as<Integer>(row[1]) : std::nullopt;
  if (!amount) return std::nullopt;
  return Consumption{lower_case(row[0]), std::move(*amount)};
}

std::optional<Recipe> parse_recipe_row(const Row& row) {
  if (row.size() < 2) return std::nullopt;
  const std::string_view type = row[1];
  if (type == "ACOCK" || type == "SCOCK" || type == "MIX") {
    std::vector<std::pair<std::size_t, std::string_view>> ingredients;
    // Ingredients are numbered from 1: a row with "MIX", "a" and "b" after its name gives (1, a)
    // and (2, b).
    for (std::size_t i = 2; i < row.size(); ++i) ingredients.emplace_back(i - 1, row[i]);
    return Recipe(row[0],
                  Text::Fields{{"type", "cocktailcrafting"}, {"ingredients", print(ingredients)}});
  }
  // A still takes exactly one ingredient, so a row with more or fewer columns is refused.
  if ((type == "BSTILL" || type == "MSTILL") && row.size() == 3) {
    return Recipe(row[0], Text::Fields{{"type", "still"}, {"ingredient", print(row[2])}});
  }
  return std::nullopt;
}

ItemTable build_item_table(const std::vector<Item>& items, const std::vector<Consumption>& fullness,
                           const std::vector<Consumption>& spleen) {
  const std::pair<const char*, Amounts> organs[] = {{"fullness", by_name(fullness)},
                                                    {"spleen", by_name(spleen)}};
  ItemTable table;
  for (const auto& [number, name] : items) {
    Text::Fields record = {{"name", name}, {"id", print(number)}};
    const std::string key = lower_case(name);
    for (const auto& [organ, amounts] : organs) {
      if (const auto found = amounts.find(key); found != amounts.end()) {
        record.emplace_back(organ, print(found->second));
      }
    }
    table.push_back(std::move(record));
  }
  return table;
}

}  // namespace HardcodedGameStuff
