// The report's numbers are the dialog's: the same design, feed, pattern and
// loss sweep run through the real ringfocus dialog and through
// ringfocus-report --json, and every value the dialog prints is compared
// with the JSON value printed in the dialog's own field.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "geometry/design.hpp"
#include "layout/layout.hpp"
#include "report/json_report.hpp"
#include "tests/report/run_report.hpp"

namespace {

using rf::formatF;
using rf::report::Json;
using rf::test::runProgram;
using rf::test::runReport;
using rf::test::ScratchDir;

struct Case {
  const char* focal;
  const char* diameter;
  const char* sub;
  const char* fd;
  const char* unitName;    // for the report
  const char* unitAnswer;  // for the dialog's units question
  const char* frequency;
};

// The worked design, its f/D 0.3 and -120 degree variants, and two designs
// of other proportions and units.
const Case kCases[] = {
    {"40", "100", "10", "0.5", "m", "4", "10"},      {"40", "100", "10", "0.3", "m", "4", "10"},
    {"40", "100", "10", "-120", "in", "1", "12"},    {"24", "60", "6", "0.4", "ft", "2", "4"},
    {"600", "1800", "180", "0.45", "mm", "3", "30"},
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.focal << " " << c.diameter << " " << c.sub << " " << c.fd << " " << c.unitName << " " << c.frequency
      << " GHz";
}

std::string shortest(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
  return text;
}

// The text the dialog prints in the `width` characters after `label`, from
// the `nth` occurrence of the label on.
std::string fieldAfter(const std::string& out, const std::string& label, int width, std::size_t from = 0) {
  const auto at = out.find(label, from);
  if (at == std::string::npos) return "<" + label + " missing>";
  return out.substr(at + label.size(), width);
}

// The lines following `header` up to the next line that is not `width` wide.
std::vector<std::string> tableAfter(const std::string& out, const std::string& header, std::size_t width) {
  std::vector<std::string> rows;
  auto at = out.find(header);
  if (at == std::string::npos) return rows;
  at = out.find('\n', at) + 1;
  for (;;) {
    const auto end = out.find('\n', at);
    std::string line = out.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() != width || end == std::string::npos) break;
    rows.push_back(line);
    at = end + 1;
  }
  return rows;
}

class DialogNumbers : public ::testing::TestWithParam<Case> {};

TEST_P(DialogNumbers, ReportJsonPrintsAsTheDialogDoes) {
  const Case& c = GetParam();
  ScratchDir dir;
  const auto report = runReport(
      dir, {"--focal", c.focal, "--diameter", c.diameter, "--sub-diameter", c.sub, "--fd", c.fd, "--feed-beamwidth",
            "100", "--feed-level", "10", "--frequency", c.frequency, "--unit", c.unitName, "--json"});
  ASSERT_EQ(report.status, 0) << report.err;
  const Json j = Json::parse(report.out);
  const Json& d = j["design"];
  const Json& angles = j["pattern"]["angle_deg"];
  const float step = angles[1].get<float>();
  const std::string angleRange = "0 " + shortest(40.0f * step) + " " + shortest(step);

  const std::string answers = std::string("listing.txt\n") + c.focal + "\n" + c.diameter + "\n" + c.sub + "\n" + c.fd +
                              "\nn\nn\nn\nn\nn\ny\n100 10\nn\ny\n" + c.frequency + "\n" + c.unitAnswer + "\n" +
                              angleRange + "\nn\nn\nn\ny\n1\n10\n80 120 20\n0\n0\n";
  const auto dialog = runProgram(dir, answers);
  ASSERT_EQ(dialog.status, 0) << dialog.err;
  const std::string& out = dialog.out;

  // The dimension report, field by field, from the DESIGN record.
  const struct {
    const char* label;
    float value;
    int decimals;
  } lines[] = {
      {" Axis offset d:             ", d["AXOFF"].get<float>(), 5},
      {" Effective f/D:             ", d["FD"].get<float>(), 5},
      {" Main Vertex to feed:       ", d["VTXFEED"].get<float>(), 4},
      {" Feed to subreflect.:       ", d["FEEDSUB"].get<float>(), 4},
      {" Main reflector depth:      ", d["DEPTH"].get<float>(), 4},
      {" Vertex to subr. Top:       ", d["VTXSUB"].get<float>(), 4},
      {" Axis tilt:                 ", d["TILT"].get<float>() / rf::DTR, 2},
      {" Ellipse 2*C:               ", d["TWOC"].get<float>(), 3},
      {" Eccentricity:              ", d["ECC"].get<float>(), 5},
  };
  const auto html = runReport(
      dir, {"--focal", c.focal, "--diameter", c.diameter, "--sub-diameter", c.sub, "--fd", c.fd, "--unit", c.unitName});
  ASSERT_EQ(html.status, 0) << html.err;
  for (std::size_t i = 0; i < std::size(lines); ++i) {
    const std::string printed = fieldAfter(out, lines[i].label, 9);
    EXPECT_EQ(formatF(lines[i].value, 9, lines[i].decimals), printed) << lines[i].label;
    EXPECT_EQ(j["dimension_report"][i]["printed"].get<std::string>(), printed) << lines[i].label;
    // The HTML's dimension table shows the same digits, whatever the label holds.
    std::string label = lines[i].label;
    label = label.substr(1, label.find_last_not_of(' '));
    const std::string cell =
        "<td>" + label + "</td><td class=\"num\">" + printed.substr(printed.find_first_not_of(' ')) + "</td>";
    EXPECT_NE(html.out.find(cell), std::string::npos) << cell;
  }

  // The feed's losses and the directivity.
  const Json& feed = j["feed"];
  EXPECT_EQ(formatF(2.0f * d["PSIE"].get<float>() / rf::DTR, 8, 3),
            fieldAfter(out, " Subreflector subtended angle: ", 8));
  EXPECT_EQ(formatF(feed["spillover_db"].get<float>(), 8, 3), fieldAfter(out, " Spillover Loss dB = ", 8));
  EXPECT_EQ(formatF(feed["taper_db"].get<float>(), 8, 3), fieldAfter(out, " Amplitude Taper   = ", 8));
  EXPECT_EQ(formatF(j["pattern"]["directivity_dbi"].get<float>(), 9, 2), fieldAfter(out, " Directivity:         ", 9));

  // The first 41 points of the absolute angle pattern.
  const auto pattern = tableAfter(out, " Pattern Angle  Amplitude dB", 25);
  ASSERT_EQ(pattern.size(), 41u);
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    EXPECT_EQ(formatF(angles[i].get<float>(), 12, 4), pattern[i].substr(0, 12)) << "row " << i;
    EXPECT_EQ(formatF(j["pattern"]["level_dbi"][i].get<float>(), 13, 2), pattern[i].substr(12)) << "row " << i;
  }

  // The beamwidth sweep at 10 dB: rows 80, 100 and 120 of the report's grid.
  const auto sweep = tableAfter(out, " Beamwidth  Spillover  Taper Loss   Total", 41);
  ASSERT_EQ(sweep.size(), 3u);
  const Json& losses = j["losses"];
  for (std::size_t r = 0; r < sweep.size(); ++r) {
    const std::size_t k = 79 + 20 * r;  // the grid starts at 1 degree
    const std::string row = formatF(losses["feed_beamwidth_deg"][k].get<float>(), 8, 2) +
                            formatF(losses["spillover_db"][k].get<float>(), 11, 3) +
                            formatF(losses["taper_db"][k].get<float>(), 12, 3) +
                            formatF(losses["total_db"][k].get<float>(), 10, 3);
    EXPECT_EQ(row, sweep[r]);
  }
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name = std::string("F") + info.param.focal + "_D" + info.param.diameter + "_Ds" + info.param.sub + "_fd" +
                     info.param.fd + "_" + info.param.unitName;
  for (char& ch : name) {
    if (ch == '.') ch = 'p';
    if (ch == '-') ch = 'm';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Designs, DialogNumbers, ::testing::ValuesIn(kCases), caseName);

}  // namespace
