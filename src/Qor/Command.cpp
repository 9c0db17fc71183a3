#include "Qor/Command.h"

#include <fmt/core.h>

#include "Logging/Console.h"
#include "Qor/Info.h"
#include "State/MapFiles.h"
#include "Text/Digest.h"
#include "Text/Match.h"

namespace Qor {
namespace {

using Logging::console_line;
using State::Map;
using State::map_file_name;
using State::read_map_file;
using State::write_map_file;
using Text::print;

std::string session_file(std::string_view key) { return map_file_name({"session", key}); }
std::string character_file(std::string_view name) { return map_file_name({"char", name}); }
std::string ascension_file(std::string_view name, std::string_view ascension) {
  return map_file_name({"ascension", name, ascension});
}
std::string day_file(std::string_view name, std::string_view ascension, std::string_view day) {
  return map_file_name({"day", name, ascension, day});
}

/// The same for a whole game day of one run.
std::string daymap_file(const CharpaneInfo& pane) {
  const Text::Integer run_start = pane.turnsplayed.value() - pane.turnsthisrun.value();
  return map_file_name({"daymap", pane.charName, print(run_start), print(pane.rollover)});
}

std::string needed(const Map& map, std::string_view key, std::string_view file) {
  if (auto value = State::lookup(map, key)) return std::move(*value);
  throw Platform::ProgramFailure(fmt::format("the state of {} has no {}", file, print(key)));
}

std::string in_plain_decimal(std::string_view number) {
  return print(Text::read_e<Text::Integer>(number));
}

Map fetch_identity(const ConnRefT& conn) {
  const std::string name = getCharpaneInfo(conn).charName;
  const std::string pwd = getPwdHash(conn);
  console_line("retrieved name=" + name);
  return {{"character", name}, {"pwd", pwd}};
}

Map fetch_daymap(const ConnRefT& conn) {
  const CharsheetInfo sheet = getCharsheetInfo(conn);
  const std::string ascension = print(sheet.ascensionNumber);
  const std::string day = print(sheet.dayThisRun);
  console_line(
      fmt::format("retrieved asc={} sign={} day={}", ascension, print(sheet.moonSign), day));
  return {{"ascension number", ascension}, {"day", day}};
}

void add_ascension_and_day(Map& session, const ConnRefT& conn) {
  const std::string file = daymap_file(getCharpaneInfo(conn));
  if (!read_map_file(file).contains("day")) write_map_file(file, fetch_daymap(conn));
  const Map daymap = read_map_file(file);
  for (const char* key : {"ascension number", "day"}) session[key] = needed(daymap, key, file);
}

}  // namespace

std::optional<std::string> getSessionKey(const std::optional<std::string>& cookie) {
  const auto id = cookie ? Text::only_group("PHPSESSID=([0-9a-z]+)", *cookie) : std::nullopt;
  if (!id) return std::nullopt;
  return Text::md5hex(*id);
}

std::optional<std::string> getSessionValue(std::string_view key,
                                           const std::optional<std::string>& cookie) {
  const auto session_key = getSessionKey(cookie);
  if (!session_key) return std::nullopt;
  return State::lookup(read_map_file(session_file(*session_key)), key);
}

SessionKeyAndState getSessionKeyAndState(const ConnRefT& conn) {
  return {getSessionKey(conn.connCookie), *conn.connStateRef};
}

void storeState(const ConnRefT& conn) {
  const auto key = getSessionKey(conn.connCookie);
  const State::StateMaps& state = *conn.connStateRef;
  if (!key || !state) return;

  const std::string file = session_file(*key);
  write_map_file(file, state->session);
  const std::string name = needed(state->session, "character", file);
  write_map_file(character_file(name), state->character);
  const std::string ascension = in_plain_decimal(needed(state->session, "ascension number", file));
  write_map_file(ascension_file(name, ascension), state->ascension);
  const std::string day = in_plain_decimal(needed(state->session, "day", file));
  write_map_file(day_file(name, ascension, day), state->day);
}

State::StateMaps loadState(const ConnRefT& conn, bool refresh) {
  const auto key = getSessionKey(conn.connCookie);
  if (!key) {
    console_line("loadState error: sessid = " + print(key));
    return std::nullopt;
  }
  const std::string file = session_file(*key);
  Map session = read_map_file(file);
  if (refresh || !session.contains("character")) session = fetch_identity(conn);
  if (!session.contains("day")) add_ascension_and_day(session, conn);
  if (const auto pwd = State::lookup(session, "pwd")) Logging::conceal(*pwd);

  const std::string name = needed(session, "character", file);
  const std::string ascension = needed(session, "ascension number", file);
  const std::string day = needed(session, "day", file);
  return State::Maps{.request = {},
                     .session = std::move(session),
                     .character = read_map_file(character_file(name)),
                     .ascension = read_map_file(ascension_file(name, ascension)),
                     .day = read_map_file(day_file(name, ascension, day))};
}

}  // namespace Qor
