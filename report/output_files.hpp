#pragma once

#include <functional>
#include <string>
#include <vector>

namespace rf::report {

// A file the command is asked to write, and the option that names it.
struct NamedOutput {
  std::string option;
  std::string path;
};

// What stops the outputs from being written, checked before any work: two
// options naming the same file (after resolving links and `..`), or a folder
// that is missing or not writable. Empty when every output can go ahead.
// Devices and pipes such as /dev/null may be named more than once.
std::string outputsProblem(const std::vector<NamedOutput>& outputs);

// Writes `path` through `write`, which is given the name to write to and
// returns what went wrong (empty on success). A regular file is written to a
// temporary file in the same folder, renamed over `path` only once complete
// and removed otherwise, so `path` is always the old file or the whole new
// one; a device or pipe is written directly. Returns what went wrong, or an
// empty string.
std::string writeReplacing(const std::string& path, const std::function<std::string(const std::string&)>& write);

// writeReplacing for a text already in memory.
std::string writeTextReplacing(const std::string& path, const std::string& text);

}  // namespace rf::report
