/*
 * Answers item lookups with printed records from an index held in memory, and recipes straight
 * from their file. current_items shares one ItemIndex between runs and rebuilds it once the items
 * file no longer holds the text it was made from. A lookup that finds nothing gives "".
 */
#include "Lua/ItemFunctions.h"

#include <memory>
#include <unordered_map>

#include "HardcodedGameStuff/Cache.h"
#include "HardcodedGameStuff/Items.h"
#include "Logging/Logs.h"
#include "Platform/Cell.h"

namespace Lua {
namespace {

using namespace HardcodedGameStuff;
using Logging::lua_log_line;
using Text::Integer;

/// The printed records of one content of the items file.
class ItemIndex {
 public:
  explicit ItemIndex(std::string text) : text_(std::move(text)) {
    for (const Text::Fields& record : read_cached<ItemTable>(text_, items_file)) {
      if (const auto name = Text::find_field(record, "name")) {
        add(by_name_, std::string(*name), record);
      }
      // The id is read and printed again so that the key has the form with_id looks up. A record
      // without a readable id can still be found by name.
      if (const auto id = Text::read_as<Integer>(Text::find_field(record, "id").value_or(""))) {
        add(by_id_, Text::print(*id), record);
      }
    }
  }

  bool is_current() const { return Platform::file_holds(items_file, text_); }
  std::string with_name(const std::string& name) const { return find(by_name_, name); }
  std::string with_id(const Integer& id) const { return find(by_id_, Text::print(id)); }

 private:
  /// A key that several records share has the empty text, as if none had it.
  using Records = std::unordered_map<std::string, std::string>;

  static void add(Records& records, std::string key, const Text::Fields& record) {
    // try_emplace adds an empty text for a new key and leaves a known one alone. With two records
    // named "x" the entry goes from the first one's print to "", and a third leaves it "".
    const auto [entry, is_first] = records.try_emplace(std::move(key));
    entry->second = is_first ? Text::print(record) : "";
  }

  static std::string find(const Records& records, const std::string& key) {
    const auto entry = records.find(key);
    return entry == records.end() ? "" : entry->second;
  }

  std::string text_;
  Records by_name_;
  Records by_id_;
};

std::shared_ptr<const ItemIndex> current_items() {
  static const Platform::Cell<std::shared_ptr<const ItemIndex>> latest;
  // The shared pointer keeps an index alive for a run that still reads it while another replaces
  // it. Two runs may both build one; the last to set it wins.
  std::shared_ptr<const ItemIndex> index = latest.get().value_or(nullptr);
  if (!index || !index->is_current()) {
    index = std::make_shared<const ItemIndex>(Platform::read_file(items_file));
    latest.set(index);
  }
  return index;
}

}  // namespace

std::string get_item_data_by_name(const std::string& name) {
  return lua_log_line("get_item_data_by_name", [&] { return current_items()->with_name(name); });
}

std::string get_item_data_by_id(const std::string& id) {
  return lua_log_line("get_item_data_by_id",
                      [&] { return current_items()->with_id(Text::read_e<Integer>(id)); });
}

std::string get_recipes() {
  return lua_log_line("get_recipes", [] { return Platform::read_file(recipes_file); });
}

}  // namespace Lua
