#pragma once

// Helpers for the export tests: a scratch directory, export files written
// through the real text file, read back line by line, and a straight-line
// subreflector profile whose heights are exact at its knots.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "dialog/text_file.hpp"
#include "geometry/subprof.hpp"
#include "numeric/spline.hpp"

namespace rf::test {

class ScratchDir {
 public:
  ScratchDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("rf_export_") + info->test_suite_name() + "_" + info->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() { std::filesystem::remove_all(path_); }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

inline std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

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
inline std::vector<std::string> writeAndRead(const std::string& path,
                                             const std::function<void(RecordSink&)>& writer) {
  {
    auto file = TextFile::open(path);
    writer(*file);
    file->close();
  }
  return crlfLines(readBytes(path));
}

// The profile z = z0 + slope*r on knots 1/16 apart (radius 0 to 14.5): at a
// knot the spline gives the knot's height exactly.
inline SUBPROF straightProfile(float z0, float slope) {
  SUBPROF prof;
  for (int i = 0; i < SUBPROF::kKnots; ++i) {
    prof.PROFR[i] = float(i) / 16.0f;
    prof.PROFZ[i] = z0 + slope * prof.PROFR[i];
  }
  SPLIN(prof.PROFR.data(), prof.PROFZ.data(), SUBPROF::kKnots, prof.B.data(), prof.C.data(),
        prof.D.data());
  return prof;
}

}  // namespace rf::test
