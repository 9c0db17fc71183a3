/*
 * Fetches the upstream sources and turns them into the files of the data cache. Each step loads a
 * source, hands it to a parser from Items or Scraped, and prints the resulting table into its own
 * file. The steps share nothing but the sources, so an exception in one leaves the files already
 * written as they are.
 */
#include "HardcodedGameStuff/Download.h"

#include "HardcodedGameStuff/Cache.h"
#include "HardcodedGameStuff/Items.h"
#include "HardcodedGameStuff/Scraped.h"

namespace HardcodedGameStuff {
namespace {

ItemTable download_items(const DataSources& sources) {
  const auto items = load_tsv_data_file(sources, "itemdescs.txt", parse_item_row);
  const auto fullness = load_tsv_data_file(sources, "fullness.txt", parse_consumption_row);
  const auto spleen = load_tsv_data_file(sources, "spleenhit.txt", parse_consumption_row);
  return build_item_table(items, fullness, spleen);
}

std::string load_user_script(const DataSources& sources, const std::string& name) {
  return load_mirrored(sources, sources.userscript_site + "scripts/source/" + name);
}

void write_table(const std::string& file, const auto& table) {
  write_cache_file(file, Text::print(table));
}

}  // namespace

void download_data_files(const DataSources& sources) {
  // The table is complete before write_table is entered, so a failed download or parse never
  // touches the file.
  write_table(items_file, download_items(sources));
  write_table(recipes_file, load_tsv_data_file(sources, "concoctions.txt", parse_recipe_row));
  write_table(semirares_file, parse_semirares(load_mirrored(sources, sources.upstream_source)));
  write_table(choice_spoilers_file,
              parse_choice_spoilers(load_user_script(sources, "68727.user.js")));
  write_table(pulverize_groups_file,
              parse_pulverize_groups(load_user_script(sources, "67792.user.js")));
}

}  // namespace HardcodedGameStuff
