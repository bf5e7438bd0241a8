#include "po/near_field.hpp"

#include <array>
#include <cmath>
#include <cstring>
#include <numbers>

#include "po/parallel.hpp"
#include "po/sincos.hpp"

namespace rf::po {
namespace {

constexpr double kInvFourPi = 1.0 / (4.0 * std::numbers::pi);

// Cosines and sines of the midpoint azimuths pi (i + 1/2)/n, i < n.
struct AzimuthTable {
  std::vector<double> c, s;
};

// Tables by their count n (empty below the smallest count used).
using AzimuthTables = std::vector<AzimuthTable>;

AzimuthTable azimuthTable(int n) {
  AzimuthTable t;
  for (int i = 0; i < n; ++i) {
    const double phi = std::numbers::pi * (i + 0.5) / n;
    t.c.push_back(std::cos(phi));
    t.s.push_back(std::sin(phi));
  }
  return t;
}

// Twelve complex sums over the azimuth of one source ring, for one field
// point at azimuth 0: E_x, E_z, H_y of the cos-type current (J_t cos,
// J_phi sin) and E_y, H_x, H_z of the same current turned a quarter turn,
// each split into the J_t and J_phi parts.
using RingSums = std::array<double, 24>;

using LaneSums = std::array<Lanes, 24>;

inline void add(LaneSums& a, int i, Lanes re, Lanes im, Lanes factor) {
  a[2 * i] += re * factor;
  a[2 * i + 1] += im * factor;
}

Lanes load(const std::vector<double>& v, std::size_t i) {
  Lanes x;
  std::memcpy(&x, &v[i], sizeof x);
  return x;
}

// Two azimuths per step (the tables have even lengths).
template <bool kElectric>
RingSums ringSums(const Ring& src, double rho, double z, double k, const AzimuthTable& t) {
  LaneSums a{};
  const double mr = -src.nz, mz = src.nr;
  const double dz = z - src.z;
  const double invK = 1.0 / k;
  for (std::size_t i = 0; i < t.c.size(); i += 2) {
    const Lanes c = load(t.c, i), s = load(t.s, i);
    const Lanes dx = rho - src.rho * c, dy = -src.rho * s;
    const Lanes squared = dx * dx + dy * dy + dz * dz;
    const Lanes range = {std::sqrt(squared[0]), std::sqrt(squared[1])};
    const Lanes inv = 1.0 / range;
    const Lanes rx = dx * inv, ry = dy * inv, rz = dz * inv;
    const SinCosLanes phase = sinCos(k * range);
    // g = 4 pi exp(-jkR)/(4 pi R); the 4 pi, and k of P and Q, are applied
    // once per ring.
    const Lanes gr = phase.c * inv, gi = -phase.s * inv;
    // Meridian and azimuthal unit vectors of the source point.
    const Lanes mx = mr * c, my = mr * s;
    const Lanes px = -s, py = c;
    // cos-type: a = c m, b = s p; turned: aS = -s m, bS = c p.
    if constexpr (kElectric) {
      // P = -j g alpha, Q = -j g beta.
      const Lanes u = inv * invK;
      const Lanes ar = 1.0 - u * u, ai = -u, br = 3.0 * u * u - 1.0, bi = 3.0 * u;
      const Lanes pr = gr * ai + gi * ar, pi = gi * ai - gr * ar;
      const Lanes qr = gr * bi + gi * br, qi = gi * bi - gr * br;
      const Lanes rm = rx * mx + ry * my + rz * mz, rp = rx * px + ry * py;
      add(a, 0, pr * mx + qr * rm * rx, pi * mx + qi * rm * rx, c);
      add(a, 1, pr * px + qr * rp * rx, pi * px + qi * rp * rx, s);
      add(a, 2, pr * mz + qr * rm * rz, pi * mz + qi * rm * rz, c);
      add(a, 3, qr * rp * rz, qi * rp * rz, s);
      add(a, 6, pr * my + qr * rm * ry, pi * my + qi * rm * ry, -s);
      add(a, 7, pr * py + qr * rp * ry, pi * py + qi * rp * ry, c);
    }
    // G = g (1 + jkR)/R.
    const Lanes hr = gr * inv - gi * k, hi = gr * k + gi * inv;
    const Lanes mCrossY = mz * rx - mx * rz, pCrossY = -px * rz;
    add(a, 4, hr * mCrossY, hi * mCrossY, c);
    add(a, 5, hr * pCrossY, hi * pCrossY, s);
    const Lanes mCrossX = my * rz - mz * ry, pCrossX = py * rz;
    add(a, 8, hr * mCrossX, hi * mCrossX, -s);
    add(a, 9, hr * pCrossX, hi * pCrossX, c);
    const Lanes mCrossZ = mx * ry - my * rx, pCrossZ = px * ry - py * rx;
    add(a, 10, hr * mCrossZ, hi * mCrossZ, -s);
    add(a, 11, hr * pCrossZ, hi * pCrossZ, c);
  }
  RingSums sums;
  for (std::size_t j = 0; j < sums.size(); ++j) sums[j] = a[j][0] + a[j][1];
  return sums;
}

Complex part(const RingSums& a, int i, Complex jt, Complex jp) {
  return jt * Complex(a[4 * i], a[4 * i + 1]) + jp * Complex(a[4 * i + 2], a[4 * i + 3]);
}

void addRing(BorField& f, const RingSums& a, Complex jt, Complex jp, double scale, double k) {
  const double h = scale * kInvFourPi, e = h * k;
  f.er += e * part(a, 0, jt, jp);
  f.ez += e * part(a, 1, jt, jp);
  f.hp += h * part(a, 2, jt, jp);
  f.ep += e * part(a, 3, jt, jp);
  f.hr += h * part(a, 4, jt, jp);
  f.hz += h * part(a, 5, jt, jp);
}

template <bool kElectric>
BorField fieldAt(const RingCurrents& src, const Ring& at, double k, const Sampling& sampling,
                 const AzimuthTables& tables, std::uint64_t& kernels) {
  BorField f{};
  for (std::size_t j = 0; j < src.rings.size(); ++j) {
    const Ring& ring = src.rings[j];
    const int n = azimuthHalfCount(k * std::min(ring.rho, at.rho), sampling);
    const AzimuthTable& table = tables[static_cast<std::size_t>(n)];
    addRing(f, ringSums<kElectric>(ring, at.rho, at.z, k, table), src.jt[j], src.jp[j],
            ring.weight * 2.0 * std::numbers::pi / n, k);
    kernels += static_cast<std::uint64_t>(n);
  }
  return f;
}

// The tables a pair of rings can ask for: min(rho, rho') is the radius of one
// of the two, so only the counts of single rings occur, at most one table
// per ring.
AzimuthTables tablesFor(const RingCurrents& src, const FieldPoints& at, double k, const Sampling& sampling) {
  double widest = 0.0, farthest = 0.0;
  for (const Ring& r : src.rings) widest = std::max(widest, r.rho);
  for (const Ring& r : at) farthest = std::max(farthest, r.rho);
  AzimuthTables tables(static_cast<std::size_t>(azimuthHalfCount(k * std::min(widest, farthest), sampling)) + 1);
  const auto add = [&](double rho) {
    const auto n = static_cast<std::size_t>(azimuthHalfCount(k * rho, sampling));
    if (tables[n].c.empty()) tables[n] = azimuthTable(static_cast<int>(n));
  };
  for (const Ring& r : src.rings) add(std::min(r.rho, farthest));
  for (const Ring& r : at) add(std::min(r.rho, widest));
  return tables;
}

}  // namespace

double azimuthHalfCountAsReal(double x, const Sampling& sampling) {
  const double full = sampling.scale * (x + 8.0 * std::cbrt(x) + 16.0);
  return 2.0 * std::ceil(full / 4.0);
}

int azimuthHalfCount(double x, const Sampling& sampling) {
  return static_cast<int>(azimuthHalfCountAsReal(x, sampling));
}

std::vector<BorField> radiate(const RingCurrents& currents, const FieldPoints& at, double k, const Sampling& sampling,
                              int threads, Effort& effort, Fields wanted) {
  const AzimuthTables tables = tablesFor(currents, at, k, sampling);
  std::vector<BorField> fields(at.size());
  std::vector<std::uint64_t> kernels(static_cast<std::size_t>(std::max(1, threads)), 0);
  parallelFor(at.size(), threads, [&](std::size_t first, std::size_t last, int thread) {
    std::uint64_t count = 0;
    for (std::size_t i = first; i < last; ++i) {
      fields[i] = wanted == Fields::Magnetic ? fieldAt<false>(currents, at[i], k, sampling, tables, count)
                                             : fieldAt<true>(currents, at[i], k, sampling, tables, count);
    }
    kernels[static_cast<std::size_t>(thread)] += count;
  });
  for (const std::uint64_t n : kernels) effort.kernels += n;
  return fields;
}

}  // namespace rf::po
