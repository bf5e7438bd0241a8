// Fuzz target: the whole dialog on an arbitrary answer stream.
//
// The first byte is the harness's: bit 0 runs the console as a terminal
// (carriage control) instead of a pipe, bit 1 takes the answers as typed by a
// person (asked again after a mistake) instead of a script, bit 2 shows each
// answer after its prompt (answers from a file on a terminal). The rest is the
// keyboard. The dialog runs in-process as the program's main runs it, with the
// keyboard on an istringstream.
//
// Every run must end with runProgram returning, after the Stop or after a
// fault; a crash, a sanitizer report, another exception, a hang
// (-timeout) or runaway memory (-rss_limit_mb) is a finding.
//
// Harness-level measures, none of them a change to the program:
//  - Files in memory. While the dialog runs, a file name opens an in-memory
//    file (memfd), the same one for the same name within a run, so that the
//    listing's own name is still recognised; all are dropped before the next
//    run. Writes to them and to the console are counted, not made: the
//    program's own formatting is what is fuzzed, not the kernel's.
//  - Sandbox. The fuzzer runs as root on a developer's machine, and a file-name
//    answer can be any path. While the dialog runs, open(2) of a name holding
//    '/' is refused with EACCES (the program's cannot-open report), except
//    /dev/null and /dev/full, which are opened for real.
//  - Output budget. A table of a billion rows is a valid answer that the
//    program would print for hours. Every write(2) the program makes during
//    a run is charged to a budget of kOutputBudget bytes; past it the write
//    fails with EFBIG, as it would against a file-size limit, and the program
//    ends the run through its own write-failure report (a RunError). That
//    bounds console, listing and export output alike.
//  - Work budget. A U-space table finds its peak over all its points before
//    it prints its first row, so a long one computes for hours without
//    writing a byte. Every Bessel function value the program computes is
//    charged to a budget of kBesselBudget calls (some 500 pattern points);
//    past it the harness throws WorkBudgetSpent, an exception of its own that
//    the program does not know, which ends the run as a normal end.
// They work on the program's calls through the linker's --wrap of open,
// write, close and rf::BESSJ0 (fuzz/CMakeLists.txt).
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "dialog/program.hpp"

namespace {

constexpr std::size_t kOutputBudget = 40'000;
constexpr long kBesselBudget = 100'000;

// Harness state shared with the wrappers below (the program keeps none).
struct Confinement {
  bool active = false;
  std::size_t budget = 0;
  long besselCalls = 0;
  std::map<std::string, int> files;  // name -> its in-memory file
  std::set<int> counted;             // descriptors whose writes are counted, not made
};

// Thrown when the work budget is spent; not a std::exception, so nothing in
// the program catches it.
struct WorkBudgetSpent {};
Confinement confinement;

int nullFd = -1;

bool isDevice(const char* path) { return std::strcmp(path, "/dev/null") == 0 || std::strcmp(path, "/dev/full") == 0; }

// A new descriptor on the in-memory file of that name.
int openInMemory(const char* name) {
  auto [entry, added] = confinement.files.try_emplace(name, -1);
  if (added) entry->second = memfd_create("fuzz", MFD_CLOEXEC);
  if (entry->second < 0) std::abort();
  const int fd = dup(entry->second);
  if (fd < 0) std::abort();
  confinement.counted.insert(fd);
  return fd;
}

void dropFiles() {
  for (const auto& [name, fd] : confinement.files) close(fd);
  confinement.files.clear();
  confinement.counted.clear();
}

}  // namespace

extern "C" int __real_open(const char* path, int flags, ...);
extern "C" ssize_t __real_write(int fd, const void* bytes, std::size_t count);
extern "C" int __real_close(int fd);

extern "C" int __wrap_open(const char* path, int flags, ...) {
  mode_t mode = 0;
  if ((flags & (O_CREAT | O_TMPFILE)) != 0) {
    va_list args;
    va_start(args, flags);
    mode = static_cast<mode_t>(va_arg(args, int));
    va_end(args);
  }
  if (!confinement.active || isDevice(path)) return __real_open(path, flags, mode);
  if (std::strchr(path, '/') != nullptr) {
    errno = EACCES;
    return -1;
  }
  return openInMemory(path);
}

extern "C" ssize_t __wrap_write(int fd, const void* bytes, std::size_t count) {
  if (!confinement.active) return __real_write(fd, bytes, count);
  if (count > confinement.budget) {
    errno = EFBIG;
    return -1;
  }
  confinement.budget -= count;
  if (fd == nullFd || confinement.counted.contains(fd)) return static_cast<ssize_t>(count);
  return __real_write(fd, bytes, count);
}

extern "C" int __wrap_close(int fd) {
  if (confinement.active) confinement.counted.erase(fd);
  return __real_close(fd);
}

// rf::BESSJ0(float), by its mangled name.
extern "C" float __real__ZN2rf6BESSJ0Ef(float x);

extern "C" float __wrap__ZN2rf6BESSJ0Ef(float x) {
  if (confinement.active && ++confinement.besselCalls > kBesselBudget) throw WorkBudgetSpent{};
  return __real__ZN2rf6BESSJ0Ef(x);
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  nullFd = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (nullFd < 0) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool terminal = (data[0] & 1) != 0;
  const rf::Answerer answerer = (data[0] & 2) != 0 ? rf::Answerer::Person : rf::Answerer::Script;
  std::istringstream keyboard(std::string(reinterpret_cast<const char*>(data + 1), size - 1));

  rf::ConsoleOut console(nullFd, terminal, (data[0] & 4) != 0);
  rf::InputReader input(keyboard, [&console](std::string_view answer) { console.answerRead(answer); });
  confinement.active = true;
  confinement.budget = kOutputBudget;
  confinement.besselCalls = 0;
  std::ostream noErrors(nullptr);
  try {
    // A fault (unreadable input, end of input, a file that cannot be opened
    // or written, the output budget spent) ends the run as in the program.
    rf::runProgram(console, input, noErrors, answerer);
  } catch (const WorkBudgetSpent&) {
    // A valid answer asked for more work than a fuzz run affords.
  }
  confinement.active = false;
  dropFiles();
  return 0;
}
