/*
 * Reads and resets the kernel's memory figures for a process through /proc, and builds JSON status
 * texts of a wanted size.
 */
#include "support/Memory.h"

#include <fstream>

#include "Platform/Files.h"
#include "Text/Match.h"

namespace Support {

long status_figure(const std::string& process, const std::string& name) {
  const std::string status = Platform::read_file("/proc/" + process + "/status");
  return std::stol(Text::only_group(name + ":[^0-9]*([0-9]+)", status).value());
}

void forget_own_peak() { std::ofstream("/proc/self/clear_refs") << "5"; }

std::string large_status_text(std::size_t size, std::string_view row) {
  std::string text = R"({"status":{"turnsthisrun":"5","rows":[)";
  text.reserve(size + row.size() + 64);
  while (text.size() < size) text.append(row) += ',';
  // Each row brought a comma with it, so the last comma turns into the list's closing bracket.
  text.back() = ']';
  return text += R"(},"inventory":{"1":"3"}})";
}

}  // namespace Support
