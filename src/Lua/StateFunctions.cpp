/*
 * Gives scripts access to the request's state. A stateset and a name are turned into an Address,
 * which says which map of the state to use and under which key. Reading and writing both throw
 * UserFailure until the state is loaded, which a script can find out beforehand with
 * can_read_state.
 */
#include "Lua/StateFunctions.h"

#include <fmt/core.h>

#include "Platform/Failure.h"

namespace Lua {
namespace {

using Platform::UserFailure;

// `map` may be a view of the caller's stateset, so an Address must not outlive that string.
struct Address {
  std::string_view map;
  std::string key;
};

/// Absent for a stateset that scripts may not write.
std::optional<Address> writable_address(const std::string& stateset, const std::string& name) {
  // Fight state lives in the "day" map under prefixed keys, so a "day" name that starts with the
  // prefix reaches the same entry.
  if (stateset == "fight") return Address{"day", std::string(State::fight_prefix) + name};
  if (stateset == "ascension" || stateset == "day" || stateset == "session") {
    return Address{stateset, name};
  }
  return std::nullopt;
}

void require_loaded(const Host& host, std::string_view verb, const std::string& name) {
  if (state_loaded(host.state())) return;
  throw UserFailure(
      fmt::format(R"(Error: Trying to {} state "{}" before state is available.)", verb, name));
}

}  // namespace

std::string get_state(const Host& host, const std::string& stateset, const std::string& name) {
  require_loaded(host, "get", name);
  // "character" is added here and not in writable_address, which keeps it readable but refused by
  // set_state.
  const auto address =
      stateset == "character" ? Address{stateset, name} : writable_address(stateset, name);
  if (!address) throw UserFailure("cannot read stateset " + Text::print(stateset));
  // A script cannot tell an unset name from one that holds an empty text.
  return state_get(host.state(), address->map, address->key).value_or("");
}

void set_state(const Host& host, const std::string& stateset, const std::string& name,
               const std::string& value) {
  require_loaded(host, "set", name);
  const auto address = writable_address(stateset, name);
  if (!address) throw UserFailure("cannot write to stateset " + Text::print(stateset));
  state_set_or_unset(host.state(), address->map, address->key, value);
}

void reset_fight_state(const Host& host) { clear_fight_state(host.state()); }

// A text, not a boolean: "no" counts as true in Lua, so scripts must compare it.
std::string can_read_state(const Host& host) { return state_loaded(host.state()) ? "yes" : "no"; }

}  // namespace Lua
