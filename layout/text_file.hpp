#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "layout/record_sink.hpp"

namespace rf {

// A text file written line by line with CR LF line ends, first character
// included. Opening creates a missing file; an existing file keeps its old
// contents until the first line is written, and from then on holds only what
// this run wrote. Every record reaches the file before write() returns.
class TextFile : public RecordSink {
 public:
  // `name` is used as given (the caller trims the answer). Throws RunError
  // naming the file when it cannot be opened or created.
  static std::unique_ptr<TextFile> open(const std::string& name);
  ~TextFile() override;

  // Throws RunError naming the file when the write fails (a full disk).
  void write(const Record& record) override;
  void close();
  // True when both are open on the same regular file (devices such as
  // /dev/null may be shared freely).
  bool sameFileAs(const TextFile& other) const;

 private:
  TextFile(std::string name, int fd) : name_(std::move(name)), fd_(fd) {}
  std::string name_;
  int fd_ = -1;
  bool written_ = false;
  std::string buffer_;
};

}  // namespace rf
