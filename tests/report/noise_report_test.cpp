// ringfocus-report --wide-angle and --elevations: the options, the JSON
// objects, the CSV and the cut files, wired to the analysis (whose physics
// tests/po and tests/evaluation check).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "report/json_report.hpp"
#include "tests/report/run_report.hpp"

namespace {

using rf::test::Args;
using rf::test::readFile;
using rf::test::runReport;
using rf::test::ScratchDir;
using rf::test::with;

// The worked design at 6 GHz with PO at the coarsest density: seconds of work.
const Args kWorked{"--focal", "40",  "--diameter",       "100", "--sub-diameter", "10",
                   "--fd",    "0.5", "--feed-beamwidth", "100", "--feed-level",   "10",
                   "--unit",  "in",  "--frequency",      "6",   "--po",           "--po-density",
                   "1"};

TEST(NoiseReport, OptionsAreRefusedWithTheirReason) {
  const Args noPo{"--focal", "40", "--diameter", "100", "--sub-diameter", "10", "--fd", "0.5", "--frequency", "6"};
  // The sky, ground and receiver settings mean something only with --elevations, so alone they are
  // refused by its name. No file t is written here: expecting "excludes" for it puts the check of
  // the combination ahead of reading the table.
  rf::test::expectRefused({
      {with(noPo, {"--wide-angle"}), "--po"},
      {with(noPo, {"--elevations", "10:90:10"}), "--po"},
      {with(kWorked, {"--sky", "0.02"}), "--elevations"},
      {with(kWorked, {"--receiver-temperature", "50"}), "--elevations"},
      {with(kWorked, {"--elevations", "10:100:10"}), "from 0 to 90"},
      {with(kWorked, {"--elevations", "90:10:10"}), "--elevations"},
      {with(kWorked, {"--elevations", "10:90:10", "--ground", "290,1.5"}), "REFLECTION at most 1"},
      {with(kWorked, {"--elevations", "10:90:10", "--ground", "290,-0.1"}), "each 0 or more"},
      {with(kWorked, {"--elevations", "10:90:10", "--sky", "-0.1"}), "each 0 or more"},
      {with(kWorked, {"--elevations", "10:90:10", "--receiver-temperature", "-1"}), "0 or greater"},
      {with(kWorked, {"--elevations", "10:90:10", "--brightness-table", "t", "--sky", "0.1"}), "excludes"},
      {with(kWorked, {"--elevations", "10:90:10", "--brightness-table", "missing.txt"}), "cannot read missing.txt"},
      {with(kWorked, {"--elevations", "10:90:10", "--compare-geometries", "--noise-csv", "n.csv"}), "--noise-csv"},
  });
}

TEST(NoiseReport, BrightnessTableIsReadAndRefusedByLine) {
  ScratchDir dir;
  // One small file covers what the reader must accept: a comment line, a blank line, and columns
  // parted by a space or by a comma. Each stream is a temporary, closed at the end of its
  // statement, so the files are complete before the command reads them.
  std::ofstream(dir.path() / "uniform.txt") << "# elevation, kelvin\n-90 290\n\n90, 290\n";
  std::ofstream(dir.path() / "descending.txt") << "-90 290\n10 20\n5 20\n";
  std::ofstream(dir.path() / "one.txt") << "0 100\n";
  // A range whose ends are equal, 90:90:1, is valid and gives one elevation.
  const auto bad = runReport(dir, with(kWorked, {"--elevations", "90:90:1", "--brightness-table", "descending.txt"}));
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("descending.txt: line 3"), std::string::npos) << bad.err;
  // A single row is refused even though its values are valid.
  const auto one = runReport(dir, with(kWorked, {"--elevations", "90:90:1", "--brightness-table", "one.txt"}));
  EXPECT_NE(one.err.find("two rows"), std::string::npos) << one.err;
  // A world of one temperature gives it back, at every elevation.
  const auto run =
      runReport(dir, with(kWorked, {"--elevations", "0:90:45", "--brightness-table", "uniform.txt", "--json"}));
  ASSERT_EQ(run.status, 0) << run.err;
  const auto noise = rf::report::Json::parse(run.out).at("noise");
  EXPECT_EQ(noise.at("brightness").at("model"), "table");
  // 0:90:45 gives 0, 45 and 90 degrees, both ends included.
  ASSERT_EQ(noise.at("antenna_k").size(), 3u);
  // An average of a constant returns the constant only if the pattern's weights add up to one, so
  // an error in the normalisation shows here directly. Single precision holds 290 exactly and its
  // neighbours lie about 3e-5 away, so 1e-6 in effect asks for 290 itself.
  for (const auto& t : noise.at("antenna_k")) EXPECT_NEAR(t.get<double>(), 290.0, 1e-6);
}

// The JSON's figures (single precision) agree with each other and with the CSV: the system
// temperature adds the receiver's, G/T is the gain over it, the fractions of
// the sphere add up to the power check.
TEST(NoiseReport, JsonAndCsvCarryTheSameNoiseTemperatures) {
  ScratchDir dir;
  // --wide-angle is not given, yet the wide_angle object is read below: --elevations brings the
  // whole sphere with it, as the noise is an average over all directions.
  const auto run = runReport(dir, with(kWorked, {"--elevations", "30:90:30", "--receiver-temperature", "50",
                                                 "--ohmic-loss", "0.1", "--noise-csv", "noise.csv", "--json"}));
  ASSERT_EQ(run.status, 0) << run.err;
  const auto j = rf::report::Json::parse(run.out);
  const auto& noise = j.at("noise");
  const auto& wide = j.at("wide_angle");
  // The noise figures use the gain, which is the directivity less the ohmic loss of 0.1 dB.
  EXPECT_NEAR(noise.at("gain_dbi").get<double>(), j.at("po").at("po_directivity_dbi").get<double>() - 0.1, 1e-4);
  EXPECT_EQ(wide.at("power_ratio"), j.at("po").at("power_ratio"));
  EXPECT_NEAR(wide.at("fraction_sum").get<double>(), wide.at("power_ratio").get<double>(), 1e-5);
  EXPECT_EQ(wide.at("angle_deg").front(), 0.0);
  EXPECT_EQ(wide.at("angle_deg").back(), 180.0);
  std::istringstream csv(readFile(dir.path() / "noise.csv"));
  std::string line;
  std::getline(csv, line);
  EXPECT_EQ(line, "elevation_deg,sky_k,ground_k,antenna_k,system_k,g_over_t_db_k");
  // The loss of 0.1 dB as a power ratio: 10^(-0.1/10) = 10^-0.01, about 0.977.
  const double efficiency = std::pow(10.0, -0.01);
  for (std::size_t i = 0; i < 3; ++i) {
    // The JSON holds one array for each quantity, with the elevation as the common index.
    const double sky = noise.at("sky_k")[i], ground = noise.at("ground_k")[i], antenna = noise.at("antenna_k")[i];
    const double system = noise.at("system_k")[i], gOverT = noise.at("g_over_t_db_k")[i];
    // sky_k and ground_k are given before the loss. The lossy antenna passes 0.977 of them and
    // adds its own emission at 290 K, about 0.0228 * 290 = 6.6 K.
    EXPECT_NEAR(antenna, efficiency * (sky + ground) + (1.0 - efficiency) * 290.0, 1e-4);
    EXPECT_NEAR(system, antenna + 50.0, 1e-4);
    // G/T in decibels: the gain less ten times the logarithm of the system temperature, which
    // already includes the receiver's 50 K.
    EXPECT_NEAR(gOverT, noise.at("gain_dbi").get<double>() - 10.0 * std::log10(system), 1e-4);
    ASSERT_TRUE(std::getline(csv, line));
    double row[6];
    char comma;
    std::istringstream fields(line);
    // The first field has no comma before it; each of the other five is read after its comma is
    // taken into a character.
    fields >> row[0];
    for (int k = 1; k < 6; ++k) fields >> comma >> row[k];
    // Rows follow the range 30:90:30, so i = 0, 1, 2 stand for 30, 60 and 90 degrees.
    EXPECT_NEAR(row[0], 30.0 * (i + 1), 1e-9);
    // Columns 3 and 5 are antenna_k and g_over_t_db_k, by the header checked above; a change in
    // the order of columns must be followed here.
    EXPECT_NEAR(row[3], antenna, 1e-4);
    EXPECT_NEAR(row[5], gOverT, 1e-4);
  }
}

// The cut file runs out to 180 degrees with --wide-angle; without the new
// options nothing of them enters the JSON.
TEST(NoiseReport, CutsGoToTheBackWithWideAngle) {
  ScratchDir dir;
  const auto wide = runReport(dir, with(kWorked, {"--wide-angle", "--cut", "wide.cut"}));
  ASSERT_EQ(wide.status, 0) << wide.err;
  std::istringstream cut(readFile(dir.path() / "wide.cut"));
  std::string header;
  double start = 0.0, step = 0.0, count = 0.0;
  std::getline(cut, header);
  // The line after the title begins with the first angle, the step and the number of points; the
  // count is read as a double for the product below.
  cut >> start >> step >> count;
  EXPECT_EQ(start, 0.0);
  // The last angle is the step times one less than the count: 361 points at 0.5 degrees, for
  // instance, would end at 180.
  EXPECT_NEAR(step * (count - 1.0), 180.0, 1e-6);
  const auto plain = runReport(dir, with(kWorked, {"--json"}));
  ASSERT_EQ(plain.status, 0) << plain.err;
  const auto j = rf::report::Json::parse(plain.out);
  EXPECT_FALSE(j.contains("wide_angle"));
  EXPECT_FALSE(j.contains("noise"));
}

// The sections come with their options, as well-formed XML; the plain
// report has none of them.
TEST(NoiseReport, HtmlSectionsOnlyWhenAsked) {
  ScratchDir dir;
  ASSERT_EQ(runReport(dir, with(kWorked, {"--elevations", "10:90:40", "--receiver-temperature", "50", "-o", "n.html"}))
                .status,
            0);
  ASSERT_EQ(runReport(dir, with(kWorked, {"-o", "plain.html"})).status, 0);
  // Both pages are read whole and searched as text, so the marks must match the HTML letter for
  // letter.
  const std::string noise = readFile(dir / "n.html"), plain = readFile(dir / "plain.html");
  // The two id marks have no closing quote and so match any id that begins with these words. The
  // whole sphere's section is expected although only --elevations was given.
  for (const char* mark : {"<h2>Whole sphere</h2>", "id=\"wide-angle", "<h2>Noise temperature</h2>", "id=\"g-over-t"})
    EXPECT_NE(noise.find(mark), std::string::npos) << mark;
  EXPECT_EQ(plain.find("Whole sphere"), std::string::npos);
  EXPECT_EQ(plain.find("Noise temperature"), std::string::npos);
  // The text checks above need no outside tool and have already run; the skip leaves out only the
  // XML check.
  if (std::string(XMLLINT_EXECUTABLE).empty()) GTEST_SKIP() << "xmllint not installed";
  const auto lint = rf::test::xmllint(dir, "n.html");
  EXPECT_EQ(lint.status, 0) << lint.err;
}

// The comparison carries each geometry's noise temperature: in its table
// and in each design's JSON.
TEST(NoiseReport, ComparisonHasEachGeometrysNoiseTemperature) {
  ScratchDir dir;
  // One elevation keeps the work down, as the analysis is repeated for each geometry.
  const Args compared = with(kWorked, {"--compare-geometries", "--elevations", "90:90:1"});
  const auto html = runReport(dir, with(compared, {"-o", "c.html"}));
  ASSERT_EQ(html.status, 0) << html.err;
  EXPECT_NE(readFile(dir / "c.html").find("Antenna temperature at 90.00\u00b0 elevation"), std::string::npos);
  const auto json = runReport(dir, with(compared, {"--json"}));
  ASSERT_EQ(json.status, 0) << json.err;
  const auto designs = rf::report::Json::parse(json.out).at("comparison");
  // The loop below proves nothing on an empty array, so the number of designs is fixed first.
  ASSERT_EQ(designs.size(), 3u);
  for (const auto& d : designs) {
    ASSERT_TRUE(d.contains("noise")) << d.at("geometry");
    // The geometries differ in temperature, so only its presence and sign are checked here.
    EXPECT_GT(d.at("noise").at("antenna_k")[0].get<double>(), 0.0);
  }
}

}  // namespace
