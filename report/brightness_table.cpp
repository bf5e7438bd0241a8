/*
 * Reads a brightness table from a file or from text into points of strictly rising elevation. The
 * file reader limits the size and hands the text to the parser, which splits it into lines and
 * checks each row, stopping at the first bad one.
 */
#include "report/brightness_table.hpp"

#include <fstream>
#include <sstream>

#include "reading/number_reader.hpp"

namespace rf::report {
namespace {

constexpr std::size_t kMaxTableBytes = std::size_t{1} << 20;

std::optional<evaluation::BrightnessPoint> row(std::string line) {
  for (char& c : line) {
    if (c == ',' || c == '\t' || c == '\r') c = ' ';
  }
  std::istringstream words(line);
  std::string elevation, kelvin, extra;
  // Exactly two words must remain: a third, even a remark after the numbers, refuses the row.
  if (!(words >> elevation >> kelvin) || (words >> extra)) return std::nullopt;
  const std::optional<double> e = readRealAsDouble(elevation), t = readRealAsDouble(kelvin);
  // The ranges are tested as negated conditions so that a NaN, which fails every comparison, would
  // be refused too.
  if (!e || !t || !(*e >= -90.0 && *e <= 90.0) || !(*t >= 0.0)) return std::nullopt;
  return evaluation::BrightnessPoint{*e, *t};
}

}  // namespace

std::optional<std::vector<evaluation::BrightnessPoint>> readBrightnessTable(const std::string& text,
                                                                            std::string& problem) {
  std::vector<evaluation::BrightnessPoint> table;
  std::istringstream lines(text);
  std::string line;
  // Skipped lines count as well, so the number in the message matches the one an editor shows.
  for (int number = 1; std::getline(lines, line); ++number) {
    const std::size_t start = line.find_first_not_of(" \t\r");
    if (start == std::string::npos || line[start] == '#') continue;
    const std::optional<evaluation::BrightnessPoint> p = row(line);
    // An elevation equal to the one before is refused too: 10 after 10 fails, 10.5 passes.
    if (!p || (!table.empty() && !(p->elevationDeg > table.back().elevationDeg))) {
      problem = "line " + std::to_string(number) +
                " is not an elevation (degrees, -90 to 90, above the line before) and a brightness (kelvin, 0 or "
                "more)";
      return std::nullopt;
    }
    table.push_back(*p);
  }
  if (table.size() < 2) {
    problem = "a table needs two rows at least";
    return std::nullopt;
  }
  return table;
}

std::optional<std::vector<evaluation::BrightnessPoint>> brightnessTableFile(const std::string& path,
                                                                            std::string& problem) {
  std::ifstream in(path, std::ios::binary);
  // One byte more than the limit tells a file of exactly 1048576 bytes, which reaches its end and
  // is accepted, from a larger one.
  std::string text(kMaxTableBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  // A file that did not open never reaches its end, so it is reported here; an empty one does, and
  // fails later for want of rows.
  if (!in.eof() || text.size() > kMaxTableBytes) {
    problem = "--brightness-table: cannot read " + path + (text.size() > kMaxTableBytes ? " (larger than 1 MB)" : "");
    return std::nullopt;
  }
  auto table = readBrightnessTable(text, problem);
  if (!table) problem = "--brightness-table " + path + ": " + problem;
  return table;
}

}  // namespace rf::report
