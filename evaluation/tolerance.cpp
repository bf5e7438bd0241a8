/*
 * Turns a swept offset into a moved antenna, and a sweep's gains into the offset where a given
 * drop is reached. Axial moves keep the symmetry and are applied to the reflector geometry itself,
 * while lateral moves and tilts become a po::Offset handled by azimuthal orders. It also estimates
 * the work of a lateral or tilt sweep and gives a closed aperture sum for axial defocus.
 */
#include "evaluation/tolerance.hpp"

#include <cmath>
#include <complex>
#include <numbers>

namespace rf::evaluation {
namespace {

// Where the drop is first reached walking out from the sample nearest zero in
// direction `step` (+1 or -1).
std::optional<double> crossing(const std::vector<double>& x, const std::vector<double>& g, double level, int start,
                               int step) {
  const int n = static_cast<int>(x.size());
  for (int i = start, j = start + step; j >= 0 && j < n; i = j, j += step) {
    const auto a = static_cast<std::size_t>(i), b = static_cast<std::size_t>(j);
    // The strict test on g[a] keeps the divisor above zero. With level 49.9, gains 50.0 and 49.8
    // at offsets 0 and 2 give 0 + 2 * 0.1 / 0.2 = 1. If the start is already at or below the
    // level, the walk goes on until the gain has risen above it and falls again.
    if (g[b] <= level && g[a] > level) return x[a] + (x[b] - x[a]) * (g[a] - level) / (g[a] - g[b]);
  }
  return std::nullopt;
}

struct KindName {
  ToleranceKind kind;
  const char* name;
};

constexpr KindName kKindNames[] = {{ToleranceKind::FeedAxial, "feed-axial"},
                                   {ToleranceKind::SubAxial, "sub-axial"},
                                   {ToleranceKind::FeedLateral, "feed-lateral"},
                                   {ToleranceKind::SubLateral, "sub-lateral"},
                                   {ToleranceKind::SubTilt, "sub-tilt"}};

}  // namespace

std::optional<ToleranceKind> toleranceKindNamed(const std::string& name) {
  for (const KindName& k : kKindNames) {
    if (name == k.name) return k.kind;
  }
  return std::nullopt;
}

const char* toleranceKindName(ToleranceKind kind) {
  for (const KindName& k : kKindNames) {
    if (kind == k.kind) return k.name;
  }
  return "";
}

// The first nonzero value wins, so an alignment with more than one sideways move would report just
// the first in this order.
std::optional<std::pair<ToleranceKind, double>> sideways(const Alignment& a) {
  if (a.feedLateral != 0.0) return std::pair{ToleranceKind::FeedLateral, a.feedLateral};
  if (a.subLateral != 0.0) return std::pair{ToleranceKind::SubLateral, a.subLateral};
  if (a.subTiltDeg != 0.0) return std::pair{ToleranceKind::SubTilt, a.subTiltDeg};
  return std::nullopt;
}

po::Offset misalignment(ToleranceKind kind, double offset) {
  if (kind == ToleranceKind::FeedLateral) return {po::Misalignment::FeedLateral, offset};
  if (kind == ToleranceKind::SubLateral) return {po::Misalignment::SubLateral, offset};
  // Every kind but the two lateral ones ends here, axial ones included, so callers test
  // breaksSymmetry first.
  return {po::Misalignment::SubTilt, offset * std::numbers::pi / 180.0};
}

double toleranceKernels(const ToleranceRequest& request, const po::DualReflector& g, double wavelength, double density,
                        bool blockage) {
  if (!breaksSymmetry(request.kind)) return 0.0;
  po::PoSettings settings;
  settings.sampling.scale = density;
  settings.blockage = blockage;
  double kernels = 0.0;
  for (const float offset : request.offsets) {
    const po::Offset o = misalignment(request.kind, offset);
    // The search for enough orders starts from a count that depends on the offset and the
    // wavenumber, so the work is summed offset by offset.
    const int first = po::startingOrder(g, o, 2.0 * std::numbers::pi / wavelength);
    for (const int order : {first, po::nextOrder(first)})
      kernels += po::misalignedKernels(g, wavelength, o, order, settings);
  }
  return kernels;
}

bool breaksSymmetry(ToleranceKind kind) { return kind != ToleranceKind::FeedAxial && kind != ToleranceKind::SubAxial; }

// The samples must be sorted by offset, with one gain for each, because crossing walks
// neighbouring indices as neighbouring offsets.
std::optional<double> offsetAtDrop(const std::vector<double>& offsets, const std::vector<double>& gainDbi,
                                   double reference, double drop) {
  if (offsets.empty()) return std::nullopt;
  int nearest = 0;
  for (std::size_t i = 1; i < offsets.size(); ++i) {
    if (std::fabs(offsets[i]) < std::fabs(offsets[static_cast<std::size_t>(nearest)])) nearest = static_cast<int>(i);
  }
  const double level = reference - drop;
  const std::optional<double> up = crossing(offsets, gainDbi, level, nearest, 1);
  const std::optional<double> down = crossing(offsets, gainDbi, level, nearest, -1);
  // When both sides cross, the smaller size wins and a tie goes to the positive direction. With
  // one crossing that one is returned, with none an empty result.
  if (up && down) return std::fabs(*up) <= std::fabs(*down) ? up : down;
  return up ? up : down;
}

double axialDefocusLossDb(const APMAP& a, double offset, double wavelength) {
  const double k = 2.0 * std::numbers::pi / wavelength;
  std::complex<double> turned = 0.0;
  double still = 0.0;
  for (int i = 1; i < APMAP::kRows; ++i) {
    const double r0 = a.RHO[i - 1], r1 = a.RHO[i];
    // Trapezoidal weights of amplitude times radius: each end of the ring carries half its width.
    const double w0 = 0.5 * a.AMPF[i - 1] * r0 * (r1 - r0), w1 = 0.5 * a.AMPF[i] * r1 * (r1 - r0);
    still += w0 + w1;
    turned += w0 * std::polar(1.0, k * offset * std::cos(a.PSI[i - 1])) +
              w1 * std::polar(1.0, k * offset * std::cos(a.PSI[i]));
  }
  // Both sums use the same weights, so a zero offset gives a ratio of 1 and 0 dB. The factor is 20
  // because the sums are of field, not power.
  return 20.0 * std::log10(std::abs(turned) / still);
}

Alignment sweptAlignment(ToleranceKind kind, double offset) {
  // The other fields stay zero, so the result holds a single move.
  Alignment a;
  switch (kind) {
    case ToleranceKind::FeedAxial:
      a.feedAxial = offset;
      break;
    case ToleranceKind::SubAxial:
      a.subAxial = offset;
      break;
    case ToleranceKind::FeedLateral:
      a.feedLateral = offset;
      break;
    case ToleranceKind::SubLateral:
      a.subLateral = offset;
      break;
    case ToleranceKind::SubTilt:
      a.subTiltDeg = offset;
      break;
  }
  return a;
}

po::DualReflector movedAlongAxis(po::DualReflector g, const Alignment& a) {
  g.feedZ += a.feedAxial;
  // The old profile is captured by value because g.sub is being replaced; calling g.sub from
  // inside would make the function call itself. Adding the same z to each point moves the
  // subreflector without changing its shape.
  g.sub = [base = g.sub, offset = a.subAxial](double t) {
    po::CurvePoint p = base(t);
    p.z += offset;
    return p;
  };
  return g;
}

}  // namespace rf::evaluation
