// Reading, appending to and replacing files. Whatever fails throws IoFailure.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Descriptor.h"

namespace Platform {

/// A file that is read from front to back, piece by piece.
class InputFile {
 public:
  explicit InputFile(const std::string& path);

  /// Absent when there is no such file.
  static std::optional<InputFile> open_if_exists(const std::string& path);

  /// The next bytes, stored in `buffer`. Empty at the end of the file.
  std::string_view read(std::span<char> buffer);

  std::string read_rest();

 private:
  InputFile(std::string path, Descriptor file) : path_(std::move(path)), file_(std::move(file)) {}

  std::string path_;
  Descriptor file_;
};

/// A new file under a temporary name, `<prefix><number>.tmp`, that only its owner may read.
/// It is removed again unless it is moved into place. While it lives, it holds a lock on the file.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& prefix);
  TemporaryFile(const TemporaryFile&) = delete;
  ~TemporaryFile();

  const std::string& path() const { return path_; }

  void write(std::string_view bytes);

  /// Syncs the file, then renames it over `target`, which must be on the same file system.
  void move_to(const std::string& target);

 private:
  std::string path_;
  Descriptor file_;
};

std::string read_file(const std::string& path);

/// Absent when there is no such file.
std::optional<std::string> read_file_if_exists(const std::string& path);

/// Whether the file can be read and holds exactly `content`. Does not throw.
bool file_holds(const std::string& path, std::string_view content);

/// Appends `line` and a line break in one write. A line that does not fit is taken back.
void append_line(const std::string& path, std::string_view line);

/// Removes what follows the last line break, as a kill in the middle of append_line leaves it.
/// Does nothing to a file that cannot be opened.
void drop_unfinished_line(const std::string& path);

/// Replaces `target` in one step: a reader, or a restart after a crash, finds the old content or
/// the new, never a mixture. A failure leaves the old content. The new content is prepared in
/// `directory`, which ends in '/' and is the target's own.
void replace_file(const std::string& target, const std::string& directory,
                  std::string_view content);

/// Removes from `directory` the temporary files of replace_file that no living writer holds, as
/// writers killed in the middle leave them. Does nothing where there is no such directory.
void remove_abandoned_replacements(const std::string& directory);

/// replace_file with `text` and a line break.
void write_file_atomically(const std::string& target, const std::string& directory,
                           std::string text);

/// True for a regular file, false for a directory.
bool file_exists(const std::string& path);

void remove_file(const std::string& path);

void make_directories(const std::string& path);

/// The names of the entries, in no particular order.
std::vector<std::string> list_directory(const std::string& path);

/// Makes the renames done in the directory so far outlast a power failure.
void sync_directory(const std::string& path);

}  // namespace Platform
