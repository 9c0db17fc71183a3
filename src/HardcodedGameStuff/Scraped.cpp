/*
 * Scrapes semirares, choice spoilers and pulverize groups out of source code written for other
 * programs. Nothing here parses that code: the text is cut into lines, marker patterns pick out
 * the range of a declaration, and further patterns take the values from it. Lines and entries that
 * do not match are skipped, but parse_pulverize_groups throws unless exactly one line names the
 * groups.
 */
#include "HardcodedGameStuff/Scraped.h"

#include <algorithm>
#include <span>

#include "Text/Match.h"

namespace HardcodedGameStuff {
namespace {

using Text::from_digits;
using Text::Groups;
using Text::matchGroups;

using Lines = std::span<const std::string_view>;

auto holds(std::string_view marker) {
  return [marker](std::string_view line) { return Text::matches_in_a_line(marker, line); };
}

/// From the first line with `opening` up to, and without, the first from there on with `closing`.
Lines range_between(Lines lines, std::string_view opening, std::string_view closing) {
  // Without an opening line both ends are the end of the lines, so the range is empty. The search
  // for the closing starts at the opening line itself, so a declaration on one line gives an empty
  // range too.
  const auto first = std::ranges::find_if(lines, holds(opening));
  return {first, std::find_if(first, lines.end(), holds(closing))};
}

std::string joined_range(Lines lines, std::string_view opening) {
  // Joining without a separator lets a pattern match an entry that is broken across lines.
  return Text::join(range_between(lines, opening, R"(}\);)"), "");
}

PulverizeGroups empty_groups(Lines lines) {
  const auto names_the_groups = holds("var groupNames");
  if (std::ranges::count_if(lines, names_the_groups) != 1) {
    throw Platform::UserFailure("not exactly one line names the pulverize groups");
  }
  PulverizeGroups groups;
  for (const Groups& name :
       matchGroups(R"re("([^"]+)")re", *std::ranges::find_if(lines, names_the_groups))) {
    // The position of a name is its group's number, so the order must stay as found.
    groups.emplace_back().first = name[0];
  }
  return groups;
}

}  // namespace

Semirares parse_semirares(std::string_view text) {
  Semirares names;
  for (const std::string_view line : Text::lines(text)) {
    auto name = Text::only_group(R"re({ *"(.*)", *SEMIRARE *})re", line);
    if (name) names.push_back(std::move(*name));
  }
  return names;
}

ChoiceSpoilers parse_choice_spoilers(std::string_view text) {
  const std::vector<std::string_view> lines = Text::lines(text);
  ChoiceSpoilers entries;
  for (const std::string_view line : range_between(lines, "var advOptions", "};")) {
    const auto match = Text::only_match(R"(([0-9]+):(\[.*\]),)", line);
    if (!match) continue;
    auto texts = Text::read_as<std::vector<std::string>>(match->back());
    if (!texts || texts->empty()) continue;
    texts->erase(texts->begin());  // The title of the choice.
    // A line with 5:["Title","a","b"], gives choice number 5 and the printed list of a and b. A
    // choice with nothing but a title keeps an entry with an empty list.
    entries.push_back({{"choice number", match->front()}, {"spoilers", Text::print(*texts)}});
  }
  return entries;
}

PulverizeGroups parse_pulverize_groups(std::string_view text) {
  const std::vector<std::string_view> lines = Text::lines(text);
  PulverizeGroups groups = empty_groups(lines);

  // An entry is an item and a list whose first number is the item's group.
  const std::string entries = joined_range(lines, "var groupList");
  // In 12:[3,45] item 12 goes to group 3, and the 45 is ignored.
  for (const Groups& entry : matchGroups(R"(([0-9]+):\[([0-9]+)[0-9,]*\])", entries)) {
    const Text::Integer group = from_digits(entry[1]);
    // A number without a name is dropped. The check also has to come before the conversion to an
    // index.
    if (group >= groups.size()) continue;
    groups[group.convert_to<std::size_t>()].second.push_back(from_digits(entry[0]));
  }

  const auto worthless = matchGroups("([0-9]+):1", joined_range(lines, "var worthless"));
  for (auto& [name, items] : groups) {
    // These items come from a list of their own and are added after those from groupList. If no
    // group has this name, they are left out.
    if (name != "Worthless") continue;
    for (const Groups& item : worthless) items.push_back(from_digits(item[0]));
  }
  return groups;
}

}  // namespace HardcodedGameStuff
