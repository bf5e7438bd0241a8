/*
 * Reads the files of a split trade study back and joins them. mergeParts takes the files one by
 * one, tells JSON from CSV by the first character that is not blank, and stops at the first file
 * it cannot use. The headers then go to partOrder, which gives either a problem or the order in
 * which joined puts the parts together. JSON parts are rebuilt into designs, while CSV parts keep
 * their rows as text. The readers report bad content by throwing, and readPartFile turns the
 * exception into the text of `problem`.
 */
#include "report/trade_parts.hpp"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "evaluation/study_parts.hpp"
#include "geometry/solved_antenna.hpp"
#include "report/trade_json.hpp"
#include "report/trade_report.hpp"

namespace rf::report {
namespace {

using namespace evaluation;

// One part file as read: its header and either its designs or its CSV.
struct PartFile {
  // Tells which fields below count. headerOf fills the inputs of `part` for a CSV file as well,
  // but its designs stay empty there.
  bool csv = false;
  PartHeader header;
  TradeStudy part;                 // of a JSON part
  std::string csvHeader, csvRows;  // of a CSV part
};

// Binary mode keeps the line ends as they stand in the file, so CSV rows are joined byte for byte.
// An empty file gives an empty string, not nullopt; it fails later in commentLine, which finds no
// program line.
std::optional<std::string> fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

// None is not among the names tried: poInputsJson writes null for it, and readInputs returns on
// null before it gets here, so the text "none" is refused.
PoChoice poChoiceNamed(const std::string& name) {
  for (const PoChoice c : {PoChoice::All, PoChoice::BestByGo}) {
    if (name == poChoiceName(c)) return c;
  }
  throw std::invalid_argument("unknown physical-optics choice " + name);
}

LengthUnit unitOf(const std::string& name) {
  const std::optional<LengthUnit> unit = unitNamed(name);
  if (!unit) throw std::invalid_argument("unknown unit " + name);
  return *unit;
}

// The reverse of writing null for a value that is absent; a key missing altogether throws in the
// caller's at() instead.
std::optional<float> optionalFloat(const Json& j) {
  return j.is_null() ? std::nullopt : std::optional<float>(j.get<float>());
}

// The study's inputs of tradeInputsJson.
void readInputs(const Json& j, TradeStudy& s) {
  // at() throws on a missing key and get() on a value of the wrong type, so a damaged header is
  // refused and not filled with defaults.
  s.focal = j.at("focal").get<float>();
  s.diameter = j.at("diameter").get<float>();
  s.subDiameters = j.at("sub_diameters").get<std::vector<float>>();
  s.fdEntries = j.at("fd_entries").get<std::vector<float>>();
  s.feedLevel = j.at("feed_level_db").get<float>();
  s.frequency = optionalFloat(j.at("frequency_ghz"));
  s.unit = unitOf(j.at("unit").get<std::string>());
  const std::optional<Geometry> geometry = geometryNamed(j.at("geometry").get<std::string>());
  if (!geometry) throw std::invalid_argument("unknown geometry " + j.at("geometry").get<std::string>());
  s.geometry = *geometry;
  const Json& po = j.at("po");
  // Leaves s.po and s.poBest as TradeStudy initialises them.
  if (po.is_null()) return;
  s.po = poChoiceNamed(po.at("designs").get<std::string>());
  // The count is null for the other choice, and reading a null as a number would throw.
  if (s.po == PoChoice::BestByGo) s.poBest = po.at("count").get<std::size_t>();
}

DESIGN designOf(const Json& j) {
  DESIGN d;
  // Pairs each JSON key with a pointer to the member it fills, so one loop reads them all; a key
  // the file lacks makes at() throw.
  const std::pair<const char*, float DESIGN::*> fields[] = {
      {"FOCAL", &DESIGN::FOCAL},   {"DIAM", &DESIGN::DIAM},       {"DSUB", &DESIGN::DSUB},
      {"FD", &DESIGN::FD},         {"PSIE", &DESIGN::PSIE},       {"AXOFF", &DESIGN::AXOFF},
      {"THIN", &DESIGN::THIN},     {"THOUT", &DESIGN::THOUT},     {"FEEDSUB", &DESIGN::FEEDSUB},
      {"TWOA", &DESIGN::TWOA},     {"VTXFEED", &DESIGN::VTXFEED}, {"TILT", &DESIGN::TILT},
      {"TWOC", &DESIGN::TWOC},     {"ECC", &DESIGN::ECC},         {"DEPTH", &DESIGN::DEPTH},
      {"VTXSUB", &DESIGN::VTXSUB}, {"ZSUBMIN", &DESIGN::ZSUBMIN}};
  for (const auto& [key, member] : fields) d.*member = j.at(key).get<float>();
  return d;
}

// Filled by position, so the order here has to follow the order of SweepRow's members.
SweepRow feedOf(const Json& j) {
  return {j.at("feed_beamwidth_deg").get<float>(), j.at("spillover_db").get<float>(), j.at("taper_db").get<float>(),
          j.at("total_db").get<float>()};
}

TradePo poOf(const Json& j) {
  TradePo p;
  p.directivityDbi = j.at("po_directivity_dbi").get<float>();
  p.diffractionLossDb = j.at("diffraction_loss_db").get<float>();
  p.apertureEfficiency = j.at("aperture_efficiency").get<float>();
  p.mainIntercept = j.at("main_intercept").get<float>();
  p.powerRatio = j.at("power_ratio").get<float>();
  p.density = j.at("final_density").get<float>();
  p.converged = j.at("converged").get<bool>();
  // The file holds a warning's finished message and not what it was worded from, so the message
  // becomes the detail and `worded` records that.
  for (const Json& w : j.at("warnings"))
    p.warnings.push_back(
        {.code = w.at("code").get<std::string>(), .detail = w.at("message").get<std::string>(), .worded = true});
  return p;
}

// The design's reason for no solution as tradeDesignJson words it.
void readNoSolution(const std::string& reason, TradeDesign& t) {
  using evaluation::NoSolution;
  // The file gives the reason only as text, so each candidate is worded again and compared. The
  // fault passed here does not matter, since noSolutionText uses it for NoSolution::Fault alone.
  for (const NoSolution why : {NoSolution::ZeroEntry, NoSolution::NotFinite}) {
    if (reason != noSolutionText(why, DesignFault::None)) continue;
    t.noSolution = why;
    return;
  }
  // Steps through the faults by their integer values, from the one after None up to
  // FeedAngleNotNarrower. This relies on the enumerators being consecutive and on that one being
  // the last: a fault added after it would not be recognised until the bound is moved.
  for (int f = static_cast<int>(DesignFault::None) + 1; f <= static_cast<int>(DesignFault::FeedAngleNotNarrower); ++f) {
    if (reason != describeFault(static_cast<DesignFault>(f))) continue;
    t.noSolution = NoSolution::Fault;
    t.fault = static_cast<DesignFault>(f);
    return;
  }
  throw std::runtime_error("no design is without solution for the reason \"" + reason + "\"");
}

// Compares with the function that writes the text, so rewording a problem there needs no change
// here, as long as the texts stay distinct.
evaluation::TradePoProblem tradePoProblemNamed(const std::string& text) {
  using evaluation::TradePoProblem;
  for (const TradePoProblem p :
       {TradePoProblem::Unsupported, TradePoProblem::FeedAtSubreflector, TradePoProblem::NotFinite}) {
    if (text == tradePoProblemText(p)) return p;
  }
  throw std::runtime_error("no physical-optics problem reads \"" + text + "\"");
}

// A design of tradeDesignJson, with every value it was written from.
TradeDesign designFrom(const Json& j) {
  TradeDesign t;
  t.subDiameter = j.at("sub_diameter").get<float>();
  t.fdEntry = j.at("fd_entry").get<float>();
  // An unsolved design has null for its design and feed, so it returns before those are read and
  // keeps only its two entries and the reason.
  if (!j.at("solved").get<bool>()) {
    readNoSolution(j.at("reason").get<std::string>(), t);
    return t;
  }
  t.design = designOf(j.at("design"));
  t.least = feedOf(j.at("feed"));
  t.directivityDbi = optionalFloat(j.at("directivity_dbi"));
  // For a solved design, not being ranked is read as lying at the search edge; the text under the
  // key note is not consulted.
  t.atSearchEdge = !j.at("ranked").get<bool>();
  // Both keys are present in every design and null when there is nothing to tell, so null is
  // tested before the value is read.
  if (!j.at("po").is_null()) t.po = poOf(j.at("po"));
  if (!j.at("po_problem").is_null()) t.poProblem = tradePoProblemNamed(j.at("po_problem").get<std::string>());
  return t;
}

// Which part: checked to be a part of the study the inputs name.
void readPart(const Json& j, PartHeader& h) {
  h.part.index = j.at("index").get<std::size_t>();
  h.part.count = j.at("count").get<std::size_t>();
  // Indices count from 1, so 3 of 2 is refused, and so is any index of a count of 0. The test
  // comes before partSpan, which thus sees only a part that can exist.
  if (h.part.index < 1 || h.part.index > h.part.count || h.part.count > kMaxStudyParts)
    throw std::invalid_argument("no such part");
  // Needs h.studyDesigns, which headerOf sets from the inputs first. The span follows from the
  // study's size and the split, so a different first design means that the file contradicts
  // itself.
  if (j.at("first_design").get<std::size_t>() != partSpan(h.studyDesigns, h.part).first)
    throw std::invalid_argument("its first design is not its part's");
}

// The dimension lines of each solved design, which its part does not hold,
// from the design solved again as the study solved it.
void resolveDimensions(TradeStudy& part) {
  for (TradeDesign& t : part.designs) {
    if (!t.solved()) continue;
    DesignFault fault = DesignFault::None;
    // Solved from the study's inputs and the design's own two entries, not from the DESIGN read.
    // Only the dimensions are taken from the result; the figures read from the file stay as they
    // are.
    const std::optional<SolvedAntenna> a =
        solveAntenna({part.geometry, part.focal, part.diameter, t.subDiameter, t.fdEntry}, fault);
    if (!a) throw std::invalid_argument("a design it holds as solved has no solution");
    t.dimensions = a->dimensions;
  }
}

// The header of either kind: program, inputs and part.
PartHeader headerOf(const std::string& source, const std::string& program, const Json& inputs, const Json& part,
                    TradeStudy& study) {
  // The steps depend on each other: the inputs give the study's size, the size is needed to check
  // the part, and the checked part gives the first design.
  PartHeader h;
  h.source = source;
  // The inputs are written out again from the parsed value, so the spacing in the file makes no
  // difference to the study's text.
  h.study = program + " " + inputs.dump();
  readInputs(inputs, study);
  h.studyDesigns = study.studySize();
  readPart(part, h);
  study.part = h.part;
  study.firstDesign = partSpan(h.studyDesigns, h.part).first;
  return h;
}

PartFile jsonPart(const std::string& source, const std::string& text) {
  const Json j = Json::parse(text);
  // Kind and version are checked before anything else is looked up, so the JSON of a whole study
  // is refused for what it is and not for a missing key.
  if (j.at("kind").get<std::string>() != "trade_study_part") throw std::invalid_argument("not a part of a study");
  if (j.at("schema_version").get<std::string>() != kJsonSchemaVersion)
    throw std::invalid_argument("written in JSON version " + j.at("schema_version").get<std::string>());
  PartFile f;
  f.header = headerOf(source, j.at("program").get<std::string>(), j.at("inputs"), j.at("part"), f.part);
  f.part.wavelength = optionalFloat(j.at("wavelength"));
  for (const Json& d : j.at("designs")) f.part.designs.push_back(designFrom(d));
  // Has to follow both headerOf and the loop above: it needs the geometry, focal length and
  // diameter as well as the designs.
  resolveDimensions(f.part);
  // The number really held, not the one the part claims; partsProblemText quotes it for a part of
  // the wrong size.
  f.header.designs = f.part.designs.size();
  return f;
}

// The value of the line "# NAME: VALUE" at `at`, moving `at` past it.
std::string commentLine(const std::string& text, const std::string& name, std::size_t& at) {
  // For the name "part" the lead is 8 characters. With `at` 0 and the line "# part: {}", the line
  // end is at 10, the value is the 10 - 0 - 8 = 2 characters after the lead, and `at` moves to 11.
  const std::string lead = "# " + name + ": ";
  const std::size_t end = text.find('\n', at);
  // A line without an end is refused too, so the subtraction below never works with npos. `at` is
  // at most the text's size, which compare accepts as a start.
  if (text.compare(at, lead.size(), lead) != 0 || end == std::string::npos)
    throw std::invalid_argument("no line '" + lead + "...'");
  std::string value = text.substr(at + lead.size(), end - at - lead.size());
  at = end + 1;
  return value;
}

PartFile csvPart(const std::string& source, const std::string& text) {
  std::size_t at = 0;
  // The three lines must come in the order tradePartCsv writes them, since each call starts where
  // the last one stopped.
  const std::string program = commentLine(text, "program", at);
  const Json inputs = Json::parse(commentLine(text, "study", at));
  const Json part = Json::parse(commentLine(text, "part", at));
  PartFile f;
  f.csv = true;
  f.header = headerOf(source, program, inputs, part, f.part);
  const std::size_t rows = text.find('\n', at);
  if (rows == std::string::npos) throw std::invalid_argument("no header row");
  // The header row keeps its line end, so joined can append rows to it directly.
  f.csvHeader = text.substr(at, rows + 1 - at);
  f.csvRows = text.substr(rows + 1);
  // tradeCsv ends each row with a line end, so a last row without one is incomplete. A part with
  // no rows passes here and counts 0 designs.
  if (!f.csvRows.empty() && f.csvRows.back() != '\n') throw std::invalid_argument("its last row is cut short");
  // One line end is counted as one design, which holds as long as no field contains a line break
  // of its own.
  for (const char c : f.csvRows) f.header.designs += c == '\n' ? 1 : 0;
  return f;
}

// A part's CSV starts with "#", so an opening brace is enough to tell the two apart. A file of
// blanks only counts as CSV and is refused there.
bool isJson(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  return first != std::string::npos && text[first] == '{';
}

std::optional<PartFile> readPartFile(const std::string& path, std::string& problem) {
  const std::optional<std::string> text = fileText(path);
  if (!text) {
    problem = "--merge: cannot read " + path;
    return std::nullopt;
  }
  // Catching std::exception takes in the JSON library's parse and type errors as well as those
  // thrown by the readers above.
  try {
    return isJson(*text) ? jsonPart(path, *text) : csvPart(path, *text);
  } catch (const std::exception& e) {
    problem = "--merge: " + path + " is no part of a trade study written by " + kProgram + " (" + e.what() + ")";
  }
  return std::nullopt;
}

// Expects at least one file, all of one kind, and `order` as indices into `files`. JSON parts are
// moved out, so their designs are gone from `files` afterwards.
MergedStudy joined(std::vector<PartFile>& files, const std::vector<std::size_t>& order) {
  MergedStudy merged;
  if (!files.front().csv) {
    std::vector<TradeStudy> parts;
    for (const std::size_t i : order) parts.push_back(std::move(files[i].part));
    merged.study = joinParts(std::move(parts));
    return merged;
  }
  // The header row is written once, from the first file named; the rows follow in part order
  // without the comment lines.
  merged.csv = files.front().csvHeader;
  for (const std::size_t i : order) merged.csv += files[i].csvRows;
  return merged;
}

}  // namespace

std::string partsProblemText(const PartsProblem& p, const std::vector<PartHeader>& parts) {
  // `first` and `other` are indices into `parts`, not part numbers. Both are looked up whatever
  // the fault, so they have to be valid indices even when parts are missing.
  const PartHeader &first = parts[p.first], &other = parts[p.other];
  const auto partName = [](StudyPart part) {
    return "part " + std::to_string(part.index) + " of " + std::to_string(part.count);
  };
  switch (p.fault) {
    case PartsFault::DifferentStudies:
      return first.source + " and " + other.source + " are parts of different studies";
    case PartsFault::DifferentSplits:
      return first.source + " is " + partName(first.part) + " but " + other.source + " " + partName(other.part);
    case PartsFault::WrongSize:
      return other.source + " holds " + std::to_string(other.designs) + " designs, where " + partName(other.part) +
             " of a study of " + std::to_string(other.studyDesigns) + " has " +
             std::to_string(partSpan(other.studyDesigns, other.part).size());
    case PartsFault::Twice:
      return first.source + " and " + other.source + " are both " + partName(other.part);
    case PartsFault::Missing:
      break;
  }
  // Reached only for missing parts: 2 and 5 of 6 give "parts 2, 5 of 6 are missing", and 2 alone
  // gives "part 2 of 6 is missing".
  std::string list;
  for (const std::size_t k : p.missing) list += (list.empty() ? "" : ", ") + std::to_string(k);
  const bool one = p.missing.size() == 1;
  return (one ? "part " : "parts ") + list + " of " + std::to_string(parts.front().part.count) +
         (one ? " is" : " are") + " missing";
}

MergedStudy mergeParts(const std::vector<std::string>& paths, std::string& problem) {
  std::vector<PartFile> files;
  std::vector<PartHeader> headers;
  for (const std::string& path : paths) {
    std::optional<PartFile> f = readPartFile(path, problem);
    if (!f) return {};
    // Each file is compared with the first one, which sets the kind for all the others.
    if (!files.empty() && f->csv != files.front().csv) {
      problem = "--merge: " + files.front().header.source + " and " + path +
                " are of two kinds: name every part's JSON or every part's CSV";
      return {};
    }
    // The header is copied before the file is moved away. Both lists grow together, so an index
    // from partOrder fits either of them.
    headers.push_back(f->header);
    files.push_back(std::move(*f));
  }
  const PartOrder order = partOrder(headers);
  if (order.problem) {
    problem = "--merge: " + partsProblemText(*order.problem, headers);
    return {};
  }
  return joined(files, order.order);
}

}  // namespace rf::report
