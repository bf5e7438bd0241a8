// A person at a terminal: an unreadable answer or a file that cannot be
// opened costs one question, not the session. The program runs on a
// pseudo-terminal, as when typed at.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "tests/cli/run_binary.hpp"

namespace {

using rf::test::OutputReader;
using rf::test::readFile;
using rf::test::ScratchDir;

// The program runs as a child on a pseudo-terminal, and this side keeps one descriptor for both
// typing and reading. `pid_` is above zero only while there is a child left to reap; `exitStatus`
// and the destructor both go by that.
class TypedSession {
 public:
  explicit TypedSession(const ScratchDir& dir) {
    pid_ = forkpty(&terminal_, nullptr, nullptr, nullptr);
    if (pid_ == 0) {
      // `_exit` ends the forked copy of the test process without running its exit handlers or
      // flushing inherited buffers. `execl` returns only on failure, so reaching the 127 below it
      // means the program did not start.
      if (chdir(dir.path().c_str()) != 0) _exit(127);
      execl(RINGFOCUS_BINARY, RINGFOCUS_BINARY, static_cast<char*>(nullptr));
      _exit(127);
    }
    screen_ = OutputReader(terminal_);
  }
  ~TypedSession() {
    // Covers a test that stops early while the program still waits for an answer: it is killed,
    // then reaped so that no zombie remains.
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (terminal_ >= 0) close(terminal_);
  }

  bool started() const { return pid_ > 0; }

  // Waits for `prompt` on the screen after what was seen so far, then types `answer`.
  void answer(const std::string& prompt, const std::string& answer) {
    ASSERT_TRUE(waitFor(prompt)) << "no '" << prompt << "' in:\n" << screen_.unmatched();
    const std::string line = answer + "\n";
    ASSERT_EQ(write(terminal_, line.data(), line.size()), static_cast<ssize_t>(line.size()));
  }

  bool waitFor(const std::string& text) { return screen_.waitFor(text); }

  int exitStatus() {
    int status = 0;
    waitpid(pid_, &status, 0);
    // Once reaped, the number may go to another process, which the destructor must not kill.
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  int terminal_ = -1;
  pid_t pid_ = -1;
  OutputReader screen_;
};

const std::string kFile = "Enter output file ";
const std::string kUnits = "Enter length units: 1 in., 2 ft., 3 mm, 4 m ";
const std::string kRange = "Enter diameter  start,stop,# ";
const std::string kAgain = "That answer cannot be read: ";

TEST(TypedAnswers, EachMistakeIsAskedAgainAndTheSessionGoesOn) {
  ScratchDir dir;
  TypedSession session(dir);
  ASSERT_TRUE(session.started());
  session.answer(kFile, "run.lst");
  session.answer("focal length (0 terminates) ", "40");
  session.answer("Enter parabola diameter ", "abc");
  // The terminal turns a line feed from the program into CR LF. Matching through the repeated
  // prompt moves the search position past it, so a later wait for the same text cannot be met by
  // this one.
  session.answer(kAgain + "value 1 of the answer is not a number. Please answer again.\r\nEnter parabola diameter ",
                 "100");
  session.answer("(.LE. 0 new f/D) ", "10");
  session.answer("(or -feed subtended angle) ", "0.5");
  session.answer("machining dimensions? ", "n");
  session.answer("Ticra output of subreflector? ", "y");
  session.answer(kFile, "nodir/sub.dat");
  session.answer(
      "The file 'nodir/sub.dat' cannot be opened: No such file or directory. Please give another name.\r\n" + kFile,
      "run.lst");
  // `run.lst` became the listing at the first prompt, so it is refused here for being in use, not
  // for failing to open.
  session.answer("The file 'run.lst' is the listing file. Please give another name.\r\n" + kFile, "sub.dat");
  session.answer(kRange, "0 10 3");
  session.answer("CHAMP subreflector spline w/ variable Z? ", "y");
  session.answer(kFile, "sub.tor");
  session.answer(kUnits, "mm");
  session.answer(kAgain + "value 1 of the answer is not a whole number. Please answer again.\r\n" + kUnits, "4.");
  session.answer(kAgain + "value 1 of the answer is not a whole number. Please answer again.\r\n" + kUnits, "3");
  session.answer(kRange, "0 10 3");
  session.answer("Ticra output of main reflector? ", "n");
  session.answer("CHAMP main reflector spline w/ variable Z? ", "n");
  session.answer("Aperture distribution with feed? ", "n");
  session.answer("Illumination losses as function of feed beamwidth? ", "n");
  session.answer("(.LE. 0 new f/D) ", "0");
  session.answer("focal length (0 terminates) ", "0");
  // This wait gives up after 30 seconds, while `exitStatus` blocks until the program ends; the
  // closing text therefore comes first.
  ASSERT_TRUE(session.waitFor("Stop - Program terminated."));
  EXPECT_EQ(session.exitStatus(), 0);

  // The design and the files came through; the mistakes are not in the listing.
  const std::string listing = readFile(dir / "run.lst");
  EXPECT_NE(listing.find(" Vertex to subr. Top:         37.4781"), std::string::npos) << listing;
  EXPECT_EQ(listing.find("answer"), std::string::npos) << listing;
  // The range answer `0 10 3` shows up here as inner 0.000, outer 10.000 and the leading count 3.
  EXPECT_TRUE(readFile(dir / "sub.dat")
                  .starts_with(" Displaced axis subreflector inner dia:    0.000 outer:   10.000\r\n   3   1   1\r\n"));
  EXPECT_NE(readFile(dir / "sub.tor").find("length_unit      : mm,"), std::string::npos);
}

}  // namespace
