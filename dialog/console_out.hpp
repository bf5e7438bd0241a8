#pragma once

#include <string>
#include <string_view>

#include "layout/record_sink.hpp"

namespace rf {

// The console. On a terminal the first character of each line is carriage
// control and is not shown; elsewhere (a pipe or a file) lines are written as
// to a text file. Every write goes straight to the descriptor. With
// `echoAnswers` (a terminal whose answers come from a file, which does not
// echo them) every answer read is shown after its prompt as if typed.
class ConsoleOut : public RecordSink {
 public:
  ConsoleOut(int fd, bool terminal, bool echoAnswers = false)
      : fd_(fd), terminal_(terminal), echoAnswers_(terminal && echoAnswers) {}

  // Throws RunError naming standard output when the write fails.
  void write(const Record& record) override;
  // A plain message such as the closing words of a run, written as it stands
  // and ended.
  void message(std::string_view text);
  // The input has consumed the line `answer`: on a terminal the user's Enter
  // has moved the cursor to the start of a new line.
  void answerRead(std::string_view answer);
  // Ends a pending line before the program exits (terminal only).
  void finish();

 private:
  // Where the terminal's cursor stands. Line ends are deferred until the next
  // line's carriage control tells how that line starts.
  enum class Cursor { AtLineStart, LineOpen, LineEnded };

  void appendTerminalLine(std::string_view line);
  void flush();

  int fd_;
  bool terminal_;
  bool echoAnswers_;
  Cursor cursor_ = Cursor::AtLineStart;
  std::string buffer_;
};

}  // namespace rf
