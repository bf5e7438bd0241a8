// The C++ side of the Python module: the evaluation's request types as
// Python classes, a solved design, and an evaluation run with the GIL
// released, its figures read off as numbers and numpy arrays. The package
// in python/ringfocus/ gives it its Python face.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#ifdef RINGFOCUS_PYTHON_CAD
#include "cad/cad_export.hpp"
#endif
#include "evaluation/buildable.hpp"
#include "evaluation/design_evaluation.hpp"
#include "evaluation/shaping_step.hpp"
#include "evaluation/trade_study.hpp"
#include "evaluation/work_limits.hpp"
#include "layout/run_error.hpp"
#include "package/design_package.hpp"
#include "po/cut_file.hpp"
#include "reading/range.hpp"
#include "report/brightness_table.hpp"
#include "report/budget_section.hpp"
#include "report/json_report.hpp"
#include "report/problem_text.hpp"
#include "report/shape_option.hpp"
#include "report/trade_json.hpp"
#include "report/warning_text.hpp"

namespace py = pybind11;
using namespace pybind11::literals;

namespace rf::python {
namespace {

using evaluation::DesignEvaluation;
using evaluation::EvaluationRequest;
using evaluation::Problem;

// A design that solved: its inputs and what geometry/ and the GO analysis
// made of them. Shared by the evaluations made of it, which copy it.
struct Design {
  // evaluate() writes these over the request's own inputs, so the figures and the geometry they
  // are computed on cannot disagree.
  evaluation::DesignInputs inputs;
  // Points to const because several evaluations may start from the same design: evaluate() copies
  // what it points to and changes the copy.
  std::shared_ptr<const DesignEvaluation> solved;
};

// An evaluation's request and result, kept together for the JSON.
struct Evaluation {
  // The request as it ran, with the design's inputs filled in and the progress and cancel pointers
  // cleared, since their targets end with runWatched.
  EvaluationRequest request;
  std::shared_ptr<const DesignEvaluation> result;
};

// Builds a DesignError of the Python package and throws it through pybind11. The other raise()
// comes down to this one, which also serves problems that have no ProblemCode, such as
// "no_solution" and "not_finite". The caller must hold the GIL, as Python objects are made here.
[[noreturn]] void raise(const std::string& code, const std::string& subject, const std::vector<double>& values,
                        const std::string& message) {
  const py::object type = py::module_::import("ringfocus._errors").attr("DesignError");
  const py::object error = type(message, code, subject, values);
  // PyErr_SetObject takes its own references, so `type` and `error` may be released as the stack
  // unwinds. The error has to be pending before the throw, because error_already_set picks up the
  // pending one when it is constructed.
  PyErr_SetObject(type.ptr(), error.ptr());
  throw py::error_already_set();
}

// The string becomes the `code` argument of the Python exception, so changing one changes what a
// caller comparing codes sees. A code added to the enumeration needs its case here, or it comes
// out as the general "problem".
const char* codeName(evaluation::ProblemCode code) {
  using evaluation::ProblemCode;
  // There is no default label, which lets a compiler that checks switches over enumerations point
  // out an enumerator without a case. The return after the switch serves a value that matches
  // none.
  switch (code) {
    case ProblemCode::BelowOneWavelength:
      return "below_one_wavelength";
    case ProblemCode::SurfacePastQuarterWave:
      return "surface_past_quarter_wave";
    case ProblemCode::HoleLeavesNoReflector:
      return "hole_leaves_no_reflector";
    case ProblemCode::StrutsAreAWall:
      return "struts_are_a_wall";
    case ProblemCode::FeedOutsideRim:
      return "feed_outside_rim";
    case ProblemCode::FeedBehindMain:
      return "feed_behind_main";
    case ProblemCode::FeedAtSubreflector:
      return "feed_at_subreflector";
    case ProblemCode::SubPastRim:
      return "sub_past_rim";
    case ProblemCode::SubOutOfAntenna:
      return "sub_out_of_antenna";
    case ProblemCode::SubTurnedAway:
      return "sub_turned_away";
    case ProblemCode::FeedTooNarrow:
      return "feed_too_narrow";
    case ProblemCode::FeedWithoutPower:
      return "feed_without_power";
    case ProblemCode::FeedPastSubreflector:
      return "feed_past_subreflector";
    case ProblemCode::TaperOutOfReach:
      return "taper_out_of_reach";
    case ProblemCode::WaistTooSmall:
      return "waist_too_small";
    case ProblemCode::NoPhysicalOpticsResult:
      return "no_physical_optics_result";
    case ProblemCode::TooManyRows:
      return "too_many_rows";
    case ProblemCode::TooManyKernels:
      return "too_many_kernels";
    case ProblemCode::TooManyFarTerms:
      return "too_many_far_terms";
    case ProblemCode::LevelTooLarge:
      return "level_too_large";
    case ProblemCode::TooManyModalKernels:
      return "too_many_modal_kernels";
    case ProblemCode::TooManyStudyFarTerms:
      return "too_many_study_far_terms";
    case ProblemCode::TooManyStudyKernels:
      return "too_many_study_kernels";
    case ProblemCode::ShapeTargetUnusable:
      return "shape_target_unusable";
    case ProblemCode::ShapeWithoutPower:
      return "shape_without_power";
    case ProblemCode::ShapeFolds:
      return "shape_folds";
    case ProblemCode::ShapeSlopeTooSteep:
      return "shape_slope_too_steep";
    case ProblemCode::ShapeCaustic:
      return "shape_caustic";
    case ProblemCode::ShapeNotIntegrated:
      return "shape_not_integrated";
    case ProblemCode::ShapeRimNotReached:
      return "shape_rim_not_reached";
  }
  return "problem";
}

// The argument of evaluate() a subject stands for.
const char* subjectName(evaluation::Subject subject) {
  using evaluation::Subject;
  // Several subjects can map to one argument: the four feed subjects all give "feed", and Po and
  // StudyPo both give "po". The name therefore does not lead back to the subject; the code and
  // message tell such problems apart.
  switch (subject) {
    case Subject::Frequency:
      return "frequency_ghz";
    case Subject::Frequencies:
      return "frequencies";
    case Subject::SurfaceRms:
      return "surface_rms";
    case Subject::MainHoleRadius:
      return "main_hole_radius";
    case Subject::Struts:
      return "struts";
    case Subject::Alignment:
      return "alignment";
    case Subject::ToleranceSweep:
      return "tolerance";
    case Subject::MonteCarlo:
      return "monte_carlo";
    case Subject::FeedBeamwidth:
      return "feed";
    case Subject::FeedModel:
      return "feed";
    case Subject::FeedWaist:
      return "feed";
    case Subject::FeedTaper:
      return "feed";
    case Subject::Po:
      return "po";
    case Subject::StudyPo:
      return "po";
    case Subject::Machining:
      return "machining";
    case Subject::SubTable:
      return "sub_table";
    case Subject::SubTor:
      return "sub_tor";
    case Subject::MainTable:
      return "main_table";
    case Subject::MainTor:
      return "main_tor";
    case Subject::Shape:
      return "shape";
  }
  return "request";
}

// Has the two parameters with which problemText asks for a subject's words. The request goes
// unused, since the argument's name depends on the subject alone.
std::string subjectWords(evaluation::Subject subject, const EvaluationRequest&) { return subjectName(subject); }

// The problem in Python's words, with `tail` after the report's sentence.
[[noreturn]] void raise(const Problem& p, const EvaluationRequest& r, const std::string& tail = {}) {
  // problemText gets subjectWords so that the sentence names the Python argument, the same name
  // that goes into the exception's `subject`. The tail is joined on as it stands, so a caller
  // brings its own punctuation, as checkBefore does with "; limits=False lifts the limit".
  raise(codeName(p.code), subjectName(p.subject), p.values, report::problemText(p, r, subjectWords) + tail);
}

// The values, float or double, as a numpy array of doubles.
template <class Values>
py::array_t<double> array(const Values& values) {
  // The array owns fresh memory and the values are copied in, so it stays valid after the
  // evaluation it came from is gone, and writing to it in Python does not change the result. An
  // empty container gives an array of length 0.
  py::array_t<double> a(static_cast<py::ssize_t>(std::size(values)));
  std::copy(std::begin(values), std::end(values), a.mutable_data());
  return a;
}

// Solves into a new DesignEvaluation, and returns it only when no fault came back. A faulty design
// raises "no_solution" with the fault's description, so Python does not get hold of a half-solved
// one.
Design solveDesign(const evaluation::DesignInputs& inputs) {
  auto e = std::make_shared<DesignEvaluation>();
  const DesignFault fault = evaluation::solveDesign(inputs, *e);
  if (fault != DesignFault::None)
    raise("no_solution", "design", {}, "No solution for this design: " + std::string(describeFault(fault)));
  // The move turns the pointer into one to const: from here on the solved design can be read and
  // copied but not changed through Design.
  return {inputs, std::move(e)};
}

// The checks the report makes before and after it evaluates a request.
void checkBefore(const EvaluationRequest& r, const DesignEvaluation& solved, bool limits) {
  // The checks go from the request alone, to the request against the solved geometry, to the work
  // it would take. The first problem found raises, so a caller with several mistakes learns of
  // them one at a time.
  if (const auto p = evaluation::requestProblem(r)) raise(*p, r);
  if (const auto p = evaluation::buildProblem(r, solved)) raise(*p, r);
  // Turning the limits off skips only the work check. A request that is inconsistent or does not
  // fit the design has raised already.
  if (!limits) return;
  if (const auto p = evaluation::designWorkProblem(r, {}, solved)) raise(*p, r, "; limits=False lifts the limit");
}

// Looks at the result for a problem of its own first, so that one with a specific code is reported
// as such. Only then does it look for a figure that is NaN or infinite, which JSON has no number
// for.
void checkAfter(const EvaluationRequest& r, const DesignEvaluation& e) {
  if (const auto p = evaluation::resultProblem(e)) raise(*p, r);
  if (const auto figure = evaluation::nonFiniteFigure(e))
    raise("not_finite", "result", {}, report::figureText(*figure) + " is not a finite number");
}

// Runs the evaluation on a thread of its own while the caller's thread,
// holding the GIL only a moment at a time, hands `progress` the items done
// (as they finish, and all of them at the end) and watches for Ctrl-C: a KeyboardInterrupt stops the evaluation before
// it propagates, so that nothing is left running.
void runWatched(EvaluationRequest& r, DesignEvaluation& e, const py::object& progress) {
  // `count` and `stop` live in this stack frame while the request holds pointers to them. The
  // evaluating thread must therefore have ended before this function is left by any path, and the
  // caller must clear both pointers afterwards.
  evaluation::WorkCount count;
  count.total = evaluation::countedItems(r);
  std::atomic<bool> stop{false};
  r.progress = &count;
  r.cancel = StopFlag{&stop};
  // Declared before `done`, so it is destroyed after it. The future of std::async waits for its
  // thread when destroyed, and that wait then happens with the GIL still released; the GIL is
  // taken back last, before control returns to Python.
  py::gil_scoped_release released;
  // The launch policy is given explicitly because the default one may defer the work until get().
  // wait_for would then return `deferred` at each call, never `ready`, and the loop below would
  // not end.
  std::future<void> done = std::async(std::launch::async, [&] { evaluation::evaluateSolved(r, e); });
  std::size_t reported = 0;
  // The wait itself runs without the GIL, so other Python threads go on meanwhile. Signals and
  // progress are looked at about 20 times a second, and an evaluation that finishes within the
  // first 50 ms skips the loop body altogether.
  while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
    py::gil_scoped_acquire held;
    try {
      // Python only notes a signal when it arrives; this call runs its handler, and a non-zero
      // return means that the handler raised, as the usual one for Ctrl-C does. Python runs
      // handlers on its main thread alone, so on another thread this finds nothing.
      if (PyErr_CheckSignals() != 0) throw py::error_already_set();
      // The callback is called for a change in the count, not for each item. If 3 items finish
      // between two polls, it gets one call with the count raised by 3; if none does, it gets no
      // call.
      if (!progress.is_none() && count.done != reported) {
        reported = count.done;
        progress(reported, count.total);
      }
    } catch (...) {
      // Reached on Ctrl-C and also when `progress` itself raises. The thread works on `r` and `e`
      // by reference, so it is told to stop and waited for before the exception goes on and those
      // objects are destroyed.
      stop = true;
      done.wait();
      throw;
    }
  }
  // get() rethrows here whatever the evaluation threw on its thread. The last progress call below
  // is then skipped, and the exception reaches the caller as if the evaluation had run on this
  // thread.
  done.get();
  py::gil_scoped_acquire held;
  // Reports what finished after the last poll. The comparison keeps a count already handed over
  // from being sent twice, and makes no call at all when nothing was counted.
  if (!progress.is_none() && count.done != reported) progress(count.done.load(), count.total);
}

// Takes the request by value, so filling in the inputs and pointers leaves the Python object as it
// was and the same request can serve another design. The order matters: check, copy the solved
// design, shape it, run, clear the pointers, check the result.
Evaluation evaluate(const Design& d, EvaluationRequest r, bool limits, const py::object& progress) {
  r.inputs = d.inputs;
  checkBefore(r, *d.solved, limits);
  // A copy of the evaluation itself, not of the pointer: shaping and evaluating write into it,
  // while the design has to stay as solved for the next call.
  auto e = std::make_shared<DesignEvaluation>(*d.solved);
  // Shaping runs on the copy ahead of the watched thread, so its problem is raised before any
  // evaluation begins. `progress` is not called during this step.
  if (const auto p = evaluation::shapeSolved(r, *e)) raise(*p, r);
  runWatched(r, *e, progress);
  // Both point at locals of runWatched that no longer exist. The request is kept in the returned
  // Evaluation, so they have to be cleared before it is moved there. If runWatched throws, `r` is
  // dropped with this call instead.
  r.progress = nullptr;
  r.cancel = {};
  checkAfter(r, *e);
  return {std::move(r), std::move(e)};
}

// Curve points (radius, height) at n parameters spread over [first, last].
py::array_t<double> curvePoints(const Curve& curve, double first, double last, int n) {
  // With n = 1 the step below would divide by zero, and one point could not hold both ends.
  if (n < 2) throw py::value_error("n must be 2 or more");
  py::array_t<double> a({n, 2});
  // This view does no bounds checks, so the loop must keep to the shape given above: n rows and
  // two columns.
  auto out = a.mutable_unchecked<2>();
  for (int i = 0; i < n; ++i) {
    // The product comes first and is a double, so i / (n - 1) is not cut to an integer. For first
    // = 0, last = 2 and n = 5 the parameters are 0, 0.5, 1, 1.5 and 2, both ends included.
    const CurvePoint p = curve(first + (last - first) * i / (n - 1));
    out(i, 0) = p.rho;
    out(i, 1) = p.z;
  }
  return a;
}

// Gives each warning as a pair of its code, for programs to compare, and its sentence, for people
// to read, in the order evaluationWarnings returns them.
py::list warningsOf(const DesignEvaluation& e) {
  py::list list;
  for (const po::Warning& w : evaluation::evaluationWarnings(e))
    list.append(py::make_tuple(w.code, report::warningText(w)));
  return list;
}

std::string budgetJson(const DesignEvaluation& e) { return report::budgetJson(e).dump(); }

// Registers the enumerations first, then the small request classes, and EvaluationRequest, which
// holds many of them, at the end. pybind11 writes a signature's text when a function is bound, and
// a type not yet registered shows there under its C++ name.
void bindRequest(py::module_& m) {
  py::enum_<LengthUnit>(m, "LengthUnit")
      .value("inch", LengthUnit::Inch)
      .value("foot", LengthUnit::Foot)
      .value("millimetre", LengthUnit::Millimetre)
      .value("metre", LengthUnit::Metre);
  py::enum_<Geometry>(m, "Geometry")
      .value("ring_focus", Geometry::RingFocus)
      .value("cassegrain", Geometry::Cassegrain)
      .value("gregorian", Geometry::Gregorian);
  py::enum_<evaluation::FeedModel>(m, "FeedModel")
      .value("cosq", evaluation::FeedModel::Cosq)
      .value("gaussian", evaluation::FeedModel::Gaussian)
      .value("horn", evaluation::FeedModel::Horn)
      .value("table", evaluation::FeedModel::Table);
  py::enum_<evaluation::ToleranceKind>(m, "ToleranceKind")
      .value("feed_axial", evaluation::ToleranceKind::FeedAxial)
      .value("sub_axial", evaluation::ToleranceKind::SubAxial)
      .value("feed_lateral", evaluation::ToleranceKind::FeedLateral)
      .value("sub_lateral", evaluation::ToleranceKind::SubLateral)
      .value("sub_tilt", evaluation::ToleranceKind::SubTilt);

  py::class_<evaluation::DesignInputs>(m, "DesignInputs")
      .def(py::init<>())
      .def_readwrite("focal", &evaluation::DesignInputs::focal)
      .def_readwrite("diameter", &evaluation::DesignInputs::diameter)
      .def_readwrite("sub_diameter", &evaluation::DesignInputs::subDiameter)
      .def_readwrite("fd_entry", &evaluation::DesignInputs::fdEntry)
      .def_readwrite("unit", &evaluation::DesignInputs::unit)
      .def_readwrite("geometry", &evaluation::DesignInputs::geometry);
  // The vector members cross into Python as converted copies. Appending to `theta_deg` therefore
  // changes a temporary list, not the table; a caller has to assign the whole list. The same holds
  // for the other vector members bound with def_readwrite.
  py::class_<po::PatternTable>(m, "PatternTable")
      .def(py::init<>())
      .def_readwrite("theta_deg", &po::PatternTable::thetaDeg)
      .def_readwrite("co_e", &po::PatternTable::coE)
      .def_readwrite("co_h", &po::PatternTable::coH)
      .def_readwrite("unused", &po::PatternTable::unused);
  py::class_<evaluation::PoFeedRequest>(m, "PoFeedRequest")
      .def(py::init<>())
      .def_readwrite("model", &evaluation::PoFeedRequest::model)
      .def_readwrite("waist_radius", &evaluation::PoFeedRequest::waistRadius)
      .def_readwrite("waist_position", &evaluation::PoFeedRequest::waistPosition)
      .def_readwrite("taper_db", &evaluation::PoFeedRequest::taperDb)
      .def_readwrite("taper_angle_deg", &evaluation::PoFeedRequest::taperAngleDeg)
      .def_readwrite("horn_radius", &evaluation::PoFeedRequest::hornRadius)
      .def_readwrite("horn_slant", &evaluation::PoFeedRequest::hornSlant)
      .def_readwrite("phase_centre", &evaluation::PoFeedRequest::phaseCentre)
      .def_readwrite("pattern", &evaluation::PoFeedRequest::pattern);
  py::class_<evaluation::SurfaceRms>(m, "SurfaceRms")
      .def(py::init<double, double>(), py::arg("main"), py::arg("sub"))
      .def_readwrite("main", &evaluation::SurfaceRms::main)
      .def_readwrite("sub", &evaluation::SurfaceRms::sub);
  py::class_<evaluation::StrutRequest>(m, "StrutRequest")
      .def(py::init([](int count, double width, double footRadius, double angleDeg) {
             // The braces fill the struct by position, so the arguments must stay in the order its
             // members are declared in. A swap of two doubles, such as width and foot radius,
             // would still compile.
             return evaluation::StrutRequest{count, width, footRadius, angleDeg};
           }),
           py::arg("count"), py::arg("width"), py::arg("foot_radius"), py::arg("angle_deg"));
  py::class_<evaluation::Alignment>(m, "Alignment")
      .def(py::init<>())
      .def_readwrite("feed_axial", &evaluation::Alignment::feedAxial)
      .def_readwrite("feed_lateral", &evaluation::Alignment::feedLateral)
      .def_readwrite("sub_axial", &evaluation::Alignment::subAxial)
      .def_readwrite("sub_lateral", &evaluation::Alignment::subLateral)
      .def_readwrite("sub_tilt_deg", &evaluation::Alignment::subTiltDeg);
  py::class_<evaluation::ToleranceRequest>(m, "ToleranceRequest")
      .def(py::init([](evaluation::ToleranceKind kind, std::vector<float> offsets) {
             return evaluation::ToleranceRequest{kind, std::move(offsets)};
           }),
           py::arg("kind"), py::arg("offsets"));
  py::class_<evaluation::BrightnessModel>(m, "BrightnessModel")
      .def(py::init<>())
      .def_readwrite("zenith_opacity", &evaluation::BrightnessModel::zenithOpacity)
      .def_readwrite("atmosphere_k", &evaluation::BrightnessModel::atmosphereK)
      .def_readwrite("cosmic_k", &evaluation::BrightnessModel::cosmicK)
      .def_readwrite("ground_k", &evaluation::BrightnessModel::groundK)
      .def_readwrite("ground_reflection", &evaluation::BrightnessModel::groundReflection)
      .def_property(
          "table",
          [](const evaluation::BrightnessModel& b) {
            // Reads back as a list of (elevation, kelvin) pairs although it is set from text, so
            // what is read here cannot be assigned to the property again.
            std::vector<std::pair<double, double>> rows;
            for (const evaluation::BrightnessPoint& p : b.table) rows.emplace_back(p.elevationDeg, p.kelvin);
            return rows;
          },
          // The table's text, read as --brightness-table reads its file.
          [](evaluation::BrightnessModel& b, const std::string& text) {
            std::string problem;
            // The table is parsed into a local first and moved in only on success. Text that
            // cannot be read raises ValueError and leaves the model's earlier table in place.
            auto table = report::readBrightnessTable(text, problem);
            if (!table) throw py::value_error("brightness_table: " + problem);
            b.table = std::move(*table);
          });
  py::class_<evaluation::NoiseRequest>(m, "NoiseRequest")
      .def(py::init<>())
      .def_readwrite("elevations_deg", &evaluation::NoiseRequest::elevationsDeg)
      .def_readwrite("brightness", &evaluation::NoiseRequest::brightness)
      .def_readwrite("ohmic_loss_db", &evaluation::NoiseRequest::ohmicLossDb)
      .def_readwrite("physical_k", &evaluation::NoiseRequest::physicalK)
      .def_readwrite("receiver_k", &evaluation::NoiseRequest::receiverK);
  py::class_<evaluation::ToleranceSigmas>(m, "ToleranceSigmas")
      .def(py::init([](double feedAxial, double feedLateral, double subAxial, double subLateral, double subTiltDeg,
                       double mainRms, double subRms) {
             // Seven doubles go in by position, so the list must follow the order of the struct's
             // members; a wrong order would compile and quietly attach a spread to the wrong
             // offset. Python callers can name them through the py::arg entries.
             return evaluation::ToleranceSigmas{feedAxial,  feedLateral, subAxial, subLateral,
                                                subTiltDeg, mainRms,     subRms};
           }),
           py::arg("feed_axial"), py::arg("feed_lateral"), py::arg("sub_axial"), py::arg("sub_lateral"),
           py::arg("sub_tilt_deg"), py::arg("main_rms"), py::arg("sub_rms"));
  py::class_<evaluation::MonteCarloRequest>(m, "MonteCarloRequest")
      .def(py::init<>())
      .def_readwrite("draws", &evaluation::MonteCarloRequest::draws)
      .def_readwrite("sigmas", &evaluation::MonteCarloRequest::sigmas)
      .def_readwrite("seed", &evaluation::MonteCarloRequest::seed);
  m.attr("MAX_MONTE_CARLO_DRAWS") = evaluation::kMaxMonteCarloDraws;
  // A range A:B:STEP as the report reads one; a problem raises ValueError led by `name`.
  m.def("read_range", [](const std::string& name, const std::string& text) {
    std::string problem;
    // Success is judged by the problem text and not by the list's length. The values are read as
    // float and then widened, so 0.1 arrives in Python as 0.10000000149, not as 0.1.
    std::vector<float> values = readRange(text, problem);
    if (!problem.empty()) throw py::value_error(name + ": " + problem);
    return std::vector<double>(values.begin(), values.end());
  });
  py::class_<EvaluationRequest>(m, "EvaluationRequest")
      .def(py::init<>())
      .def_property(
          "shape",
          [](const EvaluationRequest& r) {
            // Returns the target's name, not the text it was set from, and None when the request
            // has no shaping.
            return r.shape ? std::optional<std::string>(shaping::targetName(*r.shape)) : std::nullopt;
          },
          [](EvaluationRequest& r, const std::optional<std::string>& text) {
            // The old target is cleared before anything is read. None thus removes shaping, and a
            // text that fails to parse raises with no target left in the request, unlike the
            // brightness table, which keeps its old value.
            r.shape.reset();
            if (!text) return;
            std::string problem;
            r.shape = report::shapeTarget(*text, problem);
            if (!r.shape) throw py::value_error("shape: " + problem);
          })
      .def_readwrite("feed_beamwidth", &EvaluationRequest::feedBeamwidth)
      .def_readwrite("feed_level", &EvaluationRequest::feedLevel)
      .def_readwrite("frequency", &EvaluationRequest::frequency)
      .def_readwrite("po", &EvaluationRequest::po)
      .def_readwrite("po_density", &EvaluationRequest::poDensity)
      .def_readwrite("po_feed", &EvaluationRequest::poFeed)
      .def_readwrite("main_hole_radius", &EvaluationRequest::mainHoleRadius)
      .def_readwrite("po_blockage", &EvaluationRequest::poBlockage)
      .def_readwrite("surface_rms", &EvaluationRequest::surfaceRms)
      .def_readwrite("struts", &EvaluationRequest::struts)
      .def_readwrite("tolerance", &EvaluationRequest::tolerance)
      .def_readwrite("alignment", &EvaluationRequest::alignment)
      .def_readwrite("band", &EvaluationRequest::band)
      .def_readwrite("traced_rays", &EvaluationRequest::tracedRays)
      .def_readwrite("threads", &EvaluationRequest::threads)
      .def_readwrite("whole_sphere", &EvaluationRequest::wholeSphere)
      .def_readwrite("noise", &EvaluationRequest::noise)
      .def_readwrite("monte_carlo", &EvaluationRequest::monteCarlo);
}

// The whole sphere's far field and power fractions, as the report's JSON has them.
py::object wideAngleOf(const DesignEvaluation& s) {
  // None stands both for a result without physical optics and for one whose physical optics did
  // not cover the whole sphere.
  if (!s.po || !s.po->po.sphere) return py::none();
  const po::WholeSphere& w = *s.po->po.sphere;
  py::dict d;
  d["angle_deg"] = array(w.cutDeg);
  d["co_e_dbi"] = array(w.coE);
  d["co_h_dbi"] = array(w.coH);
  d["cross_45_dbi"] = array(w.cross45);
  d["first_null_deg"] = w.fractions.firstNullDeg;
  d["main_beam_fraction"] = w.fractions.mainBeam;
  d["forward_fraction"] = w.fractions.forward;
  d["rear_fraction"] = w.fractions.rear;
  // Added up from the three fractions at each call: 0.80, 0.15 and 0.03 give 0.98. The power ratio
  // is given beside it as a figure of its own, not derived from this sum.
  d["fraction_sum"] = w.fractions.sum();
  d["power_ratio"] = s.po->po.powerRatio;
  return d;
}

// The noise temperature against elevation; the system temperature and G/T
// are None without a receiver temperature.
py::object noiseOf(const EvaluationRequest& r, const DesignEvaluation& s) {
  // Both are needed: the rows come from the result, while the losses and temperatures listed
  // beside them come from the request.
  if (!s.noise || !r.noise) return py::none();
  const evaluation::NoiseTemperature& n = *s.noise;
  std::vector<double> elevation, sky, ground, antenna, system, gOverT;
  for (const evaluation::NoiseRow& row : n.rows) {
    elevation.push_back(row.elevationDeg);
    sky.push_back(row.skyK);
    ground.push_back(row.groundK);
    antenna.push_back(row.antennaK);
    // A row without the value adds nothing, so these two lists match the elevations index by index
    // only when every row has one.
    if (row.systemK) system.push_back(*row.systemK);
    if (row.gOverTDbK) gOverT.push_back(*row.gOverTDbK);
  }
  // The request, not the rows, decides between None and an array. Without a receiver temperature
  // Python gets None and not an empty array.
  const bool receiver = r.noise->receiverK.has_value();
  py::dict d;
  d["elevation_deg"] = array(elevation);
  d["sky_k"] = array(sky);
  d["ground_k"] = array(ground);
  d["antenna_k"] = array(antenna);
  // Both branches of the conditional need a common type, hence the array wrapped as py::object
  // beside py::none.
  d["system_k"] = receiver ? py::object(array(system)) : py::none();
  d["g_over_t_db_k"] = receiver ? py::object(array(gOverT)) : py::none();
  d["gain_dbi"] = n.gainDbi;
  d["azimuths"] = n.azimuths;
  d["ohmic_loss_db"] = r.noise->ohmicLossDb;
  d["physical_temperature_k"] = r.noise->physicalK;
  d["receiver_temperature_k"] = r.noise->receiverK ? py::object(py::float_(*r.noise->receiverK)) : py::none();
  return d;
}

// The Monte-Carlo budget: the draws as arrays, the statistics beside the RSS estimate.
py::object monteCarloOf(const DesignEvaluation& s) {
  if (!s.monteCarlo) return py::none();
  const evaluation::MonteCarlo& m = *s.monteCarlo;
  // Turns the list of draws into one list per quantity, which is the form the arrays below are
  // made from.
  const evaluation::MonteCarloColumns c = evaluation::drawColumns(m.draws);
  py::dict draws;
  const py::module_ np = py::module_::import("numpy");
  // Goes through numpy.array with an explicit dtype because array() above makes doubles. The
  // indices stay integers this way, and `converged` below becomes a boolean array that can be used
  // directly as a mask on the others.
  draws["index"] = np.attr("array")(py::cast(c.index), "dtype"_a = "int64");
  draws["feed_axial"] = array(c.feedAxial);
  draws["feed_lateral"] = array(c.feedLateral);
  draws["sub_axial"] = array(c.subAxial);
  draws["sub_lateral"] = array(c.subLateral);
  draws["sub_tilt_deg"] = array(c.subTiltDeg);
  draws["gain_dbi"] = array(c.gainDbi);
  draws["squint_deg"] = array(c.squintDeg);
  draws["converged"] = np.attr("array")(py::cast(c.converged), "dtype"_a = "bool");
  py::list sensitivities;
  for (const evaluation::Sensitivity& e : m.sensitivities) {
    py::dict one;
    one["kind"] = evaluation::toleranceKindName(e.kind);
    one["sigma"] = e.sigma;
    one["loss_db"] = e.lossDb;
    one["squint_deg"] = e.squintDeg;
    sensitivities.append(one);
  }
  const evaluation::MonteCarloStatistics& t = m.statistics;
  py::dict d;
  // The seed comes from the request kept within the result, which is why this function needs no
  // EvaluationRequest, unlike noiseOf.
  d["seed"] = m.request.seed;
  d["design_gain_dbi"] = m.designGainDbi;
  d["surface_loss_db"] = m.surfaceLossDb;
  d["draws"] = draws;
  d["sensitivities"] = sensitivities;
  d["mean_loss_db"] = t.meanLossDb;
  d["loss_standard_error_db"] = t.lossStandardError;
  d["mean_gain_dbi"] = t.meanGainDbi;
  d["gain_standard_deviation_db"] = t.gainStandardDeviation;
  d["confidence"] = array(t.confidence);
  d["gain_at_confidence_dbi"] = array(t.gainAtConfidenceDbi);
  d["squint_mean_deg"] = t.squintMeanDeg;
  d["squint_rms_deg"] = t.squintRmsDeg;
  d["squint_95_deg"] = t.squint95Deg;
  d["rss_mean_loss_db"] = t.rssMeanLossDb;
  d["rss_loss_spread_db"] = t.rssLossSpreadDb;
  d["rss_squint_rms_deg"] = t.rssSquintRmsDeg;
  d["rss_gain_at_confidence_dbi"] = array(t.rssGainAtConfidenceDbi);
  return d;
}

// SolvedDesign is bound without a constructor, so Python obtains one from solve() and its `solved`
// pointer is set. The properties and methods read that shared result and do not solve again.
void bindDesign(py::module_& m) {
  py::class_<Design>(m, "SolvedDesign")
      .def_property_readonly("inputs", [](const Design& d) { return d.inputs; })
      .def("dimension_lines",
           [](const Design& d) {
             // Each entry is a tuple of key, label, value and number of decimals. The value is
             // passed unrounded, and the decimals say how to print it.
             py::list lines;
             for (const DimensionLine& l : evaluation::dimensionLines(*d.solved))
               lines.append(py::make_tuple(std::string(l.key), std::string(l.label), l.value, l.decimals));
             return lines;
           })
      .def("sub_curve",
           [](const Design& d, int n) {
             const DualReflector& g = d.solved->antenna.reflectors;
             // The parameter runs from 0 to the rim angle that `sub_rim_angle` returns, so the
             // last row is the curve at that angle.
             return curvePoints(g.sub, 0.0, g.subRimAngle, n);
           })
      .def("main_curve",
           [](const Design& d, int n) {
             const DualReflector& g = d.solved->antenna.reflectors;
             // Starts at the main reflector's inner limit and not at 0, so the rows cover the
             // stretch between mainInner and mainOuter, both included.
             return curvePoints(g.main, g.mainInner, g.mainOuter, n);
           })
      .def_property_readonly("feed_z", [](const Design& d) { return d.solved->antenna.reflectors.feedZ; })
      .def_property_readonly("sub_rim_angle", [](const Design& d) { return d.solved->antenna.reflectors.subRimAngle; })
      .def("go_mapping",
           [](const Design& d, const std::vector<double>& angles) {
             // Evaluates the mapping at each angle in the order given, so entry i of both arrays
             // belongs to angle i. An empty list gives two empty arrays.
             const GoMapping& go = d.solved->antenna.go;
             std::vector<double> radius, amplitude;
             for (const double psi : angles) {
               radius.push_back(go.radiusAt(psi));
               amplitude.push_back(go.amplitudeAt(psi));
             }
             return py::make_tuple(array(radius), array(amplitude));
           })
      .def_property_readonly("po_modelled", [](const Design& d) { return d.solved->antenna.poModelled; });
  m.def("solve", &solveDesign, py::arg("inputs"));
}

// The package's files, each its own request so that one that cannot be
// written leaves the others written; a problem of the request raises first.
void writePackage(const Design& d, const PackageRequest& request) {
  // raise() wants an EvaluationRequest for the wording, and a package has none, so it gets an
  // empty one. This check comes before any file is opened.
  if (const auto p = evaluation::packageWorkProblem(request)) raise(*p, EvaluationRequest{});
  // These three products need the geometry's profile, so asking for one of them where it has none
  // raises ValueError before writing. The two surface tables are left out of the test and may be
  // asked for alone.
  const bool profileFiles = request.machining || request.subTor || request.mainTor;
  if (profileFiles && !d.solved->antenna.profileProducts)
    throw py::value_error("machining, sub_tor and main_tor: products of the ring-focus geometry's profile");
  try {
    // Qualified to name the library's writer, as this function carries the same name. Its RunError
    // is turned into Python's OSError with the same message, so callers can handle it like any
    // other file error.
    rf::writePackage(request, d.solved->antenna);
  } catch (const RunError& e) {
    PyErr_SetString(PyExc_OSError, e.what());
    throw py::error_already_set();
  }
}

// STEP and STL files of both reflectors, as the report writes them; the
// mesh's facets held to the report's limit unless `limits` is false.
// Thickness and tolerance are single precision, as the report reads them.
void writeCad(const Design& d, const std::string& step, const std::string& stl, float thickness, bool withExtension,
              std::optional<float> stlTolerance, std::optional<float> mainHoleRadius, bool limits) {
#ifdef RINGFOCUS_PYTHON_CAD
  // Fills the settings in order: the unit comes before the tolerance, whose default depends on it.
  cad::CadSettings settings;
  settings.unit = d.inputs.unit;
  settings.thickness = thickness;
  settings.withExtension = withExtension;
  // A tolerance given by the caller is widened from float to double; without one the default for
  // the design's unit applies.
  settings.stlTolerance = stlTolerance ? double(*stlTolerance) : cad::defaultStlTolerance(settings.unit);
  // An estimate from the design, the tolerance and whether the reflectors have thickness. It is
  // made before the model is built, so a mesh over the limit is turned down before the costly work
  // starts.
  const double facets =
      evaluation::estimatedStlFacets(d.solved->antenna.design, settings.stlTolerance, thickness > 0.0);
  // An empty `stl` means that no mesh is wanted, so the facet limit does not stop a call that asks
  // for STEP alone. The exception carries both the estimate and the limit as its values.
  if (limits && !stl.empty() && facets > evaluation::kMaxStlFacets)
    raise("too_many_facets", "stl", {facets, evaluation::kMaxStlFacets},
          "stl: too many facets at this tolerance; a larger stl_tolerance or limits=False");
  std::string problem;
  {
    // Building and writing the model can take long and touches no Python objects, so other Python
    // threads may run. The outcome leaves this block as a plain string, since setting a Python
    // error needs the GIL back.
    py::gil_scoped_release released;
    // Without a hole radius from the caller, the solved design's own inner radius is used.
    const cad::CadModel model(d.solved->antenna, mainHoleRadius.value_or(d.solved->mainInner), settings);
    problem = model.error();
    // Each step runs only if the one before left no problem, so the text reported is that of the
    // first failure. STEP goes first: when the STL fails, the STEP file has been written already.
    if (problem.empty() && !step.empty()) problem = model.writeStep(step);
    if (problem.empty() && !stl.empty()) problem = model.writeStl(stl);
  }
  if (!problem.empty()) {
    PyErr_SetString(PyExc_OSError, ("CAD export: " + problem).c_str());
    throw py::error_already_set();
  }
#else
  (void)d, (void)step, (void)stl, (void)thickness, (void)withExtension, (void)stlTolerance, (void)mainHoleRadius,
      (void)limits;
  // The function exists in both builds, so the module's binding is the same and only a call
  // differs. pybind11 turns this exception into Python's RuntimeError.
  throw std::runtime_error("STEP and STL need a build with OpenCASCADE");
#endif
}

void bindPackage(py::module_& m) {
  py::class_<MachiningRequest>(m, "MachiningRequest")
      .def(py::init([](std::string file, float start, float stop, float step) {
        // No argument names are bound, so Python has to pass these by position: file, start, stop,
        // step. The numbers are taken as single precision.
        return MachiningRequest{std::move(file), start, stop, step};
      }));
  py::class_<SurfaceRequest>(m, "SurfaceRequest")
      .def(py::init([](std::string file, float start, float stop, int count, LengthUnit unit) {
        // Also by position, and unlike the machining request it takes a whole number of points
        // instead of a step, followed by the unit.
        return SurfaceRequest{std::move(file), start, stop, count, unit};
      }));
  py::class_<PackageRequest>(m, "PackageRequest")
      .def(py::init<>())
      .def_readwrite("machining", &PackageRequest::machining)
      .def_readwrite("sub_table", &PackageRequest::subTable)
      .def_readwrite("main_table", &PackageRequest::mainTable)
      .def_readwrite("sub_tor", &PackageRequest::subTor)
      .def_readwrite("main_tor", &PackageRequest::mainTor);
  m.def("write_package", &writePackage, py::arg("design"), py::arg("request"));
  // No argument has a default, so a caller passes all eight: an empty string for a file that is
  // not wanted, and None for the tolerance or hole radius to get the design's own.
  m.def("write_cad", &writeCad, py::arg("design"), py::arg("step"), py::arg("stl"), py::arg("thickness"),
        py::arg("with_extension"), py::arg("stl_tolerance"), py::arg("main_hole_radius"), py::arg("limits"));
}

// Evaluation has no constructor in Python; evaluate() returns one with both pointers' worth of
// data filled in. Its methods convert the stored result afresh at each call and evaluate nothing
// again.
void bindEvaluation(py::module_& m) {
  py::class_<Evaluation>(m, "Evaluation")
      .def("to_json", [](const Evaluation& e) { return report::jsonReport(e.request, *e.result).dump(); })
      .def("warnings", [](const Evaluation& e) { return warningsOf(*e.result); })
      .def("budget_json", [](const Evaluation& e) { return budgetJson(*e.result); })
      .def("wide_angle", [](const Evaluation& e) { return wideAngleOf(*e.result); })
      .def("noise", [](const Evaluation& e) { return noiseOf(e.request, *e.result); })
      .def("monte_carlo", [](const Evaluation& e) { return monteCarloOf(*e.result); })
      .def("figures",
           [](const Evaluation& e) {
             const DesignEvaluation& s = *e.result;
             py::dict f;
             // The entries up to `feed_exponent` are there for any evaluation. Those below are
             // added only when their part of the result exists, so a caller must test for the key
             // and not for None.
             f["spillover_db"] = s.feed.SPILL;
             f["taper_db"] = s.feed.TAPLOSS;
             f["blockage_db"] = s.blockageDb;
             f["feed_beamwidth_deg"] = s.feed.FBW;
             f["feed_level_db"] = s.feed.FLEV;
             f["feed_exponent"] = s.feed.QEXP;
             if (s.pattern) {
               f["wavelength"] = s.pattern->wavelength;
               f["go_directivity_dbi"] = s.pattern->directivityDbi;
             }
             if (s.po) {
               const evaluation::PoEvaluation& p = *s.po;
               f["po_directivity_dbi"] = p.po.directivityDbi;
               f["diffraction_loss_db"] = p.diffractionLossDb;
               f["aperture_efficiency"] = p.apertureEfficiency;
               f["return_loss_db"] = p.returnLossDb;
               f["cross_polar_peak_db"] = p.crossPolarPeakDb;
               f["power_ratio"] = p.po.powerRatio;
               // A density fixed by the request counts as converged whatever the convergence
               // record says, so True does not by itself mean that a finer sampling was compared.
               f["converged"] = p.densityFixed || p.convergence.converged;
               f["density"] = p.convergence.density();
             }
             // The gain needs a budget of its own; physical optics figures can be present without
             // it.
             if (s.budget) f["gain_dbi"] = s.budget->gainDbi;
             if (s.shaping) {
               f["shaping_path_length_error"] = s.shaping->check.pathLengthError;
               f["shaping_aperture_power_error"] = s.shaping->check.powerError;
             }
             return f;
           })
      .def("curves", [](const Evaluation& e) {
        const DesignEvaluation& s = *e.result;
        py::dict c;
        // The aperture curves are always included, while each group below appears only if that
        // part was evaluated. Curves of one group share their first array as the axis.
        c["aperture_radius"] = array(s.aperture.RHO);
        c["aperture_amplitude"] = array(s.aperture.AMPF);
        if (s.pattern) {
          c["angle_deg"] = array(s.pattern->angle);
          c["go_level_dbi"] = array(s.pattern->level);
        }
        if (s.po) {
          const po::PoPatterns& p = s.po->po.patterns;
          c["po_angle_deg"] = array(p.angleDeg);
          c["po_co_e_dbi"] = array(p.coE);
          c["po_co_h_dbi"] = array(p.coH);
          c["po_cross_45_dbi"] = array(p.cross45);
        }
        if (s.band) {
          // Turns the band's points into one list per quantity. Each point adds exactly one value
          // to all seven, so they have equal length and index i is the same frequency throughout.
          std::vector<double> f, go, po, eff, diff, xp, rl;
          for (const evaluation::BandPoint& b : s.band->points) {
            f.push_back(b.frequencyGhz);
            go.push_back(b.goDirectivityDbi);
            po.push_back(b.poDirectivityDbi);
            eff.push_back(b.apertureEfficiency);
            diff.push_back(b.diffractionLossDb);
            xp.push_back(b.crossPolarPeakDb);
            rl.push_back(b.returnLossDb);
          }
          c["band_frequency_ghz"] = array(f);
          c["band_go_directivity_dbi"] = array(go);
          c["band_po_directivity_dbi"] = array(po);
          c["band_aperture_efficiency"] = array(eff);
          c["band_diffraction_loss_db"] = array(diff);
          c["band_cross_polar_peak_db"] = array(xp);
          c["band_return_loss_db"] = array(rl);
        }
        if (s.tolerance) {
          c["tolerance_offset"] = array(s.tolerance->offsets);
          c["tolerance_gain_dbi"] = array(s.tolerance->gainDbi);
          c["tolerance_squint_deg"] = array(s.tolerance->squintDeg);
        }
        return c;
      });
  // By default the work limits apply and no progress is reported. A callback gets two arguments,
  // the items done and the total, and an exception it raises stops the evaluation and reaches the
  // caller.
  m.def("evaluate", &evaluate, py::arg("design"), py::arg("request"), py::arg("limits") = true,
        py::arg("progress") = py::none());
}

void bindFeeds(py::module_& m) {
  // Reads a pattern in one of two formats, chosen by the caller's flag and not by looking at the
  // text. Both ways end in the same table type and use the same problem string.
  m.def("pattern_from_text", [](const std::string& text, bool csv) {
    std::string problem;
    std::optional<po::PatternTable> table;
    if (csv) {
      table = po::tableFromCsv(text, problem);
    } else if (const auto cuts = po::readCuts(text, problem)) {
      // Runs only when the cuts were read. Otherwise the table stays empty and `problem` still
      // holds what readCuts reported, so the test below covers a failure of either step.
      table = po::tableFromCuts(*cuts, problem);
    }
    if (!table) throw py::value_error(problem);
    return *table;
  });
}

void bindStudy(py::module_& m) {
  py::class_<evaluation::TradeRequest>(m, "TradeRequest")
      .def(py::init<>())
      .def_readwrite("focal", &evaluation::TradeRequest::focal)
      .def_readwrite("diameter", &evaluation::TradeRequest::diameter)
      .def_readwrite("sub_diameters", &evaluation::TradeRequest::subDiameters)
      .def_readwrite("fd_entries", &evaluation::TradeRequest::fdEntries)
      .def_readwrite("feed_level", &evaluation::TradeRequest::feedLevel)
      .def_readwrite("frequency", &evaluation::TradeRequest::frequency)
      .def_readwrite("unit", &evaluation::TradeRequest::unit)
      .def_readwrite("geometry", &evaluation::TradeRequest::geometry);
  // Returns the study as JSON text and not as bound objects, so TradeStudy itself needs no Python
  // class.
  m.def("trade_study_json", [](const evaluation::TradeRequest& request) {
    evaluation::TradeStudy study;
    {
      // Held released for the study alone: the inner block ends before the JSON is made and the
      // string handed back to Python, which needs the GIL.
      py::gil_scoped_release released;
      evaluation::runTradeStudy(request, study);
    }
    return report::tradeJson(study).dump();
  });
}

}  // namespace
}  // namespace rf::python

// The name in the macro has to match that of the built extension file, or Python's import does not
// find the module's entry point.
PYBIND11_MODULE(_ringfocus, m) {
  using namespace rf::python;
  m.doc() = "The C++ core of the ringfocus package; use the package, not this module.";
  m.attr("__version__") = RINGFOCUS_VERSION;
  m.attr("SECTION_RAYS") = rf::report::kCrossSectionRays;
  // The request types go first because functions bound later name them in their signatures, as
  // solve() does with DesignInputs and evaluate() with EvaluationRequest. SolvedDesign likewise
  // has to come before evaluate() and the package writers, which take one.
  bindRequest(m);
  bindDesign(m);
  bindEvaluation(m);
  bindFeeds(m);
  bindStudy(m);
  bindPackage(m);
}
