#pragma once

#include <functional>
#include <memory>
#include <string>

#include "LogParser/Bytes.h"

namespace LogParser {

/// Hands `write` one bzip2 stream of all that `plain` holds.
void compress(ByteSource& plain, const std::function<void(std::string_view)>& write);

/// The content of a bzip2 file. Reading a damaged or cut one throws UserFailure.
std::unique_ptr<ByteSource> open_compressed(const std::string& path);

}  // namespace LogParser
