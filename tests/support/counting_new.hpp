#pragma once

// Counts every call of the global operator new in the binary that includes
// this header. Include it in exactly one translation unit of a binary: it
// defines the replacement allocation functions.

#include <cstdlib>
#include <new>

namespace rf::test {
inline long allocations = 0;

inline long allocationCount() { return allocations; }
}  // namespace rf::test

void* operator new(std::size_t size) {
  ++rf::test::allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
