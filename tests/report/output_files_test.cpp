// Every file the report command writes is checked before any work (two
// outputs naming one file, a missing folder) and is written whole or not at
// all: a full disk leaves each existing file as it was and no new one behind.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/report/run_report.hpp"

namespace {

using rf::test::readFile;
using rf::test::runReport;
using rf::test::runShell;
using rf::test::ScratchDir;
using rf::test::Args;
using rf::test::with;

const Args kWorked{"--focal", "40", "--diameter", "100", "--sub-diameter", "10", "--fd", "0.5", "--unit", "mm"};
// A range of sub diameters, 8:12:2 for 8, 10 and 12, makes this a trade study, which --csv needs.
const Args kStudy{"--focal", "40", "--diameter", "100", "--sub-diameters", "8:12:2", "--fd", "0.5", "--unit", "mm"};

TEST(OutputFiles, TwoOutputsNamingOneFileAreRefusedBeforeAnythingIsWritten) {
  // The rows name one file in different ways: the same word, ./x, a path through another folder,
  // and a link. Comparing the names as text would miss the last three.
  const Args cases[] = {
      with(kWorked, {"--step", "x", "--stl", "x"}),
      with(kStudy, {"--csv", "x", "-o", "x"}),
      with(kWorked, {"--sub-table", "x", "0", "10", "3", "--main-table", "x", "10", "100", "3"}),
      with(kWorked, {"-o", "x", "--step", "./x"}),
      with(kWorked, {"-o", "sub/../x", "--machining", "x", "0", "10", "1"}),
      // A link to a file not yet written leads to the other output all the same.
      with(kWorked, {"-o", "link", "--sub-table", "x", "0", "10", "3"}),
  };
  ScratchDir dir;
  // The folder has to exist for sub/../x to lead anywhere.
  std::filesystem::create_directory(dir / "sub");
  // The link's target is relative to the link's own folder, and x does not exist yet, so the link
  // dangles. The loop relies on that, since it also checks that no refused run creates x.
  std::filesystem::create_symlink("x", dir / "link");
  for (const Args& args : cases) {
    const auto run = runReport(dir, args);
    EXPECT_EQ(run.status, 2) << rf::test::quoted(args);
    EXPECT_NE(run.err.find("name the same file"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "x")) << rf::test::quoted(args);
  }
  // A dangling link is written through to the file it names.
  const auto through = runReport(dir, with(kWorked, {"-o", "link"}));
  EXPECT_EQ(through.status, 0) << through.err;
  // The link itself must survive: replacing it by the report would leave x unwritten.
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link"));
  EXPECT_TRUE(std::filesystem::is_regular_file(dir / "x"));
  std::filesystem::remove(dir / "x");
  // An empty name is no file, and not standard output.
  for (const char* option : {"-o", "--csv", "--step", "--stl"}) {
    // --csv is tried with the study, so that the empty name is what gets refused and not the
    // missing study.
    const auto run = runReport(dir, with(option == std::string("--csv") ? kStudy : kWorked, {option, ""}));
    EXPECT_EQ(run.status, 2) << option;
    EXPECT_NE(run.err.find("an empty file name"), std::string::npos) << option << "\n" << run.err;
    // Had the empty name been taken for standard output, the report would appear here.
    EXPECT_EQ(run.out, "") << option;
  }
  // A device may take several outputs.
  const auto devices = runReport(dir, with(kWorked, {"-o", "/dev/null", "--sub-table", "/dev/null", "0", "10", "3"}));
  EXPECT_EQ(devices.status, 0) << devices.err;
}

TEST(OutputFiles, AMissingFolderIsSaidBeforeAnyWork) {
  ScratchDir dir;
  // The exact message is compared, so the option, the path as given and nothing else may appear.
  for (const char* option : {"--step", "--stl", "-o"}) {
    const auto run = runReport(dir, with(kWorked, {option, "no/such/dir/model"}));
    EXPECT_EQ(run.status, 2) << option;
    EXPECT_EQ(run.err,
              std::string("ringfocus-report: ") + option + ": the folder of no/such/dir/model does not exist\n");
  }
}

// A file-size limit stands in for a full disk: writes past it fail with
// EFBIG, as they would with ENOSPC.
rf::test::RunResult runOnFullDisk(const ScratchDir& dir, const Args& args) {
  // Going past the limit normally kills the process with SIGXFSZ. The trap ignores that signal,
  // and exec passes the setting on, so the write returns an error the command can handle. The
  // binary arrives as $0 and its arguments as "$@", which keeps their quoting intact. The limit is
  // a few kilobytes.
  return runShell(dir,
                  "sh -c 'trap \"\" XFSZ; ulimit -f 4; exec \"$0\" \"$@\"' '" RINGFOCUS_REPORT_BINARY "'" +
                      rf::test::quoted(args) + " < /dev/null",
                  "full");
}

TEST(OutputFiles, AFullDiskLeavesNoPartialFile) {
  // Each output has to be larger than the limit or the run would succeed. This is why the ranges
  // are so fine: 0.3:0.7:0.001 alone has about 400 entries.
  const struct {
    Args args;
    const char* file;
  } cases[] = {
      {with(kWorked, {"-o", "out.html"}), "out.html"},
      {{"--focal", "40", "--diameter", "100", "--sub-diameters", "8:12:2", "--fd-entries", "0.3:0.7:0.001", "--csv",
        "out.csv"},
       "out.csv"},
      {with(kWorked, {"--sub-table", "out.dat", "0", "10", "2001"}), "out.dat"},
      {with(kWorked, {"--main-tor", "out.tor", "3", "10", "100", "999"}), "out.tor"},
      {with(kWorked, {"--machining", "out.txt", "0", "10", "0.01"}), "out.txt"},
      {with(kWorked, {"--step", "out.step"}), "out.step"},
      {with(kWorked, {"--stl", "out.stl"}), "out.stl"},
  };
  for (const auto& c : cases) {
    for (const bool existing : {true, false}) {
      // A new folder for each run, so that a file left by one case cannot be taken for another's.
      ScratchDir dir;
      if (existing) rf::test::writeFile(dir / c.file, "the old file\n");
      const auto run = runOnFullDisk(dir, c.args);
      // Status 1 is a failure during the work, as against 2 for a command line that is refused.
      EXPECT_EQ(run.status, 1) << c.file << "\n" << run.err;
      EXPECT_NE(run.err.find("out."), std::string::npos) << run.err;
      if (existing) {
        EXPECT_EQ(readFile(dir / c.file), "the old file\n") << c.file;
      } else {
        EXPECT_FALSE(std::filesystem::exists(dir / c.file)) << c.file;
      }
      // Looks for temporary files as well. Names that begin with full. belong to the test's own
      // shell run.
      for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == c.file || name.starts_with("full.")) << "left behind: " << name;
      }
    }
  }
}

TEST(OutputFiles, ANewFileReplacesTheOldWholeWithTheUsualPermissions) {
  ScratchDir dir;
  // A long old file: if the report were written over it without cutting it off, x's could remain
  // after the closing tag, which the check of the ending would show.
  rf::test::writeFile(dir / "out.html", std::string(1000000, 'x'));
  // 0640 differs from the 0644 a new file gets under the common umask of 022, so finding it again
  // shows that the mode was taken over from the old file.
  std::filesystem::permissions(dir / "out.html", std::filesystem::perms(0640));
  const auto run = runReport(dir, with(kWorked, {"-o", "out.html"}));
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string html = readFile(dir / "out.html");
  EXPECT_TRUE(html.starts_with("<?xml")) << html.substr(0, 40);
  EXPECT_TRUE(html.ends_with("</html>\n"));
  EXPECT_EQ(std::filesystem::status(dir / "out.html").permissions(), std::filesystem::perms(0640));
}

TEST(OutputFiles, CadSettingsNeedACadFileAndAThicknessTheReflectorCanCarry) {
  // The first two settings accept either CAD format, but the tolerance is for STL only, so --step
  // does not satisfy it. The thickness of 1000 mm is far beyond a subreflector 10 mm across.
  const struct {
    Args args;
    const char* says;
  } cases[] = {
      {{"--thickness", "1"}, "--thickness needs --step or --stl"},
      {{"--with-extension"}, "--with-extension needs --step or --stl"},
      {{"--stl-tolerance", "0.1"}, "--stl-tolerance requires --stl"},
      {{"--stl-tolerance", "0.1", "--step", "a.step"}, "--stl-tolerance requires --stl"},
      {{"--thickness", "1000", "--step", "a.step"}, "--thickness 1000 mm is not less than half the subreflector's"},
  };
  ScratchDir dir;
  for (const auto& c : cases) {
    const auto run = runReport(dir, with(kWorked, c.args));
    EXPECT_EQ(run.status, 2) << rf::test::quoted(c.args);
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  }
  // The refused runs that named a.step must not have created it.
  EXPECT_FALSE(std::filesystem::exists(dir / "a.step"));
}

// Slicers read STL in millimetres: the worked design in inches spans its
// main diameter, 100 in = 2540 mm, across the mesh.
TEST(OutputFiles, StlIsInMillimetresWhateverTheDesignsUnit) {
  ScratchDir dir;
  Args inches = kWorked;
  // Relies on the unit being the last word of kWorked; words added after it there would be
  // overwritten instead.
  inches.back() = "in";
  const auto run = runReport(dir, with(inches, {"--stl", "a.stl", "--stl-tolerance", "0.01"}));
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string stl = readFile(dir / "a.stl");
  // A binary STL begins with an 80-byte header and a 4-byte count of facets, 84 bytes in all.
  ASSERT_GT(stl.size(), 84u);
  EXPECT_NE(stl.substr(0, 80).find("millimetres"), std::string::npos);
  std::uint32_t facets = 0;
  // Copied out byte by byte, as the data in the string need not be aligned for the type. The file
  // is little-endian, and the test reads it in the machine's own order.
  std::memcpy(&facets, stl.data() + 80, sizeof facets);
  // Each facet takes 50 bytes, so the size must agree with the count exactly. The loop below
  // depends on this to stay inside the string.
  ASSERT_EQ(stl.size(), 84u + 50u * facets);
  float lowest = 0.0f, highest = 0.0f;
  for (std::uint32_t f = 0; f < facets; ++f) {
    for (int v = 0; v < 3; ++v) {
      float x = 0.0f;
      // Skips the header, the earlier facets and this facet's 12-byte normal, then 12 bytes for
      // each earlier vertex. The x of vertex 2 in facet 1 is at 84 + 50 + 12 + 24 = 170.
      std::memcpy(&x, stl.data() + 84 + 50 * f + 12 + 12 * v, sizeof x);
      lowest = std::min(lowest, x);
      highest = std::max(highest, x);
    }
  }
  // Half of 2540 mm on each side of the axis. The tolerance of 1 mm leaves room for the flat
  // facets; a mesh left in inches would end at 50.
  EXPECT_NEAR(lowest, -1270.0f, 1.0f);
  EXPECT_NEAR(highest, 1270.0f, 1.0f);
}

}  // namespace
