#include "po/near_field.hpp"

#include <array>
#include <cmath>
#include <cstring>
#include <numbers>
#include <tuple>
#include <type_traits>
#include <utility>

#include "po/bessel.hpp"
#include "po/parallel.hpp"
#include "po/sincos.hpp"

namespace rf::po {
namespace {

constexpr double kInvFourPi = 1.0 / (4.0 * std::numbers::pi);

// Nodes per half turn of the split rule at most; a pair that needs more is
// sampled plainly.
constexpr int kMaxSplitCount = 64;
// Nodes of the split rule: a floor for the current's own cos and sin, and
// per radian of the remainder's swing.
constexpr double kSplitBase = 6.0;
constexpr double kSplitPerRadian = 3.0;
// The quadratic part of the phase, k gamma, below which it is left to the
// samples, with this many nodes per radian of it.
constexpr double kSampledQuadratic = 2.0;
constexpr double kSampledQuadraticPerRadian = 2.5;

// Cosines and sines of the midpoint azimuths pi (i + 1/2)/n, i < n; for the
// split rule also cos(m phi_i), m < n, row by row.
struct AzimuthTable {
  std::vector<double> c, s, orders;
};

// Tables by their count n (empty where a count is not used).
using AzimuthTables = std::vector<AzimuthTable>;

// Tables and weights run on to a multiple of four with nodes that weigh
// nothing (cos = sin = 0, a factor of every term); eight-lane vectors take a
// last block of four.
constexpr std::size_t kNodeBlock = 4;

std::size_t paddedCount(std::size_t n) { return (n + kNodeBlock - 1) / kNodeBlock * kNodeBlock; }

AzimuthTable azimuthTable(int n, bool withOrders) {
  AzimuthTable t;
  for (int i = 0; i < n; ++i) {
    const double phi = std::numbers::pi * (i + 0.5) / n;
    t.c.push_back(std::cos(phi));
    t.s.push_back(std::sin(phi));
  }
  t.c.resize(paddedCount(t.c.size()), 0.0);
  t.s.resize(paddedCount(t.s.size()), 0.0);
  if (withOrders) {
    for (int m = 0; m < n; ++m) {
      for (int i = 0; i < n; ++i) t.orders.push_back(std::cos(m * std::numbers::pi * (i + 0.5) / n));
    }
    // Room for a vector of four read from the last row's middle on.
    t.orders.resize(t.orders.size() + 4, 0.0);
  }
  return t;
}

// The split rule's tables, every even count below the largest: the same for
// every analysis, built once.
const AzimuthTables& splitTables() {
  static const AzimuthTables tables = [] {
    AzimuthTables t(kMaxSplitCount);
    for (int n = 2; n < kMaxSplitCount; n += 2) t[static_cast<std::size_t>(n)] = azimuthTable(n, true);
    return t;
  }();
  return tables;
}

// The phase of a ring pair round the source ring, R^2 = A - B cos(phi):
// kR = k r0 - x cos(phi) - 2y cos^2(phi) + k rest(phi), the quadratic in
// cos(phi) through the nearest point, the farthest and the quarter turn. The
// fast part is integrated exactly (by Bessel functions); what is left turns
// slowly and is sampled with `count` nodes per half turn.
struct SplitPhase {
  double r0 = 0.0, x = 0.0, y = 0.0;
  int count = 0;
};

[[gnu::always_inline]] inline SplitPhase splitPhase(double rhoSource, double rho, double dz, double k,
                                                    const Sampling& sampling) {
  const double a = rho * rho + rhoSource * rhoSource + dz * dz, b = 2.0 * rho * rhoSource;
  SplitPhase p;
  if (b <= 0.0) return p;
  const double nearest = std::sqrt(a - b), farthest = std::sqrt(a + b), mid = std::sqrt(a);
  const double alpha = b / (nearest + farthest), gamma = mid - 0.5 * (nearest + farthest);
  const double u = 1.0 / std::sqrt(3.0);
  const double rest = std::max(std::fabs(std::sqrt(a - b * u) - (mid - alpha * u - gamma * u * u)),
                               std::fabs(std::sqrt(a + b * u) - (mid + alpha * u - gamma * u * u)));
  // The amplitude's powers of 1/R hold cosine orders falling as t^m.
  const double beta = b / a, t = beta / (1.0 + std::sqrt(std::max(0.0, 1.0 - beta * beta)));
  const double amplitudeOrders = t < 1e-300 ? 0.0 : 28.0 / -std::log(t);
  // A small quadratic is cheaper sampled than convolved.
  const bool quadratic = k * gamma > kSampledQuadratic;
  const double nodes = sampling.scale * (kSplitBase + amplitudeOrders + kSplitPerRadian * k * rest +
                                         (quadratic ? 0.0 : kSampledQuadraticPerRadian * k * gamma));
  p.r0 = mid;
  p.x = k * alpha;
  p.y = quadratic ? 0.5 * k * gamma : 0.0;
  const double count = 2.0 * std::ceil(nodes / 2.0);
  p.count = count < kMaxSplitCount ? static_cast<int>(count) : 0;
  return p;
}

// Node weights of the split rule, with the current's cos and sin folded in.
struct SplitWeights {
  std::array<double, kMaxSplitCount> cr, ci, sr, si;
};

// Orders of J_q(y) the fast coefficients take at most.
constexpr int kMaxYOrder = 63;

// The order past which J_q(y) < (y/2)^q/q! stays below 1e-13.
int lastOrder(double y) {
  int q = 0;
  for (double bound = 1.0; bound >= 1e-13 && q < kMaxYOrder; ++q) bound *= 0.5 * y / (q + 1);
  return y > 0.0 ? q : 0;
}

// The sum over i from `from` to q in steps of 2 of a_|i| J_{m-2i}(x) for m
// in [m0, m0 + lanes of W).
template <class W>
[[gnu::always_inline]] inline W convolved(const double* a, const double* jx, int q, int from, int m0) {
  W sum{};
  for (int i = from; i <= q; i += 2)
    sum += a[std::abs(i)] * loadVector<W>(jx, static_cast<std::size_t>(2 * q - 2 * i + m0));
  return sum;
}

// F_m = j^m sum over i of (-j)^|i| J_|i|(y) J_{m-2i}(x), with
// J_{-k} = (-1)^k J_k: two real convolutions, over even and odd i, a vector
// of W a block of orders at a time, the block's sums kept in registers.
template <class W>
[[gnu::always_inline]] inline void fastCoefficients(const SplitPhase& p, int n, int q,
                                                    std::array<double, kMaxSplitCount>& fr,
                                                    std::array<double, kMaxSplitCount>& fi) {
  // (-1)^(i/2) J_i(y): the real factor of (-j)^i.
  std::array<double, kMaxYOrder + 1> jy;
  besselSequence(p.y, q + 1, jy.data());
  for (int i = 2; i <= q; i += 4) {
    jy[static_cast<std::size_t>(i)] = -jy[static_cast<std::size_t>(i)];
    if (i < q) jy[static_cast<std::size_t>(i + 1)] = -jy[static_cast<std::size_t>(i + 1)];
  }
  // J_k(x) for k from -2q to n + 2q, at k + 2q, and zeros for the last
  // block's lanes past n.
  std::array<double, kMaxSplitCount + 4 * kMaxYOrder + 2 + kLanesOf<W>> jx;
  besselSequence(p.x, n + 2 * q, jx.data() + 2 * q);
  std::fill_n(jx.begin() + 4 * q + n, kLanesOf<W>, 0.0);
  for (int k = 1; k <= 2 * q; ++k) {
    jx[static_cast<std::size_t>(2 * q - k)] = (k % 2 == 0 ? 1.0 : -1.0) * jx[static_cast<std::size_t>(2 * q + k)];
  }
  std::array<double, kMaxSplitCount> even, odd;
  for (int m = 0; m < n; m += static_cast<int>(kLanesOf<W>)) {
    const W e = convolved<W>(jy.data(), jx.data(), q, -q + (q % 2), m);
    const W o = convolved<W>(jy.data(), jx.data(), q, -q + 1 - (q % 2), m);
    std::memcpy(even.data() + m, &e, sizeof e);
    std::memcpy(odd.data() + m, &o, sizeof o);
  }
  const SinCos turn = sinCos(p.y);
  for (int m = 0; m < n; ++m) {
    // (even - j odd) times j^m, then exp(jy).
    const auto at = static_cast<std::size_t>(m);
    double re = even[at], im = -odd[at];
    if (m & 2) std::tie(re, im) = std::pair{-re, -im};
    if (m & 1) std::tie(re, im) = std::pair{-im, re};
    fr[at] = turn.c * re - turn.s * im;
    fi[at] = turn.c * im + turn.s * re;
  }
}

// With F(phi) = exp(j(x cos(phi) + 2y cos^2(phi))) = exp(jy) sum over m of
// F_m exp(jm phi), F_m = sum over q of j^|q| J_|q|(y) j^|m-2q| J_|m-2q|(x),
// the integral over [0, pi] of G F is exact, sum of w_i G(phi_i) with
// w_i = (pi/n) (F_0 + 2 sum over 0 < m < n of F_m cos(m phi_i)), for every G
// of cosine order below n.
template <class W>
[[gnu::always_inline]] inline SplitWeights splitWeights(const SplitPhase& p, const AzimuthTable& t) {
  const int n = p.count;
  std::array<double, kMaxSplitCount> fr, fi;
  fastCoefficients<W>(p, n, lastOrder(p.y), fr, fi);
  // Even and odd orders at the nodes of the first half, a vector of nodes
  // at a time; phi_{n-1-i} = pi - phi_i, where the odd ones change sign.
  const int half = n / 2;
  using HalfTurn = std::array<double, kMaxSplitCount / 2>;
  HalfTurn evenR, evenI, oddR, oddI;
  const auto addOrders = [&](int from, HalfTurn& sumR, HalfTurn& sumI) {
    for (int i = 0; i < half; i += static_cast<int>(kLanesOf<W>)) {
      W re{}, im{};
      for (int m = from; m < n; m += 2) {
        const W row = loadVector<W>(t.orders.data(), static_cast<std::size_t>(m * n + i));
        re += row * (2.0 * fr[static_cast<std::size_t>(m)]);
        im += row * (2.0 * fi[static_cast<std::size_t>(m)]);
      }
      std::memcpy(sumR.data() + i, &re, sizeof re);
      std::memcpy(sumI.data() + i, &im, sizeof im);
    }
  };
  addOrders(2, evenR, evenI);
  addOrders(1, oddR, oddI);
  SplitWeights w;
  for (auto i = static_cast<std::size_t>(n); i < paddedCount(static_cast<std::size_t>(n)); ++i) {
    w.cr[i] = w.ci[i] = w.sr[i] = w.si[i] = 0.0;
  }
  const double scale = std::numbers::pi / n;
  for (int i = 0; i < half; ++i) {
    const auto a = static_cast<std::size_t>(i), b = static_cast<std::size_t>(n - 1 - i);
    const double er = scale * (fr[0] + evenR[a]), ei = scale * (fi[0] + evenI[a]);
    const double orr = scale * oddR[a], oi = scale * oddI[a];
    w.cr[a] = (er + orr) * t.c[a];
    w.ci[a] = (ei + oi) * t.c[a];
    w.sr[a] = (er + orr) * t.s[a];
    w.si[a] = (ei + oi) * t.s[a];
    w.cr[b] = (er - orr) * t.c[b];
    w.ci[b] = (ei - oi) * t.c[b];
    w.sr[b] = (er - orr) * t.s[b];
    w.si[b] = (ei - oi) * t.s[b];
  }
  return w;
}

// Twelve complex sums over the azimuth of one source ring, for one field
// point at azimuth 0: E_x, E_z, H_y of the cos-type current (J_t cos,
// J_phi sin) and E_y, H_x, H_z of the same current turned a quarter turn,
// each split into the J_t and J_phi parts.
using RingSums = std::array<double, 24>;

template <class V>
using VectorSums = std::array<V, 24>;

// The azimuth factors of a block of nodes: real (cos, sin) for the plain
// rule, complex weights with them folded in for the split one.
template <class V>
struct NodeFactors {
  V cr, ci, sr, si;
};

template <class V>
struct Factor {
  V r, i;
};

// The factor of sum i: cos or sin for the cos-type current's sums, -sin or
// cos for the turned one's.
template <int kIndex, class V>
[[gnu::always_inline]] inline Factor<V> factorOf(const NodeFactors<V>& f) {
  if constexpr (kIndex < 6) return kIndex % 2 == 0 ? Factor<V>{f.cr, f.ci} : Factor<V>{f.sr, f.si};
  return kIndex % 2 == 0 ? Factor<V>{-f.sr, -f.si} : Factor<V>{f.cr, f.ci};
}

// The twelve sums of one ring, J_t and J_phi apart (the plain rule, whose
// factors are real).
template <class V>
struct RingSink {
  VectorSums<V>& a;
  NodeFactors<V> f{};

  void begin(const NodeFactors<V>& factors) { f = factors; }
  template <int kIndex>
  [[gnu::always_inline]] void add(V re, V im) {
    const V w = factorOf<kIndex>(f).r;
    a[2 * kIndex] += re * w;
    a[2 * kIndex + 1] += im * w;
  }
};

// E_rho, E_z, H_phi, E_phi, H_rho and H_z of a field point, as complex sums
// over the nodes of every ring the split rule takes, the rings' currents
// folded into the weights.
template <class V>
using FieldSums = std::array<V, 12>;

template <class V>
struct FieldSink {
  FieldSums<V>& sum;
  Complex jt, jp;
  Factor<V> cosT{}, sinP{}, minusSinT{}, cosP{};

  static Factor<V> times(V r, V i, Complex c) { return {r * c.real() - i * c.imag(), r * c.imag() + i * c.real()}; }
  void begin(const NodeFactors<V>& f) {
    cosT = times(f.cr, f.ci, jt);
    sinP = times(f.sr, f.si, jp);
    minusSinT = times(-f.sr, -f.si, jt);
    cosP = times(f.cr, f.ci, jp);
  }
  template <int kIndex>
  [[gnu::always_inline]] void add(V re, V im) {
    const Factor<V> w = kIndex < 6 ? (kIndex % 2 == 0 ? cosT : sinP) : (kIndex % 2 == 0 ? minusSinT : cosP);
    sum[kIndex / 2 * 2] += re * w.r - im * w.i;
    sum[kIndex / 2 * 2 + 1] += re * w.i + im * w.r;
  }
};

// A ring pair as the kernel reads it: the source ring, the field point at
// azimuth 0 and the azimuth rule.
struct PairKernel {
  const Ring& src;
  double rho, z, k;
  const AzimuthTable& t;
  const SplitPhase& p;
  const SplitWeights* w;
};

// Adds the nodes i ... i + lanes - 1 of the pair. The plain rule samples
// exp(-jkR) itself; the split one only what is left of it after the fast
// phase, which its weights carry.
template <bool kElectric, bool kSplit, class V, class Sink>
[[gnu::always_inline]] inline void addNodes(Sink& sink, const PairKernel& pair, std::size_t i) {
  const Ring& src = pair.src;
  const double k = pair.k, rho = pair.rho;
  const double mr = -src.nz, mz = src.nr;
  const double dz = pair.z - src.z;
  const double invK = 1.0 / k;
  const V c = loadVector<V>(pair.t.c.data(), i), s = loadVector<V>(pair.t.s.data(), i);
  NodeFactors<V> f{c, V{}, s, V{}};
  if constexpr (kSplit)
    f = {loadVector<V>(pair.w->cr.data(), i), loadVector<V>(pair.w->ci.data(), i), loadVector<V>(pair.w->sr.data(), i),
         loadVector<V>(pair.w->si.data(), i)};
  sink.begin(f);
  const V dx = rho - src.rho * c, dy = -src.rho * s;
  const V squared = dx * dx + dy * dy + dz * dz;
  const V range = squareRoot(squared);
  const V inv = 1.0 / range;
  const V rx = dx * inv, ry = dy * inv, rz = dz * inv;
  V turn = k * range;
  if constexpr (kSplit) turn = k * (range - pair.p.r0) + c * (pair.p.x + 2.0 * pair.p.y * c);
  const SinCosOf<V> phase = sinCosOf(turn);
  // g = 4 pi exp(-jkR)/(4 pi R); the 4 pi, and k of P and Q, are applied
  // once per ring.
  const V gr = phase.c * inv, gi = -phase.s * inv;
  // Meridian and azimuthal unit vectors of the source point.
  const V mx = mr * c, my = mr * s;
  const V px = -s, py = c;
  // cos-type: a = c m, b = s p; turned: aS = -s m, bS = c p.
  if constexpr (kElectric) {
    // P = -j g alpha, Q = -j g beta.
    const V u = inv * invK;
    const V ar = 1.0 - u * u, ai = -u, br = 3.0 * u * u - 1.0, bi = 3.0 * u;
    const V pr = gr * ai + gi * ar, pi = gi * ai - gr * ar;
    const V qr = gr * bi + gi * br, qi = gi * bi - gr * br;
    const V rm = rx * mx + ry * my + rz * mz, rp = rx * px + ry * py;
    sink.template add<0>(pr * mx + qr * rm * rx, pi * mx + qi * rm * rx);
    sink.template add<1>(pr * px + qr * rp * rx, pi * px + qi * rp * rx);
    sink.template add<2>(pr * mz + qr * rm * rz, pi * mz + qi * rm * rz);
    sink.template add<3>(qr * rp * rz, qi * rp * rz);
    sink.template add<6>(pr * my + qr * rm * ry, pi * my + qi * rm * ry);
    sink.template add<7>(pr * py + qr * rp * ry, pi * py + qi * rp * ry);
  }
  // G = g (1 + jkR)/R.
  const V hr = gr * inv - gi * k, hi = gr * k + gi * inv;
  const V mCrossY = mz * rx - mx * rz, pCrossY = -px * rz;
  sink.template add<4>(hr * mCrossY, hi * mCrossY);
  sink.template add<5>(hr * pCrossY, hi * pCrossY);
  const V mCrossX = my * rz - mz * ry, pCrossX = py * rz;
  sink.template add<8>(hr * mCrossX, hi * mCrossX);
  sink.template add<9>(hr * pCrossX, hi * pCrossX);
  const V mCrossZ = mx * ry - my * rx, pCrossZ = px * ry - py * rx;
  sink.template add<10>(hr * mCrossZ, hi * mCrossZ);
  sink.template add<11>(hr * pCrossZ, hi * pCrossZ);
}

// Vectors of half the lanes.
template <class V>
struct Halved;
template <>
struct Halved<Wide8> {
  using type = Wide;
};
template <>
struct Halved<Wide> {
  using type = Lanes;
};
template <class V>
using HalfOf = typename Halved<V>::type;

// The accumulators folded onto half the lanes, lane l + width/2 onto lane l.
template <class V, std::size_t kCount>
[[gnu::always_inline]] inline std::array<HalfOf<V>, kCount> folded(const std::array<V, kCount>& a) {
  using Half = HalfOf<V>;
  std::array<Half, kCount> half;
  for (std::size_t j = 0; j < kCount; ++j) {
    Half low, high;
    std::memcpy(&low, &a[j], sizeof low);
    std::memcpy(&high, reinterpret_cast<const char*>(&a[j]) + sizeof low, sizeof high);
    half[j] = low + high;
  }
  return half;
}

// The sums of the lanes, folded down to two.
template <class V, std::size_t kCount>
[[gnu::always_inline]] inline std::array<double, kCount> laneSums(const std::array<V, kCount>& a) {
  if constexpr ((kLanesOf<V>) > 2) {
    return laneSums(folded(a));
  } else {
    std::array<double, kCount> sums;
    for (std::size_t j = 0; j < kCount; ++j) sums[j] = a[j][0] + a[j][1];
    return sums;
  }
}

// The plain rule's twelve complex sums over the azimuth of the source ring, a
// vector of nodes at a time; with eight lanes the sums are folded onto four,
// which take a last block of four nodes.
template <bool kElectric, class V>
[[gnu::always_inline]] inline RingSums ringSums(const PairKernel& pair) {
  constexpr std::size_t kWidth = kLanesOf<V>;
  const std::size_t n = pair.t.c.size();
  VectorSums<V> a{};
  RingSink<V> sink{a};
  std::size_t i = 0;
  for (; i + kWidth <= n; i += kWidth) addNodes<kElectric, false, V>(sink, pair, i);
  if constexpr (kWidth > kNodeBlock) {
    VectorSums<Wide> half = folded(a);
    RingSink<Wide> tail{half};
    if (i < n) addNodes<kElectric, false, Wide>(tail, pair, i);
    return laneSums(half);
  } else {
    return laneSums(a);
  }
}

// The field point's sums over the split rule's rings, on V and, for the
// last blocks of four nodes where V has eight lanes, on four lanes.
template <class V>
struct SplitSums {
  FieldSums<V> sum{};
  FieldSums<Wide> tail{};
};

// Adds the pair's nodes, its currents jt and jp (with every constant factor)
// folded into the weights.
template <bool kElectric, class V>
[[gnu::always_inline]] inline void addSplitRing(SplitSums<V>& sums, const PairKernel& pair, Complex jt, Complex jp) {
  constexpr std::size_t kWidth = kLanesOf<V>;
  const std::size_t n = paddedCount(static_cast<std::size_t>(pair.p.count));
  FieldSink<V> sink{sums.sum, jt, jp};
  std::size_t i = 0;
  for (; i + kWidth <= n; i += kWidth) addNodes<kElectric, true, V>(sink, pair, i);
  if constexpr (kWidth > kNodeBlock) {
    FieldSink<Wide> tail{sums.tail, jt, jp};
    if (i < n) addNodes<kElectric, true, Wide>(tail, pair, i);
  }
}

// The split rings' sums added to the field, the electric ones times k.
template <class V>
[[gnu::always_inline]] inline void addSplitSums(BorField& f, const SplitSums<V>& sums, double k) {
  std::array<double, 12> s = laneSums(sums.sum);
  if constexpr (kLanesOf < V >> kNodeBlock) {
    const std::array<double, 12> tail = laneSums(sums.tail);
    for (std::size_t j = 0; j < s.size(); ++j) s[j] += tail[j];
  }
  f.er += k * Complex(s[0], s[1]);
  f.ez += k * Complex(s[2], s[3]);
  f.hp += Complex(s[4], s[5]);
  f.ep += k * Complex(s[6], s[7]);
  f.hr += Complex(s[8], s[9]);
  f.hz += Complex(s[10], s[11]);
}

// a b in plain arithmetic (both finite; no checks for infinities).
[[gnu::always_inline]] inline Complex times(Complex a, Complex b) {
  return {a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real()};
}

// jt a[4i..4i+1] + jp a[4i+2..4i+3] as complex numbers, in plain arithmetic
// (the sums are finite; no checks for infinities).
[[gnu::always_inline]] inline Complex part(const RingSums& a, int i, Complex jt, Complex jp) {
  const auto at = static_cast<std::size_t>(4 * i);
  return {jt.real() * a[at] - jt.imag() * a[at + 1] + jp.real() * a[at + 2] - jp.imag() * a[at + 3],
          jt.real() * a[at + 1] + jt.imag() * a[at] + jp.real() * a[at + 3] + jp.imag() * a[at + 2]};
}

[[gnu::always_inline]] inline void addRing(BorField& f, const RingSums& a, Complex jt, Complex jp, double scale,
                                           double k) {
  const double h = scale * kInvFourPi, e = h * k;
  f.er += e * part(a, 0, jt, jp);
  f.ez += e * part(a, 1, jt, jp);
  f.hp += h * part(a, 2, jt, jp);
  f.ep += e * part(a, 3, jt, jp);
  f.hr += h * part(a, 4, jt, jp);
  f.hz += h * part(a, 5, jt, jp);
}

// Whether the split rule's count is below the plain rule's for a pair of
// smaller radius x/k; the plain count is at least scale (x + 16)/2, which
// settles most pairs without its cube root.
bool splitIsCheaper(int count, double x, const Sampling& sampling) {
  return 2.0 * count < sampling.scale * (x + 16.0) || count < azimuthHalfCountAsReal(x, sampling);
}

// The split rule's sums over orders, a few dozen at most: on four lanes where
// the kernel has eight.
template <class V>
using OrderVector = std::conditional_t<(kLanesOf<V> > 4), Wide, V>;

template <bool kElectric, class V>
[[gnu::always_inline]] inline BorField fieldAt(const RingCurrents& src, const Ring& at, double k,
                                               const Sampling& sampling, const AzimuthTables& tables, Effort& effort) {
  BorField f{};
  SplitSums<V> split;
  for (std::size_t j = 0; j < src.rings.size(); ++j) {
    const Ring& ring = src.rings[j];
    const double x = k * std::min(ring.rho, at.rho);
    const SplitPhase p = sampling.splitPhase ? splitPhase(ring.rho, at.rho, at.z - ring.z, k, sampling) : SplitPhase{};
    if (p.count > 0 && splitIsCheaper(p.count, x, sampling)) {
      const AzimuthTable& table = splitTables()[static_cast<std::size_t>(p.count)];
      const SplitWeights w = splitWeights<OrderVector<V>>(p, table);
      // The fast part's constant phase exp(-jk r0) and the ring's weight,
      // applied to the currents.
      const SinCos back = sinCos(k * p.r0);
      const Complex turn = ring.weight * 2.0 * kInvFourPi * Complex(back.c, -back.s);
      addSplitRing<kElectric, V>(split, {ring, at.rho, at.z, k, table, p, &w}, times(src.jt[j], turn),
                                 times(src.jp[j], turn));
      effort.count(p.count);
      continue;
    }
    const int n = azimuthHalfCount(x, sampling);
    const AzimuthTable& table = tables[static_cast<std::size_t>(n)];
    addRing(f, ringSums<kElectric, V>({ring, at.rho, at.z, k, table, p, nullptr}), src.jt[j], src.jp[j],
            ring.weight * 2.0 * std::numbers::pi / n, k);
    effort.count(n);
  }
  addSplitSums(f, split, k);
  return f;
}

// The fields at points [first, last) on vectors of type V.
template <class V>
[[gnu::always_inline]] inline Effort fieldsOf(const RingCurrents& currents, const FieldPoints& at, double k,
                                              const Sampling& sampling, const AzimuthTables& tables, Fields wanted,
                                              std::size_t first, std::size_t last, std::vector<BorField>& fields) {
  Effort count;
  for (std::size_t i = first; i < last; ++i) {
    fields[i] = wanted == Fields::Magnetic ? fieldAt<false, V>(currents, at[i], k, sampling, tables, count)
                                           : fieldAt<true, V>(currents, at[i], k, sampling, tables, count);
  }
  return count;
}

// The same on eight, four and two lanes; the wide ones built for the
// processor's wider registers and fused multiply-add, chosen at run time.
// The split rule's loops that the compiler vectorises itself run over a few
// dozen orders at most: on four lanes they leave less to a scalar tail.
RF_PO_TARGET("avx512f,avx512dq,avx512vl,fma,prefer-vector-width=256")
Effort widestFields(const RingCurrents& currents, const FieldPoints& at, double k, const Sampling& sampling,
                    const AzimuthTables& tables, Fields wanted, std::size_t first, std::size_t last,
                    std::vector<BorField>& fields) {
  return fieldsOf<Wide8>(currents, at, k, sampling, tables, wanted, first, last, fields);
}

RF_PO_TARGET("avx2,fma")
Effort wideFields(const RingCurrents& currents, const FieldPoints& at, double k, const Sampling& sampling,
                  const AzimuthTables& tables, Fields wanted, std::size_t first, std::size_t last,
                  std::vector<BorField>& fields) {
  return fieldsOf<Wide>(currents, at, k, sampling, tables, wanted, first, last, fields);
}

Effort narrowFields(const RingCurrents& currents, const FieldPoints& at, double k, const Sampling& sampling,
                    const AzimuthTables& tables, Fields wanted, std::size_t first, std::size_t last,
                    std::vector<BorField>& fields) {
  return fieldsOf<Lanes>(currents, at, k, sampling, tables, wanted, first, last, fields);
}

auto fieldsOfBlock(Vectors vectors) { return forLanes(vectors, widestFields, wideFields, narrowFields); }

// The plain rule's tables a pair of rings can ask for: min(rho, rho') is the
// radius of one of the two, so only the counts of single rings occur, at most
// one table per ring.
AzimuthTables tablesFor(const RingCurrents& src, const FieldPoints& at, double k, const Sampling& sampling) {
  double widest = 0.0, farthest = 0.0;
  for (const Ring& r : src.rings) widest = std::max(widest, r.rho);
  for (const Ring& r : at) farthest = std::max(farthest, r.rho);
  AzimuthTables tables(static_cast<std::size_t>(azimuthHalfCount(k * std::min(widest, farthest), sampling)) + 1);
  const auto add = [&](double rho) {
    const auto n = static_cast<std::size_t>(azimuthHalfCount(k * rho, sampling));
    if (tables[n].c.empty()) tables[n] = azimuthTable(static_cast<int>(n), false);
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

double azimuthNodesAsReal(double rhoSource, double rho, double dz, double k, const Sampling& sampling) {
  const double plain = azimuthHalfCountAsReal(k * std::min(rhoSource, rho), sampling);
  if (!sampling.splitPhase) return plain;
  const SplitPhase p = splitPhase(rhoSource, rho, dz, k, sampling);
  return p.count > 0 && splitIsCheaper(p.count, k * std::min(rhoSource, rho), sampling) ? p.count : plain;
}

int azimuthHalfCount(double x, const Sampling& sampling) {
  return static_cast<int>(azimuthHalfCountAsReal(x, sampling));
}

std::vector<BorField> radiate(const RingCurrents& currents, const FieldPoints& at, double k, const Sampling& sampling,
                              int threads, Effort& effort, Fields wanted, Vectors vectors, StopFlag stop) {
  const AzimuthTables tables = tablesFor(currents, at, k, sampling);
  std::vector<BorField> fields(at.size());
  std::vector<Effort> efforts(static_cast<std::size_t>(std::max(1, threads)));
  const auto fieldsOf = fieldsOfBlock(vectors);
  parallelFor(
      at.size(), threads,
      [&](std::size_t first, std::size_t last, int thread) {
        efforts[static_cast<std::size_t>(thread)].add(
            fieldsOf(currents, at, k, sampling, tables, wanted, first, last, fields));
      },
      stop);
  for (const Effort& e : efforts) effort.add(e);
  return fields;
}

}  // namespace rf::po
