#include "Platform/Files.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/uio.h>

#include <array>
#include <atomic>
#include <filesystem>

#include "Platform/Failure.h"
#include "Platform/Process.h"

namespace Platform {
namespace {

using ReadBuffer = std::array<char, 32 * 1024>;

Descriptor try_open(const std::string& path, int flags, mode_t mode = 0666) {
  return Descriptor(uninterrupted([&] { return ::open(path.c_str(), flags | O_CLOEXEC, mode); }));
}

/// Does not wait: opening a FIFO for reading would wait for a writer.
constexpr int for_reading = O_RDONLY | O_NONBLOCK;

mode_t file_type(const Descriptor& file) {
  struct stat status {};
  return ::fstat(file.number(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}

/// Anything else would be read without end, like /dev/zero, or wait for a writer, like a FIFO.
Descriptor only_a_regular_file(const std::string& path, Descriptor file) {
  const mode_t type = file_type(file);
  if (type == S_IFDIR) throw IoFailure(path, "read", EISDIR);
  if (type != S_IFREG) throw IoFailure(path, "read", "not a regular file");
  return file;
}

Descriptor open_file(const std::string& path, int flags) {
  Descriptor file = try_open(path, flags);
  if (!file) throw IoFailure(path, "open", errno);
  return file;
}

/// Writes `text` and `ending` with one call where the system allows it. Returns the number of
/// bytes written; when that is not all of them, errno says why.
std::size_t write_fully(const Descriptor& file, std::string_view text, std::string_view ending) {
  std::size_t written = 0;
  while (!text.empty() || !ending.empty()) {
    const iovec pieces[] = {{const_cast<char*>(text.data()), text.size()},
                            {const_cast<char*>(ending.data()), ending.size()}};
    const ssize_t count = uninterrupted([&] { return ::writev(file.number(), pieces, 2); });
    if (count <= 0) break;
    const std::size_t of_text = std::min<std::size_t>(count, text.size());
    text.remove_prefix(of_text);
    ending.remove_prefix(count - of_text);
    written += count;
  }
  return written;
}

void take_back(const Descriptor& file, std::size_t bytes) {
  if (bytes == 0) return;
  const off_t end = ::lseek(file.number(), 0, SEEK_CUR);
  [[maybe_unused]] const int best_effort =
      ::ftruncate(file.number(), end - static_cast<off_t>(bytes));
}

/// Whether `path` still names the file open as `file`.
bool still_named(const std::string& path, const Descriptor& file) {
  struct stat named {};
  struct stat opened {};
  return ::stat(path.c_str(), &named) == 0 && ::fstat(file.number(), &opened) == 0 &&
         named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
}

constexpr std::string_view replacement_prefix = "temp-file";

mode_t file_mode(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? status.st_mode : 0;
}

}  // namespace

InputFile::InputFile(const std::string& path)
    : InputFile(path, only_a_regular_file(path, open_file(path, for_reading))) {}

std::optional<InputFile> InputFile::open_if_exists(const std::string& path) {
  if (Descriptor file = try_open(path, for_reading)) {
    return InputFile(path, only_a_regular_file(path, std::move(file)));
  }
  if (errno == ENOENT) return std::nullopt;
  throw IoFailure(path, "open", errno);
}

std::string_view InputFile::read(std::span<char> buffer) {
  const ssize_t count =
      uninterrupted([&] { return ::read(file_.number(), buffer.data(), buffer.size()); });
  if (count < 0) throw IoFailure(path_, "read", errno);
  return {buffer.data(), static_cast<std::size_t>(count)};
}

std::string InputFile::read_rest() {
  std::string content;
  ReadBuffer buffer;
  for (std::string_view piece; !(piece = read(buffer)).empty();) content += piece;
  return content;
}

TemporaryFile::TemporaryFile(const std::string& prefix) {
  static std::atomic<unsigned> next_number;
  while (!file_) {
    path_ = fmt::format("{}{}{}.tmp", prefix, ::getpid(), next_number++);
    file_ = try_open(path_, O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (!file_) {
      if (errno != EEXIST) throw IoFailure(path_, "create", errno);
      continue;
    }
    // The lock tells a clearing that a writer holds the file. One that came before the lock may
    // have found the file abandoned and removed it; then this takes another.
    uninterrupted([&] { return ::flock(file_.number(), LOCK_EX); });
    if (!still_named(path_, file_)) file_ = Descriptor();
  }
}

TemporaryFile::~TemporaryFile() {
  if (file_) ::unlink(path_.c_str());
}

void TemporaryFile::write(std::string_view bytes) {
  if (write_fully(file_, bytes, "") != bytes.size()) throw IoFailure(path_, "write", errno);
}

void TemporaryFile::move_to(const std::string& target) {
  if (::fsync(file_.number()) != 0) throw IoFailure(path_, "sync", errno);
  if (::rename(path_.c_str(), target.c_str()) != 0) throw IoFailure(target, "replace", errno);
  file_ = Descriptor();
}

std::string read_file(const std::string& path) { return InputFile(path).read_rest(); }

std::optional<std::string> read_file_if_exists(const std::string& path) {
  if (auto file = InputFile::open_if_exists(path)) return file->read_rest();
  return std::nullopt;
}

bool file_holds(const std::string& path, std::string_view content) {
  const Descriptor file = try_open(path, for_reading);
  if (!file || file_type(file) != S_IFREG) return false;
  ReadBuffer buffer;
  for (;;) {
    const ssize_t count = ::read(file.number(), buffer.data(), buffer.size());
    if (count < 0 || !content.starts_with(std::string_view(buffer.data(), count))) return false;
    content.remove_prefix(count);
    if (static_cast<std::size_t>(count) < buffer.size()) return content.empty();
  }
}

void append_line(const std::string& path, std::string_view line) {
  const ExitDelay until_written;
  // Without a reader, a FIFO would keep the writer waiting at the open.
  const Descriptor file = open_file(path, O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK);
  const std::size_t written = write_fully(file, line, "\n");
  if (written > line.size()) return;
  const int reason = errno;
  take_back(file, written);
  throw IoFailure(path, "write", reason);
}

void drop_unfinished_line(const std::string& path) {
  const Descriptor file = try_open(path, O_RDWR);
  if (!file) return;
  const off_t size = ::lseek(file.number(), 0, SEEK_END);
  off_t kept = size;
  for (char last = 0; kept > 0; --kept) {
    if (::pread(file.number(), &last, 1, kept - 1) != 1) throw IoFailure(path, "read", errno);
    if (last == '\n') break;
  }
  take_back(file, size - kept);
}

void replace_file(const std::string& target, const std::string& directory,
                  std::string_view content) {
  const ExitDelay until_replaced;
  TemporaryFile file(directory + std::string(replacement_prefix));
  file.write(content);
  file.move_to(target);
}

void write_file_atomically(const std::string& target, const std::string& directory,
                           std::string text) {
  replace_file(target, directory, text += '\n');
}

void remove_abandoned_replacements(const std::string& directory) {
  if (!S_ISDIR(file_mode(directory))) return;
  for (const std::string& name : list_directory(directory)) {
    if (!name.starts_with(replacement_prefix) || !name.ends_with(".tmp")) continue;
    const std::string path = directory + name;
    const Descriptor file = try_open(path, for_reading | O_NOFOLLOW);
    const bool abandoned = file && file_type(file) == S_IFREG &&
                           ::flock(file.number(), LOCK_EX | LOCK_NB) == 0 &&
                           still_named(path, file);
    if (abandoned) remove_file(path);
  }
}

bool file_exists(const std::string& path) { return S_ISREG(file_mode(path)); }

void remove_file(const std::string& path) {
  if (::unlink(path.c_str()) != 0) throw IoFailure(path, "remove", errno);
}

void make_directories(const std::string& path) {
  if (S_ISDIR(file_mode(path))) return;
  std::error_code error;
  std::filesystem::create_directories(path, error);
  if (error) throw IoFailure(path, "create directory", error.value());
}

std::vector<std::string> list_directory(const std::string& path) {
  std::vector<std::string> names;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(path, error), end; entry != end;
       entry.increment(error)) {
    names.push_back(entry->path().filename());
  }
  if (error) throw IoFailure(path, "list", error.value());
  return names;
}

void sync_directory(const std::string& path) {
  const Descriptor directory = open_file(path, O_RDONLY | O_DIRECTORY);
  if (::fsync(directory.number()) != 0) throw IoFailure(path, "sync", errno);
}

}  // namespace Platform
