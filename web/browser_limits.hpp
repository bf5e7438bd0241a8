#pragma once

#include "evaluation/work_limits.hpp"

namespace rf::web {

// What one browser tab takes on, on one thread: some 40 s of physical
// optics at the 1e7 kernels a second the page runs.
inline constexpr double kBrowserPoKernels = 4e8;
inline constexpr double kBrowserPoFarTerms = 2e8;
inline constexpr double kBrowserTableRows = 1e5;

inline evaluation::WorkLimits browserLimits() {
  evaluation::WorkLimits limits;
  limits.poKernels = kBrowserPoKernels;
  limits.poFarTerms = kBrowserPoFarTerms;
  limits.tableRows = kBrowserTableRows;
  return limits;
}

inline constexpr const char* kPastLimitNote = " (past what the page does in a browser tab; the report command does it)";

}  // namespace rf::web
