/*
 * Checks output paths before work starts, and later writes files so that an existing one is
 * replaced in a single step. Both jobs find the real file through resolved, so they agree on what
 * a path reaches. Faults come back as text, and an empty string means success.
 */
#include "report/output_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>

namespace rf::report {
namespace fs = std::filesystem;

namespace {

constexpr int kMostLinks = 40;  // as the kernel follows

// The file a write to `path` reaches: links followed, a dangling one to the
// file it names, which the write creates.
fs::path resolved(const std::string& path) {
  std::error_code ec;
  fs::path p = fs::absolute(path, ec);
  if (ec) return fs::path(path);
  // Links are followed by hand because weakly_canonical leaves a dangling one unresolved; the hop
  // limit ends a cycle. A relative target counts from the link's own folder: /out/a pointing to
  // ../b/x becomes /out/../b/x, then /b/x.
  for (int hop = 0; hop < kMostLinks && fs::is_symlink(fs::symlink_status(p, ec)); ++hop) {
    const fs::path to = fs::read_symlink(p, ec);
    if (ec) break;
    p = to.is_absolute() ? to : p.parent_path() / to;
  }
  const fs::path canonical = fs::weakly_canonical(p, ec);
  return ec ? p : canonical;
}

bool isDeviceOrPipe(const fs::path& p) {
  std::error_code ec;
  const fs::file_status s = fs::status(p, ec);
  return !ec && fs::exists(s) && !fs::is_regular_file(s) && !fs::is_directory(s);
}

fs::path folderOf(const fs::path& p) { return p.has_parent_path() ? p.parent_path() : fs::path("."); }

std::string folderProblem(const NamedOutput& out, const fs::path& p) {
  std::error_code ec;
  if (fs::is_directory(p, ec)) return out.option + ": " + out.path + " is a folder, not a file";
  if (isDeviceOrPipe(p)) return {};
  const fs::path folder = folderOf(p);
  if (!fs::is_directory(folder, ec)) return out.option + ": the folder of " + out.path + " does not exist";
  // Replacing a file by rename needs write and search rights on its folder.
  if (::access(folder.c_str(), W_OK | X_OK) != 0)
    return out.option + ": cannot write in the folder of " + out.path + ": " + std::strerror(errno);
  return {};
}

// The permissions a new file gets from open(): 0666 less the umask; an
// existing file keeps its own.
mode_t modeFor(const fs::path& target) {
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
  // umask can be read only by setting it, hence the second call that puts it back. A mask of 022
  // gives a new file 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

bool writeAll(int fd, const std::string& text) {
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    // One call may take only part of the text: 4 bytes of 10 leave 6 for the next pass.
    const ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// Writes `text` to `path`; a fault names the file as `shown`.
std::string writeDirect(const std::string& path, const std::string& text, const std::string& shown) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return "cannot open " + shown + ": " + std::strerror(errno);
  const bool written = writeAll(fd, text);
  // Saved because close may change errno. close runs even after a failed write, and its own
  // failure counts, since some write errors show only then.
  const int error = errno;
  if (::close(fd) != 0 || !written) return "cannot write " + shown + ": " + std::strerror(written ? errno : error);
  return {};
}

}  // namespace

std::string outputsProblem(const std::vector<NamedOutput>& outputs) {
  std::map<fs::path, const NamedOutput*> seen;
  for (const NamedOutput& out : outputs) {
    const fs::path p = resolved(out.path);
    if (std::string problem = folderProblem(out, p); !problem.empty()) return problem;
    if (isDeviceOrPipe(p)) continue;
    const auto [at, added] = seen.emplace(p, &out);
    if (!added) return at->second->option + " and " + out.option + " name the same file " + out.path;
  }
  return {};
}

std::string writeReplacing(const std::string& path, const std::function<std::string(const std::string&)>& write) {
  const fs::path target = resolved(path);
  if (isDeviceOrPipe(target)) return write(path);
  // The same folder keeps the rename within one file system; mkstemp replaces the X's in place.
  std::string temp = (folderOf(target) / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return "cannot create a file beside " + path + ": " + std::strerror(errno);
  // mkstemp creates the file for its owner alone, so the final mode is set before any content goes
  // in.
  const bool moded = ::fchmod(fd, modeFor(target)) == 0;
  ::close(fd);
  std::string problem = moded ? write(temp) : "cannot set the permissions of " + path;
  // Messages should show path, not the temporary name. The search resumes past the inserted text,
  // so the loop ends even if path contains temp.
  for (auto at = problem.find(temp); at != std::string::npos; at = problem.find(temp, at + path.size()))
    problem.replace(at, temp.size(), path);
  // Renaming onto the resolved target leaves a link at path in place.
  if (problem.empty() && std::rename(temp.c_str(), target.c_str()) != 0)
    problem = "cannot rename the new file to " + path + ": " + std::strerror(errno);
  if (!problem.empty()) std::remove(temp.c_str());
  return problem;
}

std::string writeTextReplacing(const std::string& path, const std::string& text) {
  return writeReplacing(path, [&](const std::string& target) { return writeDirect(target, text, path); });
}

}  // namespace rf::report
