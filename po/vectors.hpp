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

}  // namespace rf::po
