/*
 * Counts each request to the global operator new, failed ones included, and serves it from malloc,
 * so both deletes use free.
 */
#include "alloc_count/alloc_count.hpp"

#include <cstdlib>
#include <new>

namespace {
long allocations = 0;
}  // namespace

namespace rf {
long allocationCount() { return allocations; }
}  // namespace rf

void* operator new(std::size_t size) {
  ++allocations;
  // malloc(0) may return null, which would look like exhausted memory, so an empty request takes 1
  // byte.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
