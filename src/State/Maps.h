// What is remembered about a player: five maps from text to text, one for each lifetime.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "Text/Notation.h"

namespace State {

using Text::Map;

struct Maps {
  Map request;
  Map session;
  Map character;
  Map ascension;
  Map day;

  /// The form in which the maps are printed.
  auto as_tuple() const { return std::tie(request, session, character, ascension, day); }
  bool operator==(const Maps&) const = default;
};

/// Absent until a state is loaded. A request's state cell holds one of these.
using StateMaps = std::optional<Maps>;

/// Day-map keys that begin with this last for one fight.
inline constexpr std::string_view fight_prefix = "fight.";

inline bool state_loaded(const StateMaps& cell) { return cell.has_value(); }

// All of the following throw ProgramFailure when no state is loaded, and for a `statetype` that
// is not the name of one of the five maps.

const Maps& loaded_maps(const StateMaps& cell);

std::optional<std::string> state_get(const StateMaps& cell, std::string_view statetype,
                                     std::string_view key);
void state_set(StateMaps& cell, std::string_view statetype, std::string key, std::string value);
void state_unset(StateMaps& cell, std::string_view statetype, const std::string& key);

/// To scripts and to the settings page, the empty text stands for an absent value.
void state_set_or_unset(StateMaps& cell, std::string_view statetype, std::string key,
                        std::string value);

void clear_fight_state(StateMaps& cell);

/// A session value that the caller cannot do without. Throws UserFailure when it is missing.
std::string session_value(const StateMaps& cell, std::string_view key);

std::optional<std::string> lookup(const Map& map, std::string_view key);

}  // namespace State
