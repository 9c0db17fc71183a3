/*
 * Copies the settings to the action bar object on the game's server and back. Both directions
 * check the pwd field first and then fetch the current bar; storing posts the whole object again
 * with one member replaced, loading reads only that member and saves the resulting state.
 */
#include "proxy/SettingsCopy.h"

#include <fmt/core.h>

#include "Qor/Api.h"
#include "Qor/Command.h"
#include "State/Settings.h"
#include "proxy/DefaultPath.h"

namespace proxy {
namespace {

using Text::Json;

// Both handlers find the copy by this name, so changing it would orphan copies already stored.
constexpr const char* our_member = "varnholt state";

std::string fetch_action_bar(const ConnRefT& conn) {
  return Qor::rawgetpage(Qor::api_url("/actionbar.php?action=fetch"), conn);
}

Json action_bar_object(std::string_view text) {
  auto bar = Text::parse_json_object(text);
  // Throwing here keeps the store handler from posting a bar built from a reply it could not read.
  if (!bar) throw Platform::UserFailure("the game's action bar " + bar.failure().description);
  return std::move(*bar);
}

}  // namespace

Response handle_custom_store_settings(const Request& request) {
  if (!check_pwd_field(request)) return invalid_pwd_reply();
  const std::string fetched = fetch_action_bar(request.conn);
  const Json settings = export_state_json(request.state());
  const Json bar = action_bar_object(fetched);
  std::vector<Json::Member> members;
  // Drops an earlier copy so that the name occurs once. A bar with members a, "varnholt state", b
  // is sent back as a, b, "varnholt state".
  std::ranges::copy_if(*bar.as<Json::Object>(), std::back_inserter(members),
                       [](const auto& member) { return member.name != our_member; });
  members.push_back({our_member, settings});

  const std::string text = json_text(Json::object(members));
  Qor::postpage(
      "/actionbar.php",
      {{"action", "set"}, {"for", Qor::api_client_name()}, {"format", "json"}, {"bar", text}},
      request.conn);
  // The count is that of the whole bar, not of the settings alone.
  return make_html_response(fmt::format("Stored {} bytes...", text.size()));
}

Response handle_custom_load_settings(const Request& request) {
  if (!check_pwd_field(request)) return invalid_pwd_reply();
  const Json bar = action_bar_object(fetch_action_bar(request.conn));
  const auto stored = bar.member(our_member);
  if (!stored) return make_html_response("Error: No varnholt settings stored on server.");

  const std::vector<std::string> loaded = import_state_json(request.state(), *stored);
  // The import changes only the state in memory; without this the loaded settings would not be
  // stored.
  Qor::storeState(request.conn);
  return make_html_response("Loaded settings (" + Text::join(loaded, ", ") + ")...");
}

}  // namespace proxy
