// Far-field patterns through the .cut and CSV layouts: written, read back,
// and used as the feed.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "analysis/feed.hpp"
#include "geometry/synthesis.hpp"
#include "po/analysis.hpp"
#include "po/cut_file.hpp"
#include "po/feed_figures.hpp"
#include "po/feed_model.hpp"
#include "po/table_feed.hpp"
#include "tests/support/test_designs.hpp"

namespace rf::po {
namespace {

constexpr double kK = 2.0 * std::numbers::pi;  // wavelength 1

std::vector<double> degrees(double step, double last) {
  std::vector<double> v;
  for (int i = 0; i * step <= last + 1e-9; ++i) v.push_back(i * step);
  return v;
}

std::vector<FarField> farFieldOf(const Feed& feed, const std::vector<double>& deg) {
  std::vector<FarField> f;
  for (const double d : deg) f.push_back(feed.farField(d * std::numbers::pi / 180.0));
  return f;
}

std::string cutText(const Feed& feed, double step) {
  const std::vector<double> deg = degrees(step, 180.0);
  return writeCuts(ludwigCuts(deg, farFieldOf(feed, deg), 1.0, "test feed"));
}

TableFeed tableOf(const std::string& text) {
  std::string problem;
  const auto cuts = readCuts(text, problem);
  EXPECT_TRUE(cuts) << problem;
  const auto table = tableFromCuts(*cuts, problem);
  EXPECT_TRUE(table) << problem;
  return TableFeed(*table, kK);
}

TEST(TableFeedTest, CutsReadBackAsWritten) {
  const CosqFeed feed(7.0, kK);
  const std::vector<double> deg = degrees(2.5, 90.0);
  std::vector<FarField> field = farFieldOf(feed, deg);
  for (std::size_t i = 0; i < field.size(); ++i) field[i].ePhi *= 0.8 * std::polar(1.0, 0.1 * i);  // cross-polar too
  const std::vector<SphericalCut> written = ludwigCuts(deg, field, 3.0, "round trip");
  std::string problem;
  const auto read = readCuts(writeCuts(written), problem);
  ASSERT_TRUE(read) << problem;
  ASSERT_EQ(read->size(), 3u);
  for (std::size_t c = 0; c < 3; ++c) {
    const SphericalCut& a = written[c];
    const SphericalCut& b = (*read)[c];
    EXPECT_EQ(b.header, a.header);
    EXPECT_EQ(b.phiDeg, a.phiDeg);
    EXPECT_EQ(b.thetaStepDeg, a.thetaStepDeg);
    ASSERT_EQ(b.co.size(), a.co.size());
    for (std::size_t i = 0; i < a.co.size(); ++i) {
      EXPECT_NEAR(std::abs(b.co[i] - a.co[i]), 0.0, 1e-9 * (std::abs(a.co[i]) + 1e-300));
      EXPECT_NEAR(std::abs(b.cross[i] - a.cross[i]), 0.0, 1e-9 * (std::abs(a.cross[i]) + 1e-300));
    }
  }
  // Ludwig's third definition: no cross-polar field in the E and H planes,
  // (eTheta + ePhi)/2 in the 45-degree plane.
  EXPECT_NEAR(std::abs((*read)[0].cross[5]), 0.0, 1e-12);
  EXPECT_NEAR(std::abs((*read)[1].cross[5] - 1.5 * (field[5].eTheta + field[5].ePhi)), 0.0, 1e-8);
}

TEST(TableFeedTest, MalformedFilesAreRefused) {
  std::string problem;
  for (const char* text : {"", "header\n0 1 3 0 3 1 2\n1 0 0 0\n", "header\n0 1 x 0 3 1 2\n",
                           "header\n0 0 2 0 3 1 2\n1 0 0 0\n1 0 0 0\n"}) {
    problem.clear();
    EXPECT_FALSE(readCuts(text, problem)) << text;
    EXPECT_FALSE(problem.empty()) << text;
  }
  const auto onlyE = readCuts("e\n0 1 2 0 3 1 2\n1 0 0 0\n1 0 0 0\n", problem);
  ASSERT_TRUE(onlyE);
  EXPECT_FALSE(tableFromCuts(*onlyE, problem));
  EXPECT_FALSE(tableFromCsv("theta,e,ep,h,hp\n0,0,0,0,0\n", problem));
}

// The cos^q feed through a .cut file at 0.25-degree steps and back: the same
// physical optics to 0.001 dB, the same power and phase centre.
TEST(TableFeedTest, CosqFeedThroughACutFileGivesTheSamePhysicalOptics) {
  DesignFault fault = DesignFault::None;
  const DESIGN d = test::synthesized(test::kWorkedDesign, fault);
  ASSERT_EQ(fault, DesignFault::None);
  const double wavelength = 1.0;
  const CosqFeed cosq(PATEXP(100.0f, 10.0f, 1), kK);
  const TableFeed table = tableOf(cutText(cosq, 0.25));
  EXPECT_NEAR(table.power() / cosq.power(), 1.0, 1e-4);
  EXPECT_NEAR(fitPhaseCentre(table, kK), 0.0, 1e-9);
  const std::vector<double> angles = degrees(0.1, 6.0);
  const PoResult a = analyseRingFocus(d, cosq, wavelength, angles, PoSettings{});
  const PoResult b = analyseRingFocus(d, table, wavelength, angles, PoSettings{});
  EXPECT_NEAR(b.directivityDbi, a.directivityDbi, 0.001);
  EXPECT_NEAR(b.mainIntercept, a.mainIntercept, 1e-4);
  for (std::size_t i = 0; i < angles.size(); ++i) {
    if (a.patterns.coE[i] > a.directivityDbi - 40.0) {
      EXPECT_NEAR(b.patterns.coE[i], a.patterns.coE[i], 0.001) << i;
    }
  }
}

// A pattern whose phase is that of a source 2.7 wavelengths beyond the
// origin, given as CSV, is fitted back to that offset (to the phase's linear
// interpolation between the half-degree rows, k d h^2/8 = 2e-4 radians).
TEST(TableFeedTest, CsvPatternPhaseCentreIsFitted) {
  std::string csv = "theta_deg,e_db,e_phase_deg,h_db,h_phase_deg\n";
  for (const double deg : degrees(0.5, 120.0)) {
    const double t = deg * std::numbers::pi / 180.0;
    const double level = 20.0 * std::log10(std::pow(std::cos(t / 2.0), 9.0));
    const double phase = kK * 2.7 * std::cos(t) * 180.0 / std::numbers::pi;
    char row[160];
    std::snprintf(row, sizeof row, "%.3f,%.9f,%.9f,%.9f,%.9f\n", deg, level, phase, level - 0.5 * (deg / 60.0), phase);
    csv += row;
  }
  std::string problem;
  const auto table = tableFromCsv(csv, problem);
  ASSERT_TRUE(table) << problem;
  EXPECT_TRUE(table->unused.empty());
  EXPECT_NEAR(fitPhaseCentre(TableFeed(*table, kK), kK), 2.7, 1e-4);
}

}  // namespace
}  // namespace rf::po
