// Printed values: whatever is printed reads back as itself.

#include "Qor/Info.h"
#include "Text/Integer.h"
#include "fuzz/Fuzz.h"

namespace {

using namespace Text;

template <typename T>
void survives_printing(std::string_view input) {
  // Input that is no T is passed over. The rest is compared as printed text and not with the
  // input, which may spell the same value differently.
  const std::optional<T> value = read_as<T>(input);
  if (!value) return;
  const std::string printed = print(*value);
  const std::optional<T> again = read_as<T>(printed);
  require(again && print(*again) == printed);
}

}  // namespace

void fuzz(std::string_view input) {
  // Any bytes at all must survive as a string; the types below see only input that already reads
  // as one of them.
  require(read_as<std::string>(print(input)) == input);
  survives_printing<Map>(input);
  survives_printing<std::optional<std::optional<Fields>>>(input);
  survives_printing<std::vector<std::pair<std::pair<Integer, bool>, std::vector<Integer>>>>(input);
  survives_printing<std::pair<std::string, Platform::UtcTime>>(input);
  survives_printing<Qor::CharsheetInfo>(input);
}
