/*
 * Turns a target into a callable amplitude against radius, checks that it can serve as one, and
 * names it. The check has to come before the build: a table's first and last rows are read at once
 * and the gaps between rows are divided by, so two or more strictly rising rows are needed. The
 * returned functions hold what they use, so they don't depend on the target's lifetime.
 */
#include "shaping/target.hpp"

// Boost 1.74's pchip calls isnan unqualified.
#include <math.h>

#include <algorithm>
#include <boost/math/interpolators/pchip.hpp>
#include <cmath>
#include <memory>
#include <sstream>

namespace rf::shaping {
namespace {

Amplitude tableAmplitude(const std::vector<std::pair<double, double>>& rows, double outer) {
  const double first = rows.front().first, last = rows.back().first;
  // PCHIP needs at least four points, so shorter tables are joined by straight lines.
  if (rows.size() < 4) {
    return [rows, outer, first, last](double rho) {
      const double f = std::clamp(rho / outer, first, last);
      std::size_t i = 1;
      while (i + 1 < rows.size() && rows[i].first < f) ++i;
      const auto& [f0, a0] = rows[i - 1];
      const auto& [f1, a1] = rows[i];
      return a0 + (a1 - a0) * (f - f0) / (f1 - f0);
    };
  }
  std::vector<double> fraction, amplitude;
  for (const auto& [f, a] : rows) {
    fraction.push_back(f);
    amplitude.push_back(a);
  }
  using Pchip = boost::math::interpolators::pchip<std::vector<double>>;
  const auto spline = std::make_shared<const Pchip>(std::move(fraction), std::move(amplitude));
  return [spline, outer, first, last](double rho) { return (*spline)(std::clamp(rho / outer, first, last)); };
}

}  // namespace

Amplitude targetAmplitude(const Target& t, double outer) {
  switch (t.law) {
    case Target::Law::Uniform:
      return [](double) { return 1.0; };
    case Target::Law::Taper: {
      // At 20 dB the pedestal is 0.1, so the amplitude is 1 on the axis, 0.1 + 0.9 * 0.75 = 0.775
      // at half radius and 0.1 at the rim.
      const double pedestal = std::pow(10.0, -t.taperDb / 20.0);
      return [pedestal, outer](double rho) {
        const double s = rho / outer;
        return pedestal + (1.0 - pedestal) * (1.0 - s * s);
      };
    }
    case Target::Law::Table:
      return tableAmplitude(t.table, outer);
  }
  return [](double) { return 1.0; };
}

TargetFault targetFault(const Target& t, double innerFraction) {
  // Written as a negated range so that NaN is refused too; 0 dB passes and is uniform.
  if (t.law == Target::Law::Taper && !(t.taperDb >= 0.0 && t.taperDb < 300.0)) return TargetFault::TaperNotPositive;
  if (t.law != Target::Law::Table) return TargetFault::None;
  if (t.table.size() < 2) return TargetFault::TableTooShort;
  for (std::size_t i = 0; i < t.table.size(); ++i) {
    if (!std::isfinite(t.table[i].first) || !(t.table[i].second > 0.0) || !std::isfinite(t.table[i].second))
      return TargetFault::AmplitudeNotPositive;
    if (i > 0 && !(t.table[i].first > t.table[i - 1].first)) return TargetFault::TableNotIncreasing;
  }
  // Allows for rounding in the end fractions; the clamp in tableAmplitude holds the end amplitude
  // across such a gap.
  constexpr double kSlack = 1e-9;
  if (t.table.front().first > innerFraction + kSlack || t.table.back().first < 1.0 - kSlack)
    return TargetFault::TableNotCovering;
  return TargetFault::None;
}

std::string targetName(const Target& t) {
  switch (t.law) {
    case Target::Law::Uniform:
      return "uniform";
    case Target::Law::Taper: {
      std::ostringstream s;
      s << "taper:" << t.taperDb;
      return s.str();
    }
    case Target::Law::Table:
      return "table";
  }
  return "uniform";
}

}  // namespace rf::shaping
