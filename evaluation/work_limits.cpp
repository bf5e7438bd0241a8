/*
 * Estimates what a request would cost and holds it against the header's limits before the work
 * starts. A check returns an empty string when the work fits, or else a message with the option,
 * the estimate and the limit; the combined checks stop at the first message. Package tables are
 * measured by their rows, physical optics by kernel evaluations and far-field terms. The STL count
 * is returned bare, for the caller to compare, and the last-knot notes inform without refusing.
 */
#include "evaluation/work_limits.hpp"

#include <algorithm>
#include <cstdio>

#include "export/machining.hpp"
#include "po/estimate.hpp"

namespace rf::evaluation {
namespace {

// Three significant digits keep the messages short: 1234567 reads 1.23e+06.
std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3g", value);
  return text;
}

std::string pastLimit(const std::string& what, double estimate, double limit) {
  return what + " (an estimated " + number(estimate) + ", past the limit of " + number(limit) + ")";
}

std::string rowsProblem(const char* option, double rows) {
  if (rows <= kMaxTableRows) return {};
  return pastLimit(std::string(option) + ": too many rows", rows, kMaxTableRows);
}

double machiningRows(const MachiningRequest& m) {
  RANGEVARS range;
  range.start = m.start;
  range.stop = m.stop;
  range.step = m.step;
  return machiningRowCount(range);
}

// A range may run downwards, so the larger end is the one that counts.
float largestDiameter(float start, float stop) { return start > stop ? start : stop; }

std::string pastKnotNote(const char* option, float diameter, const SUBPROF& prof) {
  // The profile's knots are radii, so the last is doubled to compare with a diameter: a knot at 5
  // gives 10, where a diameter of 10 earns no note and 10.5 does. The index needs prof.count to be
  // at least 1, which pastLastKnotNotes ensures.
  const float lastKnot = 2.0f * prof.PROFR[static_cast<std::size_t>(prof.count - 1)];
  if (!(diameter > lastKnot)) return {};
  return "ringfocus-report: " + std::string(option) + ": diameters past " + number(lastKnot) +
         " lie beyond the subreflector profile's last knot; the values there are the spline's extrapolation, "
         "not the designed surface\n";
}

}  // namespace

std::string designWorkProblem(const EvaluationRequest& r, const PackageRequest& package, const DESIGN& d) {
  if (std::string problem = packageWorkProblem(package); !problem.empty()) return problem;
  const double density = r.poDensity.value_or(1.0);
  if (r.po && r.frequency) {
    std::string problem = poWorkProblem(d, wavelengthIn(*r.frequency, r.inputs.unit), kPatternPoints, density);
    if (!problem.empty()) return problem;
  }
  // With an empty band max_element would return end(), which must not be dereferenced.
  if (r.band.empty()) return {};
  // The highest frequency costs most, and every one may cost as much.
  const float highest = *std::max_element(r.band.begin(), r.band.end());
  std::string problem = poWorkProblem(d, wavelengthIn(highest, r.inputs.unit), kPatternPoints, density,
                                      static_cast<double>(r.band.size()));
  // Both messages of poWorkProblem open with the four characters --po, replaced here by the option
  // that asked for the band. Rewording that opening means changing this line too.
  if (!problem.empty()) problem.replace(0, 4, "--frequencies");
  return problem;
}

std::string designWorkProblem(const EvaluationRequest& r, const PackageRequest& package,
                              const DesignEvaluation& solved) {
  if (std::string problem = packageWorkProblem(package); !problem.empty()) return problem;
  if (!r.po || !r.frequency) return {};
  po::DualReflector g = poReflectors(solved);
  // The requested hole must be set before the estimates, because poWorkProblem and
  // toleranceKernels both work from g.
  if (r.mainHoleRadius) g.mainInner = *r.mainHoleRadius;
  const double wavelength = wavelengthIn(*r.frequency, r.inputs.unit), density = r.poDensity.value_or(1.0);
  if (std::string problem = poWorkProblem(g, wavelength, kPatternPoints, density); !problem.empty()) return problem;
  if (!r.tolerance) return {};
  const double kernels = toleranceKernels(*r.tolerance, g, wavelength, density, r.poBlockage);
  if (kernels <= kMaxPoKernels) return {};
  return pastLimit("--tolerance-sweep: the lateral or tilt analysis needs too many near-field kernel evaluations",
                   kernels, kMaxPoKernels);
}

std::string packageWorkProblem(const PackageRequest& p) {
  std::string problem;
  if (p.machining) problem = rowsProblem("--machining", machiningRows(*p.machining));
  const std::pair<const char*, const std::optional<SurfaceRequest>*> counted[] = {{"--sub-table", &p.subTable},
                                                                                  {"--sub-tor", &p.subTor},
                                                                                  {"--main-table", &p.mainTable},
                                                                                  {"--main-tor", &p.mainTor}};
  for (const auto& [option, request] : counted) {
    // The first problem found is kept, and a table that was not requested is skipped before its
    // count is read.
    if (problem.empty() && *request) problem = rowsProblem(option, (*request)->count);
  }
  return problem;
}

std::string poWorkProblem(const DESIGN& d, double wavelength, std::size_t angles, double density, double runs) {
  return poWorkProblem(po::dualReflector(po::ringFocus(d)), wavelength, angles, density, runs);
}

std::string poWorkProblem(const po::DualReflector& g, double wavelength, std::size_t angles, double density,
                          double runs) {
  po::Sampling sampling;
  sampling.scale = density;
  const po::PoEstimate e = po::estimateDualReflector(g, wavelength, angles, sampling);
  // The negated comparison also refuses a NaN estimate. With 1e10 kernels, three runs just meet
  // the limit of 3e10 and four are refused.
  if (!(e.kernels * runs <= kMaxPoKernels))
    return pastLimit("--po: the physical-optics analysis needs too many near-field kernel evaluations",
                     e.kernels * runs, kMaxPoKernels);
  if (!(e.farTerms * runs <= kMaxPoFarTerms))
    return pastLimit("--po: the physical-optics analysis needs too many far-field terms", e.farTerms * runs,
                     kMaxPoFarTerms);
  return {};
}

std::string studyPoWorkProblem(const TradeStudy& study, const std::vector<std::size_t>& chosen) {
  double kernels = 0.0;
  for (const std::size_t i : chosen) {
    // Kernels add up over the chosen designs, while far-field terms are held to the limit design
    // by design. The caller must supply indices within study.designs and a study whose WAVEL is
    // set. An empty choice leaves the sum at 0 and passes.
    const po::PoEstimate e = po::estimateRingFocus(study.designs[i].design, *study.WAVEL, 1, po::Sampling{});
    if (!(e.farTerms <= kMaxPoFarTerms))
      return pastLimit("--po: the physical optics of a design of the study needs too many far-field terms", e.farTerms,
                       kMaxPoFarTerms);
    kernels += e.kernels;
  }
  if (!(kernels <= kMaxPoKernels))
    return pastLimit("--po: the physical optics of the study's " + std::to_string(chosen.size()) +
                         " designs needs too many near-field kernel evaluations",
                     kernels, kMaxPoKernels);
  return {};
}

double estimatedStlFacets(const DESIGN& d, double tolerance, bool thick) {
  // Uses the upper end of the measured range: diameters 100 and 10 at tolerance 0.01 give 3 * 110
  // / 0.01 = 33000 facets, or 66000 when thick.
  return 3.0 * (static_cast<double>(d.DIAM) + d.DSUB) / tolerance * (thick ? 2.0 : 1.0);
}

std::string pastLastKnotNotes(const PackageRequest& p, const SUBPROF& prof) {
  if (prof.count < 1) return {};
  std::string notes;
  if (p.machining) notes += pastKnotNote("--machining", largestDiameter(p.machining->start, p.machining->stop), prof);
  if (p.subTable) notes += pastKnotNote("--sub-table", largestDiameter(p.subTable->start, p.subTable->stop), prof);
  if (p.subTor) notes += pastKnotNote("--sub-tor", largestDiameter(p.subTor->start, p.subTor->stop), prof);
  return notes;
}

}  // namespace rf::evaluation
