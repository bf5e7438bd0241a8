/*
 * Turns a trade study, or one part of a split study, into JSON. tradeJson and tradePartJson build
 * their documents from the same helpers, so the inputs, wavelength and designs of a part have the
 * same form as those of a whole study; the rankings and the best design go only into the whole
 * study. trade_parts.cpp reads the part's keys back by name, so a key renamed here has to be
 * renamed there too.
 */
#include "report/trade_json.hpp"

#include "report/trade_report.hpp"
#include "report/warning_text.hpp"

namespace rf::report {
namespace {

using namespace evaluation;

// Null stands for no physical optics; the count is a number only for BestByGo, and readInputs
// reads it only then.
Json poInputsJson(const TradeStudy& s) {
  if (s.po == PoChoice::None) return nullptr;
  return {{"designs", poChoiceName(s.po)}, {"count", s.po == PoChoice::BestByGo ? Json(s.poBest) : Json(nullptr)}};
}

// The message is stored already worded; poOf puts it back as the warning's detail and marks it as
// worded.
Json poWarningsJson(const std::vector<po::Warning>& warnings) {
  Json list = Json::array();
  for (const po::Warning& w : warnings) list.push_back({{"code", w.code}, {"message", warningText(w)}});
  return list;
}

Json poJson(const TradePo& p) {
  return {{"po_directivity_dbi", p.directivityDbi},
          {"diffraction_loss_db", p.diffractionLossDb},
          {"aperture_efficiency", p.apertureEfficiency},
          {"main_intercept", p.mainIntercept},
          {"power_ratio", p.powerRatio},
          {"final_density", p.density},
          {"converged", p.converged},
          {"warnings", poWarningsJson(p.warnings)}};
}

// Every design carries every key: null where an unsolved design has no value.
Json figuresJson(Geometry geometry, const TradeDesign& t) {
  const bool solved = t.solved();
  // A solved design may still lack a directivity, so both are tested before the optional is
  // dereferenced below.
  const bool directivity = solved && t.directivityDbi;
  // The conditional operator evaluates only the branch it takes, so the helpers are not run on the
  // design or feed of an unsolved design.
  Json j = {{"design", solved ? designJson(t.design) : Json(nullptr)},
            {"dimension_report", solved ? dimensionReportJson(dimensionLines(geometry, &t)) : Json(nullptr)},
            {"subtended_angle_deg", solved ? Json(subtendedAngle(t.design)) : Json(nullptr)},
            {"feed", solved ? lossRowJson(t.least) : Json(nullptr)}};
  j["directivity_dbi"] = directivity ? Json(*t.directivityDbi) : Json(nullptr);
  // Computed from the total loss alone, yet given only beside a directivity, and narrowed to float
  // like the study's other reals.
  j["illumination_efficiency"] =
      directivity ? Json(static_cast<float>(apertureEfficiency(t.least.total))) : Json(nullptr);
  j["po"] = t.po ? poJson(*t.po) : Json(nullptr);
  j["po_problem"] = t.poProblem ? Json(tradePoProblemText(*t.poProblem)) : Json(nullptr);
  return j;
}

Json tradeDesignJson(Geometry geometry, const TradeDesign& t) {
  Json j = figuresJson(geometry, t);
  j["sub_diameter"] = t.subDiameter;
  j["fd_entry"] = t.fdEntry;
  j["solved"] = t.solved();
  j["reason"] = t.solved() ? Json(nullptr) : Json(noSolutionText(*t.noSolution, t.fault));
  j["ranked"] = t.ranked();
  // Holds the search-edge mark only; a physical-optics problem has its own key, po_problem.
  j["note"] = t.atSearchEdge ? Json(std::string(kAtSearchEdge)) : Json(nullptr);
  return j;
}

// Keeps the study's order, so the indices in by_total_loss and best are positions in this array.
Json designsJson(const TradeStudy& s) {
  Json designs = Json::array();
  for (const TradeDesign& t : s.designs) designs.push_back(tradeDesignJson(s.geometry, t));
  return designs;
}

Json wavelengthJson(const TradeStudy& s) { return s.wavelength ? Json(*s.wavelength) : Json(nullptr); }

}  // namespace

// Also the reading side's vocabulary: poChoiceNamed compares a file's text with these names.
const char* poChoiceName(PoChoice choice) {
  switch (choice) {
    case PoChoice::All:
      return "all";
    case PoChoice::BestByGo:
      return "best_by_go";
    case PoChoice::None:
      break;
  }
  return "none";
}

// headerOf puts the dump of this object behind the program's name as the study text of a part's
// header, so a value added here becomes part of what names a study.
Json tradeInputsJson(const TradeStudy& s) {
  return {{"focal", s.focal},
          {"diameter", s.diameter},
          {"sub_diameters", s.subDiameters},
          {"fd_entries", s.fdEntries},
          {"feed_level_db", s.feedLevel},
          {"frequency_ghz", s.frequency ? Json(*s.frequency) : Json(nullptr)},
          {"unit", std::string(unitName(s.unit))},
          {"geometry", std::string(geometryName(s.geometry))},
          {"po", poInputsJson(s)}};
}

// The end is one past the last design: a part that starts at design 10 and holds 5 ends at 15.
Json partJson(const TradeStudy& part) {
  return {{"index", part.part.index},
          {"count", part.part.count},
          {"first_design", part.firstDesign},
          {"end_design", part.firstDesign + part.designs.size()}};
}

Json tradeJson(const TradeStudy& s) {
  const bool po = s.po != PoChoice::None;
  // Made an array at once, so that a study without ranked designs writes an empty list and not
  // null.
  Json order = Json::array();
  for (const std::size_t i : byTotalLoss(s)) order.push_back(i);
  Json j;
  j["schema_version"] = kJsonSchemaVersion;
  j["kind"] = "trade_study";
  j["geometry"] = std::string(geometryName(s.geometry));
  j["inputs"] = tradeInputsJson(s);
  j["wavelength"] = wavelengthJson(s);
  j["designs"] = designsJson(s);
  j["by_total_loss"] = order;
  // The ranking by physical optics is asked for only when the study has it; ranked_by below names
  // the key that the best design follows.
  j["by_po_directivity"] = po ? Json(byPoDirectivity(s)) : Json(nullptr);
  j["ranked_by"] = po ? "po_directivity_dbi" : "total_loss_db";
  j["best"] = s.best ? Json(*s.best) : Json(nullptr);
  return j;
}

Json tradePartJson(const TradeStudy& part) {
  Json j;
  j["schema_version"] = kJsonSchemaVersion;
  j["kind"] = "trade_study_part";
  j["program"] = kProgram;
  j["part"] = partJson(part);
  j["inputs"] = tradeInputsJson(part);
  j["wavelength"] = wavelengthJson(part);
  j["designs"] = designsJson(part);
  return j;
}

}  // namespace rf::report
