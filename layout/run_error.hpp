#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace rf {

// A fault that ends the run at once: unreadable input, the end of input, or a
// file that cannot be opened or written. The message names the fault (and the
// file); the front end reports it on standard error and exits non-zero. A
// person at the keyboard is given another try after an unreadable answer or
// a file that cannot be opened, which the kind tells apart, with `plain`, the
// fault in plain words.
class RunError : public std::runtime_error {
 public:
  enum class Kind { Other, UnreadableAnswer, CannotOpen };

  explicit RunError(const std::string& what, Kind kind = Kind::Other, std::string plain = {})
      : std::runtime_error(what), kind_(kind), plain_(plain.empty() ? what : std::move(plain)) {}

  Kind kind() const { return kind_; }
  const std::string& plain() const { return plain_; }

 private:
  Kind kind_;
  std::string plain_;
};

}  // namespace rf
