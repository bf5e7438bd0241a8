#include "po/far_field.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "po/bessel.hpp"
#include "po/parallel.hpp"
#include "po/sincos.hpp"

namespace rf::po {
namespace {

// The rings' currents as the far-field sum reads them, a vector of rings at
// a time:
// k rho, k z and the weighted currents a = w jt mr, b = w jp, c = w jt mz
// (the last ring repeated with no current up to a multiple of eight).
struct RingTerms {
  // Real and imaginary parts lie in separate arrays of one length, so that the same index loads
  // the same rings from each.
  std::vector<double> kRho, kZ, ar, ai, br, bi, cr, ci;
};

RingTerms ringTerms(const RingCurrents& c, double k) {
  RingTerms t;
  const std::size_t n = (c.rings.size() + 7) / 8 * 8;
  for (std::size_t i = 0; i < n; ++i) {
    const bool real = i < c.rings.size();
    const Ring& r = c.rings[real ? i : c.rings.size() - 1];
    const Complex jt = real ? r.weight * c.jt[i] : 0.0, jp = real ? r.weight * c.jp[i] : 0.0;
    t.kRho.push_back(k * r.rho);
    t.kZ.push_back(k * r.z);
    t.ar.push_back(jt.real() * -r.nz);
    t.ai.push_back(jt.imag() * -r.nz);
    t.br.push_back(jp.real());
    t.bi.push_back(jp.imag());
    t.cr.push_back(jt.real() * r.nr);
    t.ci.push_back(jt.imag() * r.nr);
  }
  return t;
}

// E = -jk/(4 pi) N_perp with N = integral of J exp(jk r.r'): the azimuth
// integral of each ring by J0, J1 and J2 of k rho sin(theta).
template <class V>
[[gnu::always_inline]] inline FarField farFieldAt(const RingTerms& t, double k, double sinT, double cosT) {
  constexpr std::size_t kWidth = kLanesOf<V>;
  const double pi = std::numbers::pi;
  V thetaR{}, thetaI{}, phiR{}, phiI{};
  for (std::size_t i = 0; i < t.kRho.size(); i += kWidth) {
    const Bessel012Of<V> b = bessel012Of(loadVector<V>(t.kRho.data(), i) * sinT);
    const SinCosOf<V> phase = sinCosOf(loadVector<V>(t.kZ.data(), i) * cosT);
    const V ar = loadVector<V>(t.ar.data(), i), ai = loadVector<V>(t.ai.data(), i), br = loadVector<V>(t.br.data(), i),
            bi = loadVector<V>(t.bi.data(), i);
    const V cr = loadVector<V>(t.cr.data(), i), ci = loadVector<V>(t.ci.data(), i);
    const V d = b.j0 - b.j2, s = b.j0 + b.j2;
    const V tr = cosT * pi * (ar * d - br * s) + sinT * 2.0 * pi * ci * b.j1;
    const V ti = cosT * pi * (ai * d - bi * s) - sinT * 2.0 * pi * cr * b.j1;
    const V pr = pi * (br * d - ar * s), pi2 = pi * (bi * d - ai * s);
    thetaR += tr * phase.c - ti * phase.s;
    thetaI += tr * phase.s + ti * phase.c;
    phiR += pr * phase.c - pi2 * phase.s;
    phiI += pr * phase.s + pi2 * phase.c;
  }
  Complex theta = 0.0, phi = 0.0;
  for (std::size_t l = 0; l < kWidth; ++l) {
    theta += Complex(thetaR[l], thetaI[l]);
    phi += Complex(phiR[l], phiI[l]);
  }
  const Complex factor(0.0, -k / (4.0 * pi));
  return {factor * theta, factor * phi};
}

template <class V>
[[gnu::always_inline]] inline void addAngles(const RingTerms& terms, double k, const std::vector<double>& theta,
                                             std::size_t first, std::size_t last, std::vector<FarField>& sum) {
  for (std::size_t t = first; t < last; ++t) {
    const FarField f = farFieldAt<V>(terms, k, std::sin(theta[t]), std::cos(theta[t]));
    sum[t].eTheta += f.eTheta;
    sum[t].ePhi += f.ePhi;
  }
}

// The same on eight, four and two lanes; the wide ones built for the
// processor's wider registers and fused multiply-add, chosen at run time.
RF_PO_TARGET("avx512f,avx512dq,avx512vl,fma")
void addAnglesWidest(const RingTerms& terms, double k, const std::vector<double>& theta, std::size_t first,
                     std::size_t last, std::vector<FarField>& sum) {
  addAngles<Wide8>(terms, k, theta, first, last, sum);
}

RF_PO_TARGET("avx2,fma")
void addAnglesWide(const RingTerms& terms, double k, const std::vector<double>& theta, std::size_t first,
                   std::size_t last, std::vector<FarField>& sum) {
  addAngles<Wide>(terms, k, theta, first, last, sum);
}

void addAnglesNarrow(const RingTerms& terms, double k, const std::vector<double>& theta, std::size_t first,
                     std::size_t last, std::vector<FarField>& sum) {
  addAngles<Lanes>(terms, k, theta, first, last, sum);
}

auto addAnglesOn(Vectors vectors) { return forLanes(vectors, addAnglesWidest, addAnglesWide, addAnglesNarrow); }

}  // namespace

std::uint64_t addFarField(const RingCurrents& currents, double k, const std::vector<double>& theta, int threads,
                          std::vector<FarField>& sum, Vectors vectors, StopFlag stop) {
  const RingTerms terms = ringTerms(currents, k);
  const auto addBlock = addAnglesOn(vectors);
  parallelFor(
      theta.size(), threads,
      [&](std::size_t first, std::size_t last, int) { addBlock(terms, k, theta, first, last, sum); }, stop);
  return static_cast<std::uint64_t>(theta.size()) * currents.rings.size();
}

double enclosingRadius(const std::vector<Ring>& points) {
  if (points.empty()) return 0.0;
  const auto radiusAbout = [&points](double z0) {
    double r = 0.0;
    for (const Ring& p : points) r = std::max(r, std::hypot(p.rho, p.z - z0));
    return r;
  };
  // The largest distance is convex in the centre's height.
  const auto [low, high] =
      std::minmax_element(points.begin(), points.end(), [](const Ring& a, const Ring& b) { return a.z < b.z; });
  double a = low->z, b = high->z;
  // Each step keeps two thirds of the bracket, so 40 steps shrink it to about 1e-7 of the height
  // range. Points at rho 3 and heights 0 and 8 end at centre 4 and radius 5.
  for (int i = 0; i < 40; ++i) {
    const double m1 = a + (b - a) / 3.0, m2 = b - (b - a) / 3.0;
    if (radiusAbout(m1) < radiusAbout(m2)) {
      b = m2;
    } else {
      a = m1;
    }
  }
  return radiusAbout(0.5 * (a + b));
}

// For k rMax = 1000 the degree is 1000 + 100 + 24 = 1124; a scale of 1.5 gives 1686, and a scale
// below 1 still 1124.
double powerAngleCount(double k, double rMax, const Sampling& sampling) {
  const double degree = k * rMax + 10.0 * std::cbrt(k * rMax) + 24.0;
  return std::ceil(std::max(1.0, sampling.scale) * degree);
}

void addFeedFarField(const PlacedFeed& feed, const std::vector<double>& theta, std::vector<FarField>& sum) {
  for (std::size_t t = 0; t < theta.size(); ++t) {
    const FarField f = feedFarField(feed, theta[t]);
    sum[t].eTheta += f.eTheta;
    sum[t].ePhi += f.ePhi;
  }
}

}  // namespace rf::po
