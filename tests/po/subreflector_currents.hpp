/*
 * Builds one fixed, realistic current distribution by chaining synthesis, feed field and physical
 * optics, for far-field tests to radiate.
 */
#pragma once

#include <gtest/gtest.h>

#include <numbers>
#include <vector>

#include "analysis/feed.hpp"
#include "geometry/ring_focus_antenna.hpp"
#include "geometry/synthesis.hpp"
#include "po/feed_model.hpp"
#include "po/reflectors.hpp"
#include "po/rings.hpp"
#include "tests/support/test_designs.hpp"

namespace rf::test {

using po::BorField;
using po::Curve;
using po::CosqFeed;
using po::PlacedFeed;
using po::Ring;
using po::RingCurrents;
using rf::RingFocus;
using po::Sampling;

// The physical-optics currents of the worked design's subreflector, 10
// wavelengths across, lit by its feed of 100 degrees at 10 dB.
struct SubreflectorCurrents {
  // The currents' phases hold only for this wavenumber, so radiate them with it.
  double k;
  RingCurrents currents;
};

inline SubreflectorCurrents subreflectorCurrents() {
  DesignFault fault = DesignFault::None;
  const DESIGN d = test::synthesized(test::kWorkedDesign, fault);
  // ASSERT_EQ needs a void function, so a fault is recorded here and the run continues.
  EXPECT_EQ(fault, DesignFault::None);
  const RingFocus g = ringFocus(d);
  // Unit wavelength makes the design's lengths count wavelengths, giving k = 2 pi.
  const double wavelength = 1.0, k = 2.0 * std::numbers::pi / wavelength;
  const CosqFeed cosq(PATEXP(100.0f, 10.0f, 1), k);
  const PlacedFeed feed{cosq, g.feedZ, 1, k};
  const Curve sub = [&g](double psi) { return subreflectorPoint(g, psi); };
  // The curve's parameter is the angle psi, hence limits from 0 to the rim angle, not radii.
  const std::vector<Ring> rings = po::sampleRings(sub, 0.0, g.rimAngle, wavelength, Sampling{}, -1.0);
  std::vector<BorField> incident;
  // One field per ring, in ring order, since the two lists are matched by index.
  for (const Ring& r : rings) incident.push_back(po::feedField(feed, r.rho, r.z));
  return {k, po::physicalOpticsCurrents(rings, incident)};
}

}  // namespace rf::test
