#include "evaluation/work_limits.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "evaluation/buildable.hpp"
#include "export/machining.hpp"
#include "geometry/solved_antenna.hpp"
#include "po/auto_sampling.hpp"
#include "po/estimate.hpp"
#include "po/misaligned.hpp"

namespace rf::evaluation {
namespace {

std::optional<Problem> rowsProblem(Subject subject, double rows, const WorkLimits& limits) {
  if (rows <= limits.tableRows) return std::nullopt;
  return Problem{ProblemCode::TooManyRows, subject, {rows, limits.tableRows}};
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

void addPastKnot(std::vector<PastLastKnot>& notes, Subject subject, float diameter, const SUBPROF& prof) {
  const float lastKnot = 2.0f * prof.PROFR[static_cast<std::size_t>(prof.count - 1)];
  if (diameter > lastKnot) notes.push_back({subject, lastKnot});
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

std::optional<Problem> poTotalProblem(Subject subject, const PoWork& w, const WorkLimits& limits) {
  if (!(w.kernels <= limits.poKernels))
    return Problem{ProblemCode::TooManyKernels, subject, {w.kernels, limits.poKernels}};
  if (!(w.farTerms <= limits.poFarTerms))
    return Problem{ProblemCode::TooManyFarTerms, subject, {w.farTerms, limits.poFarTerms}};
  return std::nullopt;
}

std::optional<Problem> levelProblem(Subject subject, const PoWork& w, const WorkLimits& limits) {
  if (w.largestLevel <= limits.levelKernels) return std::nullopt;
  return Problem{ProblemCode::LevelTooLarge, subject, {w.largestLevel, limits.levelKernels}};
}

std::optional<Problem> workProblem(Subject subject, const PoWork& w, const WorkLimits& limits) {
  if (std::optional<Problem> problem = poTotalProblem(subject, w, limits)) return problem;
  return levelProblem(subject, w, limits);
}

// The band: each frequency's analysis, together.
std::optional<Problem> bandWorkProblem(const EvaluationRequest& r, const po::DualReflector& g,
                                       const WorkLimits& limits) {
  PoWork w;
  for (const float frequency : r.band)
    w.add(poWork(g, wavelengthIn(frequency, r.inputs.unit), kPatternPoints, r.poDensity));
  return workProblem(Subject::Frequencies, w, limits);
}

// A lateral offset or tilt by azimuthal modes: the first two mode counts,
// the fewest the search runs, at density 1 or the one given.
double modalKernels(const po::DualReflector& g, double wavelength, ToleranceKind kind, double offset,
                    const EvaluationRequest& r) {
  ToleranceRequest one{kind, {static_cast<float>(offset)}};
  return toleranceKernels(one, g, wavelength, r.poDensity.value_or(1.0), r.poBlockage);
}

std::optional<Problem> modalProblem(Subject subject, double kernels, const WorkLimits& limits) {
  if (kernels <= limits.poKernels) return std::nullopt;
  return Problem{ProblemCode::TooManyModalKernels, subject, {kernels, limits.poKernels}};
}

// The antenna as built: moved along the axis, a body of revolution analysed
// as the design is; moved across or tilted, by modes.
std::optional<Problem> alignmentWorkProblem(const EvaluationRequest& r, const po::DualReflector& g, double wavelength,
                                            const WorkLimits& limits) {
  const Alignment& a = *r.alignment;
  const po::DualReflector moved = movedAlongAxis(g, a);
  if (const auto side = sideways(a))
    return modalProblem(Subject::Alignment, modalKernels(moved, wavelength, side->first, side->second, r), limits);
  return poWorkProblem(Subject::Alignment, moved, wavelength, kPatternPoints, r.poDensity, limits);
}

// Every offset of the sweep, together: along the axis each an analysis of
// the moved antenna, across or tilted each by modes.
std::optional<Problem> sweepWorkProblem(const EvaluationRequest& r, const po::DualReflector& g, double wavelength,
                                        const WorkLimits& limits) {
  const ToleranceRequest& t = *r.tolerance;
  if (breaksSymmetry(t.kind))
    return modalProblem(Subject::ToleranceSweep,
                        toleranceKernels(t, g, wavelength, r.poDensity.value_or(1.0), r.poBlockage), limits);
  PoWork w;
  for (const float offset : t.offsets) {
    const Alignment a = sweptAlignment(t.kind, offset);
    w.add(poWork(movedAlongAxis(g, a), wavelength, kPatternPoints, r.poDensity));
  }
  return workProblem(Subject::ToleranceSweep, w, limits);
}

// The part's draws and the sensitivities, each drawn antenna that moves
// across for a move of three standard deviations of every error together:
// eight antennas (the sensitivities and the checks of the first mode counts)
// at both counts, every draw at the second alone, the near fields of all on
// one side of the plane of the moves (half the points); else each a body of
// revolution.
std::optional<Problem> monteCarloWorkProblem(const EvaluationRequest& r, const po::DualReflector& g, double wavelength,
                                             const WorkLimits& limits) {
  const MonteCarloRequest& m = *r.monteCarlo;
  const ToleranceSigmas& s = m.sigmas;
  const auto draws = static_cast<double>(partSpan(m.draws, m.part).size());
  const double antennas = draws + 8.0;
  if (s.movesAcross()) {
    const double across =
        3.0 * (s.feedLateral + s.subLateral + s.subTiltDeg * std::numbers::pi / 180.0 * std::fabs(g.feedZ));
    po::PoSettings settings;
    settings.sampling.scale = r.poDensity.value_or(1.0);
    settings.blockage = r.poBlockage;
    const po::Offset o{po::Misalignment::FeedLateral, across};
    const int second = po::nextOrder(po::startingOrder(g, o, 2.0 * std::numbers::pi / wavelength));
    const double checks = 8.0 * modalKernels(g, wavelength, ToleranceKind::FeedLateral, across, r);
    return modalProblem(Subject::MonteCarlo,
                        0.5 * (checks + draws * po::misalignedKernels(g, wavelength, o, second, settings)), limits);
  }
  PoWork w;
  const PoWork one = poWork(g, wavelength, kPatternPoints, 1.0);
  for (int i = 0; i < static_cast<int>(antennas); ++i) w.add(one);
  return workProblem(Subject::MonteCarlo, w, limits);
}

}  // namespace

std::optional<Problem> designWorkProblem(const EvaluationRequest& r, const PackageRequest& package,
                                         const DesignEvaluation& solved, const WorkLimits& limits) {
  if (std::optional<Problem> problem = packageWorkProblem(package, limits)) return problem;
  po::DualReflector g = poReflectors(solved);
  if (r.mainHoleRadius) g.mainInner = *r.mainHoleRadius;
  const LengthUnit unit = r.inputs.unit;
  if (!r.band.empty()) {
    if (std::optional<Problem> problem = bandWorkProblem(r, g, limits)) return problem;
  }
  if (!r.po || !r.frequency) return std::nullopt;
  const double wavelength = wavelengthIn(*r.frequency, unit);
  // The whole sphere's angles at density 1, where the sampling starts.
  const std::size_t angles =
      kPatternPoints +
      (r.wholeSphere || r.noise ? static_cast<std::size_t>(po::wholeSphereAngles(g, wavelength, po::Sampling{})) : 0);
  if (std::optional<Problem> problem = poWorkProblem(Subject::Po, g, wavelength, angles, r.poDensity, limits))
    return problem;
  if (r.alignment) {
    if (std::optional<Problem> problem = alignmentWorkProblem(r, g, wavelength, limits)) return problem;
  }
  if (r.monteCarlo) {
    if (std::optional<Problem> problem = monteCarloWorkProblem(r, g, wavelength, limits)) return problem;
  }
  if (!r.tolerance) return std::nullopt;
  return sweepWorkProblem(r, g, wavelength, limits);
}

std::optional<Problem> packageWorkProblem(const PackageRequest& p, const WorkLimits& limits) {
  if (p.machining) {
    if (std::optional<Problem> problem = rowsProblem(Subject::Machining, machiningRows(*p.machining), limits))
      return problem;
  }
  const std::pair<Subject, const std::optional<SurfaceRequest>*> counted[] = {{Subject::SubTable, &p.subTable},
                                                                              {Subject::SubTor, &p.subTor},
                                                                              {Subject::MainTable, &p.mainTable},
                                                                              {Subject::MainTor, &p.mainTor}};
  for (const auto& [subject, request] : counted) {
    if (!*request) continue;
    if (std::optional<Problem> problem = rowsProblem(subject, (*request)->count, limits)) return problem;
  }
  return std::nullopt;
}

std::optional<Problem> poWorkProblem(Subject subject, const po::DualReflector& g, double wavelength, std::size_t angles,
                                     std::optional<double> density, const WorkLimits& limits) {
  return workProblem(subject, poWork(g, wavelength, angles, density), limits);
}

std::optional<Problem> studyPoWorkProblem(const TradeStudy& study, const std::vector<std::size_t>& chosen) {
  double kernels = 0.0;
  for (const std::size_t i : chosen) {
    const TradeDesign& t = study.designs[i];
    DesignFault fault = DesignFault::None;
    const std::optional<SolvedAntenna> antenna =
        solveAntenna({study.geometry, study.focal, study.diameter, t.subDiameter, t.fdEntry}, fault);
    if (!antenna || !antenna->poModelled) continue;  // no physical optics to do
    const po::PoEstimate e = po::estimateDualReflector(antenna->reflectors, *study.wavelength, 1, po::Sampling{});
    if (!(e.farTerms <= kMaxPoFarTerms))
      return Problem{ProblemCode::TooManyStudyFarTerms, Subject::StudyPo, {e.farTerms, kMaxPoFarTerms}};
    kernels += e.kernels;
  }
  if (!(kernels <= kMaxPoKernels))
    return Problem{ProblemCode::TooManyStudyKernels,
                   Subject::StudyPo,
                   {kernels, kMaxPoKernels, static_cast<double>(chosen.size())}};
  return std::nullopt;
}

double estimatedStlFacets(const DESIGN& d, double tolerance, bool thick) {
  // Uses the upper end of the measured range: diameters 100 and 10 at tolerance 0.01 give 3 * 110
  // / 0.01 = 33000 facets, or 66000 when thick.
  return 3.0 * (static_cast<double>(d.DIAM) + d.DSUB) / tolerance * (thick ? 2.0 : 1.0);
}

std::vector<PastLastKnot> pastLastKnot(const PackageRequest& p, const SUBPROF& prof) {
  std::vector<PastLastKnot> notes;
  if (prof.count < 1) return notes;
  if (p.machining) addPastKnot(notes, Subject::Machining, largestDiameter(p.machining->start, p.machining->stop), prof);
  if (p.subTable) addPastKnot(notes, Subject::SubTable, largestDiameter(p.subTable->start, p.subTable->stop), prof);
  if (p.subTor) addPastKnot(notes, Subject::SubTor, largestDiameter(p.subTor->start, p.subTor->stop), prof);
  return notes;
}

}  // namespace rf::evaluation
