// The item and recipe tables, from the rows of the upstream files.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "HardcodedGameStuff/Sources.h"
#include "Text/Form.h"
#include "Text/Integer.h"

namespace HardcodedGameStuff {

struct Item {
  Text::Integer number;
  std::string name;
};

/// How much stomach or spleen an item takes.
struct Consumption {
  std::string lower_case_name;
  Text::Integer amount;
};

/// For each item its "name" and "id", then "fullness" and "spleen" where they are known.
using ItemTable = std::vector<Text::Fields>;

/// What is made, and its "type" with its "ingredients" or its one "ingredient".
using Recipe = std::pair<std::string, Text::Fields>;

std::optional<Item> parse_item_row(const Row& row);
std::optional<Consumption> parse_consumption_row(const Row& row);
/// Only mixed drinks and what a still makes.
std::optional<Recipe> parse_recipe_row(const Row& row);

/// Names are joined without regard to case; of two amounts for one name the first counts.
ItemTable build_item_table(const std::vector<Item>& items, const std::vector<Consumption>& fullness,
                           const std::vector<Consumption>& spleen);

}  // namespace HardcodedGameStuff
