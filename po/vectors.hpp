#pragma once

namespace rf::po {

// What the field kernels run on: the widest vectors the processor has, or
// at most four doubles (AVX2 with fused multiply-add), or two lanes
// everywhere, what any processor runs. A narrower choice than the processor
// has is for comparing the paths.
enum class Vectors { Widest, FourLanes, TwoLanes };

// Doubles per vector the kernels take for the choice on this processor: 8
// with AVX-512 (F and DQ) and fused multiply-add, 4 with AVX2 and it, else 2.
inline int vectorLanes(Vectors vectors) {
#if defined(__x86_64__) && defined(__GNUC__)
  static const bool eight =
      __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("fma");
  static const bool four = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
  if (vectors == Vectors::Widest && eight) return 8;
  if (vectors != Vectors::TwoLanes && four) return 4;
  return 2;
#else
  static_cast<void>(vectors);
  return 2;
#endif
}

// The one of three builds of a function, for eight, four and two lanes,
// that the choice runs on this processor.
template <class F>
F forLanes(Vectors vectors, F eight, F four, F two) {
  switch (vectorLanes(vectors)) {
    case 8:
      return eight;
    case 4:
      return four;
    default:
      return two;
  }
}

}  // namespace rf::po

// Builds the function that follows for the instruction set `isa` (GCC's
// target names), to be chosen at run time by forLanes.
#if defined(__x86_64__) && defined(__GNUC__)
#define RF_PO_TARGET(isa) __attribute__((target(isa)))
#else
#define RF_PO_TARGET(isa)
#endif
