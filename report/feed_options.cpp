#include "report/feed_options.hpp"

#include <CLI/CLI.hpp>
#include <cmath>
#include <fstream>
#include <optional>
#include <vector>

#include "po/cut_file.hpp"
#include "reading/number_reader.hpp"

namespace rf::report {
// Numbers separated by commas, each finite; empty on anything else.
std::vector<double> commaNumbers(const std::string& text) {
  std::vector<double> values;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    const std::string word = text.substr(start, comma - start);
    const std::optional<double> v = readRealAsDouble(word);
    if (!v || !std::isfinite(*v)) return {};
    values.push_back(*v);
    start = comma + 1;
  }
  return values;
}

namespace {

using evaluation::FeedModel;
using evaluation::feedModelNamed;

bool gaussianFrom(const FeedOptionTexts& t, PoFeedRequest& r, std::string& problem) {
  if (t.waist.empty() == t.taper.empty()) {
    problem = "--feed-model gaussian needs one of --feed-waist RADIUS[,POSITION] and --feed-taper DB,ANGLE";
  } else if (!t.waist.empty()) {
    const std::vector<double> v = commaNumbers(t.waist);
    if (v.empty() || v.size() > 2 || !(v[0] > 0.0)) {
      problem = "--feed-waist: RADIUS[,POSITION] with RADIUS greater than 0";
    } else {
      r.waistRadius = v[0];
      r.waistPosition = v.size() > 1 ? v[1] : 0.0;
    }
  } else {
    const std::vector<double> v = commaNumbers(t.taper);
    if (v.size() != 2 || !(v[0] < 0.0) || !(v[1] > 0.0 && v[1] < 90.0)) {
      problem = "--feed-taper: DB,ANGLE with DB below 0 and ANGLE between 0 and 90 degrees";
    } else {
      r.taperDb = v[0];
      r.taperAngleDeg = v[1];
    }
  }
  return problem.empty();
}

bool hornFrom(const FeedOptionTexts& t, PoFeedRequest& r, std::string& problem) {
  const std::vector<double> v = commaNumbers(t.horn);
  if (t.horn.empty()) {
    problem = "--feed-model horn needs --feed-horn RADIUS,SLANT";
  } else if (v.size() != 2 || !(v[0] > 0.0) || !(v[1] >= 0.0)) {
    problem = "--feed-horn: RADIUS,SLANT with RADIUS greater than 0 and SLANT 0 (a plane aperture) or more";
  } else {
    r.hornRadius = v[0];
    r.hornSlant = v[1];
  }
  return problem.empty();
}

bool phaseCentreFrom(const FeedOptionTexts& t, PoFeedRequest& r, std::string& problem) {
  if (t.phaseCentre.empty() || t.phaseCentre == "fit") return true;
  const std::vector<double> v = commaNumbers(t.phaseCentre);
  if (v.size() != 1) {
    problem = "--feed-phase-centre: a length or 'fit'";
    return false;
  }
  r.phaseCentre = v[0];
  return true;
}

constexpr std::size_t kMaxPatternBytes = std::size_t{64} << 20;

// The file's text; empty, with `problem` set, when it cannot be read or is
// larger than any pattern needs.
std::optional<std::string> readPatternText(const std::string& path, std::string& problem) {
  std::ifstream in(path, std::ios::binary);
  std::string text;
  std::vector<char> chunk(std::size_t{1} << 16);
  while (in && text.size() <= kMaxPatternBytes) {
    in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
  }
  if (!in.eof()) {
    problem = "--feed-pattern: cannot read " + path + (text.size() > kMaxPatternBytes ? " (larger than 64 MB)" : "");
    return std::nullopt;
  }
  return text;
}

std::optional<po::PatternTable> patternFile(const std::string& path, std::string& problem) {
  const std::optional<std::string> text = readPatternText(path, problem);
  if (!text) return std::nullopt;
  const bool csv = path.size() >= 4 && path.compare(path.size() - 4, 4, ".csv") == 0;
  std::optional<po::PatternTable> table;
  if (csv) {
    table = po::tableFromCsv(*text, problem);
  } else if (const auto cuts = po::readCuts(*text, problem)) {
    table = po::tableFromCuts(*cuts, problem);
  }
  if (!table) problem = "--feed-pattern " + path + ": " + problem;
  return table;
}

bool tableFrom(const FeedOptionTexts& t, PoFeedRequest& r, std::string& problem) {
  if (t.pattern.empty()) {
    problem = "--feed-model table needs --feed-pattern FILE";
    return false;
  }
  std::optional<po::PatternTable> table = patternFile(t.pattern, problem);
  if (table) r.pattern = std::move(*table);
  return problem.empty();
}

// Options that belong to one model only.
std::string misplaced(const FeedOptionTexts& t, FeedModel model) {
  if (model != FeedModel::Gaussian && (!t.waist.empty() || !t.taper.empty()))
    return "--feed-waist and --feed-taper belong to --feed-model gaussian";
  if (model != FeedModel::Horn && !t.horn.empty()) return "--feed-horn belongs to --feed-model horn";
  if (model != FeedModel::Table && !t.pattern.empty()) return "--feed-pattern belongs to --feed-model table";
  if (model != FeedModel::Horn && model != FeedModel::Table && !t.phaseCentre.empty())
    return "--feed-phase-centre belongs to --feed-model horn and table";
  return {};
}

}  // namespace

void addFeedOptions(CLI::App& app, FeedOptionTexts& t) {
  const char* group = "Physical-optics feed";
  app.add_option("--feed-model", t.model, "Feed of the physical optics: cosq (default), gaussian, horn or table")
      ->type_name("MODEL")
      ->check(CLI::IsMember({"cosq", "gaussian", "horn", "table"}))
      ->group(group);
  app.add_option("--feed-waist", t.waist, "Gaussian beam's waist radius and its position beyond the feed point")
      ->type_name("RADIUS[,POSITION]")
      ->group(group);
  app.add_option("--feed-taper", t.taper, "Gaussian beam given by its level (negative dB) at an angle (degrees)")
      ->type_name("DB,ANGLE")
      ->group(group);
  app.add_option("--feed-horn", t.horn, "Corrugated horn's aperture radius and slant length (0: plane aperture)")
      ->type_name("RADIUS,SLANT")
      ->group(group);
  app.add_option("--feed-pattern", t.pattern, "Far-field pattern of the table feed: a .cut file or a .csv file")
      ->option_text("FILE")
      ->group(group);
  app.add_option("--feed-phase-centre", t.phaseCentre,
                 "Horn aperture's or pattern origin's distance beyond the feed "
                 "point, or fit")
      ->type_name("Z|fit")
      ->group(group);
  app.add_option("--cut", t.cut, "Write the physical-optics far-field cuts (phi 0, 45, 90) to FILE (.cut layout)")
      ->option_text("FILE")
      ->group(group);
}

PoFeedRequest feedRequest(const FeedOptionTexts& t, bool po, std::string& problem) {
  PoFeedRequest r;
  const bool any = !t.model.empty() || !t.waist.empty() || !t.taper.empty() || !t.horn.empty() ||
                   !t.phaseCentre.empty() || !t.pattern.empty() || !t.cut.empty();
  if (any && !po) {
    problem = "the --feed-model options and --cut belong to the physical-optics analysis: add --po";
    return r;
  }
  if (!t.model.empty()) r.model = feedModelNamed(t.model).value_or(FeedModel::Cosq);  // a member: checked by CLI11
  problem = misplaced(t, r.model);
  if (!problem.empty()) return r;
  if (r.model == FeedModel::Gaussian) gaussianFrom(t, r, problem);
  if (r.model == FeedModel::Horn && hornFrom(t, r, problem)) phaseCentreFrom(t, r, problem);
  if (r.model == FeedModel::Table && tableFrom(t, r, problem)) phaseCentreFrom(t, r, problem);
  return r;
}

}  // namespace rf::report
