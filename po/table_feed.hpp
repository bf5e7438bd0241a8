#pragma once

#include <optional>
#include <string>
#include <vector>

#include "po/cut_file.hpp"
#include "po/feed.hpp"

namespace rf::po {

// A measured or simulated far-field pattern: the co-polar fields of the E
// plane (phi 0) and the H plane (phi 90 degrees) against theta, Ludwig's
// third definition. The 45-degree cross-polar field follows from their
// difference, as a body of revolution radiates. Used as E = (eTheta cos phi
// theta_hat + ePhi sin phi phi_hat) exp(-jkR)/R at every distance, like the
// cos^q feed; zero beyond the last angle.
struct PatternTable {
  std::vector<double> thetaDeg;  // increasing, from 0
  std::vector<Complex> coE, coH;
  std::vector<std::string> unused;  // what the source held that the pattern does not use
};

class TableFeed final : public Feed {
 public:
  TableFeed(PatternTable table, double k);
  BorField nearField(double rho, double z) const override;
  FarField farField(double theta) const override;
  double power() const override { return power_; }
  bool farFieldOnly() const override { return true; }

 private:
  PatternTable table_;
  std::vector<double> logE_, logH_, phaseE_, phaseH_;  // log amplitude and unwrapped phase
  double k_, power_ = 0.0;
};

// The E- and H-plane co-polar cuts (ICOMP 3, phi 0 and 90) of a .cut file's
// cuts, theta from 0; notes cross-polar power above -30 dB in those planes and
// cuts at other angles as unused. Empty with `problem` set when either plane
// is missing.
std::optional<PatternTable> tableFromCuts(const std::vector<SphericalCut>& cuts, std::string& problem);

// A CSV pattern: rows theta (degrees), E-plane level (dB) and phase
// (degrees), H-plane level and phase, optionally the 45-degree cross-polar
// level and phase (noted as unused); lines that are not numbers are skipped.
std::optional<PatternTable> tableFromCsv(const std::string& text, std::string& problem);

}  // namespace rf::po
