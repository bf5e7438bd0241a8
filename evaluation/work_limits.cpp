#include "evaluation/work_limits.hpp"

#include <algorithm>
#include <cstdio>

#include "evaluation/buildable.hpp"
#include "export/machining.hpp"
#include "po/auto_sampling.hpp"
#include "po/estimate.hpp"

namespace rf::evaluation {
namespace {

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

float largestDiameter(float start, float stop) { return start > stop ? start : stop; }

std::string pastKnotNote(const char* option, float diameter, const SUBPROF& prof) {
  const float lastKnot = 2.0f * prof.PROFR[static_cast<std::size_t>(prof.count - 1)];
  if (!(diameter > lastKnot)) return {};
  return "ringfocus-report: " + std::string(option) + ": diameters past " + number(lastKnot) +
         " lie beyond the subreflector profile's last knot; the values there are the spline's extrapolation, "
         "not the designed surface\n";
}

// The near-field and far-field work of one or more analyses, with the
// largest single level of an automatic sampling.
struct PoWork {
  double kernels = 0.0, farTerms = 0.0, largestLevel = 0.0;

  void add(const PoWork& other) {
    kernels += other.kernels;
    farTerms += other.farTerms;
    largestLevel = std::max(largestLevel, other.largestLevel);
  }
};

// At a fixed density, one analysis; by the automatic sampling, its check
// levels (at most their share of the level above) and its first level, the
// fewest it runs.
PoWork poWork(const po::DualReflector& g, double wavelength, std::size_t angles, std::optional<double> density) {
  PoWork w;
  const double first = po::kDensityLevels[0], check = po::kCheckRatio * first;
  const std::vector<double> levels =
      density ? std::vector<double>{*density} : std::vector<double>{po::kCheckRatio * check, check, first};
  for (const double level : levels) {
    po::Sampling sampling;
    sampling.scale = level;
    const po::PoEstimate e = po::estimateDualReflector(g, wavelength, angles, sampling);
    w.kernels += e.kernels;
    w.farTerms += e.farTerms;
    if (!density) w.largestLevel = std::max(w.largestLevel, e.kernels);
  }
  return w;
}

std::string poTotalProblem(const std::string& option, const PoWork& w) {
  if (!(w.kernels <= kMaxPoKernels))
    return pastLimit(option + ": the physical-optics analysis needs too many near-field kernel evaluations", w.kernels,
                     kMaxPoKernels);
  if (!(w.farTerms <= kMaxPoFarTerms))
    return pastLimit(option + ": the physical-optics analysis needs too many far-field terms", w.farTerms,
                     kMaxPoFarTerms);
  return {};
}

std::string levelProblem(const std::string& option, const PoWork& w) {
  if (w.largestLevel <= po::kMaxKernelEvaluations) return {};
  return pastLimit(option +
                       ": the automatic sampling cannot check its convergence, density 1 needing too many near-field "
                       "kernel evaluations for one level",
                   w.largestLevel, po::kMaxKernelEvaluations) +
         "; --po-density fixes the sampling";
}

// The band: each frequency's analysis, together.
std::string bandWorkProblem(const EvaluationRequest& r, const po::DualReflector& g) {
  PoWork w;
  for (const float frequency : r.band)
    w.add(poWork(g, wavelengthIn(frequency, r.inputs.unit), kPatternPoints, r.poDensity));
  if (std::string problem = poTotalProblem("--frequencies", w); !problem.empty()) return problem;
  return levelProblem("--frequencies", w);
}

// A lateral offset or tilt by azimuthal modes: the first two mode counts,
// the fewest the search runs, at density 1 or the one given.
double modalKernels(const po::DualReflector& g, double wavelength, ToleranceKind kind, double offset,
                    const EvaluationRequest& r) {
  ToleranceRequest one{kind, {static_cast<float>(offset)}};
  return toleranceKernels(one, g, wavelength, r.poDensity.value_or(1.0), r.poBlockage);
}

std::string modalProblem(const std::string& option, double kernels) {
  if (kernels <= kMaxPoKernels) return {};
  return pastLimit(option + ": the lateral or tilt analysis needs too many near-field kernel evaluations", kernels,
                   kMaxPoKernels);
}

// The antenna as built: moved along the axis, a body of revolution analysed
// as the design is; moved across or tilted, by modes.
std::string alignmentWorkProblem(const EvaluationRequest& r, const po::DualReflector& g, double wavelength) {
  const Alignment& a = *r.alignment;
  const std::string option = "--feed-offset, --sub-offset, --sub-tilt";
  const po::DualReflector moved = movedAlongAxis(g, a);
  if (const auto side = sideways(a))
    return modalProblem(option, modalKernels(moved, wavelength, side->first, side->second, r));
  return poWorkProblem(option, moved, wavelength, kPatternPoints, r.poDensity);
}

// Every offset of the sweep, together: along the axis each an analysis of
// the moved antenna, across or tilted each by modes.
std::string sweepWorkProblem(const EvaluationRequest& r, const po::DualReflector& g, double wavelength) {
  const ToleranceRequest& t = *r.tolerance;
  if (breaksSymmetry(t.kind))
    return modalProblem("--tolerance-sweep",
                        toleranceKernels(t, g, wavelength, r.poDensity.value_or(1.0), r.poBlockage));
  PoWork w;
  for (const float offset : t.offsets) {
    const Alignment a = sweptAlignment(t.kind, offset);
    w.add(poWork(movedAlongAxis(g, a), wavelength, kPatternPoints, r.poDensity));
  }
  if (std::string problem = poTotalProblem("--tolerance-sweep", w); !problem.empty()) return problem;
  return levelProblem("--tolerance-sweep", w);
}

}  // namespace

std::string designWorkProblem(const EvaluationRequest& r, const PackageRequest& package,
                              const DesignEvaluation& solved) {
  if (std::string problem = packageWorkProblem(package); !problem.empty()) return problem;
  po::DualReflector g = poReflectors(solved);
  if (r.mainHoleRadius) g.mainInner = *r.mainHoleRadius;
  const LengthUnit unit = r.inputs.unit;
  if (!r.band.empty()) {
    if (std::string problem = bandWorkProblem(r, g); !problem.empty()) return problem;
  }
  if (!r.po || !r.frequency) return {};
  const double wavelength = wavelengthIn(*r.frequency, unit);
  if (std::string problem = poWorkProblem("--po", g, wavelength, kPatternPoints, r.poDensity); !problem.empty())
    return problem;
  if (r.alignment) {
    if (std::string problem = alignmentWorkProblem(r, g, wavelength); !problem.empty()) return problem;
  }
  if (!r.tolerance) return {};
  return sweepWorkProblem(r, g, wavelength);
}

std::string packageWorkProblem(const PackageRequest& p) {
  std::string problem;
  if (p.machining) problem = rowsProblem("--machining", machiningRows(*p.machining));
  const std::pair<const char*, const std::optional<SurfaceRequest>*> counted[] = {{"--sub-table", &p.subTable},
                                                                                  {"--sub-tor", &p.subTor},
                                                                                  {"--main-table", &p.mainTable},
                                                                                  {"--main-tor", &p.mainTor}};
  for (const auto& [option, request] : counted) {
    if (problem.empty() && *request) problem = rowsProblem(option, (*request)->count);
  }
  return problem;
}

std::string poWorkProblem(const std::string& option, const po::DualReflector& g, double wavelength, std::size_t angles,
                          std::optional<double> density) {
  const PoWork w = poWork(g, wavelength, angles, density);
  if (std::string problem = poTotalProblem(option, w); !problem.empty()) return problem;
  return levelProblem(option, w);
}

std::string studyPoWorkProblem(const TradeStudy& study, const std::vector<std::size_t>& chosen) {
  double kernels = 0.0;
  for (const std::size_t i : chosen) {
    const po::PoEstimate e = po::estimateRingFocus(study.designs[i].design, *study.wavelength, 1, po::Sampling{});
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
