// The design package is the dialog's: three designs run through the real
// ringfocus dialog with every surface product and through ringfocus-report
// with the package options, and every file compared byte for byte.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/report/run_report.hpp"

namespace {

using rf::test::readFile;
using rf::test::runProgram;
using rf::test::runReport;
using rf::test::ScratchDir;
using Args = std::vector<std::string>;

struct Design {
  const char *focal, *diameter, *sub, *fd;
  const char* machining;  // start stop step
  int machiningRows;      // counted by hand from the range
  const char* subTable;   // start stop N
  const char* subTorUnit;
  const char* subTor;
  const char* mainTable;
  const char* mainTorUnit;
  const char* mainTor;
};

// The worked design in metres; its -120 degree variant in inches with a last
// machining row past stop, three-digit TOR nodes and a main table running
// from rim to inner edge; a millimetre design labelled in feet.
const Design kDesigns[] = {
    {"40", "100", "10", "0.5", "0 10 1", 11, "0 10 3", "4", "0 10 12", "10 100 5", "4", "10 100 7"},
    {"40", "100", "10", "-120", "0 10.5 3.5", 4, "0 12 25", "1", "0 11 101", "100 10 10", "1", "10 100 46"},
    {"600", "1800", "180", "0.45", "0 180 20", 10, "0 180 2", "3", "0 180 9", "180 1800 19", "2", "180 1800 10"},
};

void PrintTo(const Design& d, std::ostream* os) { *os << d.focal << " " << d.diameter << " " << d.sub << " " << d.fd; }

std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  std::size_t from = 0;
  while (from < line.size()) {
    const auto end = std::min(line.find(' ', from), line.size());
    out.push_back(line.substr(from, end - from));
    from = end + 1;
  }
  return out;
}

// The unit of a units answer (1 to 4) by its name, as the report also takes it.
std::string unitNamed(const std::string& answer) {
  const char* names[] = {"in", "ft", "mm", "m"};
  return names[std::stoi(answer) - 1];
}

Args option(const char* name, const char* file, const std::string& unit, const char* range) {
  Args a{name, file};
  if (!unit.empty()) a.push_back(unit);
  for (const std::string& w : words(range)) a.push_back(w);
  return a;
}

std::size_t lineCount(const std::string& text) {
  std::size_t n = 0;
  for (auto at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++n;
  return n;
}

class DesignPackage : public ::testing::TestWithParam<Design> {};

TEST_P(DesignPackage, FilesEqualTheDialogsByteForByte) {
  const Design& d = GetParam();
  ScratchDir dialogDir, reportDir;
  const std::string answers = std::string("listing.txt\n") + d.focal + "\n" + d.diameter + "\n" + d.sub + "\n" + d.fd +
                              "\ny\n" + d.machining + "\ny\nsub.dat\n" + d.subTable + "\ny\nsub.tor\n" + d.subTorUnit +
                              "\n" + d.subTor + "\ny\nmain.dat\n" + d.mainTable + "\ny\nmain.tor\n" + d.mainTorUnit +
                              "\n" + d.mainTor + "\nn\nn\n0\n0\n";
  const auto dialog = runProgram(dialogDir, answers);
  ASSERT_EQ(dialog.status, 0) << dialog.err;

  Args args{"--focal", d.focal, "--diameter", d.diameter, "--sub-diameter", d.sub, "--fd", d.fd};
  for (const Args& more :
       {option("--machining", "machining.txt", "", d.machining), option("--sub-table", "sub.dat", "", d.subTable),
        option("--sub-tor", "sub.tor", d.subTorUnit, d.subTor), option("--main-table", "main.dat", "", d.mainTable),
        option("--main-tor", "main.tor", unitNamed(d.mainTorUnit), d.mainTor)})
    args.insert(args.end(), more.begin(), more.end());
  const auto report = runReport(reportDir, args);  // the sub TOR's unit by number, the main TOR's by name
  ASSERT_EQ(report.status, 0) << report.err;
  EXPECT_EQ(report.out, "") << "no HTML on standard output when files are asked for";

  for (const char* file : {"sub.dat", "sub.tor", "main.dat", "main.tor"}) {
    const std::string expected = readFile(dialogDir / file);
    ASSERT_FALSE(expected.empty()) << file;
    EXPECT_EQ(readFile(reportDir / file), expected) << file;
  }
  // The machining table: its header (an empty line, the title, the column
  // heads) and its rows, exactly as the listing holds them.
  const std::string machining = readFile(reportDir / "machining.txt");
  EXPECT_EQ(machining.rfind("\r\n Subreflector dimensions\r\n   Diameter   Depth  \r\n", 0), 0u) << machining;
  EXPECT_EQ(lineCount(machining), 3u + static_cast<std::size_t>(d.machiningRows));
  EXPECT_NE(readFile(dialogDir / "listing.txt").find(machining), std::string::npos);
}

std::string designName(const ::testing::TestParamInfo<Design>& info) {
  std::string name = std::string("F") + info.param.focal + "_D" + info.param.diameter + "_fd" + info.param.fd;
  for (char& ch : name) {
    if (ch == '.') ch = 'p';
    if (ch == '-') ch = 'm';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(ThreeDesigns, DesignPackage, ::testing::ValuesIn(kDesigns), designName);

TEST(DesignPackageOptions, BadAnswersAreRefusedAndUnwritableFilesNamed) {
  const Args worked{"--focal", "40", "--diameter", "100", "--sub-diameter", "10", "--fd", "0.5"};
  const auto with = [&worked](const Args& more) {
    Args a = worked;
    a.insert(a.end(), more.begin(), more.end());
    return a;
  };
  const struct {
    Args args;
    int status;
    const char* says;
  } cases[] = {
      {with({"--sub-tor", "s.tor", "5", "0", "10", "3"}), 2, "UNIT '5' must be 1 (in)"},
      {with({"--main-tor", "m.tor", "0", "0", "10", "3"}), 2, "--main-tor: UNIT"},
      {with({"--sub-table", "s.dat", "0", "ten", "3"}), 2, "--sub-table: START, STOP"},
      {with({"--main-table", "m.dat", "0", "10", "2.5"}), 2, "N '2.5' must be a whole number"},
      {with({"--machining", "m.txt", "0", "10"}), 2, "--machining"},
      {with({"--machining", "m.txt", "0", "10", "x"}), 2, "--machining: START, STOP and STEP"},
      {with({"--sub-table", "no-such-dir/s.dat", "0", "10", "3"}), 2, "no-such-dir/s.dat"},
  };
  ScratchDir dir;
  for (const auto& c : cases) {
    const auto run = runReport(dir, c.args);
    EXPECT_EQ(run.status, c.status) << rf::test::quoted(c.args);
    EXPECT_NE(run.err.find(c.says), std::string::npos) << rf::test::quoted(c.args) << "\n" << run.err;
    EXPECT_EQ(run.out, "");
  }
}

}  // namespace
