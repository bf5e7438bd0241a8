#pragma once

namespace rf {

// Single-precision constants of every computation: degrees to radians, and pi.
inline constexpr float DTR = 0.01745329f;
inline constexpr float PI = 3.1415927f;

}  // namespace rf
