/*
 * Builds the HTML for the turn logs: without a name a table of links by character, with one the
 * summary of that log. link_to encodes a file's name into its link, and custom_logs_page decodes
 * it again before open_log checks it and chooses between the plain and the compressed file.
 */
#include "LogParser/Pages.h"

#include <fmt/core.h>

#include <map>

#include "LogParser/Bzip2.h"
#include "LogParser/LogFiles.h"
#include "LogParser/Summary.h"
#include "Text/Escape.h"
#include "Text/Form.h"
#include "Text/Match.h"

namespace LogParser {
namespace {

using Text::escape_html;

/// Without the full stop, at which the page's handler cuts the name.
constexpr Text::Encoding link_encoding{"-_", false};

std::string link_to(const LogFile& file) {
  const std::string link =
      fmt::format(R"(<a href="custom-logs?which={}">{}</a>)",
                  Text::percent_encode(file.name(), link_encoding), Text::print(file.ascension));
  return file.compressed ? "<small>" + link + "</small>" : link;
}

std::string listing_page() {
  std::map<std::string, std::vector<std::string>> links;
  // The map sorts the characters, while each one's links keep the order of list_log_files, latest
  // ascension first.
  for (const LogFile& file : list_log_files()) links[file.character].push_back(link_to(file));

  std::string page = "<html><table>\n";
  for (const auto& [character, own_links] : links) {
    page += fmt::format("<tr><td>{}</td><td>{}</td></tr>\n", escape_html(character),
                        Text::join(own_links, ", "));
  }
  return page + "</table></html>";
}

std::unique_ptr<ByteSource> open_log(const std::string& name) {
  const std::string stem = log_directory() + Text::file_name_part(name);
  // A name that the mapping would change is refused, not mapped, and so is one without a number:
  // "Mira-3" passes, "Mira" does not.
  if (Text::file_name_part(name) == name && Text::regex_matches("^.+-[0-9]+$", name)) {
    // Opened first, so that a compression that ends just now cannot take it away unseen.
    auto plain = Platform::InputFile::open_if_exists(stem + plain_ending);
    // With both files present the compressed one is read; compress_log moves it into place only
    // after comparing it with the plain one.
    if (Platform::file_exists(stem + compressed_ending)) {
      return open_compressed(stem + compressed_ending);
    }
    if (plain) return std::make_unique<FileBytes>(std::move(*plain));
  }
  // A refused name and a log that does not exist end in the same failure.
  throw Platform::IoFailure(stem + plain_ending, "open", ENOENT);
}

std::string summary_page(const std::string& name) {
  // The opened source is a temporary that lives until the end of this statement, long enough for
  // the summary, which holds lines of its own.
  const std::vector<std::string> lines = summarize_detailed_log(*open_log(name));
  return "<html><pre>" + escape_html(Text::join(lines, "\n")) + "</pre></html>";
}

}  // namespace

std::string custom_logs_page(const std::optional<std::string>& which) {
  return which ? summary_page(Text::percent_decode(*which)) : listing_page();
}

}  // namespace LogParser
