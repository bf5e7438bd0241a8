/*
 * Checks the feed options against the chosen model and against each other, and reads the pattern
 * file that the table model needs. Errors travel as text in `problem`, and an empty text means
 * success. feedRequest rejects misplaced options before it looks for missing ones, so a file is
 * opened only when the table model is chosen and no option is out of place.
 */
#include "report/feed_options.hpp"

#include <fstream>
#include <optional>
#include <vector>

#include "po/cut_file.hpp"

namespace rf::report {
namespace {

using evaluation::FeedModel;

constexpr std::size_t kMaxPatternBytes = std::size_t{64} << 20;

// The file's text; empty, with `problem` set, when it cannot be read or is
// larger than any pattern needs.
std::optional<std::string> readPatternText(const std::string& path, std::string& problem) {
  // Binary mode keeps the bytes as stored. Reading in chunks of 64 KiB lets the loop stop soon
  // after the limit is passed, without holding a huge file in memory.
  std::ifstream in(path, std::ios::binary);
  std::string text;
  std::vector<char> chunk(std::size_t{1} << 16);
  while (in && text.size() <= kMaxPatternBytes) {
    in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
  }
  // The end of the file is the test of success. The last short read sets the fail bit too, so that
  // bit proves nothing, while a file that did not open or was given up for its size has not
  // reached its end.
  if (!in.eof()) {
    problem = "--feed-pattern: cannot read " + path + (text.size() > kMaxPatternBytes ? " (larger than 64 MB)" : "");
    return std::nullopt;
  }
  return text;
}

std::optional<po::PatternTable> patternFile(const std::string& path, std::string& problem) {
  const std::optional<std::string> text = readPatternText(path, problem);
  if (!text) return std::nullopt;
  // Only a lower-case ".csv" ending selects the CSV reader; other names are read as cuts.
  const bool csv = path.size() >= 4 && path.compare(path.size() - 4, 4, ".csv") == 0;
  std::optional<po::PatternTable> table;
  if (csv) {
    table = po::tableFromCsv(*text, problem);
  } else if (const auto cuts = po::readCuts(*text, problem)) {
    table = po::tableFromCuts(*cuts, problem);
  }
  // Puts the path before the parser's message. A file that could not be read has already returned
  // with a message of its own, so it is not prefixed twice.
  if (!table) problem = "--feed-pattern " + path + ": " + problem;
  return table;
}

// On failure `problem` is set and the request's pattern is left as it was.
void tableFrom(const FeedOptionTexts& t, PoFeedRequest& r, std::string& problem) {
  if (t.pattern.empty()) {
    problem = "--feed-model table needs --feed-pattern FILE";
    return;
  }
  std::optional<po::PatternTable> table = patternFile(t.pattern, problem);
  if (table) r.pattern = std::move(*table);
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

// The request comes back even when it is not consistent, so the caller must look at `problem`
// before using it.
PoFeedRequest feedRequest(const FeedOptionTexts& t, PoFeedRequest r, bool po, std::string& problem) {
  const bool any = !t.model.empty() || !t.waist.empty() || !t.taper.empty() || !t.horn.empty() ||
                   !t.phaseCentre.empty() || !t.pattern.empty() || !t.cut.empty();
  if (any && !po) {
    problem = "the --feed-model options and --cut belong to the physical-optics analysis: add --po";
    return r;
  }
  problem = misplaced(t, r.model);
  if (!problem.empty()) return r;
  // The two tests are equal when both options are missing and also when both are given, so exactly
  // one of them passes.
  if (r.model == FeedModel::Gaussian && t.waist.empty() == t.taper.empty())
    problem = "--feed-model gaussian needs one of --feed-waist RADIUS[,POSITION] and --feed-taper DB,ANGLE";
  if (r.model == FeedModel::Horn && t.horn.empty()) problem = "--feed-model horn needs --feed-horn RADIUS,SLANT";
  if (r.model == FeedModel::Table) tableFrom(t, r, problem);
  return r;
}

}  // namespace rf::report
