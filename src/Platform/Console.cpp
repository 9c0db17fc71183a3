#include "Platform/Console.h"

#include <cstdio>

namespace Platform {

// Through stdio, so that these lines and what scripts print keep their order.
void write_line(Output output, std::string_view line) noexcept {
  std::FILE* const file = output == Output::console ? stdout : stderr;
  ::flockfile(file);
  if (!line.empty()) std::fwrite(line.data(), 1, line.size(), file);
  std::fputc('\n', file);
  std::fflush(file);
  ::funlockfile(file);
}

}  // namespace Platform
