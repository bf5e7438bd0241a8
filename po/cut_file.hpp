#pragma once

#include <optional>
#include <string>
#include <vector>

#include "po/feed.hpp"

namespace rf::po {

// One polar cut of the spherical-cut exchange format (".cut"): a header
// line, then V_INI V_INC V_NUM C ICOMP ICUT NCOMP (theta from V_INI in steps
// of V_INC, V_NUM values, at phi = C degrees; ICUT 1 for a polar cut), then
// V_NUM rows of NCOMP complex components as real and imaginary parts. With
// ICOMP 3 the components are co- and cross-polar by Ludwig's third definition.
struct SphericalCut {
  std::string header;
  double thetaStartDeg = 0.0, thetaStepDeg = 0.0, phiDeg = 0.0;
  int icomp = 3, icut = 1;
  std::vector<Complex> co, cross;  // the first two components
  int components = 2;              // NCOMP as read (a third component is dropped)
};

// Cuts at phi 0, 45 and 90 degrees of the far field at the angles (uniformly
// spaced, degrees): co- and cross-polar by Ludwig's third definition (x
// reference), times `scale`.
std::vector<SphericalCut> ludwigCuts(const std::vector<double>& angleDeg, const std::vector<FarField>& field,
                                     double scale, const std::string& header);

// The cuts as text, ICOMP 3, ICUT 1, NCOMP 2, numbers to 10 significant digits.
std::string writeCuts(const std::vector<SphericalCut>& cuts);

// The cuts of a file's text; empty with `problem` set when it is not in the
// format above.
std::optional<std::vector<SphericalCut>> readCuts(const std::string& text, std::string& problem);

}  // namespace rf::po
