// Which state files belong to a request, and loading and storing them.
//
// The session file, named after the cookie, says which character, ascension and day it is; those
// name the other three. When it does not, the game is asked, and a small "daymap" file saves
// fetching the character sheet more than once a game day.
#pragma once

#include <optional>
#include <string>

#include "Qor/Connection.h"

namespace Qor {

/// The digest of the cookie's session id; absent unless it holds exactly one.
std::optional<std::string> getSessionKey(const std::optional<std::string>& cookie);

/// Straight from the session file. Throws when that is damaged.
std::optional<std::string> getSessionValue(std::string_view key,
                                           const std::optional<std::string>& cookie);

struct SessionKeyAndState {
  std::optional<std::string> key;
  State::StateMaps state;
};
SessionKeyAndState getSessionKeyAndState(const ConnRefT& conn);

/// Writes the session, character, ascension and day files, in that order.
/// Does nothing without a session key or without a loaded state.
void storeState(const ConnRefT& conn);

/// Absent without a session key. The record's state cell is not touched. With `refresh`, the
/// session map is begun anew from what the game says. Throws what the fetches and reads throw.
State::StateMaps loadState(const ConnRefT& conn, bool refresh);

inline State::StateMaps loadStoredState(const ConnRefT& conn) { return loadState(conn, false); }
inline State::StateMaps reloadState(const ConnRefT& conn) { return loadState(conn, true); }

}  // namespace Qor
