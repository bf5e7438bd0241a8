// The report's options given values a new user might type, under a cap on
// time and memory: each ends at once with the status and the reason it
// names, never with a crash, a run that does not end, or a figure that makes
// no sense. One table per group of options, on the worked design.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/json_report.hpp"
#include "tests/report/run_report.hpp"

namespace {

using rf::test::Args;
using rf::test::quoted;
using rf::test::RunResult;
using rf::test::runShell;
using rf::test::ScratchDir;
using rf::test::with;
using rf::test::writeFile;

const Args kWorked{"--focal", "40",  "--diameter", "100", "--sub-diameter",   "10",
                   "--fd",    "0.5", "--unit",     "in",  "--feed-beamwidth", "100"};
const Args kPo = with(kWorked, {"--frequency", "12", "--po"});

// The report run with at most a minute and, outside the sanitizers, whose
// shadow memory needs more, 2 GB of address space: a run past either fails
// with the shell's status of a killed or aborted command, not 0, 1 or 2.
RunResult runCapped(const ScratchDir& dir, const Args& args) {
#if defined(__SANITIZE_ADDRESS__)
  const std::string memory;
#else
  const std::string memory = "ulimit -v 2000000; ";
#endif
  return runShell(dir, "(" + memory + "exec timeout 60 '" RINGFOCUS_REPORT_BINARY "'" + quoted(args) + " < /dev/null)",
                  "capped");
}

struct Hostile {
  Args args;
  int status;
  const char* says;
};

void expectAnswered(const std::vector<Hostile>& cases) {
  ScratchDir dir;
  writeFile(dir / "huge.csv", "theta,E dB,E phase,H dB,H phase\n0,0,0,0,0\n10,1e308,0,-1,0\n90,-30,0,-30,0\n");
  for (const Hostile& c : cases) {
    const RunResult run = runCapped(dir, c.args);
    EXPECT_EQ(run.status, c.status) << quoted(c.args) << "\n" << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << quoted(c.args) << "\n" << run.err;
    if (c.status != 0) {
      EXPECT_EQ(run.out, "") << quoted(c.args);
    }
  }
}

TEST(HostileOptions, BandIsEstimatedAsTheSumOfItsFrequencies) {
  expectAnswered({
      {with(kWorked, {"--frequencies", "1e9:2e9:1e8"}), 2,
       "--frequencies: the physical-optics analysis needs too many"},
      {with(kWorked, {"--frequencies", "1e4:2e4:1e4"}), 2,
       "--frequencies: the physical-optics analysis needs too many"},
      // A thousand frequencies each within the limit: together past it.
      {with(kWorked, {"--frequencies", "1:1000:1"}), 2, "--frequencies: the physical-optics analysis needs too many"},
      {with(kWorked, {"--frequencies", "0:10:1"}), 2, "every frequency must be greater than 0"},
      {with(kWorked, {"--frequencies", "nan:12:1"}), 2, "--frequencies"},
      {with(kWorked, {"--frequencies", "10:12:1", "--po"}), 2, "--frequencies analyses every frequency of the band"},
  });
}

// The example of a refusal in docs/report.md: the worked design at 2000 GHz, whose
// automatic sampling cannot reach density 1 within a level's work; a fixed
// density is the way past it.
TEST(HostileOptions, PhysicalOpticsPastItsLevelIsRefused) {
  expectAnswered({
      {with(kWorked, {"--frequency", "2000", "--po"}), 2, "--po: the automatic sampling cannot check its convergence"},
      {with(kWorked, {"--frequency", "2000", "--po"}), 2, "--po-density fixes the sampling"},
      {with(kWorked, {"--frequency", "2000", "--po", "--po-density", "2"}), 2,
       "--po: the physical-optics analysis needs too many near-field kernel evaluations"},
  });
}

TEST(HostileOptions, AntennaAsBuiltMustStand) {
  const char* const movesSay = "--feed-offset, --sub-offset, --sub-tilt: ";
  const auto move = [](const char* option, const char* value) { return with(kPo, {option, value}); };
  const std::string rim = std::string(movesSay) + "the feed, 60 from the axis, is outside the main reflector's rim";
  expectAnswered({
      {move("--feed-offset", "0,200"), 2, "outside the main reflector's rim (radius 50)"},
      {move("--feed-offset", "0,60"), 2, rim.c_str()},
      {move("--feed-offset", "1e6"), 2, "the feed ends at the subreflector or beyond it"},
      {move("--feed-offset", "3.4"), 2, "the feed ends at the subreflector or beyond it"},
      {move("--feed-offset", "-40"), 2, "the feed is moved behind the main reflector"},
      {move("--sub-offset", "-3.4"), 2, "the feed ends at the subreflector or beyond it"},
      {move("--sub-offset", "0,46"), 2, "reaches past the main reflector's rim"},
      {move("--sub-offset", "1e6"), 2, "as far as the main reflector is wide"},
      {move("--sub-tilt", "100"), 2, "--sub-tilt: DEGREES, less than 90 in size"},
      {move("--sub-tilt", "-90"), 2, "--sub-tilt: DEGREES, less than 90 in size"},
      {move("--feed-offset", "inf"), 2, "--feed-offset: 'inf' is not a number"},
      {move("--feed-offset", "nan,1"), 2, "--feed-offset: 'nan' is not a number"},
      {move("--sub-offset", "1e999"), 2, "--sub-offset: '1e999' is beyond double precision"},
  });
}

TEST(HostileOptions, SweepsHoldTheSameRulesAndLimits) {
  const auto sweep = [](const char* kind, const char* range) { return with(kPo, {"--tolerance-sweep", kind, range}); };
  expectAnswered({
      {sweep("feed-axial", "0:1e6:5e5"), 2, "--tolerance-sweep: at 500000: the feed ends at the subreflector"},
      {sweep("feed-axial", "-50:0:25"), 2, "--tolerance-sweep: at -50: the feed is moved behind the main reflector"},
      {sweep("sub-axial", "0:1e6:5e5"), 2, "--tolerance-sweep: at 500000: the subreflector moved 500000"},
      {sweep("sub-tilt", "0:100:50"), 2, "--tolerance-sweep: sub-tilt: DEGREES, less than 90 in size"},
      {sweep("feed-lateral", "0:100:50"), 2, "--tolerance-sweep: at 50: the feed, 50 from the axis, is outside"},
      {sweep("sub-lateral", "-40:40:0.5"), 2, "--tolerance-sweep: the lateral or tilt analysis needs too many"},
      // Each offset along the axis is an analysis of its own: a hundred at
      // 300 GHz are past the limit that one is well within.
      {with(kWorked, {"--frequency", "300", "--po", "--tolerance-sweep", "feed-axial", "-1:1:0.02"}), 2,
       "--tolerance-sweep: the physical-optics analysis needs too many"},
  });
}

TEST(HostileOptions, ApertureThatCannotFocusIsRefused) {
  const Args at12 = with(kWorked, {"--frequency", "12"});
  expectAnswered({
      {with(at12, {"--main-hole-radius", "49.9"}), 2, "--main-hole-radius: the hole leaves a ring of main reflector"},
      {with(kPo, {"--main-hole-radius", "49.9"}), 2, "less than a wavelength"},
      {with(at12, {"--struts", "3,60,35"}), 2, "--struts: the struts shadow 100% of the aperture"},
      {with(at12, {"--struts", "16,20,40"}), 2, "--struts: the struts shadow"},
  });
}

TEST(HostileOptions, FeedInputThatIsNoFeedNamesTheOptionOrFile) {
  const Args table = with(kPo, {"--feed-model", "table", "--feed-pattern"});
  const Args gaussian = with(kPo, {"--feed-model", "gaussian"});
  expectAnswered({
      {with(table, {"huge.csv"}), 2, "--feed-pattern huge.csv: line 3: a level beyond 1000 dB"},
      {with(gaussian, {"--feed-waist", "1e300"}), 2,
       "--feed-model gaussian: the feed that --feed-waist or --feed-taper"},
      {with(gaussian, {"--feed-waist", "nan"}), 2, "--feed-waist: 'nan' is not a number"},
      {with(gaussian, {"--feed-taper", "-inf,10"}), 2, "--feed-taper: '-inf' is not a number"},
  });
}

// More threads than a process can start is refused, not attempted.
TEST(HostileOptions, ThreadsBeyondWhatCanStartAreRefused) {
  expectAnswered({
      {with(kPo, {"--threads", "100000"}), 2, "--threads: '100000' must be a whole number from 1 to 256"},
      {with(kPo, {"--threads", "2147483647"}), 2, "must be a whole number from 1 to 256"},
      {with(kPo, {"--threads", "0"}), 2, "must be a whole number from 1 to 256"},
  });
}

// Each pair an option group cannot honour is refused with the reason,
// rather than computed and shown nowhere.
TEST(HostileOptions, OptionPairsThatWouldBeDroppedAreRefused) {
  const Args study = {"--focal", "40", "--diameter", "100", "--sub-diameters", "8:12:2", "--fd", "0.5", "--unit", "in"};
  const Args compare = with(kWorked, {"--compare-geometries", "--frequency", "12"});
  const char* const single = "belong to a single design's report";
  expectAnswered({
      {with(study, {"--frequency", "12", "--po", "--no-blockage"}), 2, "--no-blockage belongs to a single design's"},
      {with(compare, {"--frequencies", "10:12:1"}), 2, single},
      {with(compare, {"--surface-rms", "0.01"}), 2, single},
      {with(compare, {"--po", "--feed-offset", "0.1"}), 2, single},
      {with(compare, {"--po", "--tolerance-sweep", "feed-axial", "-1:1:1"}), 2, single},
      {with(compare, {"--frequencies", "10:12:1", "--csv", "band.csv"}), 2, single},
  });
}

// The frequency typed in hertz gives a reflector thousands of times larger
// in wavelengths than any built: the figures come with a warning.
TEST(HostileOptions, ReflectorBeyondAnyBuiltIsWarned) {
  ScratchDir dir;
  const RunResult run = runCapped(dir, with(kWorked, {"--frequency", "12e9", "--json"}));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("warning: the main reflector is 1.02e+11 wavelengths across"), std::string::npos) << run.err;
  const rf::report::Json j = rf::report::Json::parse(run.out);
  ASSERT_EQ(j["warnings"].size(), 1u);
  EXPECT_EQ(j["warnings"][0]["code"], "beyond_reflector_scale");
  // The worked design at 12 GHz is some hundred wavelengths across.
  const RunResult ordinary = runCapped(dir, with(kWorked, {"--frequency", "12"}));
  EXPECT_EQ(ordinary.err.find("warning"), std::string::npos) << ordinary.err;
}

// The worked design is 2.54 m across: 8.5 wavelengths at 1 GHz, where the
// GO figures are rough, and 0.85 at 0.1 GHz, where there is no reflector
// antenna to evaluate.
TEST(HostileOptions, ReflectorOfAFewWavelengthsIsWarnedAndUnderOneRefused) {
  ScratchDir dir;
  const RunResult small = runCapped(dir, with(kWorked, {"--frequency", "1", "--json"}));
  ASSERT_EQ(small.status, 0) << small.err;
  EXPECT_NE(small.err.find("warning: the main reflector is 8.47 wavelengths across"), std::string::npos) << small.err;
  EXPECT_EQ(rf::report::Json::parse(small.out)["warnings"][0]["code"], "below_reflector_scale");
  for (const Args& tiny :
       {Args{"--frequency", "0.1"}, Args{"--frequency", "1e-30"}, Args{"--frequencies", "0.1:2:0.5"}}) {
    const RunResult run = runCapped(dir, with(kWorked, tiny));
    EXPECT_EQ(run.status, 2) << tiny[1];
    EXPECT_NE(run.err.find(tiny[0] + ": at "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("no reflector antenna"), std::string::npos) << run.err;
  }
}

// Rows a pattern file holds that are not a row of the pattern are skipped
// with a warning naming each line; a heading is not one of them.
TEST(HostileOptions, SkippedFeedRowsAreWarnedByLine) {
  ScratchDir dir;
  writeFile(dir / "feed.csv",
            "theta,E dB,E phase,H dB,H phase\n0,0,0,0,0\n10,-1,0,-1,0\n20,-3\n30,nan,0,-6,0\n40,-8,0,-8,0\n"
            "60,-15,0,-15,0\n90,-30,0,-30,0\n");
  const RunResult run = runCapped(dir, with(kPo, {"--feed-model", "table", "--feed-pattern", "feed.csv", "--json"}));
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* line : {"line 4 (", "line 5 ("}) EXPECT_NE(run.err.find(line), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("line 1 ("), std::string::npos) << run.err;
  const rf::report::Json j = rf::report::Json::parse(run.out);
  EXPECT_EQ(j["po"]["feed"]["parameters"]["angles"], 5);  // 0, 10, 40, 60 and 90 degrees
}

}  // namespace
