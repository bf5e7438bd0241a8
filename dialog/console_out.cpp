#include "dialog/console_out.hpp"

#include <cerrno>
#include <cstring>

#include "layout/record_lines.hpp"
#include "layout/run_error.hpp"

namespace rf {

void ConsoleOut::write(const Record& record) {
  buffer_.clear();
  if (!terminal_) {
    appendLines(record, buffer_);
    return flush();
  }
  forEachLine(record, [&](std::string_view line, bool) { appendTerminalLine(line); });
  if (record.open) cursor_ = Cursor::LineOpen;
  flush();
}

// Carriage control: ' ' (and any other character) a new line, '0' one empty
// line first, '1' a new page, '+' back to the start of the current line.
void ConsoleOut::appendTerminalLine(std::string_view line) {
  const char control = line.empty() ? ' ' : line[0];
  const bool atStart = cursor_ == Cursor::AtLineStart;
  if (control == '+') {
    buffer_ += '\r';
  } else {
    if (!atStart) buffer_ += '\n';
    if (control == '0') buffer_ += '\n';
    if (control == '1') buffer_ += '\f';
  }
  if (!line.empty()) buffer_.append(line.substr(1));
  cursor_ = Cursor::LineEnded;
}

void ConsoleOut::message(std::string_view text) {
  buffer_.clear();
  if (terminal_) {
    if (cursor_ != Cursor::AtLineStart) buffer_ += '\n';
    buffer_.append(text);
    buffer_ += '\n';
    cursor_ = Cursor::AtLineStart;
  } else {
    buffer_.append(text);
    buffer_.append("\r\n");
  }
  flush();
}

void ConsoleOut::answerRead(std::string_view answer) {
  if (!terminal_) return;
  cursor_ = Cursor::AtLineStart;
  if (!echoAnswers_) return;
  buffer_.clear();
  // Control characters from the file are shown, not sent to the terminal.
  for (const char c : answer) buffer_ += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
  buffer_ += '\n';
  flush();
}

void ConsoleOut::finish() {
  if (!terminal_ || cursor_ == Cursor::AtLineStart) return;
  buffer_.clear();
  buffer_ += '\n';
  cursor_ = Cursor::AtLineStart;
  flush();
}

void ConsoleOut::flush() {
  if (!writeAll(fd_, buffer_)) throw RunError(std::string("write failed on standard output: ") + std::strerror(errno));
}

}  // namespace rf
