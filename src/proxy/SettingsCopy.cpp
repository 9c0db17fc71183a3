#include "proxy/SettingsCopy.h"

#include <fmt/core.h>

#include "Qor/Api.h"
#include "Qor/Command.h"
#include "State/Settings.h"
#include "proxy/DefaultPath.h"

namespace proxy {
namespace {

using Text::Json;

constexpr const char* our_member = "varnholt state";

Json fetch_action_bar(const ConnRefT& conn) {
  auto bar =
      Text::parse_json_object(Qor::rawgetpage(Qor::api_url("/actionbar.php?action=fetch"), conn));
  if (!bar) throw Platform::UserFailure("the game's action bar is not a JSON object");
  return std::move(*bar);
}

}  // namespace

Response handle_custom_store_settings(const Request& request) {
  if (!check_pwd_field(request)) return invalid_pwd_reply();
  Json bar = fetch_action_bar(request.conn);
  auto& members = std::get<Json::Object>(bar.value);
  std::erase_if(members, [](const auto& member) { return member.name == our_member; });
  members.push_back({our_member, export_state_json(request.state())});

  const std::string text = json_text(bar);
  Qor::postpage(
      "/actionbar.php",
      {{"action", "set"}, {"for", Qor::api_client_name()}, {"format", "json"}, {"bar", text}},
      request.conn);
  return make_html_response(fmt::format("Stored {} bytes...", text.size()));
}

Response handle_custom_load_settings(const Request& request) {
  if (!check_pwd_field(request)) return invalid_pwd_reply();
  const Json bar = fetch_action_bar(request.conn);
  const Json* const stored = bar.member(our_member);
  if (!stored) return make_html_response("Error: No varnholt settings stored on server.");

  const std::vector<std::string> loaded = import_state_json(request.state(), *stored);
  Qor::storeState(request.conn);
  return make_html_response("Loaded settings (" + Text::join(loaded, ", ") + ")...");
}

}  // namespace proxy
