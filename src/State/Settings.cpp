/*
 * Turns the character, ascension and day maps into JSON and back. Each section pairs a printed map
 * with the owner it belongs to, and an import compares those owners with the figures in the
 * session map, from the longest lifetime to the shortest, stopping at the first that differs. The
 * import works on a copy of the maps that replaces the cell's content only at the end.
 */
#include "State/Settings.h"

#include <fmt/core.h>

#include <algorithm>

#include "Logging/Console.h"
#include "Platform/Failure.h"

namespace State {
namespace {

using Logging::console_line;
using Platform::UserFailure;
using Text::Integer;
using Text::Json;
using Text::JsonValue;

/// Whose settings, and of when. The numbers are read only where they are needed.
class SessionFigures {
 public:
  // All three values must be in the session map, or construction throws, even if a caller ends up
  // needing only the name.
  explicit SessionFigures(const StateMaps& cell)
      : name_(session_value(cell, "character")),
        ascension_(session_value(cell, "ascension number")),
        day_(session_value(cell, "day")) {}

  const std::string& name() const { return name_; }
  Integer ascension() const { return Text::read_e<Integer>(ascension_); }
  // Both numbers are parsed and printed again, so the text has one fixed form: ascension 12 and
  // day 3 give "12-3".
  std::string ascension_day() const {
    return Text::print(ascension()) + "-" + Text::print(Text::read_e<Integer>(day_));
  }

 private:
  std::string name_;
  std::string ascension_;
  std::string day_;
};

Json section(std::string_view key, std::string_view owner, const Map& map) {
  return Json::object({{key, Json::text(owner)}, {"state", Json::text(Text::print(map))}});
}

// An empty object passes, since there is no member to fail the test; a section that is missing is
// noticed later by stored_text.
bool is_object_of(JsonValue json, bool (*has_shape)(JsonValue)) {
  const auto object = json.as<Json::Object>();
  return object && std::ranges::all_of(*object, has_shape, &Json::Member::json);
}

bool is_text(JsonValue json) { return json.as<std::string_view>().has_value(); }
bool is_section(JsonValue json) { return is_object_of(json, is_text); }

// The view points into the stored JSON, which must outlive it.
std::string_view stored_text(JsonValue stored, std::string_view section, std::string_view key) {
  const auto found = stored.member(section);
  if (const auto text = found ? found->text_member(key) : std::nullopt) return *text;
  throw UserFailure(fmt::format(R"(the stored settings have no "{}" under "{}")", key, section));
}

Map stored_map(JsonValue stored, std::string_view section) {
  if (auto map = Text::read_as<Map>(stored_text(stored, section, "state"))) return std::move(*map);
  throw UserFailure(fmt::format("the stored {} state is damaged", section));
}

// Each step runs only if the one before it matched. With the right name but ascension 11 stored
// against 12 in the session, only the character map is taken and the result is "account" and
// "skills".
std::vector<std::string> import_into(Maps& maps, const SessionFigures& session, JsonValue stored) {
  console_line("loading character state");
  // This checks the shape of every section, even those that a mismatch would skip.
  if (!is_object_of(stored, is_section)) throw UserFailure("the stored settings are damaged");
  // Settings of another character are no failure: nothing is taken and the list is empty.
  if (stored_text(stored, "character", "name") != session.name()) return {};
  maps.character = stored_map(stored, "character");
  std::vector<std::string> loaded = {"account", "skills"};

  console_line("loading ascension state");
  const auto ascension = Text::read_as<Integer>(stored_text(stored, "ascension", "ascension"));
  // Text that is no integer counts as another ascension rather than as damage.
  if (!ascension || *ascension != session.ascension()) return loaded;
  maps.ascension = stored_map(stored, "ascension");
  loaded.emplace_back("ascension flags");

  console_line("loading day state");
  const std::string_view stored_day = stored_text(stored, "day", "ascension-day");
  // The day is compared as text, so it must match the form that ascension_day prints.
  if (stored_day != session.ascension_day()) return loaded;
  maps.day = stored_map(stored, "day");
  loaded.emplace_back("day flags");
  return loaded;
}

}  // namespace

Json export_state_json(const StateMaps& cell) {
  const SessionFigures session(cell);
  const Maps& maps = loaded_maps(cell);
  return Json::object(
      {{"character", section("name", session.name(), maps.character)},
       {"ascension", section("ascension", Text::print(session.ascension()), maps.ascension)},
       {"day", section("ascension-day", session.ascension_day(), maps.day)}});
}

std::vector<std::string> import_state_json(StateMaps& cell, Text::JsonValue stored) {
  const SessionFigures session(cell);
  // A failure in a later section must not leave an earlier one half imported, hence the copy.
  Maps maps = loaded_maps(cell);
  std::vector<std::string> loaded = import_into(maps, session, stored);
  cell = std::move(maps);
  return loaded;
}

}  // namespace State
