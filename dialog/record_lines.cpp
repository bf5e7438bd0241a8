/*
 * Turns a record's text into CR LF lines and writes bytes to a file descriptor in full.
 */
#include "dialog/record_lines.hpp"

#include <unistd.h>

#include <cerrno>

namespace rf {

void appendLines(const Record& record, std::string& out) {
  std::string_view rest = record.text;
  for (;;) {
    const std::size_t end = rest.find('\n');
    out.append(rest.substr(0, end));
    // "A\nB" gives A, CR LF, B; the ending of B is left to the open test below. Empty text still
    // counts as one line.
    if (end == std::string_view::npos) break;
    out.append("\r\n");
    rest.remove_prefix(end + 1);
  }
  if (!record.open) out.append("\r\n");
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (written == 0) {  // no progress and no reason given
      errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace rf
