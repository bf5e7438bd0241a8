/*
 * Reduces surfaces of revolution to weighted rings and works on fields given at those rings. The
 * ring count follows from the curve's length, and currents and power then take one field value per
 * ring, matched by index. The azimuthal dependence is fixed, so power needs no sampling round the
 * turn.
 */
#include "po/rings.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "po/quadrature.hpp"

namespace rf::po {

double curveLength(const Curve& curve, double t0, double t1) {
  constexpr int kSegments = 512;
  double length = 0.0;
  CurvePoint a = curve(t0);
  for (int i = 1; i <= kSegments; ++i) {
    const CurvePoint b = curve(t0 + (t1 - t0) * i / kSegments);
    // Chords cut corners, so the sum approaches the true length from below.
    length += std::hypot(b.rho - a.rho, b.z - a.z);
    a = b;
  }
  return length;
}

Curve axialDisc(double z) {
  return [z](double rho) { return CurvePoint{rho, z, 1.0, 0.0}; };
}

std::vector<Ring> sampleRings(const Curve& curve, double t0, double t1, double wavelength, const Sampling& sampling,
                              double normalSign) {
  const double nodes = curveLength(curve, t0, t1) / wavelength * sampling.nodesPerWavelength();
  // Rounds up to whole panels: at scale 1, 10.1 wavelengths want 80.8 nodes, which gives 11 panels
  // and 88 rings.
  const int panels = std::max(1, static_cast<int>(std::ceil(nodes / Sampling::kPanelOrder)));
  const Quadrature q = gaussPanels(t0, t1, panels, Sampling::kPanelOrder);
  std::vector<Ring> rings;
  rings.reserve(q.x.size());
  for (std::size_t i = 0; i < q.x.size(); ++i) {
    const CurvePoint p = curve(q.x[i]);
    // Must not be zero at a node, as it divides the normal.
    const double speed = std::hypot(p.drho, p.dz);
    rings.push_back({p.rho, p.z, -normalSign * p.dz / speed, normalSign * p.drho / speed, p.rho * speed * q.w[i]});
  }
  return rings;
}

RingCurrents physicalOpticsCurrents(const std::vector<Ring>& rings, const std::vector<BorField>& incident) {
  RingCurrents c{rings, {}, {}};
  c.jt.reserve(rings.size());
  c.jp.reserve(rings.size());
  for (std::size_t i = 0; i < rings.size(); ++i) {
    const Ring& r = rings[i];
    const BorField& h = incident[i];
    // Along m = (-nz, nr) the cross product gives hp * (nz * nz + nr * nr), which is hp for a unit
    // normal.
    c.jt.push_back(2.0 * h.hp);
    c.jp.push_back(2.0 * (r.nz * h.hr - r.nr * h.hz));
  }
  return c;
}

double powerInto(const std::vector<Ring>& rings, const std::vector<BorField>& fields) {
  double power = 0.0;
  for (std::size_t i = 0; i < rings.size(); ++i) {
    const Ring& r = rings[i];
    const BorField& f = fields[i];
    const Complex radial = f.ep * std::conj(f.hz) - f.ez * std::conj(f.hp);
    // The azimuthal component of E x H* is left out because the normal has none.
    const Complex axial = f.er * std::conj(f.hp) - f.ep * std::conj(f.hr);
    // Each product carries cos^2 or sin^2 of the azimuth: pi over a turn.
    power -= 0.5 * std::numbers::pi * std::real(r.nr * radial + r.nz * axial) * r.weight;
  }
  return power;
}

}  // namespace rf::po
