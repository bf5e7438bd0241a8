/*
 * Turns a rendered record into CR LF text and pushes bytes to a descriptor; TextFile::write runs
 * the two steps in that order.
 */
#include "layout/record_lines.hpp"

#include <unistd.h>

#include <cerrno>

namespace rf {

void appendLines(const Record& record, std::string& out) {
  forEachLine(record, [&](std::string_view line, bool last) {
    out.append(line);
    // A closed record with empty text still yields one bare CR LF, because forEachLine visits its
    // single empty line.
    if (!last || !record.open) out.append("\r\n");
  });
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
