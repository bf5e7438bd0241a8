/*
 * Checks byte for byte what `ConsoleOut` writes to a pipe and to a terminal. Most tests send
 * records, prompts, answers and messages to a console that writes into a pipe, call `finish`, and
 * then compare the collected bytes. In pipe mode a record keeps its first character and ends in CR
 * LF; in terminal mode that character steers the cursor, and the line feed comes before the next
 * record. The last test writes to a full device to provoke an error.
 */
#include "dialog/console_out.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "layout/run_error.hpp"

namespace rf {
namespace {

// A console whose bytes land in a pipe, read back once the test is done.
class Console {
 public:
  // `terminal` only selects the mode; the descriptor is a pipe either way. Nothing is read until
  // `bytes`, so a test's output must fit in the pipe's buffer or the write would block.
  explicit Console(bool terminal, bool echoAnswers = false) {
    EXPECT_EQ(::pipe(fds_), 0);
    out_.emplace(fds_[1], terminal, echoAnswers);
  }
  ~Console() {
    ::close(fds_[0]);
    if (fds_[1] >= 0) ::close(fds_[1]);
  }
  ConsoleOut& operator*() { return *out_; }
  ConsoleOut* operator->() { return &*out_; }

  // To be called once, after `finish`. The write end has to be closed first, or the read loop
  // would never see the end of the data; the -1 keeps the destructor from closing it again.
  std::string bytes() {
    ::close(fds_[1]);
    fds_[1] = -1;
    std::string all;
    char chunk[4096];
    for (ssize_t n; (n = ::read(fds_[0], chunk, sizeof chunk)) > 0;) all.append(chunk, n);
    return all;
  }

 private:
  int fds_[2] = {-1, -1};
  std::optional<ConsoleOut> out_;
};

const Layout kHeading("(/,' Pattern Angle  Amplitude dB')");
const Layout kRow("(F8.2,F11.3,F12.3,F10.3)");
const Layout kPrompt("(' Find pattern? ',$)");

TEST(ConsoleOutPipe, WritesLinesAsTheListingDoes) {
  Console console(false);
  console->put(kHeading);
  // -1234.5 in F8.2 is `-1234.50`, exactly eight columns, so the minus sign lands in column one. A
  // pipe keeps it; in the terminal test below it is taken as carriage control and the number shows
  // as `1234.50`.
  console->put(kRow, -1234.5f, 1.0f, 2.0f, 3.0f);
  console->put(kPrompt);
  console->answerRead("n");
  console->put(kPrompt);
  console->message("Stop - Program terminated.");
  console->finish();
  EXPECT_EQ(console.bytes(),
            "\r\n Pattern Angle  Amplitude dB\r\n"
            "-1234.50      1.000       2.000     3.000\r\n"
            " Find pattern?  Find pattern? Stop - Program terminated.\r\n");
}

TEST(ConsoleOutTerminal, FirstCharacterIsCarriageControl) {
  Console console(true);
  console->put(kHeading);
  console->put(kRow, -1234.5f, 1.0f, 2.0f, 3.0f);
  // One record for each control: `0` skips an extra line, `1` gives a form feed, `+` returns to
  // the start of the same line, and a blank moves to a new line.
  console->put(Layout("('0Second',/,'1Third',/,'+Over',/,/,' Last')"));
  console->finish();
  EXPECT_EQ(console.bytes(),
            "\nPattern Angle  Amplitude dB"
            "\n1234.50      1.000       2.000     3.000"
            "\n\nSecond\n\fThird\rOver\n\nLast\n");
}

TEST(ConsoleOutTerminal, PromptAnswerAndNextRecordShowOneEmptyLine) {
  Console console(true);
  console->put(Layout("(' Enter output file ',$)"));
  console->answerRead("out.lst");  // the typed Enter ends the prompt's line
  console->put(Layout("(/,' Aperture distribution calculations')"));
  console->put(kPrompt);
  console->answerRead("y");
  console->put(Layout("('1Report')"));
  console->finish();
  EXPECT_EQ(console.bytes(),
            "Enter output file "
            "\nAperture distribution calculations"
            "\nFind pattern? "
            "\fReport\n");
}

// Answers from a file are not echoed by the terminal: the console shows each
// one after its prompt, as typing would, and ends the line.
TEST(ConsoleOutTerminal, AnswersFromAFileAreShownAfterTheirPrompt) {
  for (const bool terminal : {true, false}) {
    Console console(terminal, true);
    console->put(Layout("(' Enter output file ',$)"));
    console->answerRead("out.lst");
    console->put(Layout("(/,' Displaced axis single offset Cassegrain')"));
    console->put(kPrompt);
    // The escape byte must come out as `?`, so that an answer in a file cannot send control
    // sequences to the screen.
    console->answerRead("y\x1b[2J");
    console->finish();
    EXPECT_EQ(console.bytes(), terminal ? "Enter output file out.lst\n"
                                          "\nDisplaced axis single offset Cassegrain"
                                          "\nFind pattern? y?[2J\n"
                                        : " Enter output file \r\n Displaced axis single offset Cassegrain\r\n"
                                          " Find pattern? ")
        << (terminal ? "terminal" : "pipe");
  }
}

TEST(ConsoleOutTerminal, MessagesEndTheirLine) {
  Console console(true);
  console->put(kPrompt);
  // The open prompt line is ended before the message. The message ends its own line, so neither
  // `again` nor `finish` adds an empty one.
  console->message("Stop - Program terminated.");  // the prompt was not answered
  console->message("again");
  console->finish();  // nothing pending
  EXPECT_EQ(console.bytes(), "Find pattern? \nStop - Program terminated.\nagain\n");
}

TEST(ConsoleOut, WriteFailureNamesStandardOutput) {
  const int fd = ::open("/dev/full", O_WRONLY);
  if (fd < 0) GTEST_SKIP() << "no /dev/full";
  ConsoleOut console(fd, false);
  try {
    // The error is expected from `put` itself, not from a later `finish`.
    console.put(kPrompt);
    ADD_FAILURE() << "no RunError";
  } catch (const RunError& error) {
    EXPECT_STREQ(error.what(), "write failed on standard output: No space left on device");
  }
  ::close(fd);
}

}  // namespace
}  // namespace rf
