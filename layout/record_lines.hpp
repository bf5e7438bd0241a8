#pragma once

#include <string>
#include <string_view>

#include "layout/layout.hpp"

namespace rf {

// Calls visit(line, last) for each line of the record, in order.
template <class Visit>
void forEachLine(const Record& record, Visit visit) {
  std::string_view rest = record.text;
  for (;;) {
    const std::size_t end = rest.find('\n');
    const bool last = end == std::string_view::npos;
    visit(rest.substr(0, end), last);
    if (last) return;
    rest.remove_prefix(end + 1);
  }
}

// Appends the record's lines as a file holds them: each line as built, first
// character included, ended by CR LF; the last line of an open record is
// left unended.
void appendLines(const Record& record, std::string& out);

// Writes all of `bytes` to `fd`, going on after partial writes and signals.
// Returns false with errno set when the system refuses.
bool writeAll(int fd, std::string_view bytes);

}  // namespace rf
