/*
 * Tests the file helpers in a sandbox directory where they could do harm: a write that fails
 * halfway, a path that is no regular file, leftovers of killed writers, and the choice of the data
 * directory from the environment. Failures are compared by their full text where it names the path
 * and the step that failed.
 */
#include <sys/stat.h>

#include "Platform/Environment.h"
#include "Platform/Failure.h"
#include "Platform/Files.h"
#include "support/Test.h"

namespace Platform {
namespace {

using Files = InSandbox;

TEST_F(Files, StayWholeOnAFullDisk) {
  write_file(state_path("log"), "one\n");
  write_file(state_path("map"), "old");
  std::string appending;
  std::string replacing;
  with_full_disk(8, [&] {
    appending = failure_of([] { append_line(state_path("log"), "too long a line"); });
    replacing = failure_of([] { replace_file(state_path("map"), state_path(), "too long a map"); });
  });
  // The failed append must leave no torn line behind. The replacement fails in its temporary file,
  // so the old map is untouched, and that file must be gone as well.
  EXPECT_EQ(appending, state_path("log: write: File too large"));
  EXPECT_THAT(replacing, EndsWith(".tmp: write: File too large"));
  EXPECT_EQ(read_file(state_path("log")), "one\n");
  EXPECT_EQ(read_file(state_path("map")), "old");
  EXPECT_THAT(files_in(state_path()), ElementsAre("log", "map"));
}

TEST_F(Files, ThatAreMissingDifferFromUnreadableOnes) {
  EXPECT_EQ(read_file_if_exists("missing"), std::nullopt);
  EXPECT_EQ(failure_of([] { read_file("missing"); }), "missing: open: No such file or directory");
  // There is something at this path, so the failure may not pass for a missing file, although
  // file_exists does not count it as a file.
  EXPECT_THROW(read_file_if_exists("cache"), IoFailure);
  EXPECT_FALSE(file_exists("cache"));
}

TEST_F(Files, ThatAreNotRegularAreRefusedAtOnce) {
  // Reading a fifo without a writer would block and /dev/zero never ends, so the kind of file has
  // to be checked before reading.
  ASSERT_EQ(::mkfifo("fifo", 0600), 0);
  std::filesystem::create_symlink("/dev/zero", "endless");
  std::filesystem::create_directory("folder");
  const std::pair<std::string, std::string> cases[] = {
      {"fifo", "fifo: read: not a regular file"},
      {"endless", "endless: read: not a regular file"},
      {"folder", "folder: read: Is a directory"}};
  for (const auto& [name, failure] : cases) {
    EXPECT_EQ(failure_of([&] { read_file(name); }), failure);
    EXPECT_EQ(failure_of([&] { read_file_if_exists(name); }), failure);
    // A file that cannot be read must not pass for an empty one.
    EXPECT_FALSE(file_holds(name, ""));
  }
}

TEST_F(Files, LeftByKilledWritersAreRemovedButNotWhileAWriterHoldsThem) {
  // Just the first name has both the prefix and the ending of a leftover, and it is the one that
  // goes.
  for (const char* name : {"temp-file4711.tmp", "temp-file.txt", "other.tmp"}) {
    write_file(state_path(name), "");
  }
  // A link named like a leftover stays, and so does its target.
  std::filesystem::create_symlink(state_path("other.tmp"), state_path("temp-file1.tmp"));
  // Has a leftover's kind of name too, but survives because its writer is still alive.
  const TemporaryFile held(state_path("temp-file"));
  remove_abandoned_replacements(state_path());
  EXPECT_THAT(files_in(state_path()),
              testing::UnorderedElementsAre("other.tmp", "temp-file.txt", "temp-file1.tmp",
                                            std::filesystem::path(held.path()).filename()));
  // A directory that does not exist is no error.
  remove_abandoned_replacements(state_path("missing/"));
}

TEST_F(Files, OfThePlayerGoToTheDataDirectoryWhichIsMadeAtEveryUse) {
  const std::string root = sandbox.root();
  for (const std::string& base : {root + "/v", root + "/v/"}) {
    const ScopedVariable chosen("VARNHOLT_DIRECTORY", base);
    EXPECT_EQ(getDataFilePath("state", "x"), root + "/v/state/x");
    // remove gives true only if the directory was there, so the second round shows that it was
    // made again.
    EXPECT_TRUE(std::filesystem::remove(root + "/v/state"));
  }
  {
    // Chosen, though empty: the root, not the home directory.
    const ScopedVariable empty("VARNHOLT_DIRECTORY", "");
    EXPECT_EQ(data_directory_path("log"), "/logs/");
  }
  const ScopedVariable unchosen("VARNHOLT_DIRECTORY", std::nullopt);
  const ScopedVariable home("HOME", root);
  EXPECT_EQ(getDataDirectory("detailed log"), root + "/.varnholt/logs/detailed/");
  // An unknown kind is a mistake in the program, while a missing home directory, below, is a
  // failure of the surroundings.
  EXPECT_THROW(getDataDirectory("State"), ProgramFailure);
  const ScopedVariable homeless("HOME", std::nullopt);
  EXPECT_THROW(getDataDirectory("log"), IoFailure);
}

}  // namespace
}  // namespace Platform
