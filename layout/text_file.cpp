#include "layout/text_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "layout/record_lines.hpp"
#include "layout/run_error.hpp"

namespace rf {
namespace {

std::string fault(const char* what, const std::string& name, int error) {
  return std::string(what) + " file '" + name + "': " + std::strerror(error);
}

RunError cannotOpen(const std::string& name, int error) {
  return RunError(fault("cannot open", name, error), RunError::Kind::CannotOpen,
                  "file '" + name + "' cannot be opened: " + std::strerror(error));
}

}  // namespace

std::unique_ptr<TextFile> TextFile::open(const std::string& name) {
  // The system would cut the name at a NUL and open another file.
  if (name.find('\0') != std::string::npos) {
    std::string shown = name;
    std::replace(shown.begin(), shown.end(), '\0', '?');
    throw cannotOpen(shown, EINVAL);
  }
  // No O_TRUNC: a file opened but never written keeps its old contents.
  const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) throw cannotOpen(name, errno);
  return std::unique_ptr<TextFile>(new TextFile(name, fd));
}

TextFile::~TextFile() {
  if (fd_ >= 0) ::close(fd_);
}

void TextFile::write(const Record& record) {
  if (fd_ < 0) throw std::logic_error("write to the closed file '" + name_ + "'");
  if (!written_) {
    // The old contents go with the first line written. Devices and pipes
    // cannot be cut and need not be.
    struct stat info {};
    if (::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode) && ::ftruncate(fd_, 0) != 0)
      throw RunError(fault("cannot truncate", name_, errno));
    written_ = true;
  }
  buffer_.clear();
  appendLines(record, buffer_);
  if (!writeAll(fd_, buffer_)) throw RunError(fault("write failed on", name_, errno));
}

bool TextFile::sameFileAs(const TextFile& other) const {
  struct stat mine {
  }, theirs{};
  if (fd_ < 0 || other.fd_ < 0 || ::fstat(fd_, &mine) != 0 || ::fstat(other.fd_, &theirs) != 0) return false;
  return S_ISREG(mine.st_mode) && mine.st_dev == theirs.st_dev && mine.st_ino == theirs.st_ino;
}

void TextFile::close() {
  if (fd_ < 0) return;
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) throw RunError(fault("close failed on", name_, errno));
}

}  // namespace rf
