// The options of ringfocus-report, each declared once, in the order the
// help lists them.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "geometry/classical.hpp"
#include "geometry/units.hpp"
#include "report/option_table.hpp"
#include "report/options.hpp"

namespace rf::report {
namespace {

// Upper end of the --threads rule, whose lower end is 1. That option's target writes the count
// both to the options and to their design part, so the two hold the same number.
constexpr int kMostThreads = 256;  // far past the cores, short of what a process may start
// Largest N that --struts takes. The option's rule text spells out "from 1 to 16" by hand, so a
// new limit has to be written there too, or the message goes on stating the old one.
constexpr int kMostStruts = 16;

// Shared by the lengths and the frequency that must not be zero. The comparison is false for a NaN
// as well, so a NaN is refused along with 0 and negative numbers.
constexpr NumberRule kPositive{[](float v) { return v > 0.0f; }, "greater than 0"};

// Group titles, shared by pointer between the declarations of a group. Options that set no group,
// such as --focal or --json, keep the default of OptionDecl. The gain budget's title is used by
// two functions, budgetOptions and monteCarloOptions.
constexpr const char* kStudy = "Trade study";
constexpr const char* kBudget = "Gain budget";
constexpr const char* kPackage = "Design package";
constexpr const char* kCad = "CAD export";
constexpr const char* kGeometry = "Geometry";
constexpr const char* kFeed = "Physical-optics feed";
constexpr const char* kNoise = "Whole sphere and noise temperature";

// Gives the one alignment that --feed-offset, --sub-offset and --sub-tilt fill between them,
// creating it on first use. None of the three needs to come first, and without any of them the
// optional stays empty, so its presence tells that an offset or tilt was given.
evaluation::Alignment& alignmentOf(ReportOptions& o) {
  // The test matters: emplace on an optional that already holds a value destroys that value, so
  // calling it every time would wipe the feed's offset when the subreflector's is stored.
  return o.design.alignment ? *o.design.alignment : o.design.alignment.emplace();
}

// The same create-on-first-use for --monte-carlo, --tolerance-sigmas and --seed. A seed stored
// before the number of draws is kept, because the later target finds the request already there and
// changes only its own field.
evaluation::MonteCarloRequest& monteCarloOf(ReportOptions& o) {
  return o.design.monteCarlo ? *o.design.monteCarlo : o.design.monteCarlo.emplace();
}

// The same for the noise request, filled by --sky, --ground, --ohmic-loss and
// --receiver-temperature. The file names of --brightness-table and --noise-csv go into the options
// themselves and do not create a request here.
evaluation::NoiseRequest& noiseOf(ReportOptions& o) {
  return o.design.noise ? *o.design.noise : o.design.noise.emplace();
}

// Check shared by the list rules whose values may be 0 but not less. An empty list passes, so the
// least number of values has to come from the ListRule that uses it. A NaN fails, since it
// compares false with 0.
bool noneNegative(const std::vector<double>& v) {
  return std::all_of(v.begin(), v.end(), [](double x) { return x >= 0.0; });
}

// Common form of the five design package options, which differ in name, help and number of words.
// `words` must equal the number of names in `fields`: "FILE START STOP STEP" goes with 4, "FILE
// UNIT START STOP N" with 5. The declaration has no target, so nothing in this table stores the
// words.
OptionDecl packageFile(const char* name, const char* help, const char* fields, int words) {
  return {.names = name,
          .help = help,
          .valueName = fields,
          .wholeText = true,
          .group = kPackage,
          .arity = Arity::Fixed,
          .words = words,
          .singleDesign = true};
}

// Options that span or split a whole study. The ranges and --shard declare no target here, only
// their form and conflicts. --po-best takes K from 1 upwards, which is also what makes its cast to
// std::size_t sound: a negative int would turn into a huge count.
std::vector<OptionDecl> studyOptions() {
  // Members left out of a declaration keep OptionDecl's defaults. Those that are given must stand
  // in the order the struct declares them, as C++20 demands of designated initialisers, so a new
  // member goes into its place and not simply at the end.
  return {
      {.names = "--sub-diameters",
       .help = "Trade study over subreflector diameters A, A+STEP, ... B",
       .valueName = "A:B:STEP",
       .unit = OptionUnit::Length,
       .group = kStudy},
      {.names = "--fd-entries",
       .help = "Trade study over f/D entries A, A+STEP, ... B",
       .valueName = "A:B:STEP",
       .group = kStudy},
      {.names = "--csv",
       .help = "Write the trade study's table, or the band's, to FILE",
       .valueName = "FILE",
       .wholeText = true,
       .group = kStudy,
       .fileName = true,
       .target = TextTarget{[](ReportOptions& o, const std::string& s) { o.csvFile = s; }}},
      {.names = "--po-best",
       .help = "Analyse the study's K designs of least total loss by physical optics",
       .valueName = "K",
       .group = kStudy,
       .rule = IntegerRule{1, 0},
       .target = IntegerTarget{[](ReportOptions& o, int k) { o.poBest = static_cast<std::size_t>(k); }},
       .excludes = "--po",
       .needs = "--frequency"},
      {.names = "--shard",
       .help = "Compute only the K-th of N equal parts of the study (--csv, --json)",
       .valueName = "K/N",
       .group = kStudy,
       .excludes = "-o"},
      {.names = "--merge",
       .help = "Join the parts' JSON (or CSV) files into the whole study",
       .valueName = "PART...",
       .wholeText = true,
       .group = kStudy,
       .arity = Arity::Any,
       .target = WordsTarget{[](ReportOptions& o, const std::vector<std::string>& w) { o.mergeParts = w; }}},
  };
}

// The inputs of one design and its basic analysis. --sub-diameter and --fd each exclude the study
// range that would supply the same input. The sign of --fd selects its meaning: 0.8 is a ratio,
// -120 a full subtended angle of 120 degrees, and only 0 is refused because it is neither.
std::vector<OptionDecl> designOptions() {
  // Values under a NumberRule arrive as float, those under a ListRule further down as double, and
  // the target's parameter has to match. For --feed-beamwidth both ends are excluded, so 0 and 360
  // themselves are refused.
  return {
      {.names = "--focal",
       .help = "Main reflector focal length (required)",
       .unit = OptionUnit::Length,
       .rule = kPositive,
       .target = NumberTarget{[](ReportOptions& o, float v) { o.design.inputs.focal = v; }}},
      {.names = "--diameter",
       .help = "Main reflector diameter (required)",
       .unit = OptionUnit::Length,
       .rule = kPositive,
       .target = NumberTarget{[](ReportOptions& o, float v) { o.design.inputs.diameter = v; }}},
      {.names = "--sub-diameter",
       .help = "Subreflector diameter (or --sub-diameters)",
       .unit = OptionUnit::Length,
       .rule = kPositive,
       .target = NumberTarget{[](ReportOptions& o, float v) { o.design.inputs.subDiameter = v; }},
       .excludes = "--sub-diameters"},
      {.names = "--fd",
       .help = "Effective f/D, or minus the feed's full subtended angle in degrees (or --fd-entries)",
       .valueName = "NUMBER",
       .rule = NumberRule{[](float v) { return v != 0.0f; }, "a ratio above 0 or minus an angle"},
       .target = NumberTarget{[](ReportOptions& o, float v) { o.design.inputs.fdEntry = v; }},
       .excludes = "--fd-entries"},
      {.names = "--feed-beamwidth",
       .help = "Feed's full beamwidth, degrees",
       .unit = OptionUnit::Degrees,
       .rule = NumberRule{[](float v) { return v > 0.0f && v < 360.0f; }, "between 0 and 360 degrees"},
       .target = NumberTarget{[](ReportOptions& o, float v) { o.design.feedBeamwidth = v; }},
       .singleDesign = true},
      {.names = "--feed-level",
       .help = "Feed pattern level at the beamwidth edge, dB (default 10)",
       .unit = OptionUnit::Db,
       .rule = NumberRule{[](float v) { return v != 0.0f; }, "a level other than 0 dB"},
       .target = NumberTarget{[](ReportOptions& o, float v) { o.design.feedLevel = v; }}},
      {.names = "--frequency",
       .help = "Frequency, GHz: adds the far-field pattern",
       .unit = OptionUnit::Ghz,
       .rule = kPositive,
       .target = NumberTarget{[](ReportOptions& o, float v) { o.design.frequency = v; }}},
      {.names = "--po",
       .help = "Adds the physical-optics analysis of the whole antenna (needs --frequency)",
       .arity = Arity::Flag,
       .target = FlagTarget{[](ReportOptions& o) { o.design.po = true; }}},
      {.names = "--threads",
       .help = "Threads of the physical optics (default: one per core)",
       .valueName = "N",
       .rule = IntegerRule{1, kMostThreads},
       .target = IntegerTarget{[](ReportOptions& o, int n) { o.threads = o.design.threads = n; }}},
      {.names = "--frequencies",
       .help = "Physical optics at frequencies A, A+STEP, ... B GHz: directivity, efficiency, diffraction loss, "
               "cross-polar peak and return loss against frequency",
       .valueName = "A:B:STEP",
       .unit = OptionUnit::Ghz,
       .singleDesign = true},
  };
}

// The gain budget's errors and obstructions. The ListRule bounds the number of values, and the
// targets index the vector on the strength of that: an element past the minimum count is read only
// after a look at the size. Lowering a rule's minimum therefore means revisiting its target.
std::vector<OptionDecl> budgetOptions() {
  // A list that is one value long, as for --sub-tilt, still goes through ListRule, so its value
  // reaches the target as a double like the other alignment values. Its range is left to
  // tiltInRange and the wording to kTiltForm, so the limit is not repeated here.
  return {
      {.names = "--surface-rms",
       .help = "Surface errors (rms, normal to the surface, design's unit) of the main reflector and the "
               "subreflector (default: the main's) for the gain budget",
       .valueName = "MAIN[,SUB]",
       .unit = OptionUnit::Length,
       .group = kBudget,
       .rule = ListRule{1, 2, noneNegative, "MAIN[,SUB], each 0 or more"},
       .target = ListTarget{[](ReportOptions& o, const std::vector<double>& v) {
         // With one value back() is that same value, so "0.2" gives both reflectors 0.2, while
         // "0.2,0.3" gives the main reflector 0.2 and the subreflector 0.3. The rule's minimum of
         // one value keeps back() off an empty vector.
         o.design.surfaceRms = evaluation::SurfaceRms{v[0], v.back()};
       }}},
      {.names = "--struts",
       .help = "Struts for the gain budget: N of width WIDTH from the main reflector at FOOT_RADIUS to the "
               "subreflector's rim, the first at ANGLE degrees from the E plane (default 0)",
       .valueName = "N,WIDTH,FOOT_RADIUS[,ANGLE]",
       .group = kBudget,
       .rule = ListRule{3, 4,
                        [](const std::vector<double>& v) {
                          // N comes in as a double like the rest of the list, so it has to be
                          // tested for being whole: 2.5 differs from its floor 2 and is refused, 3
                          // passes, 17 is over the limit. WIDTH must be more than 0.
                          return v[0] >= 1.0 && v[0] <= kMostStruts && v[0] == std::floor(v[0]) && v[1] > 0.0;
                        },
                        "N,WIDTH,FOOT_RADIUS[,ANGLE] with N a whole number from 1 to 16 and WIDTH greater than 0"},
       .target = ListTarget{[](ReportOptions& o, const std::vector<double>& v) {
         // The cast loses nothing, because the rule has admitted only whole numbers from 1 to 16.
         // "3,0.02,0.4" gives three struts with the first at 0 degrees; a fourth value of 30 turns
         // the first to 30 degrees.
         o.design.struts = evaluation::StrutRequest{static_cast<int>(v[0]), v[1], v[2], v.size() > 3 ? v[3] : 0.0};
       }}},
      {.names = "--feed-offset",
       .help = "The feed as built: moved AXIAL along the axis (away from the main reflector) and LATERAL along x "
               "in the E plane (design's unit), analysed by physical optics for the gain budget (needs --po)",
       .valueName = "AXIAL[,LATERAL]",
       .unit = OptionUnit::Length,
       .group = kBudget,
       .rule = ListRule{1, 2, nullptr, "AXIAL[,LATERAL]"},
       .target = ListTarget{[](ReportOptions& o, const std::vector<double>& v) {
         // The rule has no predicate, only a count of one or two values, so it does not bar a
         // negative offset, one towards the main reflector.
         alignmentOf(o).feedAxial = v[0];
         // An omitted LATERAL is written as 0 instead of being left alone, so the pair always
         // comes from the same use of the option. The second call of alignmentOf returns the
         // object the first one made.
         alignmentOf(o).feedLateral = v.size() > 1 ? v[1] : 0.0;
       }}},
      {.names = "--sub-offset",
       .help = "The subreflector as built: moved AXIAL along the axis and LATERAL along x (design's unit), for the "
               "gain budget (needs --po)",
       .valueName = "AXIAL[,LATERAL]",
       .unit = OptionUnit::Length,
       .group = kBudget,
       .rule = ListRule{1, 2, nullptr, "AXIAL[,LATERAL]"},
       .target = ListTarget{[](ReportOptions& o, const std::vector<double>& v) {
         // These fields are separate from the feed's, so both offsets and the tilt can hold at
         // once in the same alignment.
         alignmentOf(o).subAxial = v[0];
         // As for the feed: "1.5" means 1.5 along the axis and 0 sideways, whatever was stored
         // before.
         alignmentOf(o).subLateral = v.size() > 1 ? v[1] : 0.0;
       }}},
      {.names = "--sub-tilt",
       .help = "The subreflector as built: tilted about its vertex towards +x, degrees, for the gain budget (needs "
               "--po)",
       .unit = OptionUnit::Degrees,
       .group = kBudget,
       .rule = ListRule{1, 1, [](const std::vector<double>& v) { return tiltInRange(v[0]); }, kTiltForm},
       .target = ListTarget{[](ReportOptions& o, const std::vector<double>& v) { alignmentOf(o).subTiltDeg = v[0]; }}},
      {.names = "--tolerance-sweep",
       .help = "Gain and squint against an offset of the feed or the subreflector by physical optics: along the "
               "axis, along x in the E plane (lateral), or the subreflector tilted about its vertex (degrees); with "
               "the offsets that cost 0.1 and 0.5 dB (needs --po)",
       .valueName = "feed-axial|sub-axial|feed-lateral|sub-lateral|sub-tilt A:B:STEP",
       .wholeText = true,
       .group = kBudget,
       .arity = Arity::Fixed,
       .words = 2,
       .singleDesign = true},
  };
}

// The noise options hang on one another in a chain: --sky, --ground and the others that refine the
// temperature need --elevations, which itself needs --po, as --wide-angle does. --brightness-table
// excludes --sky but not --ground.
std::vector<OptionDecl> noiseOptions() {
  // --wide-angle is a plain flag for the whole sphere. --elevations has no target, so storing its
  // range is not done by this declaration.
  return {
      {.names = "--wide-angle",
       .help = "The PO far field from 0 to 180 degrees: a wide-angle figure, the power in the main beam, in front "
               "of the main reflector's rim plane and behind it; --cut then goes out to 180 degrees (needs --po)",
       .group = kNoise,
       .arity = Arity::Flag,
       .target = FlagTarget{[](ReportOptions& o) { o.design.wholeSphere = true; }},
       .singleDesign = true,
       .needs = "--po"},
      {.names = "--elevations",
       .help = "The antenna's noise temperature with its axis at elevations A, A+STEP, ... B degrees, from the whole "
               "sphere's PO pattern over the sky and the ground (needs --po)",
       .valueName = "A:B:STEP",
       .unit = OptionUnit::Degrees,
       .group = kNoise,
       .singleDesign = true,
       .needs = "--po"},
      {.names = "--sky",
       .help = "The sky of an atmosphere of zenith opacity TAU (nepers) at T_ATM kelvin over the cosmic background "
               "T_CMB (default 0.016,275,2.725)",
       .valueName = "TAU[,T_ATM[,T_CMB]]",
       .group = kNoise,
       .rule = ListRule{1, 3, noneNegative, "TAU[,T_ATM[,T_CMB]], each 0 or more"},
       .target = ListTarget{[](ReportOptions& o, const std::vector<double>& v) {
         // Bound once so that the lines below change the model inside the request; a copy would be
         // filled and then lost.
         evaluation::BrightnessModel& b = noiseOf(o).brightness;
         b.zenithOpacity = v[0];
         // Values that are left out keep what the model already holds. "0.02" changes the opacity
         // alone, "0.02,260" the atmosphere's temperature too, and only a third value touches the
         // cosmic background.
         if (v.size() > 1) b.atmosphereK = v[1];
         if (v.size() > 2) b.cosmicK = v[2];
       }},
       .needs = "--elevations"},
      {.names = "--ground",
       .help = "The ground below the horizon: T kelvin (default 290), reflecting the power fraction REFLECTION of "
               "the sky (default 0)",
       .valueName = "T[,REFLECTION]",
       .group = kNoise,
       .rule = ListRule{1, 2,
                        [](const std::vector<double>& v) {
                          // The size is tested before v[1] is read, so a lone temperature never
                          // reaches past the end of the vector. "290" passes on its size,
                          // "290,0.3" on its range, and "290,1.2" is refused, since a power
                          // fraction cannot exceed 1.
                          return v[0] >= 0.0 && (v.size() < 2 || (v[1] >= 0.0 && v[1] <= 1.0));
                        },
                        "T[,REFLECTION], each 0 or more, REFLECTION at most 1"},
       .target = ListTarget{[](ReportOptions& o, const std::vector<double>& v) {
         noiseOf(o).brightness.groundK = v[0];
         // Unlike the omitted values of --sky, a missing REFLECTION is set to 0 outright, which
         // agrees with the default in the help and clears any fraction stored earlier.
         noiseOf(o).brightness.groundReflection = v.size() > 1 ? v[1] : 0.0;
       }},
       .needs = "--elevations"},
      {.names = "--brightness-table",
       .help = "Brightness against elevation from FILE instead: lines of elevation (degrees, ascending, -90 to 90) "
               "and brightness (kelvin)",
       .valueName = "FILE",
       .wholeText = true,
       .group = kNoise,
       .fileName = true,
       .target = TextTarget{[](ReportOptions& o, const std::string& s) { o.brightnessFile = s; }},
       .excludes = "--sky",
       .needs = "--elevations"},
      {.names = "--ohmic-loss",
       .help = "Both reflectors' resistive loss, dB, at PHYSICAL kelvin (default 290): in the gain and the noise",
       .valueName = "DB[,PHYSICAL]",
       .group = kNoise,
       .rule = ListRule{1, 2, noneNegative, "DB[,PHYSICAL], each 0 or more"},
       .target = ListTarget{[](ReportOptions& o, const std::vector<double>& v) {
         // The same loss stands for both reflectors; there is one value, in dB, and the rule lets
         // 0 through as a loss of nothing.
         noiseOf(o).ohmicLossDb = v[0];
         // Without a second value the physical temperature stays as the request has it, so "0.1"
         // sets only the loss and "0.1,300" the temperature as well.
         if (v.size() > 1) noiseOf(o).physicalK = v[1];
       }},
       .needs = "--elevations"},
      {.names = "--receiver-temperature",
       .help = "The receiver's noise temperature, kelvin: the system temperature and G/T against elevation",
       .valueName = "K",
       .group = kNoise,
       .rule = NumberRule{[](float v) { return v >= 0.0f; }, "0 or greater"},
       .target = NumberTarget{[](ReportOptions& o, float v) { noiseOf(o).receiverK = v; }},
       .needs = "--elevations"},
      {.names = "--noise-csv",
       .help = "Write the noise temperature (and G/T) against elevation to FILE as CSV",
       .valueName = "FILE",
       .wholeText = true,
       .group = kNoise,
       .fileName = true,
       .target = TextTarget{[](ReportOptions& o, const std::string& s) { o.noiseCsvFile = s; }},
       .singleDesign = true,
       .needs = "--elevations"},
  };
}

// The three options fill one request through monteCarloOf. The limit on N is cast to int for
// IntegerRule, so kMaxMonteCarloDraws has to stay within the range of int. Both integer rules
// start at 0 or more, which keeps the casts to unsigned types from wrapping.
std::vector<OptionDecl> monteCarloOptions() {
  return {
      {.names = "--monte-carlo",
       .help = "The gain budget at a confidence level: N antennas drawn with every error of --tolerance-sigmas at "
               "once, each analysed by physical optics; in parts with --shard K/N (--json or --csv) joined by "
               "--merge (needs --po)",
       .valueName = "N",
       .group = kBudget,
       .rule = IntegerRule{1, static_cast<int>(evaluation::kMaxMonteCarloDraws)},
       .target = IntegerTarget{[](ReportOptions& o, int n) { monteCarloOf(o).draws = static_cast<std::size_t>(n); }},
       .singleDesign = true,
       .needs = "--po"},
      {.names = "--tolerance-sigmas",
       .help = "Standard deviations of the feed's and the subreflector's axial and lateral positions (design's "
               "unit), the subreflector's tilt (degrees) and the main reflector's and subreflector's rms surface "
               "errors (design's unit), for --monte-carlo",
       .valueName = "FEED_AXIAL,FEED_LATERAL,SUB_AXIAL,SUB_LATERAL,SUB_TILT[,MAIN_RMS[,SUB_RMS]]",
       .wholeText = true,
       .group = kBudget,
       .rule = ListRule{5, 7, noneNegative,
                        "FEED_AXIAL,FEED_LATERAL,SUB_AXIAL,SUB_LATERAL,SUB_TILT[,MAIN_RMS[,SUB_RMS]], "
                        "each 0 or more"},
       .target = ListTarget{[](ReportOptions& o, const std::vector<double>& v) {
         // Refers to the sigmas within the request, so the assignment below leaves the draws and
         // the seed as they are.
         evaluation::ToleranceSigmas& s = monteCarloOf(o).sigmas;
         // The values are matched to the members by position alone, and the list's order in the
         // help and the rule text has to follow the same sequence. The rule assures the first
         // five. With six values the main reflector's rms is v[5] and the subreflector's is 0; it
         // does not follow the main one as it does in --surface-rms.
         s = {v[0], v[1], v[2], v[3], v[4], v.size() > 5 ? v[5] : 0.0, v.size() > 6 ? v[6] : 0.0};
       }},
       .needs = "--monte-carlo"},
      {.names = "--seed",
       .help = "Seed of the Monte-Carlo draws (default 1): the same seed, the same antennas",
       .valueName = "S",
       .group = kBudget,
       .rule = IntegerRule{0, 0},
       .target = IntegerTarget{[](ReportOptions& o, int n) { monteCarloOf(o).seed = static_cast<std::uint64_t>(n); }},
       .needs = "--monte-carlo"},
  };
}

std::vector<OptionDecl> runOptions() {
  return {
      {.names = "--po-density",
       .help = "Fixes the physical-optics sampling (default: raised until converged)",
       .valueName = "X",
       .rule = NumberRule{[](float v) { return v >= 0.75f && v <= 20.0f; }, "between 0.75 and 20"},
       .target = NumberTarget{[](ReportOptions& o, float v) { o.design.poDensity = v; }},
       .singleDesign = true},
      {.names = "--unit",
       .help = "Length unit of the design: in, ft, mm or m (default m)",
       .valueName = "UNIT",
       .choices = {"in", "ft", "mm", "m"},
       .target = TextTarget{[](ReportOptions& o, const std::string& s) {
         // The choices should all be names that unitNamed knows. The fallback is the documented
         // default, so a unit added to the list but not to unitNamed would quietly be taken as
         // metres instead of failing.
         o.design.inputs.unit = unitNamed(s).value_or(LengthUnit::Metre);
       }}},
      {.names = "-o,--output",
       .help = "Write the HTML report to FILE (default: standard output)",
       .valueName = "FILE",
       .wholeText = true,
       .fileName = true,
       .target = TextTarget{[](ReportOptions& o, const std::string& s) { o.outputFile = s; }}},
      {.names = "--json",
       .help = "Print every number of the report as JSON on standard output",
       .arity = Arity::Flag,
       .target = FlagTarget{[](ReportOptions& o) { o.json = true; }}},
      {.names = "--progress",
       .help = "Progress lines on standard error even off a terminal, every 10 s (for logs and batch jobs)",
       .arity = Arity::Flag,
       .target = FlagTarget{[](ReportOptions& o) { o.progress = true; }}},
      {.names = "--no-limits",
       .help = "Take on work past the limits on rows, facets and physical-optics effort",
       .arity = Arity::Flag,
       .target = FlagTarget{[](ReportOptions& o) { o.noLimits = true; }}},
      {.names = "--version", .help = "", .arity = Arity::Version},
      packageFile("--machining", "Write the subreflector machining table to FILE", "FILE START STOP STEP", 4),
      packageFile("--sub-table", "Write the subreflector surface table to FILE", "FILE START STOP N", 4),
      packageFile("--main-table", "Write the main reflector surface table to FILE", "FILE START STOP N", 4),
      packageFile("--sub-tor", "Write the subreflector TOR spline file to FILE", "FILE UNIT START STOP N", 5),
      packageFile("--main-tor", "Write the main reflector TOR spline file to FILE", "FILE UNIT START STOP N", 5),
  };
}

// The CAD settings go straight into ReportOptions and not into its design part. All of them are
// tied to a single design, and --stl-tolerance also needs --stl, the mesh it applies to.
std::vector<OptionDecl> cadOptions() {
  return {
      {.names = "--step",
       .help = "Write a STEP model (AP214) of both reflectors to FILE",
       .valueName = "FILE",
       .wholeText = true,
       .group = kCad,
       .fileName = true,
       .target = TextTarget{[](ReportOptions& o, const std::string& s) { o.stepFile = s; }},
       .singleDesign = true},
      {.names = "--stl",
       .help = "Write an STL mesh of both reflectors to FILE",
       .valueName = "FILE",
       .wholeText = true,
       .group = kCad,
       .fileName = true,
       .target = TextTarget{[](ReportOptions& o, const std::string& s) { o.stlFile = s; }},
       .singleDesign = true},
      {.names = "--thickness",
       .help = "Make each part a solid this thick (design's unit)",
       .unit = OptionUnit::Length,
       .group = kCad,
       .rule = kPositive,
       .target = NumberTarget{[](ReportOptions& o, float v) { o.thickness = v; }},
       .singleDesign = true},
      {.names = "--with-extension",
       .help = "Continue the subreflector past its rim as the profile does",
       .group = kCad,
       .arity = Arity::Flag,
       .target = FlagTarget{[](ReportOptions& o) { o.withExtension = true; }},
       .singleDesign = true},
      {.names = "--stl-tolerance",
       .help = "Chord tolerance of the STL mesh (default 0.05 mm)",
       .unit = OptionUnit::Length,
       .group = kCad,
       .rule = kPositive,
       .target = NumberTarget{[](ReportOptions& o, float v) { o.stlTolerance = v; }},
       .singleDesign = true,
       .needs = "--stl"},
  };
}

// The reflector pair's form. --no-blockage stores false, since the field says whether the blockage
// currents are included. --shape keeps its text unparsed; shapeTarget is what takes such a text
// apart. --compare-geometries excludes --geometry because it covers all three kinds by itself.
std::vector<OptionDecl> geometryOptions() {
  return {
      {.names = "--geometry",
       .help = "ring-focus (default), cassegrain or gregorian",
       .valueName = "GEOMETRY",
       .group = kGeometry,
       .choices = {"ring-focus", "cassegrain", "gregorian"},
       .target = TextTarget{[](ReportOptions& o, const std::string& s) {
         // As with --unit, the fallback equals the default, so the choices and the names known to
         // geometryNamed have to be kept in step: a mismatch would give a ring-focus design
         // without any message.
         o.design.inputs.geometry = geometryNamed(s).value_or(Geometry::RingFocus);
       }}},
      {.names = "--main-hole-radius",
       .help = "The main reflector's inner radius (default: the subreflector's), for GO and PO",
       .unit = OptionUnit::Length,
       .group = kGeometry,
       .rule = NumberRule{[](float v) { return v >= 0.0f; }, "0 or greater"},
       .target = NumberTarget{[](ReportOptions& o, float v) { o.design.mainHoleRadius = v; }},
       .singleDesign = true},
      {.names = "--no-blockage",
       .help = "Leaves the blockage currents on the subreflector out of the PO far field (needs --po)",
       .group = kGeometry,
       .arity = Arity::Flag,
       .target = FlagTarget{[](ReportOptions& o) { o.design.poBlockage = false; }},
       .needs = "--po"},
      {.names = "--shape",
       .help = "Shape the ring-focus pair for the aperture: uniform, taper:DB (parabolic on a pedestal, DB down at "
               "the rim) or table:FILE",
       .valueName = "TARGET",
       .wholeText = true,
       .group = kGeometry,
       .target = TextTarget{[](ReportOptions& o, const std::string& s) { o.shapeText = s; }},
       .singleDesign = true},
      {.names = "--compare-geometries",
       .help = "Ring-focus, Cassegrain and Gregorian side by side for the same inputs and feed",
       .group = kGeometry,
       .arity = Arity::Flag,
       .target = FlagTarget{[](ReportOptions& o) { o.compareGeometries = true; }},
       .singleDesign = true,
       .excludes = "--geometry"},
  };
}

// The physical-optics feed and the far-field cuts. The parameters of the several models are stored
// independently of --feed-model, and no declaration here ties one to the other, so --feed-horn may
// come before or after the model it belongs to.
std::vector<OptionDecl> feedOptions() {
  return {
      {.names = "--feed-model",
       .help = "Feed of the physical optics: cosq (default), gaussian, horn or table",
       .valueName = "MODEL",
       .group = kFeed,
       .choices = {"cosq", "gaussian", "horn", "table"},
       .target = TextTarget{[](ReportOptions& o, const std::string& s) {
         // A choice that feedModelNamed did not know would end up as the default cosq feed.
         o.design.poFeed.model = evaluation::feedModelNamed(s).value_or(evaluation::FeedModel::Cosq);
       }},
       .singleDesign = true},
      {.names = "--feed-waist",
       .help = "Gaussian beam's waist radius and its position beyond the feed point",
       .valueName = "RADIUS[,POSITION]",
       .unit = OptionUnit::Length,
       .group = kFeed,
       .rule = ListRule{1, 2, [](const std::vector<double>& v) { return v[0] > 0.0; },
                        "RADIUS[,POSITION] with RADIUS greater than 0"},
       .target = ListTarget{[](ReportOptions& o, const std::vector<double>& v) {
         o.design.poFeed.waistRadius = v[0];
         // Without POSITION the waist lies at the feed point itself: "12" is a radius of 12 with
         // position 0. The position, unlike the radius, has no sign check.
         o.design.poFeed.waistPosition = v.size() > 1 ? v[1] : 0.0;
       }},
       .singleDesign = true},
      {.names = "--feed-taper",
       .help = "Gaussian beam given by its level (negative dB) at an angle (degrees)",
       .valueName = "DB,ANGLE",
       .group = kFeed,
       .rule = ListRule{2, 2, [](const std::vector<double>& v) { return v[0] < 0.0 && v[1] > 0.0 && v[1] < 90.0; },
                        "DB,ANGLE with DB below 0 and ANGLE between 0 and 90 degrees"},
       .target = ListTarget{[](ReportOptions& o, const std::vector<double>& v) {
         // The level is kept negative, as typed. The rule takes "-12,20" but refuses "12,20", and
         // the angle must lie strictly between 0 and 90 degrees.
         o.design.poFeed.taperDb = v[0];
         o.design.poFeed.taperAngleDeg = v[1];
       }},
       .singleDesign = true},
      {.names = "--feed-horn",
       .help = "Corrugated horn's aperture radius and slant length (0: plane aperture)",
       .valueName = "RADIUS,SLANT",
       .unit = OptionUnit::Length,
       .group = kFeed,
       .rule = ListRule{2, 2, [](const std::vector<double>& v) { return v[0] > 0.0 && v[1] >= 0.0; },
                        "RADIUS,SLANT with RADIUS greater than 0 and SLANT 0 (a plane aperture) or more"},
       .target = ListTarget{[](ReportOptions& o, const std::vector<double>& v) {
         o.design.poFeed.hornRadius = v[0];
         // A slant of 0 is a real setting here, the plane aperture, which is why the rule admits
         // it while the radius must be more than 0.
         o.design.poFeed.hornSlant = v[1];
       }},
       .singleDesign = true},
      {.names = "--feed-pattern",
       .help = "Far-field pattern of the table feed: a .cut file or a .csv file",
       .valueName = "FILE",
       .wholeText = true,
       .group = kFeed,
       .singleDesign = true},
      {.names = "--feed-phase-centre",
       .help = "Horn aperture's or pattern origin's distance beyond the feed point, or fit",
       .valueName = "Z|fit",
       .unit = OptionUnit::Length,
       .group = kFeed,
       .rule = ListRule{1, 1, nullptr, "a length or 'fit'", "fit"},
       .target = ListTarget{[](ReportOptions& o, const std::vector<double>& v) { o.design.poFeed.phaseCentre = v[0]; }},
       .singleDesign = true},
      {.names = "--cut",
       .help = "Write the physical-optics far-field cuts (phi 0, 45, 90) to FILE (.cut layout)",
       .valueName = "FILE",
       .wholeText = true,
       .group = kFeed,
       .target = TextTarget{[](ReportOptions& o, const std::string& s) { o.cutFile = s; }},
       .singleDesign = true},
  };
}

}  // namespace

// Builds the table afresh at each call and returns it by value, so the caller owns its copy and
// there is no shared state.
std::vector<OptionDecl> reportOptionTable() {
  std::vector<OptionDecl> table;
  // This sequence, not that of the functions above, sets the order of the table: the noise options
  // are defined early but come last. monteCarloOptions follows budgetOptions directly, which keeps
  // the entries of their common group together. A function added here must have the same
  // signature, or the type of the list cannot be deduced.
  for (auto part : {studyOptions, designOptions, budgetOptions, monteCarloOptions, runOptions, cadOptions,
                    geometryOptions, feedOptions, noiseOptions}) {
    // Kept in a named variable because begin and end must belong to the same vector; two calls of
    // part() would give two different ones.
    std::vector<OptionDecl> options = part();
    // The declarations can be moved out, as the local vector is dropped at the end of the pass.
    table.insert(table.end(), std::make_move_iterator(options.begin()), std::make_move_iterator(options.end()));
  }
  return table;
}

}  // namespace rf::report
