#pragma once

namespace rf::po {

// What the field kernels run on: the widest vectors the processor has
// (four doubles with 256-bit registers), or two lanes everywhere, what a
// processor without them gets.
enum class Vectors { Widest, TwoLanes };

// Whether the kernels take four doubles at a time: asked for, and the
// processor has the registers.
inline bool wideVectors(Vectors vectors) {
#if defined(__x86_64__) && defined(__GNUC__)
  return vectors == Vectors::Widest && __builtin_cpu_supports("avx2");
#else
  static_cast<void>(vectors);
  return false;
#endif
}

}  // namespace rf::po
