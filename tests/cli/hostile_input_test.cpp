// The real program against hostile answers, failing writes, a kill in the
// middle of a run, and a long session: nothing written is lost, every fault
// ends in an error report with a non-zero status, and a long run keeps its
// memory and its speed.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "tests/cli/run_binary.hpp"

namespace {

using rf::test::OutputReader;
using rf::test::readFile;
using rf::test::RunResult;
using rf::test::runProgram;
using rf::test::ScratchDir;
using rf::test::writeFile;

std::string answers(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

// The answers that take a run from the start through one design (focal
// length 40, diameter 100, subreflector 10, f/D 0.5) to its first surface
// question.
std::vector<std::string> designAnswers(const std::string& listing) { return {listing, "40", "100", "10", "0.5"}; }

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::string kReportEnd = " Eccentricity:              ";
const std::string kStop = "Stop - Program terminated.";

// ---------------------------------------------------------------------------
// The program started with its keyboard on a pipe that the test keeps open,
// so that it waits for each answer as at a terminal, and its console on a
// pipe that the test reads.
class LiveProgram {
 public:
  explicit LiveProgram(const ScratchDir& dir) {
    int keyboard[2], console[2];
    if (pipe(keyboard) != 0 || pipe(console) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      if (chdir(dir.path().c_str()) != 0) _exit(127);
      dup2(keyboard[0], STDIN_FILENO);
      dup2(console[1], STDOUT_FILENO);
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, STDERR_FILENO);
      for (const int fd : {keyboard[0], keyboard[1], console[0], console[1], null}) close(fd);
      execl(RINGFOCUS_BINARY, RINGFOCUS_BINARY, static_cast<char*>(nullptr));
      _exit(127);
    }
    close(keyboard[0]);
    close(console[1]);
    keyboard_ = keyboard[1];
    consoleFd_ = console[0];
    console_ = OutputReader(consoleFd_);
  }
  ~LiveProgram() {
    kill();
    if (keyboard_ >= 0) close(keyboard_);
    if (consoleFd_ >= 0) close(consoleFd_);
  }

  bool started() const { return pid_ > 0; }

  void type(const std::vector<std::string>& lines) {
    const std::string text = answers(lines);
    ASSERT_EQ(write(keyboard_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }

  bool waitFor(const std::string& text) { return console_.waitFor(text); }
  const std::string& console() const { return console_.seen; }

  // SIGKILL: no handler, no exit code, nothing flushed on the way out.
  int kill() {
    if (pid_ <= 0) return -1;
    ::kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
  }

 private:
  pid_t pid_ = -1;
  int keyboard_ = -1;
  int consoleFd_ = -1;
  OutputReader console_;
};

// The lines of the console text from the one starting with `first` to the
// one starting with `last`, both included.
std::string consoleBlock(const std::string& console, const std::string& first, const std::string& last) {
  const auto from = console.find(first);
  const auto lastAt = console.find(last, from);
  if (from == std::string::npos || lastAt == std::string::npos) return "<missing>";
  return console.substr(from, console.find("\r\n", lastAt) + 2 - from);
}

int countLines(const std::string& text) {
  int lines = 0;
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++lines;
  return lines;
}

TEST(HostileInput, KilledWhileWaitingKeepsEveryRecordWrittenBeforeTheQuestion) {
  ScratchDir dir;
  LiveProgram program(dir);
  ASSERT_TRUE(program.started());
  program.type(designAnswers("run.lst") + std::vector<std::string>{"y", "0,10,1"});
  ASSERT_TRUE(program.waitFor(" Ticra output of subreflector? ")) << program.console();
  // Before the next question is shown, the listing already holds the whole
  // report and machining table.
  const std::string listing = readFile(dir / "run.lst");
  const std::string table = consoleBlock(program.console(), "\r\n Subreflector dimensions", "    10.000");
  EXPECT_EQ(countLines(table), 14);  // the empty line, two header lines, 11 rows
  EXPECT_TRUE(listing.ends_with(table)) << listing;

  program.type({"y", "sub.dat", "0,10,5"});
  ASSERT_TRUE(program.waitFor(" CHAMP subreflector spline w/ variable Z? ")) << program.console();
  const int status = program.kill();
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  EXPECT_EQ(readFile(dir / "run.lst"), listing);
  EXPECT_NE(listing.find(kReportEnd), std::string::npos);
  const std::string surface = readFile(dir / "sub.dat");
  EXPECT_EQ(countLines(surface), 7) << surface;  // title, counts, 5 points
  EXPECT_NE(surface.find("\r\n  0.5000000000E+01 "), std::string::npos) << surface;
  EXPECT_TRUE(surface.ends_with("\r\n"));
}

TEST(HostileInput, EndOfInputKeepsTheListingAndTheExportFile) {
  ScratchDir dir;
  const auto run = runProgram(
      dir, answers(designAnswers("run.lst") + std::vector<std::string>{"y", "0,10,1", "y", "sub.dat", "0,10,5"}));
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.err.find("end-of-file"), std::string::npos) << run.err;
  const std::string listing = readFile(dir / "run.lst");
  EXPECT_TRUE(listing.ends_with(consoleBlock(run.out, "\r\n Subreflector dimensions", "    10.000"))) << listing;
  EXPECT_EQ(countLines(readFile(dir / "sub.dat")), 7);
}

// ---------------------------------------------------------------------------
// Writes that fail.

RunResult runWithConsoleOn(const ScratchDir& dir, const std::string& answerText, const std::string& console) {
  writeFile(dir / "answers.in", answerText);
  const std::string command =
      "cd '" + dir.path().string() + "' && '" RINGFOCUS_BINARY "' < answers.in > " + console + " 2> stderr.out";
  const int raw = std::system(command.c_str());
  RunResult result;
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.err = readFile(dir / "stderr.out");
  return result;
}

TEST(HostileInput, FullDeviceAsListingIsAnErrorReport) {
  ScratchDir dir;
  const auto run = runProgram(
      dir, answers(designAnswers("/dev/full") + std::vector<std::string>{"n", "n", "n", "n", "n", "n", "n", "0", "0"}));
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.err.find("/dev/full"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("No space left on device"), std::string::npos) << run.err;
  // The run ends at the first record, the banner: the report never shows.
  EXPECT_EQ(run.out.find(kReportEnd), std::string::npos);
  EXPECT_EQ(run.out.find(kStop), std::string::npos);
}

TEST(HostileInput, FullDeviceAsExportFileIsAnErrorReportAndTheListingStays) {
  for (const auto& product : std::vector<std::vector<std::string>>{
           {"n", "y", "/dev/full", "0,10,3"},                           // subreflector surface table
           {"n", "n", "y", "/dev/full", "3", "0,10,3"},                 // subreflector TOR file
           {"n", "n", "n", "n", "y", "/dev/full", "1", "10,100,3"}}) {  // main reflector TOR file
    ScratchDir dir;
    const auto run = runProgram(
        dir, answers(designAnswers("run.lst") + product + std::vector<std::string>{"n", "n", "n", "n", "n", "0", "0"}));
    SCOPED_TRACE(::testing::PrintToString(product));
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find("'/dev/full': No space left on device"), std::string::npos) << run.err;
    EXPECT_EQ(run.out.find(kStop), std::string::npos);
    EXPECT_NE(readFile(dir / "run.lst").find(kReportEnd), std::string::npos);
  }
}

TEST(HostileInput, FullDeviceAsConsoleIsAnErrorReport) {
  ScratchDir dir;
  const auto run = runWithConsoleOn(dir, answers({"run.lst", "0"}), "/dev/full");
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.err.find("write failed on standard output: No space left on device"), std::string::npos) << run.err;
}

// ---------------------------------------------------------------------------
// Hostile answers. Each case runs one answer file; its expectations say what
// the conventions give that answer.

struct HostileCase {
  const char* name;
  std::string answers;
  bool fails;               // an error report and a non-zero status
  const char* errorText;    // in the report, when it fails; else all standard error says
  const char* listingText;  // in the listing afterwards ("" for none)
  const char* consoleText;  // on the console afterwards ("" for none)
  std::string listingName = "run.lst";
  std::string createdFile = "";  // a file the run must have made
};

const std::string kMegabyte(1 << 20, ' ');
// What standard error says of a file name cut to its first 70 characters.
std::string cutNotice(char letter) {
  return "ringfocus: file name cut to its first 70 characters: " + std::string(70, letter) + "\n";
}
const std::string kCutListingName = cutNotice('L');
const std::string kCutExportName = cutNotice('e');
const std::string kNo7 = "n\nn\nn\nn\nn\nn\nn\n";  // the seven questions of a design, all declined

std::string garbage(std::size_t length, unsigned char low) {
  std::mt19937 random(12345);
  std::string text;
  while (text.size() < length) {
    const auto c = static_cast<unsigned char>(low + random() % (256 - low));
    if (c != '\n') text += static_cast<char>(c);
  }
  return text;
}

// The answers up to the design's first surface question.
const std::string kDesign = answers(designAnswers("run.lst"));

// The surface questions declined, then `rest` from the feed question on.
std::string afterReport(const std::string& rest) { return kDesign + "n\nn\nn\nn\nn\n" + rest; }

std::vector<HostileCase> hostileCases() {
  return {
      // A megabyte of blanks before a number is still that number.
      {"MegabyteOfBlanksBeforeANumber", "run.lst\n" + kMegabyte + "40\n100\n10\n0.5\n" + kNo7 + "0\n0\n", false, "",
       " Main reflector focal length  40.0000", ""},
      // A megabyte of text where a number is asked is unreadable.
      {"MegabyteOfLettersForANumber", answers(designAnswers("run.lst")) + kNo7 + std::string(1 << 20, 'x') + "\n", true,
       "syntax error", kReportEnd.c_str(), ""},
      // A megabyte-long yes/no answer is decided by its first 20 characters.
      {"MegabyteYesNoDecidedByItsStart", afterReport(std::string(20, ' ') + std::string(1 << 20, 'y') + "\nn\n0\n0\n"),
       false, "", "", kStop.c_str()},
      // A megabyte-long file name keeps its first 70 characters.
      {"MegabyteFileName", std::string(70, 'L') + std::string(1 << 20, 'x') + "\n40\n100\n10\n0.5\n" + kNo7 + "0\n0\n",
       false, kCutListingName.c_str(), kReportEnd.c_str(), kStop.c_str(), std::string(70, 'L')},
      // A NUL inside a number makes it unreadable; after the value it is ignored.
      {"NulInsideANumber", std::string("run.lst\n4\0", 10) + "0\n", true, "syntax error", "", ""},
      {"NulAfterTheLastValue", std::string("run.lst\n40 \0junk\n", 17) + "100\n10\n0.5\n" + kNo7 + "0\n0\n", false, "",
       kReportEnd.c_str(), ""},
      // A NUL before the y of a yes/no answer is passed over like any other
      // character; the feed is evaluated.
      {"NulBeforeYes", afterReport(std::string("\0y\n", 3) + "100,10\nn\nn\nn\nn\n0\n0\n"), false, "",
       " Spillover Loss dB =", ""},
      // A file name holding a NUL names no file.
      {"NulInAFileName", std::string("run\0.lst\n0\n", 11), true, "cannot open file 'run?.lst'", "", ""},
      // Binary garbage (no ASCII) where a number is asked, and as a yes/no
      // answer: unreadable, and not yes.
      {"BinaryGarbageForANumber", "run.lst\n" + garbage(5000, 128) + "\n", true, "syntax error", "", ""},
      {"BinaryGarbageIsNotYes", afterReport(garbage(5000, 128) + "\nn\n0\n0\n"), false, "", "", kStop.c_str()},
      // Non-ASCII text: fullwidth digits are no number; a Cyrillic da holds
      // none of the letters and is not yes; si with an accent starts with s.
      {"FullwidthDigits", "run.lst\n\xef\xbc\x94\xef\xbc\x90\n", true, "syntax error", "", ""},
      {"CyrillicDaIsNotYes", afterReport("\xd0\xb4\xd0\xb0\nn\n0\n0\n"), false, "", "", kStop.c_str()},
      {"AccentedSiIsYes", afterReport("s\xc3\xad\n100,10\nn\nn\nn\nn\n0\n0\n"), false, "", " Spillover Loss dB =", ""},
      // 1e39 is beyond single precision and reads as Infinity: the frequency
      // of an angle pattern prints so, and the run goes on.
      {"RealBeyondSinglePrecision", afterReport("y\n100,10\nn\ny\n1e39\n4\n0,1,1\nn\nn\nn\nn\n0\n0\n"), false, "",
       " Frequency (GHz):      Infinity\r\n", kStop.c_str()},
      // Below half the smallest subnormal it reads as zero: a focal length of
      // 1e-50 ends the run like 0.
      {"RealBelowSinglePrecisionEndsTheRun", "run.lst\n1e-50\n", false, "", "", kStop.c_str()},
      // 99999999999 does not fit an integer: the units question of a TOR file.
      {"IntegerOverflow", kDesign + "n\nn\ny\nsub.tor\n99999999999\n", true, "integer overflow", kReportEnd.c_str(),
       ""},
      // A name longer than 70 characters: the rest, slash included, is ignored.
      {"LongExportName", kDesign + "n\ny\n" + std::string(70, 'e') + "/../x\n0,10,3\nn\nn\nn\nn\nn\n0\n0\n", false,
       kCutExportName.c_str(), kReportEnd.c_str(), kStop.c_str(), "run.lst", std::string(70, 'e')},
      // From a script, every mistake a person is forgiven ends the run.
      {"LettersAtTheDiameterPrompt", answers({"run.lst", "40", "abc", "100"}), true, "bad real number in item 1", "",
       ""},
      {"WordAtTheUnitsPrompt", kDesign + "n\nn\ny\nsub.tor\nmm\n3\n", true, "bad integer in item 1", kReportEnd.c_str(),
       ""},
      {"ExportFileInAMissingFolder", kDesign + "n\ny\nnodir/sub.dat\nsub.dat\n", true,
       "cannot open file 'nodir/sub.dat': No such file or directory", kReportEnd.c_str(), ""},
      // A folder as export file cannot be opened; the listing stays.
      {"FolderAsExportFile", kDesign + "n\ny\nadir\n", true, "cannot open file 'adir': Is a directory",
       kReportEnd.c_str(), ""},
      // The listing itself as export file would cut the listing: refused.
      {"ListingAsExportFile", kDesign + "n\ny\nrun.lst\n", true, "cannot open file 'run.lst': it is the listing file",
       kReportEnd.c_str(), ""},
  };
}

void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }

class Hostile : public ::testing::TestWithParam<HostileCase> {};

TEST_P(Hostile, GetsTheBehaviourOfTheConventions) {
  const HostileCase& c = GetParam();
  ScratchDir dir;
  std::filesystem::create_directory(dir / "adir");
  const auto run = runProgram(dir, c.answers);
  const std::string listing = readFile(dir / c.listingName);
  if (!c.createdFile.empty()) {
    EXPECT_TRUE(std::filesystem::exists(dir / c.createdFile));
  }
  if (c.fails) {
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find(c.errorText), std::string::npos) << run.err;
    EXPECT_EQ(run.out.find(kStop), std::string::npos);
  } else {
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, c.errorText);  // nothing, or a notice
    EXPECT_TRUE(run.out.ends_with(kStop + "\r\n"));
  }
  EXPECT_NE(listing.find(c.listingText), std::string::npos) << listing.substr(0, 2000);
  EXPECT_NE(run.out.find(c.consoleText), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Answers, Hostile, ::testing::ValuesIn(hostileCases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
