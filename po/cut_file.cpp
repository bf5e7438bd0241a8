/*
 * Resolves far-field samples into co- and cross-polar cuts, prints cuts as text and parses such
 * text back. ludwigCuts builds the cuts that writeCuts can print; readCuts walks the text line by
 * line and hands the number lines to two stream-based helpers. No state is kept between calls, and
 * a parse that fails returns no cuts at all, just a message.
 */
#include "po/cut_file.hpp"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <sstream>

namespace rf::po {
namespace {

std::string scientific(double v) {
  char text[32];
  std::snprintf(text, sizeof text, " %17.9E", v);
  return text;
}

bool blank(const std::string& line) { return line.find_first_not_of(" \t\r") == std::string::npos; }

bool readCutHeader(const std::string& line, SphericalCut& cut, int& count) {
  std::istringstream in(line);
  return static_cast<bool>(in >> cut.thetaStartDeg >> cut.thetaStepDeg >> count >> cut.phiDeg >> cut.icomp >>
                           cut.icut >> cut.components);
}

// The values are appended after all four have passed, so co and cross stay equally long. Whatever
// follows on the line is ignored, which is how a third component is dropped.
bool readRow(const std::string& line, SphericalCut& cut) {
  std::istringstream in(line);
  double v[4];
  for (double& x : v) {
    if (!(in >> x) || !std::isfinite(x)) return false;
  }
  cut.co.emplace_back(v[0], v[1]);
  cut.cross.emplace_back(v[2], v[3]);
  return true;
}

}  // namespace

// With E = eTheta cos(phi) theta_hat + ePhi sin(phi) phi_hat: co = E . (cos
// phi theta_hat - sin phi phi_hat), cross = E . (sin phi theta_hat + cos phi phi_hat).
std::vector<SphericalCut> ludwigCuts(const std::vector<double>& angleDeg, const std::vector<FarField>& field,
                                     double scale, const std::string& header) {
  std::vector<SphericalCut> cuts;
  const double n = static_cast<double>(angleDeg.size());
  for (const double phiDeg : {0.0, 45.0, 90.0}) {
    SphericalCut cut;
    cut.header = header + ", phi = " + std::to_string(static_cast<int>(phiDeg));
    cut.thetaStartDeg = angleDeg.front();
    // The angles must not be empty. 181 angles from 0 to 180 give 180 / 180 = 1 degree; a single
    // angle has no spacing, and the 1.0 avoids dividing by zero.
    cut.thetaStepDeg = n > 1.0 ? (angleDeg.back() - angleDeg.front()) / (n - 1.0) : 1.0;
    cut.phiDeg = phiDeg;
    const double c = std::cos(phiDeg * std::numbers::pi / 180.0), s = std::sin(phiDeg * std::numbers::pi / 180.0);
    for (const FarField& f : field) {
      // At 45 degrees c * c = s * s = s * c = 1/2, so a field with ePhi = -eTheta gives co =
      // eTheta and cross = 0.
      cut.co.push_back(scale * (f.eTheta * c * c - f.ePhi * s * s));
      cut.cross.push_back(scale * (f.eTheta + f.ePhi) * s * c);
    }
    cuts.push_back(std::move(cut));
  }
  return cuts;
}

std::string writeCuts(const std::vector<SphericalCut>& cuts) {
  std::string text;
  for (const SphericalCut& c : cuts) {
    char line[160];
    std::snprintf(line, sizeof line, "%.10g %.10g %zu %.10g 3 1 2\n", c.thetaStartDeg, c.thetaStepDeg, c.co.size(),
                  c.phiDeg);
    text += c.header + "\n" + line;
    for (std::size_t i = 0; i < c.co.size(); ++i) {
      text += scientific(c.co[i].real()) + scientific(c.co[i].imag()) + scientific(c.cross[i].real()) +
              scientific(c.cross[i].imag()) + "\n";
    }
  }
  return text;
}

std::optional<std::vector<SphericalCut>> readCuts(const std::string& text, std::string& problem) {
  std::istringstream in(text);
  std::vector<SphericalCut> cuts;
  std::string line;
  int lineNumber = 0;
  const auto fail = [&](const std::string& what) {
    problem = "line " + std::to_string(lineNumber) + ": " + what;
    return std::nullopt;
  };
  while (std::getline(in, line)) {
    ++lineNumber;
    if (blank(line)) continue;
    SphericalCut cut;
    cut.header = line;
    int count = 0;
    // The count goes up after a successful getline, so text that ends early is reported at the
    // last line that exists.
    if (!std::getline(in, line) || (++lineNumber, !readCutHeader(line, cut, count)))
      return fail("expected V_INI V_INC V_NUM C ICOMP ICUT NCOMP");
    if (count < 2 || count > 100000 || cut.components < 2 || !(cut.thetaStepDeg > 0.0))
      return fail("V_NUM of 2 or more, V_INC above 0 and NCOMP 2 or 3 needed");
    // Blank lines are skipped between cuts but not here: one among the rows fails in readRow.
    for (int i = 0; i < count; ++i) {
      if (!std::getline(in, line) || (++lineNumber, !readRow(line, cut))) return fail("expected a row of field values");
    }
    cuts.push_back(std::move(cut));
  }
  if (cuts.empty()) {
    problem = "no cut in the file";
    return std::nullopt;
  }
  return cuts;
}

}  // namespace rf::po
