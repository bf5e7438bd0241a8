#pragma once

#include <stdexcept>

namespace rf {

// A fault that ends the run at once: unreadable input, the end of input, or a
// file that cannot be opened or written. The message names the fault (and the
// file); the front end reports it on standard error and exits non-zero.
class RunError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace rf
