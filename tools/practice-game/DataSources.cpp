/*
 * Holds small made-up data files in a table and finds them by request path. A path that matches
 * nothing gives nullopt, which lets Game::answer go on to its own pages.
 */
#include "practice-game/DataSources.h"

namespace PracticeGame {
namespace {

struct Source {
  std::string directory;
  std::string name;
  std::string text;
};

const Source sources[] = {
    {"/upstream/src/data/", "itemdescs.txt",
     "version 1\n1\t101\twooden spoon\n2\t102\tCola Nut\n3\t103\tbitter root\n"},
    {"/upstream/src/data/", "fullness.txt", "version 1\n# name, size\ncola nut\t1\n"},
    {"/upstream/src/data/", "spleenhit.txt", "version 1\nbitter root\t2\n"},
    {"/upstream/src/data/", "concoctions.txt",
     "version 1\nnut fizz\tMIX\tCola Nut\twater\nroot spirit\tBSTILL\tbitter root\n"},
    {"/upstream/src/", "encounters.txt", "  { \"A Glint in the Moss\", SEMIRARE },\n"},
    {"/scripts/source/", "68727.user.js",
     "var advOptions = {\n  7:[\"A Fork\",\"Take the lamp\",\"Leave\"],\n};\n"},
    {"/scripts/source/", "67792.user.js",
     "var groupNames = [\"Worthless\",\"Shiny\"];\nvar worthless = ({\n1:1\n});\n"
     "var groupList = ({\n2:[1,0]\n});\n"}};

}  // namespace

std::optional<std::string> data_source(const std::string& path) {
  if (path == "/varnholt/latest-version") return "v2.11.1-invasion\n";
  for (const auto& [directory, name, text] : sources) {
    // Each text has two paths: fullness.txt is found under /upstream/src/data/ and under the
    // mirror. The mirror has no subdirectories, so names must differ across the whole table, or
    // the first entry would win there.
    if (path == directory + name || path == "/varnholt/files/data-mirror/" + name) return text;
  }
  return std::nullopt;
}

}  // namespace PracticeGame
