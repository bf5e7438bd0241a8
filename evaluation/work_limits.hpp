#pragma once

#include <optional>
#include <vector>

#include "evaluation/design_evaluation.hpp"
#include "evaluation/problem.hpp"
#include "evaluation/trade_study.hpp"
#include "geometry/design.hpp"
#include "geometry/subprof.hpp"
#include "package/design_package.hpp"
#include "po/auto_sampling.hpp"

namespace rf::evaluation {

// The most work one run takes on without --no-limits: far beyond what a
// sensible design needs on a two-core machine, short of what would exhaust
// its memory or run for hours. Each check estimates the work before it starts.
inline constexpr double kMaxTableRows = 1e6;    // rows of one package file
inline constexpr double kMaxPoKernels = 3e10;   // near-field kernel evaluations, half an hour or so
inline constexpr double kMaxPoFarTerms = 1e10;  // far-field ring x angle terms
inline constexpr double kMaxStlFacets = 1e6;    // about 5 GB while the parts are meshed

// The limits a check holds the work to: the command's by default; a caller
// that must stay quicker (a fuzzer, a browser tab) sets its own.
struct WorkLimits {
  double tableRows = kMaxTableRows;
  double poKernels = kMaxPoKernels;
  double poFarTerms = kMaxPoFarTerms;
  double levelKernels = po::kMaxKernelEvaluations;  // one level of an automatic sampling
};

// The work asked of a solved design of any geometry, checked before it
// starts: the package's rows and the physical optics of the request (the
// analysis, each frequency of the band, the antenna as built and each
// offset of a tolerance sweep), its main reflector with the hole the
// request asks for. What is past its limit, or empty.
std::optional<Problem> designWorkProblem(const EvaluationRequest& request, const PackageRequest& package,
                                         const DesignEvaluation& solved, const WorkLimits& limits = {});

// The package's tables, by their rows: what is past the limit, or empty.
std::optional<Problem> packageWorkProblem(const PackageRequest& package, const WorkLimits& limits = {});

// The physical-optics analysis at `wavelength` (the design's unit) with
// `angles` pattern angles, at `density` or, without one, by the automatic
// sampling: its first two levels, the fewest it runs to judge convergence,
// the second within the work it allows a level; the problem is of `subject`.
std::optional<Problem> poWorkProblem(Subject subject, const po::DualReflector& g, double wavelength, std::size_t angles,
                                     std::optional<double> density, const WorkLimits& limits = {});

// The physical optics of the study's designs `chosen` (indices into
// study.designs), each in the study's geometry, at the study's wavelength,
// on the axis, at density 1: their near-field kernel evaluations together,
// and each one's far-field terms.
std::optional<Problem> studyPoWorkProblem(const TradeStudy& study, const std::vector<std::size_t>& chosen);

// An STL mesh of both reflectors at the chord tolerance (the design's unit),
// of solids when `thick`. The count is an estimate from the tolerance:
// OpenCASCADE's mesh of these parts measured 2 to 3 facets per (main plus
// subreflector diameter) over tolerance, twice that for solids.
double estimatedStlFacets(const DESIGN& d, double tolerance, bool thick);

// A package file whose subreflector range runs past the profile's last
// knot (a diameter), where its values are the spline's extrapolation.
struct PastLastKnot {
  Subject subject;
  double lastKnot = 0.0;
};
std::vector<PastLastKnot> pastLastKnot(const PackageRequest& package, const SUBPROF& prof);

}  // namespace rf::evaluation
