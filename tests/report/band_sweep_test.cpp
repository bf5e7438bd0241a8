// ringfocus-report --frequencies: physical optics across a band, end to end.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "evaluation/band_sweep.hpp"
#include "report/json_report.hpp"
#include "report/warning_text.hpp"
#include "tests/report/run_report.hpp"

namespace {

using rf::report::Json;
using rf::test::Args;
using rf::test::readFile;
using rf::test::runReport;
using rf::test::ScratchDir;
using rf::test::with;

// No frequency is given here, so each test adds its own single frequency or band.
const Args kWorked{"--focal",      "40", "--diameter", "100", "--sub-diameter",   "10", "--fd", "0.5",
                   "--feed-level", "10", "--unit",     "in",  "--feed-beamwidth", "100"};

// Each frequency of the band, analysed on its own thread, is the analysis
// the single-frequency report makes there; the CSV holds the same figures.
TEST(BandSweep, EachFrequencyIsTheSingleFrequencyAnalysis) {
  ScratchDir dir;
  const auto band = runReport(
      dir, with(kWorked, {"--frequencies", "11:12.5:0.5", "--surface-rms", "0.01", "--json", "--csv", "band.csv"}));
  ASSERT_EQ(band.status, 0) << band.err;
  const Json b = Json::parse(band.out).at("band");
  ASSERT_EQ(b.at("frequency_ghz").size(), 4u);
  std::istringstream csv(readFile(dir / "band.csv"));
  std::string line;
  std::getline(csv, line);
  EXPECT_EQ(line.rfind("frequency_ghz,go_directivity_dbi,po_directivity_dbi,", 0), 0u) << line;
  for (std::size_t i = 0; i < 4; ++i) {
    const double ghz = b.at("frequency_ghz")[i].get<double>();
    const auto one = runReport(dir, with(kWorked, {"--frequency", std::to_string(ghz), "--po", "--json"}));
    ASSERT_EQ(one.status, 0) << one.err;
    const Json po = Json::parse(one.out).at("po");
    EXPECT_EQ(b.at("po_directivity_dbi")[i], po.at("po_directivity_dbi")) << ghz;
    EXPECT_EQ(b.at("return_loss_db")[i], po.at("return_loss_db")) << ghz;
    EXPECT_EQ(b.at("cross_polar_peak_db")[i], po.at("cross_polar_peak_db")) << ghz;
    EXPECT_EQ(b.at("reflection_re")[i], po.at("reflection").at("re")) << ghz;
    ASSERT_TRUE(std::getline(csv, line)) << ghz;
    std::vector<double> fields;
    std::istringstream row(line);
    for (std::string f; std::getline(row, f, ',');) fields.push_back(std::stod(f));
    ASSERT_EQ(fields.size(), 10u) << line;
    // Ruze on both reflectors, 0.01 in each: 2 x 10 log10 exp(-(4 pi eps/lambda)^2).
    const double lambda = 0.299792458 / ghz / 0.0254, phase = 4.0 * std::numbers::pi * 0.01 / lambda;
    EXPECT_NEAR(fields[7], 2.0 * 10.0 * std::log10(std::exp(-phase * phase)), 1e-6) << line;
    EXPECT_NEAR(fields[7], b.at("surface_loss_db")[i].get<double>(), 1e-6) << line;
    EXPECT_NEAR(fields[0], ghz, 1e-6);
    EXPECT_NEAR(fields[2], po.at("po_directivity_dbi").get<double>(), 1e-4) << line;
    EXPECT_NEAR(fields[6], po.at("return_loss_db").get<double>(), 1e-4) << line;
  }
  EXPECT_FALSE(std::getline(csv, line));
}

// The reflection turns once per c/(2d) in frequency for each distance d a
// standing wave spans: fewer than four steps in the shortest period is
// flagged, with the step that resolves it.
TEST(BandSweep, StepCoarserThanAQuarterRipplePeriodIsFlagged) {
  const double period = rf::evaluation::ripplePeriodGhz(0.1);
  EXPECT_NEAR(period, 0.2997925 / 0.2, 1e-12);
  const double shorter = rf::evaluation::ripplePeriodGhz(1.0);  // 0.15 GHz: a step of 0.0375 resolves it
  const struct {
    std::vector<float> frequencies;
    bool flagged;
  } cases[] = {{{10.0f, 10.3f, 10.6f}, false}, {{10.0f, 10.3f, 10.8f}, true}, {{12.0f}, false}, {{9.0f, 8.0f}, true}};
  for (const auto& c : cases) {
    const auto warnings = rf::evaluation::rippleWarnings(c.frequencies, {period});
    EXPECT_EQ(!warnings.empty(), c.flagged) << c.frequencies.size();
    if (!warnings.empty()) {
      EXPECT_EQ(warnings[0].code, "band_step_too_coarse");
    }
  }
  // 0.3 GHz steps resolve the 1.5 GHz period but not the 0.15 GHz one.
  const auto both = rf::evaluation::rippleWarnings({10.0f, 10.3f, 10.6f}, {period, shorter});
  ASSERT_EQ(both.size(), 1u);
  const std::string said = rf::report::warningText(both[0]);
  EXPECT_NE(said.find("period 0.1499 GHz"), std::string::npos) << said;
  EXPECT_NE(said.find("step of 0.03747 GHz or less"), std::string::npos) << said;
  EXPECT_TRUE(rf::evaluation::rippleWarnings({10.0f, 10.03f, 10.06f}, {period, shorter}).empty());
  ScratchDir dir;
  const auto run = runReport(dir, with(kWorked, {"--frequencies", "10:12:1", "--json"}));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("does not resolve the ripple"), std::string::npos) << run.err;
  // The shorter period is the main reflector's: c/(2d), d from the feed
  // (33.478 in above the vertex plane) to the inner edge at radius 5 in,
  // hypot(5, 33.478) = 33.85 in: 0.1743 GHz.
  EXPECT_NE(run.err.find("of period 0.1743 GHz"), std::string::npos) << run.err;
}

TEST(BandSweep, OptionsAreChecked) {
  // Each case pairs arguments with text the refusal should contain: a band starting at zero, one
  // whose stop lies below its start, options that lack the mode they need, and a frequency band
  // combined with a sweep of subreflector diameters.
  rf::test::expectRefused({
      {with(kWorked, {"--frequencies", "0:2:1"}), "greater than 0"},
      {with(kWorked, {"--frequencies", "2:1:1"}), "--frequencies"},
      {with(kWorked, {"--po-density", "1"}), "--po-density needs --po or --frequencies"},
      {with(kWorked, {"--frequencies", "11:12:1", "--cut", "x.cut"}), "--cut needs --po"},
      {{"--focal", "40", "--diameter", "100", "--sub-diameters", "8:10:1", "--fd", "0.5", "--frequencies", "11:12:1"},
       "--frequencies"},
  });
}

}  // namespace
