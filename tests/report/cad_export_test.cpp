// ringfocus-report writing CAD files: the files appear beside an untouched
// report and the kernel prints nothing into it.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "report/json_report.hpp"
#include "tests/report/run_report.hpp"

namespace {

using rf::test::readFile;
using rf::test::runReport;
using rf::test::ScratchDir;
using rf::test::Args;
using rf::test::with;

const Args kWorked{"--focal", "40", "--diameter", "100", "--sub-diameter", "10", "--fd", "0.5", "--unit", "mm"};

TEST(ReportCad, StepAndStlFilesComeBesideAnUnchangedReport) {
  ScratchDir dir;
  const auto plain = runReport(dir, with(kWorked, {"--json"}));
  for (const Args& cad : {Args{"--step", "a.step"}, Args{"--stl", "a.stl", "--thickness", "0.5"},
                          Args{"--step", "b.step", "--stl", "b.stl", "--with-extension"}}) {
    const auto run = runReport(dir, with(with(kWorked, {"--json"}), cad));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, plain.out);
    EXPECT_GT(std::filesystem::file_size(dir / cad[1]), 1000u) << cad[1];
  }
  // A CAD file is output enough: no HTML on standard output beside it.
  const auto alone = runReport(dir, with(kWorked, {"--step", "c.step"}));
  EXPECT_EQ(alone.status, 0) << alone.err;
  EXPECT_EQ(alone.out, "");
  const std::string step = readFile(dir / "a.step");
  EXPECT_EQ(step.rfind("ISO-10303-21;", 0), 0u);
  for (const char* text : {"PRODUCT('main reflector'", "PRODUCT('subreflector'", "SI_UNIT(.MILLI.,.METRE.)",
                           "AUTOMOTIVE_DESIGN", "B_SPLINE_CURVE", "SURFACE_OF_REVOLUTION"}) {
    EXPECT_NE(step.find(text), std::string::npos) << text;
  }
  // Binary STL: an 80-byte header, the facet count, 50 bytes a facet.
  const std::string stl = readFile(dir / "a.stl");
  ASSERT_GT(stl.size(), 84u);
  const auto facets = *reinterpret_cast<const std::uint32_t*>(stl.data() + 80);
  EXPECT_EQ(stl.size(), 84u + 50u * facets);
}

}  // namespace
