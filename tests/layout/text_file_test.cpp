/*
 * Checks the exact bytes TextFile leaves on disk. The fixture supplies a scratch directory, and
 * the tests write records through Layout formats and read the file back, often while it is still
 * open, so a record held in a buffer would show up as missing. Failures are checked by the full
 * text of the RunError they raise.
 */
#include "layout/text_file.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "layout/run_error.hpp"
#include "tests/support/scratch_dir.hpp"

namespace rf {
namespace {

namespace fs = std::filesystem;

class TextFileTest : public ::testing::Test {
 protected:
  std::string path(const char* name) const { return dir_.file(name); }

  static std::string contents(const std::string& name) { return rf::test::readFile(name); }

  // An action that ends normally yields a fixed text instead of an error, so a missing failure
  // shows up as a plain string mismatch. Exceptions of other types pass through and fail the test.
  static std::string messageOf(const std::function<void()>& action) {
    try {
      action();
    } catch (const RunError& error) {
      return error.what();
    }
    return "no RunError";
  }

  rf::test::ScratchDir dir_;
};

TEST_F(TextFileTest, WritesEveryLineWithCrLfAndItsFirstCharacter) {
  const std::string name = path("listing.txt");
  auto file = TextFile::open(name);
  EXPECT_TRUE(fs::exists(name));
  EXPECT_EQ(contents(name), "");
  file->put(Layout("(/,' Pattern Angle  Amplitude dB')"));
  // Each record is in the file as soon as write() returns.
  EXPECT_EQ(contents(name), "\r\n Pattern Angle  Amplitude dB\r\n");
  file->put(Layout("(F8.2,F11.3)"), -1234.5f, 0.5f);
  file->put(Layout("(' Level ',$)"));
  // The `$` in the previous record held back its line end, so the three columns of "  7" continue
  // " Level ". The slash then ends that line and the end of the record adds a second CR LF.
  file->put(Layout("(I3,/)"), 7);
  file->close();
  EXPECT_EQ(contents(name),
            "\r\n Pattern Angle  Amplitude dB\r\n"
            "-1234.50      0.500\r\n"
            " Level   7\r\n\r\n");
}

TEST_F(TextFileTest, OldContentsStayUntilTheFirstWriteAndGoWithIt) {
  const std::string name = path("old.txt");
  // The temporary stream is destroyed at the end of this statement, so the old text is on disk
  // before TextFile opens the file.
  std::ofstream(name) << "old contents, longer than what replaces them\n";
  TextFile::open(name)->close();
  EXPECT_EQ(contents(name), "old contents, longer than what replaces them\n");

  auto file = TextFile::open(name);
  file->put(Layout("(' new')"));
  EXPECT_EQ(contents(name), " new\r\n");
  file->put(Layout("(' more')"));
  EXPECT_EQ(contents(name), " new\r\n more\r\n");
}

TEST_F(TextFileTest, FailuresNameTheFaultAndTheFile) {
  const std::string missing = path("no-such-dir/x.txt");
  EXPECT_EQ(messageOf([&] { TextFile::open(missing); }),
            "cannot open file '" + missing + "': No such file or directory");
  EXPECT_EQ(messageOf([&] { TextFile::open(dir_.path().string()); }),
            "cannot open file '" + dir_.path().string() + "': Is a directory");
  // Writes to /dev/full fail with "no space" on Linux. The skip leaves the test here, after the
  // two open failures have been checked.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  auto full = TextFile::open("/dev/full");
  EXPECT_EQ(messageOf([&] { full->put(Layout("(' x')")); }),
            "write failed on file '/dev/full': No space left on device");
}

}  // namespace
}  // namespace rf
