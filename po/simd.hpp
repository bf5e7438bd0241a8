#pragma once

#include <cstddef>
#include <cstring>

namespace rf::po {

// Two lanes of doubles: GCC's portable vector extension (two SSE2 lanes on
// x86-64), what every processor runs.
using Lanes = double __attribute__((vector_size(16)));

// Four and eight doubles: the field kernels' vectors where the processor has
// 256-bit (AVX2) or 512-bit (AVX-512) registers. Every function taking or
// returning them is inlined into one built for those registers (their files
// silence the warning about their calling convention elsewhere).
using Wide = double __attribute__((vector_size(32)));
using Wide8 = double __attribute__((vector_size(64)));

template <class V>
inline constexpr std::size_t kLanesOf = sizeof(V) / sizeof(double);

// A vector of doubles from v[i] on.
template <class V>
[[gnu::always_inline]] inline V loadVector(const double* v, std::size_t i) {
  V x;
  std::memcpy(&x, v + i, sizeof x);
  return x;
}

// Square root of every lane (of lanes >= 0), lane by lane: the files of the
// kernels are built without errno for the maths functions, which lets the
// compiler take it in one instruction.
template <class V>
[[gnu::always_inline]] inline V squareRoot(V x) {
  for (std::size_t l = 0; l < kLanesOf<V>; ++l) x[l] = __builtin_sqrt(x[l]);
  return x;
}

// The larger of a and b, lane by lane.
template <class V>
[[gnu::always_inline]] inline V largerOf(V a, V b) {
  return a > b ? a : b;
}

// The smaller of a and b, lane by lane.
template <class V>
[[gnu::always_inline]] inline V smallerOf(V a, V b) {
  return a < b ? a : b;
}

// Whether every lane of the mask is set.
template <class M>
[[gnu::always_inline]] inline bool allOf(M m) {
  for (std::size_t l = 0; l < sizeof(M) / sizeof(m[0]); ++l) {
    if (!m[l]) return false;
  }
  return true;
}

// Whether any lane of the mask is set.
template <class M>
[[gnu::always_inline]] inline bool anyOf(M m) {
  for (std::size_t l = 0; l < sizeof(M) / sizeof(m[0]); ++l) {
    if (m[l]) return true;
  }
  return false;
}

}  // namespace rf::po
