// Turn logs reach hundreds of megabytes, so they are only ever handled piece by piece.
#pragma once

#include <array>
#include <functional>
#include <string_view>
#include <utility>

#include "Platform/Files.h"

namespace LogParser {

using PieceBuffer = std::array<char, 64 * 1024>;

class ByteSource {
 public:
  ByteSource() = default;
  ByteSource(const ByteSource&) = delete;
  virtual ~ByteSource() = default;

  /// The next piece, valid until the next call. Empty at the end, and only there.
  virtual std::string_view next() = 0;
};

class TextBytes : public ByteSource {
 public:
  explicit TextBytes(std::string_view text) : text_(text) {}
  std::string_view next() override { return std::exchange(text_, {}); }

 private:
  std::string_view text_;
};

class FileBytes : public ByteSource {
 public:
  explicit FileBytes(Platform::InputFile file) : file_(std::move(file)) {}
  explicit FileBytes(const std::string& path) : file_(path) {}
  std::string_view next() override { return file_.read(buffer_); }

 private:
  Platform::InputFile file_;
  PieceBuffer buffer_;
};

/// Each line without its line feed. A final line feed starts no further line.
void for_each_line(ByteSource& source, const std::function<void(std::string_view)>& use);

/// Stops at the first difference.
bool same_bytes(ByteSource& first, ByteSource& second);

}  // namespace LogParser
