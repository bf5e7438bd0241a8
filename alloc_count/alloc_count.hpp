#pragma once

namespace rf {

// Calls of the global operator new since the program started. Linking this
// library into a binary replaces operator new with a counting one.
long allocationCount();

}  // namespace rf
