// Fuzz target: the whole dialog on an arbitrary answer stream.
//
// The first byte is the harness's: bit 0 runs the console as a terminal
// (carriage control) instead of a pipe, bit 1 takes the answers as typed by a
// person (asked again after a mistake) instead of a script. The rest is the keyboard. The dialog
// runs in-process as the program's main runs it, with the console on
// /dev/null and the keyboard on an istringstream; the listing and export
// files land in a scratch folder that is emptied before every run.
//
// Every run must end with runProgram returning, after the Stop or after a
// fault; a crash, a sanitizer report, another exception, a hang
// (-timeout) or runaway memory (-rss_limit_mb) is a finding.
//
// Harness-level measures, none of them a change to the program:
//  - Output budget. A table of a billion rows is a valid answer that the
//    program would print for hours. Every write(2) the program makes during
//    a run is charged to a budget of kOutputBudget bytes; past it the write
//    fails with EFBIG, as it would against a file-size limit, and the program
//    ends the run through its own write-failure report (a RunError). That
//    bounds console, listing and export output alike.
//  - Work budget. A U-space table finds its peak over all its points before
//    it prints its first row, so a long one computes for hours without
//    writing a byte. Every Bessel function value the program computes is
//    charged to a budget of kBesselBudget calls (some 25,000 pattern points);
//    past it the harness throws WorkBudgetSpent, an exception of its own that
//    the program does not know, which ends the run as a normal end.
//  - Scratch folder. A relative file name is opened in the scratch folder
//    (openat on the folder) rather than after a chdir, so that libFuzzer's own
//    relative corpus and artifact paths keep working.
//  - Sandbox. The fuzzer runs as root on a developer's machine, and a file-name
//    answer can be any path. While the dialog runs, open(2) of an absolute path
//    is refused with EACCES (the program's cannot-open report), except
//    /dev/null and /dev/full; a relative one holding '/' can only reach a
//    folder below the scratch folder (there are none) or, through "..", its
//    parent, so names with "/" are refused too.
// They work on the program's calls through the linker's --wrap of open, write
// and rf::BESSJ0 (fuzz/CMakeLists.txt).
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>

#include "dialog/program.hpp"

namespace {

constexpr std::size_t kOutputBudget = 400'000;
constexpr long kBesselBudget = 5'000'000;

// Harness state shared with the wrappers below (the program keeps none).
struct Confinement {
  bool active = false;
  std::size_t budget = 0;
  long besselCalls = 0;
};

// Thrown when the work budget is spent; not a std::exception, so nothing in
// the program catches it.
struct WorkBudgetSpent {};
Confinement confinement;

int scratchFd = -1;
int nullFd = -1;

bool allowedOutside(const char* path) {
  return std::strcmp(path, "/dev/null") == 0 || std::strcmp(path, "/dev/full") == 0;
}

// Removes every file in the scratch folder (the program makes no folders).
void emptyScratchFolder() {
  DIR* dir = fdopendir(dup(scratchFd));
  if (dir == nullptr) std::abort();
  rewinddir(dir);  // the duplicate shares the offset the last listing left
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (unlinkat(scratchFd, name.c_str(), 0) != 0) std::abort();
  }
  closedir(dir);
}

}  // namespace

extern "C" int __real_open(const char* path, int flags, ...);
extern "C" ssize_t __real_write(int fd, const void* bytes, std::size_t count);

extern "C" int __wrap_open(const char* path, int flags, ...) {
  mode_t mode = 0;
  if ((flags & (O_CREAT | O_TMPFILE)) != 0) {
    va_list args;
    va_start(args, flags);
    mode = static_cast<mode_t>(va_arg(args, int));
    va_end(args);
  }
  if (!confinement.active) return __real_open(path, flags, mode);
  if (allowedOutside(path)) return __real_open(path, flags, mode);
  if (std::strchr(path, '/') != nullptr) {
    errno = EACCES;
    return -1;
  }
  return openat(scratchFd, path, flags, mode);
}

extern "C" ssize_t __wrap_write(int fd, const void* bytes, std::size_t count) {
  if (confinement.active) {
    if (count > confinement.budget) {
      errno = EFBIG;
      return -1;
    }
    confinement.budget -= count;
  }
  return __real_write(fd, bytes, count);
}

// rf::BESSJ0(float), by its mangled name.
extern "C" float __real__ZN2rf6BESSJ0Ef(float x);

extern "C" float __wrap__ZN2rf6BESSJ0Ef(float x) {
  if (confinement.active && ++confinement.besselCalls > kBesselBudget) throw WorkBudgetSpent{};
  return __real__ZN2rf6BESSJ0Ef(x);
}

// The scratch folder is RINGFOCUS_FUZZ_SCRATCH (fuzz/run gives one in its
// build folder, reused by every run of the target), or else a new folder in
// /tmp that is left behind.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string folder;
  if (const char* given = std::getenv("RINGFOCUS_FUZZ_SCRATCH")) {
    folder = given;
    mkdir(folder.c_str(), 0755);
  } else {
    folder = "/tmp/ringfocus-fuzz-XXXXXX";
    if (mkdtemp(folder.data()) == nullptr) std::abort();
  }
  scratchFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  nullFd = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (scratchFd < 0 || nullFd < 0) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool terminal = (data[0] & 1) != 0;
  const rf::Answerer answerer = (data[0] & 2) != 0 ? rf::Answerer::Person : rf::Answerer::Script;
  std::istringstream keyboard(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  emptyScratchFolder();

  rf::ConsoleOut console(nullFd, terminal);
  rf::InputReader input(keyboard, [&console](std::string_view answer) { console.answerRead(answer); });
  confinement = {true, kOutputBudget, 0};
  std::ostream noErrors(nullptr);
  try {
    // A fault (unreadable input, end of input, a file that cannot be opened
    // or written, the output budget spent) ends the run as in the program.
    rf::runProgram(console, input, noErrors, answerer);
  } catch (const WorkBudgetSpent&) {
    // A valid answer asked for more work than a fuzz run affords.
  }
  confinement.active = false;
  return 0;
}
