#pragma once

#include <string>
#include <string_view>

#include "dialog/layout.hpp"

namespace rf {

// Appends the record's lines as a file holds them: each line as built, first
// character included, ended by CR LF; the last line of an open record is
// left unended.
void appendLines(const Record& record, std::string& out);

// Writes all of `bytes` to `fd`, going on after partial writes and signals.
// Returns false with errno set when the system refuses.
bool writeAll(int fd, std::string_view bytes);

}  // namespace rf
