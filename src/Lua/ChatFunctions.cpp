/*
 * Stores chat state in one map file per character. Each access first needs the character's name,
 * which get_character_name looks up in a file for the session key and, when it is not there yet,
 * takes from the character pane and saves.
 */
#include "Lua/ChatFunctions.h"

#include <mutex>

#include "Qor/Command.h"
#include "Qor/Info.h"
#include "State/MapFiles.h"

namespace Lua {
namespace {

using State::lookup;
using State::map_file_name;
using State::read_map_file;

std::mutex chat_files_mutex;

std::string chat_file(const Host& host) {
  return map_file_name({"chat", get_character_name(host)});
}

}  // namespace

std::string get_character_name(const Host& host) {
  constexpr const char* key = "player character name";
  const auto session_key = Qor::getSessionKey(host.conn.connCookie);
  if (!session_key) throw Platform::UserFailure("the chat request belongs to no game session");

  const std::string file = map_file_name({"chatsession", *session_key});
  Text::Map session = read_map_file(file);
  if (!session.contains(key)) {
    // This is the file's only key, so runs that race here can overwrite nothing but the same name.
    session[key] = Qor::getCharpaneInfo(host.conn).charName;
    const std::lock_guard lock(chat_files_mutex);
    State::write_map_file(file, session);
  }
  return session[key];
}

std::string get_chat_state(const Host& host, const std::string& key) {
  return lookup(read_map_file(chat_file(host)), key).value_or("");
}

void set_chat_state(const Host& host, const std::string& key, const std::string& value) {
  // Must come before the lock: chat_file calls get_character_name, which may take the same mutex,
  // and a thread that locks a std::mutex twice can hang forever.
  const std::string file = chat_file(host);
  const std::lock_guard lock(chat_files_mutex);
  // Read and write share one lock; otherwise two scripts setting different keys could each write
  // back a map without the other's value.
  Text::Map map = read_map_file(file);
  map[key] = value;
  State::write_map_file(file, map);
}

std::string get_player_id(const Host& host, const std::string& player) {
  return Text::print(Qor::chatWhoisId(player, host.conn).value_or(-1));
}

}  // namespace Lua
