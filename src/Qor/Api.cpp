#include "Qor/Api.h"

#include <fmt/core.h>

#include <unordered_map>

#include "Logging/Console.h"
#include "Qor/Util/Version.h"

namespace Qor {
namespace {

using Platform::UserFailure;
using Text::Integer;
using Text::Json;
using Text::JsonValue;

Json status_text_member(const ConnRefT& conn, std::string_view name) {
  if (auto member = Text::parse_json_member(conn.connApiStatus(conn), name)) {
    return std::move(*member);
  }
  throw UserFailure(fmt::format(R"(the status API's answer has no "{}")", name));
}

Integer item_count(JsonValue count) {
  if (const auto number = count.as<Json::Number>()) return number->rounded();
  if (const auto text = count.as<std::string_view>()) return Text::read_e<Integer>(*text);
  throw UserFailure("the inventory holds a count that is no number: " + json_text(count));
}

}  // namespace

std::string api_client_name() {
  return fmt::format("varnholt {} by Velbrin", Util::version_number);
}

std::string api_url(std::string_view path_and_query) {
  const Text::Fields more = {{"for", api_client_name()}, {"format", "json"}};
  return fmt::format("{}&{}", path_and_query, Text::encode_form(more, Text::query_encoding));
}

std::string fetchApiStatus(const ConnRefT& conn) {
  std::string text = rawgetpageNoRefresh(api_url("/api.php?what=status,inventory"), conn);
  const auto refusal = Text::json_object_refusal(text);
  if (!refusal) return text;
  Logging::console_line("API status,inventory returned:\n  ===\n\n" + text + "\n\n  ===\n\n");
  throw UserFailure("the status API's answer " + refusal->description);
}

Json getApiStatus(const ConnRefT& conn) { return status_text_member(conn, "status"); }

Json getApiInventory(const ConnRefT& conn) { return status_text_member(conn, "inventory"); }

std::vector<std::pair<Integer, Integer>> getInventoryCounts(const ConnRefT& conn) {
  const Json inventory = getApiInventory(conn);
  const auto items = inventory.as<Json::Object>();
  if (!items) throw UserFailure("the inventory is not a JSON object");

  std::vector<std::pair<Integer, Integer>> counts;
  std::unordered_map<std::string_view, JsonValue> first_of_name;
  for (const auto& [name, count] : *items) {
    Integer id = Text::read_e<Integer>(name);
    counts.emplace_back(std::move(id),
                        item_count(first_of_name.emplace(name, count).first->second));
  }
  return counts;
}

}  // namespace Qor
