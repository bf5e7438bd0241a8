#pragma once

#include <atomic>
#include <cstddef>

namespace rf::evaluation {

// The items of a long evaluation (the band's frequencies, a sweep's
// offsets) finished so far, counted as they finish for a caller to show.
struct WorkCount {
  const char* item = "";  // what one item is: "frequency", "offset"
  std::size_t total = 0;
  std::atomic<std::size_t> done{0};
};

}  // namespace rf::evaluation
