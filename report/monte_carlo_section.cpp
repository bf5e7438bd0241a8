/*
 * Presents a Monte-Carlo run as HTML, JSON and CSV, and joins runs that were split into parts. A
 * part's JSON records the run it belongs to, its place in the split and its draws; merging checks
 * these, gathers the draws and computes the statistics afresh. The reading functions look up the
 * same keys that the writing functions set, so a key must be changed on both sides. Json holds
 * reals in single precision, so merged draws carry values rounded to a float, while integers such
 * as the seed stay exact.
 */
#include "report/monte_carlo_section.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "report/html_report.hpp"
#include "report/nice_numbers.hpp"
#include "report/svg_plot.hpp"
#include "report/xml_text.hpp"

namespace rf::report {
namespace {

using evaluation::MonteCarlo;
using evaluation::MonteCarloDraw;
using evaluation::Sensitivity;

std::string number(double value, int decimals) { return decimalText(value, decimals); }

std::string cell(const std::string& text) { return "<td class=\"num\">" + text + "</td>"; }

// The draws' gains against the share of draws that reach them, beside the
// RSS estimate's normal law.
Plot confidencePlot(const MonteCarlo& m) {
  std::vector<double> gains;
  for (const MonteCarloDraw& d : m.draws) gains.push_back(d.gainDbi);
  // Ascending order puts the lowest gain first, which is the one that all the draws reach.
  std::sort(gains.begin(), gains.end());
  std::vector<Point2> drawn, rss;
  const std::size_t n = gains.size();
  for (std::size_t i = 0; i < n; ++i) {
    // The share falls evenly from 1 at the lowest gain to 0 at the highest: with 5 draws it is
    // 100, 75, 50, 25 and 0 %. A single draw is put at 50 %, since the formula would divide zero
    // by zero.
    const double share = n > 1 ? 1.0 - static_cast<double>(i) / static_cast<double>(n - 1) : 0.5;
    drawn.push_back({static_cast<float>(100.0 * share), static_cast<float>(gains[i])});
  }
  const evaluation::MonteCarloStatistics& s = m.statistics;
  // Stops short of 0 and 100 %, where a normal quantile is infinite.
  for (int percent = 1; percent <= 99; ++percent) {
    // At 50 % z is 0 and the curve passes through the design gain less the mean loss. At 90 % z is
    // about 1.28, so the loss is larger and the gain lower.
    const double z = evaluation::normalQuantile(percent / 100.0);
    rss.push_back(
        {static_cast<float>(percent), static_cast<float>(m.designGainDbi - (s.rssMeanLossDb + z * s.rssLossSpreadDb))});
  }
  Plot plot;
  plot.id = "monte-carlo";
  plot.title = "Gain reached with a confidence: " + std::to_string(s.draws) + " antennas drawn";
  plot.xLabel = "Confidence: share of the antennas at this gain or above (%)";
  plot.yLabel = "Gain (dBi)";
  plot.width = 760.0;
  plot.x = AxisRange{0.0, 100.0};
  plot.curves.push_back({drawn, "#1f5fa8", "Drawn, each by physical optics", 1.8});
  plot.curves.push_back({rss, "#c05a00", "RSS of the single-error sensitivities", 1.4, kDashed});
  return plot;
}

std::string confidenceTable(const MonteCarlo& m) {
  const evaluation::MonteCarloStatistics& s = m.statistics;
  std::string t = "<table>\n<caption>Gain at a confidence level</caption>\n";
  t += "<tr><th>Confidence</th><th>Drawn (dBi)</th><th>RSS estimate (dBi)</th></tr>\n";
  // The two gain lists are read by the index of the confidence level, so they must be at least as
  // long as that list. A level of 0.9 is printed as 90 %.
  for (std::size_t i = 0; i < s.confidence.size(); ++i) {
    t += "<tr><td>" + number(100.0 * s.confidence[i], 0) + " %</td>" + cell(number(s.gainAtConfidenceDbi[i], 3)) +
         cell(number(s.rssGainAtConfidenceDbi[i], 3)) + "</tr>\n";
  }
  t += "<tr><td>Mean loss</td>" + cell(number(s.meanLossDb, 4) + " \u00b1 " + number(s.lossStandardError, 4)) +
       cell(number(s.rssMeanLossDb, 4)) + "</tr>\n";
  t += "<tr><td>Squint, rms</td>" + cell(number(s.squintRmsDeg, 4) + "\u00b0") +
       cell(number(s.rssSquintRmsDeg, 4) + "\u00b0") + "</tr>\n";
  // The RSS cell is left blank, which keeps the row at three columns.
  t += "<tr><td>Squint, 95 % within</td>" + cell(number(s.squint95Deg, 4) + "\u00b0") + cell("") + "</tr>\n";
  return t + "</table>\n";
}

std::string sensitivityTable(const MonteCarlo& m, const std::string& unit) {
  std::string t = "<table>\n<caption>One error at a time, at one standard deviation</caption>\n";
  t += "<tr><th>Error</th><th>\u03c3</th><th>Loss (dB)</th><th>Squint (\u00b0)</th></tr>\n";
  for (const Sensitivity& e : m.sensitivities) {
    // The subreflector's tilt is an angle, so its deviation is in degrees. The other errors are
    // printed in the design's length unit.
    const std::string sigmaUnit = e.kind == evaluation::ToleranceKind::SubTilt ? "\u00b0" : " " + unit;
    t += "<tr><td>" + std::string(evaluation::toleranceKindName(e.kind)) + "</td>" +
         cell(number(e.sigma, 4) + sigmaUnit) + cell(number(e.lossDb, 4)) + cell(number(e.squintDeg, 4)) + "</tr>\n";
  }
  return t + "</table>\n";
}

// Returns plain text that monteCarloSection escapes as a whole, so markup added here would show up
// as characters.
std::string note(const MonteCarlo& m) {
  std::size_t unconverged = 0;
  for (const MonteCarloDraw& d : m.draws) unconverged += d.converged ? 0 : 1;
  // For a loss c x² with x normal, the mean is c σ² and the standard deviation √2 c σ². Two errors
  // that lose 0.03 and 0.04 dB at one deviation give a mean of 0.07 dB and a spread of √2 · 0.05,
  // about 0.071 dB.
  std::string t = "Each antenna has every error at once, each a normal deviate of its standard deviation (seed " +
                  std::to_string(m.request.seed) +
                  "): moved along the axis, then moved across and tilted together, analysed by physical optics with "
                  "the main reflector's incident field in azimuthal modes, the gain at the beam's peak with the "
                  "change of mismatch. The surfaces' rms errors take Ruze's mean loss (" +
                  number(m.surfaceLossDb, 4) +
                  " dB) from every antenna. The RSS estimate treats each error's loss "
                  "as quadratic, c \u03c3\u00b2 from the PO at one standard deviation: its mean is their sum and its "
                  "spread the root sum of squares of \u221a2 c \u03c3\u00b2, read with a normal law.";
  if (unconverged > 0) t += " The mode count did not converge for " + std::to_string(unconverged) + " of the antennas.";
  return t;
}

// Stores the draws as columns: entry i of every array describes one draw. drawsOf turns them back
// into records.
Json drawsJson(const std::vector<MonteCarloDraw>& draws) {
  const evaluation::MonteCarloColumns c = evaluation::drawColumns(draws);
  return {{"index", c.index},        {"feed_axial", c.feedAxial},   {"feed_lateral", c.feedLateral},
          {"sub_axial", c.subAxial}, {"sub_lateral", c.subLateral}, {"sub_tilt_deg", c.subTiltDeg},
          {"gain_dbi", c.gainDbi},   {"squint_deg", c.squintDeg},   {"converged", c.converged}};
}

Json sigmasJson(const evaluation::ToleranceSigmas& s) {
  return {{"feed_axial", s.feedAxial},   {"feed_lateral", s.feedLateral}, {"sub_axial", s.subAxial},
          {"sub_lateral", s.subLateral}, {"sub_tilt_deg", s.subTiltDeg},  {"main_rms", s.mainRms},
          {"sub_rms", s.subRms}};
}

// Written for readers of the JSON only. A merge does not read these values, since those of a part
// cover just its own draws.
Json statisticsJson(const evaluation::MonteCarloStatistics& s) {
  return {{"draws", s.draws},
          {"mean_loss_db", s.meanLossDb},
          {"loss_standard_error_db", s.lossStandardError},
          {"mean_gain_dbi", s.meanGainDbi},
          {"gain_standard_deviation_db", s.gainStandardDeviation},
          {"confidence", s.confidence},
          {"gain_at_confidence_dbi", s.gainAtConfidenceDbi},
          {"squint_mean_deg", s.squintMeanDeg},
          {"squint_rms_deg", s.squintRmsDeg},
          {"squint_95_deg", s.squint95Deg},
          {"rss_mean_loss_db", s.rssMeanLossDb},
          {"rss_loss_spread_db", s.rssLossSpreadDb},
          {"rss_squint_rms_deg", s.rssSquintRmsDeg},
          {"rss_gain_at_confidence_dbi", s.rssGainAtConfidenceDbi}};
}

std::optional<Json> partJson(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  // The last argument turns parse exceptions off, so malformed text comes back as a discarded
  // value.
  const Json j = Json::parse(text.str(), nullptr, false);
  // The object test has to precede value(), which throws on any other type.
  if (j.is_discarded() || !j.is_object() || j.value("kind", "") != "monte_carlo_part") return std::nullopt;
  return j;
}

// The index column sets the number of draws, so the other columns must be at least as long. A
// missing key throws, which mergeMonteCarlo catches.
std::vector<MonteCarloDraw> drawsOf(const Json& j) {
  std::vector<MonteCarloDraw> draws;
  const Json& index = j.at("index");
  for (std::size_t i = 0; i < index.size(); ++i) {
    MonteCarloDraw d;
    d.index = index[i].get<std::size_t>();
    // Filled by position, so the order must follow the struct's fields.
    d.moved = {j.at("feed_axial")[i].get<double>(), j.at("feed_lateral")[i].get<double>(),
               j.at("sub_axial")[i].get<double>(), j.at("sub_lateral")[i].get<double>(),
               j.at("sub_tilt_deg")[i].get<double>()};
    d.gainDbi = j.at("gain_dbi")[i].get<double>();
    d.squintDeg = j.at("squint_deg")[i].get<double>();
    d.converged = j.at("converged")[i].get<bool>();
    draws.push_back(d);
  }
  return draws;
}

std::vector<Sensitivity> sensitivitiesOf(const Json& j) {
  std::vector<Sensitivity> out;
  for (const Json& e : j) {
    const auto kind = evaluation::toleranceKindNamed(e.at("kind").get<std::string>());
    // Ends up in mergeMonteCarlo's handler, which reports the parts as malformed.
    if (!kind) throw std::invalid_argument("unknown error kind");
    out.push_back(
        {*kind, e.at("sigma").get<double>(), e.at("loss_db").get<double>(), e.at("squint_deg").get<double>()});
  }
  return out;
}

// The run of the first part, its sensitivities and gains; the draws of all.
MonteCarlo runOf(const Json& first) {
  // Leaves the draws and statistics empty for mergeMonteCarlo to fill. The number of draws read
  // here is that of the whole run, against which the joined total is checked.
  const Json& m = first.at("monte_carlo");
  MonteCarlo run;
  run.request.draws = m.at("request").at("draws").get<std::size_t>();
  run.request.seed = m.at("request").at("seed").get<std::uint64_t>();
  const Json& s = m.at("request").at("sigmas");
  run.request.sigmas = {s.at("feed_axial").get<double>(),   s.at("feed_lateral").get<double>(),
                        s.at("sub_axial").get<double>(),    s.at("sub_lateral").get<double>(),
                        s.at("sub_tilt_deg").get<double>(), s.at("main_rms").get<double>(),
                        s.at("sub_rms").get<double>()};
  run.designGainDbi = m.at("design_gain_dbi").get<double>();
  run.surfaceLossDb = m.at("surface_loss_db").get<double>();
  run.sensitivities = sensitivitiesOf(m.at("sensitivities"));
  return run;
}

// Returns the first reason the parts do not form one complete run, or an empty text. At least one
// part is needed, because the first is the standard for the others.
std::string joinProblem(const std::vector<std::string>& files, const std::vector<Json>& parts) {
  const Json& run = parts.front().at("run");
  const std::size_t count = parts.front().at("part").at("count").get<std::size_t>();
  // For each part number, the position of the file that holds it, or -1. With a count of 3 and
  // files holding parts 1 and 3 it ends as 0, -1, 1, and part 2 is reported missing.
  std::vector<int> seen(count, -1);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (parts[i].at("run") != run) return files[i] + " holds a part of another run than " + files.front();
    const std::size_t k = parts[i].at("part").at("index").get<std::size_t>();
    // Part numbers run from 1 to the count. The range is checked before k - 1 is used as an index
    // below.
    if (parts[i].at("part").at("count").get<std::size_t>() != count || k < 1 || k > count)
      return files[i] + " holds a part of the run split otherwise than " + files.front();
    // Keeping the file's position, not just a flag, lets the message name both files.
    if (seen[k - 1] >= 0) return files[seen[k - 1]] + " and " + files[i] + " hold the same part";
    seen[k - 1] = static_cast<int>(i);
  }
  for (std::size_t k = 0; k < count; ++k) {
    if (seen[k] < 0) return "part " + std::to_string(k + 1) + " of " + std::to_string(count) + " is in no file";
  }
  return {};
}

}  // namespace

std::string monteCarloSection(const MonteCarlo& m, const std::string& unit) {
  return "<h2>Gain at a confidence level</h2>\n" + renderSvg(confidencePlot(m)) + "<div class=\"tables\">\n" +
         confidenceTable(m) + sensitivityTable(m, unit) + "</div>\n<p class=\"note\">" + xmlEscape(note(m)) + "</p>\n";
}

// Shared by the full report, a part and the merged run, so all three have the same layout and a
// merge can read what a part wrote.
Json monteCarloJson(const MonteCarlo& m) {
  Json sensitivities = Json::array();
  for (const Sensitivity& e : m.sensitivities)
    sensitivities.push_back({{"kind", evaluation::toleranceKindName(e.kind)},
                             {"sigma", e.sigma},
                             {"loss_db", e.lossDb},
                             {"squint_deg", e.squintDeg}});
  return {{"request", {{"draws", m.request.draws}, {"seed", m.request.seed}, {"sigmas", sigmasJson(m.request.sigmas)}}},
          {"design_gain_dbi", m.designGainDbi},
          {"surface_loss_db", m.surfaceLossDb},
          {"sensitivities", sensitivities},
          {"statistics", statisticsJson(m.statistics)},
          {"draws", drawsJson(m.draws)}};
}

// Here each draw is a row, unlike the columns of the JSON, and convergence is written as 1 or 0.
std::string monteCarloCsv(const MonteCarlo& m) {
  std::string csv = "index,feed_axial,feed_lateral,sub_axial,sub_lateral,sub_tilt_deg,gain_dbi,squint_deg,converged\n";
  for (const MonteCarloDraw& d : m.draws) {
    csv += std::to_string(d.index) + "," + number(d.moved.feedAxial, 6) + "," + number(d.moved.feedLateral, 6) + "," +
           number(d.moved.subAxial, 6) + "," + number(d.moved.subLateral, 6) + "," + number(d.moved.subTiltDeg, 6) +
           "," + number(d.gainDbi, 5) + "," + number(d.squintDeg, 5) + "," + (d.converged ? "1" : "0") + "\n";
  }
  return csv;
}

// Describes the run so that joinProblem can compare parts for equality. A setting that changes the
// draws belongs here, or parts of different runs would be joined. The part's own number must stay
// out, since it differs between parts of one run. Needs r.monteCarlo to be set.
Json monteCarloRun(const evaluation::EvaluationRequest& r, const evaluation::DesignEvaluation& e) {
  // Builds the whole report just to take its inputs, which keeps the two descriptions the same.
  Json run = jsonReport(r, e).at("inputs");
  run["feed_model"] = evaluation::feedModelName(r.poFeed.model);
  run["po_density"] = e.po ? e.po->density : 0.0;
  run["blockage"] = r.poBlockage;
  run["draws"] = r.monteCarlo->draws;
  run["seed"] = r.monteCarlo->seed;
  run["sigmas"] = sigmasJson(r.monteCarlo->sigmas);
  return run;
}

Json monteCarloPartJson(const evaluation::EvaluationRequest& r, const evaluation::DesignEvaluation& e) {
  Json j;
  j["schema_version"] = kJsonSchemaVersion;
  j["kind"] = "monte_carlo_part";
  j["run"] = monteCarloRun(r, e);
  j["part"] = {{"index", r.monteCarlo->part.index}, {"count", r.monteCarlo->part.count}};
  j["monte_carlo"] = monteCarloJson(*e.monteCarlo);
  return j;
}

// Looks at the first file only. mergeMonteCarlo then reads every file and rejects any that is not
// such a part.
bool monteCarloParts(const std::vector<std::string>& files) { return !files.empty() && partJson(files.front()); }

std::optional<MonteCarlo> mergeMonteCarlo(const std::vector<std::string>& files, std::string& unit,
                                          std::string& problem) {
  // All files are read before any are compared, so an unreadable one is named first.
  std::vector<Json> parts;
  for (const std::string& file : files) {
    std::optional<Json> j = partJson(file);
    if (!j) {
      problem = "--merge: " + file + " is no Monte-Carlo part's JSON";
      return std::nullopt;
    }
    parts.push_back(std::move(*j));
  }
  // Covers missing keys and values of the wrong type, which the JSON library reports by throwing.
  // The handler turns them into one message.
  try {
    if (std::string why = joinProblem(files, parts); !why.empty()) {
      problem = "--merge: " + why;
      return std::nullopt;
    }
    MonteCarlo run = runOf(parts.front());
    unit = parts.front().at("run").at("unit").get<std::string>();
    for (const Json& p : parts) {
      const std::vector<MonteCarloDraw> draws = drawsOf(p.at("monte_carlo").at("draws"));
      run.draws.insert(run.draws.end(), draws.begin(), draws.end());
    }
    // Puts the draws in the run's order whatever the order of the files on the command line.
    std::sort(run.draws.begin(), run.draws.end(),
              [](const MonteCarloDraw& a, const MonteCarloDraw& b) { return a.index < b.index; });
    // A complete set of parts can still lack draws: two parts with 50 and 49 draws of a run of 100
    // give 99 and are refused.
    if (run.draws.size() != run.request.draws) {
      problem = "--merge: the parts hold " + std::to_string(run.draws.size()) + " draws of the run's " +
                std::to_string(run.request.draws);
      return std::nullopt;
    }
    // Computed from all the draws, because figures such as the gain at a confidence level cannot
    // be combined from those of the parts.
    run.statistics = evaluation::monteCarloStatistics(run.draws, run.designGainDbi, run.sensitivities);
    return run;
  } catch (const std::exception&) {
    problem = "--merge: the Monte-Carlo parts are not as --shard writes them";
    return std::nullopt;
  }
}

Json mergedMonteCarloJson(const MonteCarlo& m) {
  Json j;
  j["schema_version"] = kJsonSchemaVersion;
  j["kind"] = "monte_carlo";
  j["monte_carlo"] = monteCarloJson(m);
  return j;
}

// htmlPageStart leaves the body open, so the closing tags are added here.
std::string mergedMonteCarloHtml(const MonteCarlo& m, const std::string& unit) {
  return htmlPageStart("Monte-Carlo gain budget") + "<h1>Monte-Carlo gain budget, joined from its parts</h1>\n" +
         monteCarloSection(m, unit) + "</body>\n</html>\n";
}

}  // namespace rf::report
