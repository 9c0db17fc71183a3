/*
 * Cuts a byte source into lines and compares two sources. Both work across pieces whose borders
 * may fall anywhere.
 */
#include "LogParser/Bytes.h"

#include <algorithm>
#include <string>

namespace LogParser {

void for_each_line(ByteSource& source, const std::function<void(std::string_view)>& use) {
  std::string line;
  for (std::string_view piece; !(piece = source.next()).empty(); line += piece) {
    for (std::size_t end; (end = piece.find('\n')) != std::string_view::npos; line.clear()) {
      // `line` carries the beginning of a line over from earlier pieces: "ab" and "c\nd" give
      // "abc" here and "d" after the loop.
      use(line.append(piece, 0, end));
      piece.remove_prefix(end + 1);
    }
  }
  if (!line.empty()) use(line);
}

bool same_bytes(ByteSource& first, ByteSource& second) {
  for (std::string_view a, b;;) {
    if (a.empty()) a = first.next();
    if (b.empty()) b = second.next();
    const std::size_t common = std::min(a.size(), b.size());
    // Zero means that at least one source has ended, and they are equal only if both have.
    if (common == 0) return a.empty() && b.empty();
    if (a.substr(0, common) != b.substr(0, common)) return false;
    a.remove_prefix(common);
    b.remove_prefix(common);
  }
}

}  // namespace LogParser
