/*
 * Turns a meridian curve into quadrature rings, and computes surface currents and power flow on
 * them. sampleRings measures the curve with a polyline, cuts it into panels of equal length,
 * places Gauss nodes in the parameter t and converts each node to a ring. The current and power
 * routines pair rings with fields by index, so both lists must keep the same order and the fields
 * must cover every ring.
 */
#include "po/rings.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "po/quadrature.hpp"

namespace rf::po {

namespace {

constexpr int kLengthSegments = 512;

// Length along the curve from t0 at kLengthSegments equal steps of t.
std::vector<double> lengthTable(const Curve& curve, double t0, double t1) {
  std::vector<double> length{0.0};
  length.reserve(kLengthSegments + 1);
  CurvePoint a = curve(t0);
  for (int i = 1; i <= kLengthSegments; ++i) {
    const CurvePoint b = curve(t0 + (t1 - t0) * i / kLengthSegments);
    length.push_back(length.back() + std::hypot(b.rho - a.rho, b.z - a.z));
    a = b;
  }
  return length;
}

// The parameters that cut the curve into `panels` parts of equal length:
// where the parameter runs unevenly along the curve (a subreflector against
// the feed angle), every panel still spans the same length.
std::vector<double> equalLengthCuts(const std::vector<double>& length, double t0, double t1, int panels) {
  std::vector<double> cuts{t0};
  std::size_t segment = 0;
  for (int p = 1; p < panels; ++p) {
    // Targets rise with p, so segment only moves forward. They stay below the total length for p <
    // panels, which ends the search inside the table.
    const double target = length.back() * p / panels;
    while (length[segment + 1] < target) ++segment;
    // The fraction of the segment still to go: with table lengths 3 and 5 around a target of 4 it
    // is 0.5, half a step of t.
    const double share = (target - length[segment]) / (length[segment + 1] - length[segment]);
    cuts.push_back(t0 + (t1 - t0) * (static_cast<double>(segment) + share) / kLengthSegments);
  }
  // The end is stored as given, free of rounding from the interpolation.
  cuts.push_back(t1);
  return cuts;
}

}  // namespace

double curveLength(const Curve& curve, double t0, double t1) { return lengthTable(curve, t0, t1).back(); }

Curve axialDisc(double z) {
  return [z](double rho) { return CurvePoint{rho, z, 1.0, 0.0}; };
}

int panelCount(double length, double wavelength, const Sampling& sampling) {
  // At scale 1, a curve 1.2 wavelengths long asks for 9.6 nodes, or 1.2 panels of 8, rounded up to
  // 2.
  const double nodes = length / wavelength * sampling.nodesPerWavelength();
  return std::max(1, static_cast<int>(std::ceil(nodes / Sampling::kPanelOrder)));
}

std::vector<Ring> sampleRings(const Curve& curve, double t0, double t1, double wavelength, const Sampling& sampling,
                              double normalSign) {
  const std::vector<double> length = lengthTable(curve, t0, t1);
  const int panels = panelCount(length.back(), wavelength, sampling);
  const Quadrature q = gaussPanels(equalLengthCuts(length, t0, t1, panels), Sampling::kPanelOrder);
  std::vector<Ring> rings;
  rings.reserve(q.x.size());
  for (std::size_t i = 0; i < q.x.size(); ++i) {
    const CurvePoint p = curve(q.x[i]);
    const double speed = std::hypot(p.drho, p.dz);
    // The quadrature weights are per unit of t, so speed converts them to length along the curve;
    // dividing by it gives the normal unit length.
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
    // With n = (nr, nz), n x phi_hat is the meridian direction m, so hp alone drives jt, while hr
    // and hz drive jp.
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
    // The rho and z components of E x H*; the subtraction below counts flow against the normal as
    // positive.
    const Complex radial = f.ep * std::conj(f.hz) - f.ez * std::conj(f.hp);
    const Complex axial = f.er * std::conj(f.hp) - f.ep * std::conj(f.hr);
    // Each product carries cos^2 or sin^2 of the azimuth: pi over a turn.
    power -= 0.5 * std::numbers::pi * std::real(r.nr * radial + r.nz * axial) * r.weight;
  }
  return power;
}

}  // namespace rf::po
