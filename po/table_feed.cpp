/*
 * Builds a feed from tabulated E- and H-plane patterns and evaluates its far and near fields.
 * tableFromCuts and tableFromCsv check their input and return a table, or return nothing and set
 * problem; input they leave out is listed in the table's unused notes. The TableFeed constructor
 * turns the samples into log amplitudes and continuous phases, which farField interpolates.
 * nearField multiplies that far field by a spherical wave.
 */
#include "po/table_feed.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <sstream>

namespace rf::po {
namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
constexpr double kFloor = 1e-15;  // amplitude of a zero sample, for its logarithm
constexpr double kUnusedCrossDb = -30.0;

std::vector<double> logAmplitudes(const std::vector<Complex>& v) {
  std::vector<double> out;
  for (const Complex& c : v) out.push_back(std::log(std::max(std::abs(c), kFloor)));
  return out;
}

std::vector<double> unwrappedPhases(const std::vector<Complex>& v) {
  std::vector<double> out;
  for (const Complex& c : v) {
    double p = std::arg(c);
    // Adds the whole turns that bring the phase closest to the previous one: after 3.0, an
    // argument of -3.0 becomes 3.28. Without this, interpolation would swing back through zero.
    // Steps between samples must stay under half a turn.
    if (!out.empty()) p += 2.0 * std::numbers::pi * std::round((out.back() - p) / (2.0 * std::numbers::pi));
    out.push_back(p);
  }
  return out;
}

// Linear in log amplitude and in phase between the samples around theta.
Complex interpolate(const std::vector<double>& x, const std::vector<double>& logA, const std::vector<double>& phase,
                    double thetaDeg) {
  // The pattern is zero past the last tabulated angle.
  if (thetaDeg > x.back()) return 0.0;
  const auto upper = std::upper_bound(x.begin(), x.end(), thetaDeg);
  // The clamp keeps both neighbours in the table, which needs at least two samples; an angle equal
  // to the last sample uses the final interval. With samples at 0, 5 and 10, 7.5 gives i = 2 and t
  // = 0.5, so amplitudes 1 and 0.25 interpolate to 0.5.
  const std::size_t i = std::min<std::size_t>(std::max<std::ptrdiff_t>(upper - x.begin(), 1), x.size() - 1);
  const double t = (thetaDeg - x[i - 1]) / (x[i] - x[i - 1]);
  return std::polar(std::exp(logA[i - 1] + t * (logA[i] - logA[i - 1])), phase[i - 1] + t * (phase[i] - phase[i - 1]));
}

const SphericalCut* cutAt(const std::vector<SphericalCut>& cuts, double phiDeg) {
  for (const SphericalCut& c : cuts) {
    // The remainder compares angles modulo a full turn: 360 matches 0, but 270 does not match 90.
    // The first matching cut is taken.
    if (c.icomp == 3 && c.icut == 1 && std::fabs(std::remainder(c.phiDeg - phiDeg, 360.0)) < 1e-6) return &c;
  }
  return nullptr;
}

// The cut from theta 0 onwards.
void fromZero(const SphericalCut& c, std::vector<double>& theta, std::vector<Complex>& co) {
  for (std::size_t i = 0; i < c.co.size(); ++i) {
    const double t = c.thetaStartDeg + c.thetaStepDeg * static_cast<double>(i);
    // An angle that rounding leaves just below zero is kept and set to exactly 0, since
    // tableFromCuts tests the first angle for equality with 0.
    if (t < -1e-9) continue;
    theta.push_back(std::max(t, 0.0));
    co.push_back(c.co[i]);
  }
}

double peakDb(const std::vector<Complex>& v) {
  double peak = 0.0;
  for (const Complex& c : v) peak = std::max(peak, std::abs(c));
  // An empty or all-zero list gives -300 dB instead of minus infinity.
  return 20.0 * std::log10(std::max(peak, kFloor));
}

std::string decimals(double v, int n) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", n, v);
  return text;
}

// Levels (dB) far past any pattern's range square to no finite power.
constexpr double kMaxLevelDb = 1000.0;

// The row's E and H levels, and the cross-polar one when given, in range.
bool levelsHold(const std::vector<double>& row) {
  // Index 5 is tested only in rows that have it. The comparison is negated so that a NaN fails
  // too.
  for (const std::size_t i : {std::size_t{1}, std::size_t{3}, std::size_t{5}}) {
    if (i < row.size() && !(std::fabs(row[i]) <= kMaxLevelDb)) return false;
  }
  return true;
}

}  // namespace

// The initialisers read table_, not the moved-from parameter, so the class must declare table_
// before the logs and phases.
TableFeed::TableFeed(PatternTable table, double k)
    : table_(std::move(table)),
      logE_(logAmplitudes(table_.coE)),
      logH_(logAmplitudes(table_.coH)),
      phaseE_(unwrappedPhases(table_.coE)),
      phaseH_(unwrappedPhases(table_.coH)),
      k_(k) {
  // Comes last because the feed passes itself, and farField needs the samples prepared above.
  power_ = farFieldPower(*this, std::numbers::pi);
}

// Ludwig's third definition: co-polar at phi 0 is eTheta, at phi 90 -ePhi.
FarField TableFeed::farField(double theta) const {
  const double deg = theta / kDegree;
  return {interpolate(table_.thetaDeg, logE_, phaseE_, deg), -interpolate(table_.thetaDeg, logH_, phaseH_, deg)};
}

BorField TableFeed::nearField(double rho, double z) const {
  const double range = std::hypot(rho, z);
  const double c = z / range, s = rho / range;
  const FarField f = farField(std::atan2(s, c));
  const Complex g = std::polar(1.0 / range, -k_ * range);
  // Here theta_hat is (c, -s) in (rho, z), and H is r_hat x E at impedance 1, so hp follows eTheta
  // while hr and hz follow ePhi.
  return {f.eTheta * c * g, f.ePhi * g, -f.eTheta * s * g, -f.ePhi * c * g, f.eTheta * g, f.ePhi * s * g};
}

std::optional<PatternTable> tableFromCuts(const std::vector<SphericalCut>& cuts, std::string& problem) {
  const SphericalCut* e = cutAt(cuts, 0.0);
  const SphericalCut* h = cutAt(cuts, 90.0);
  if (!e || !h) {
    problem = "the E-plane (phi 0) and H-plane (phi 90) polar cuts with ICOMP 3 are needed";
    return std::nullopt;
  }
  PatternTable t;
  std::vector<double> thetaH;
  fromZero(*e, t.thetaDeg, t.coE);
  fromZero(*h, thetaH, t.coH);
  // Both planes share one angle list, so the angles must agree exactly, not just in number.
  if (t.thetaDeg.size() < 2 || thetaH != t.thetaDeg || t.thetaDeg.front() != 0.0) {
    problem = "the E- and H-plane cuts must share their angles and start at theta 0 or before";
    return std::nullopt;
  }
  const double peak = std::max(peakDb(t.coE), peakDb(t.coH));
  for (const SphericalCut* c : {e, h}) {
    // Measured against the stronger co-polar peak: cross at -45 dB with a co-polar peak of -20 dB
    // is -25 dB, above the threshold, and is noted.
    const double cross = peakDb(c->cross) - peak;
    if (cross > kUnusedCrossDb) {
      t.unused.push_back("cross-polar field in the phi " + decimals(c->phiDeg, 0) + " cut up to " + decimals(cross, 1) +
                         " dB");
    }
  }
  if (cuts.size() > 2) t.unused.push_back(std::to_string(cuts.size() - 2) + " cuts at other angles or components");
  return t;
}

std::optional<PatternTable> tableFromCsv(const std::string& text, std::string& problem) {
  std::istringstream in(text);
  std::string line;
  PatternTable t;
  bool crossGiven = false;
  for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
    const std::string where = "line " + std::to_string(lineNumber);
    std::replace(line.begin(), line.end(), ',', ' ');
    std::istringstream row(line);
    std::vector<double> v;
    double x = 0.0;
    while (row >> x) v.push_back(x);
    if (v.empty()) continue;  // a heading, a remark or a blank line
    // Reading that stops before the end of the line met text that is no number, so such a row is
    // skipped with a note, even after five good values.
    if (v.size() < 5 || v.size() > 7 || !row.eof()) {
      t.unused.push_back(where + " (not five to seven numbers; skipped)");
      continue;
    }
    if (!levelsHold(v)) {
      problem = where + ": a level beyond " + decimals(kMaxLevelDb, 0) + " dB in size is no feed's pattern";
      return std::nullopt;
    }
    // Equal angles are refused as well, as they would make interpolate divide by zero.
    if (!t.thetaDeg.empty() && !(v[0] > t.thetaDeg.back())) {
      problem = where + ": theta must increase from row to row";
      return std::nullopt;
    }
    t.thetaDeg.push_back(v[0]);
    // Levels are amplitude decibels, so -20 dB becomes 0.1; phases are in degrees.
    t.coE.push_back(std::polar(std::pow(10.0, v[1] / 20.0), v[2] * kDegree));
    t.coH.push_back(std::polar(std::pow(10.0, v[3] / 20.0), v[4] * kDegree));
    crossGiven = crossGiven || v.size() >= 7;
  }
  if (t.thetaDeg.size() < 2 || t.thetaDeg.front() != 0.0) {
    problem = "at least two rows of theta, E level, E phase, H level, H phase, from theta 0";
    return std::nullopt;
  }
  if (crossGiven)
    t.unused.push_back("the 45-degree cross-polar columns (the model derives them from the E and H planes)");
  return t;
}

}  // namespace rf::po
