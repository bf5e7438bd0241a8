#pragma once

// Helpers for the export tests: export files written through the real text
// file and read back line by line, a straight-line subreflector profile whose
// heights are exact at its knots, and a main reflector of whole-number heights.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "geometry/design.hpp"
#include "geometry/subprof.hpp"
#include "layout/text_file.hpp"
#include "numeric/spline.hpp"
#include "tests/support/scratch_dir.hpp"

namespace rf::test {

// Splits a file into its lines; every line must end with CR LF and hold no
// other CR or LF.
inline std::vector<std::string> crlfLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (from < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", from);
    if (end == std::string::npos) {
      ADD_FAILURE() << "text after the last CR LF: " << bytes.substr(from);
      break;
    }
    const std::string line = bytes.substr(from, end - from);
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "stray line break in: " << line;
    lines.push_back(line);
    from = end + 2;
  }
  return lines;
}

// Writes one export file through the text file and returns its lines.
inline std::vector<std::string> writeAndRead(const std::string& path, const std::function<void(RecordSink&)>& writer) {
  {
    auto file = TextFile::open(path);
    writer(*file);
    file->close();
  }
  return crlfLines(readFile(path));
}

// The profile z = z0 + slope*r on knots 1/16 apart (radius 0 to 14.5): at a
// knot the spline gives the knot's height exactly.
inline SUBPROF straightProfile(float z0, float slope) {
  SUBPROF prof;
  for (int i = 0; i < SUBPROF::kKnots; ++i) {
    prof.PROFR[i] = float(i) / 16.0f;
    prof.PROFZ[i] = z0 + slope * prof.PROFR[i];
  }
  SPLIN(prof.PROFR.data(), prof.PROFZ.data(), SUBPROF::kKnots, prof.B.data(), prof.C.data(), prof.D.data());
  return prof;
}

// The subreflector of the file tests rises in a straight line, z = 2 + r/2.
inline const SUBPROF& straightSub() {
  static const SUBPROF prof = straightProfile(2.0f, 0.5f);
  return prof;
}

// A main reflector whose height is (r + 1)^2 - 9: focal length 1/4, inner
// diameter 4, axis offset 1.
inline DESIGN squareMain() {
  DESIGN d;
  d.FOCAL = 0.25f;
  d.DSUB = 4.0f;
  d.AXOFF = 1.0f;
  return d;
}

}  // namespace rf::test
