// The game's status API. Only fetchApiStatus talks to the game; the others ask the record for the
// status text, which it may have cached. An answer of the wrong shape is a UserFailure; an item id,
// or a count given as a string, that is no integer is the ProgramFailure of read_e.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Qor/Connection.h"
#include "Text/Json.h"

namespace Qor {

/// How we introduce ourselves to the game's JSON interfaces, in their "for" field.
std::string api_client_name();

/// `path_and_query` with that introduction and the wish for JSON added to its query.
std::string api_url(std::string_view path_and_query);

/// The status text exactly as it came, known to be a JSON object.
std::string fetchApiStatus(const ConnRefT& conn);

Text::Json getApiStatus(const ConnRefT& conn);
Text::Json getApiInventory(const ConnRefT& conn);

/// Item ids and counts, in the order of the text.
std::vector<std::pair<Text::Integer, Text::Integer>> getInventoryCounts(const ConnRefT& conn);

}  // namespace Qor
