#include "report/trade_json.hpp"

namespace rf::report {
namespace {

using namespace evaluation;

Json inputsJson(const TradeStudy& s) {
  return {{"focal", s.focal},
          {"diameter", s.diameter},
          {"sub_diameters", s.subDiameters},
          {"fd_entries", s.fdEntries},
          {"feed_level_db", s.feedLevel},
          {"frequency_ghz", s.frequency ? Json(*s.frequency) : Json(nullptr)},
          {"unit", std::string(unitName(s.unit))}};
}

// Every design carries every key: null where an unsolved design has no value.
Json figuresJson(Geometry geometry, const TradeDesign& t) {
  const bool solved = t.solved();
  const bool directivity = solved && t.DIRDB;
  Json j = {{"design", solved ? designJson(t.design) : Json(nullptr)},
            {"dimension_report", solved ? dimensionReportJson(dimensionLines(geometry, &t)) : Json(nullptr)},
            {"subtended_angle_deg", solved ? Json(subtendedAngle(t.design)) : Json(nullptr)},
            {"feed", solved ? lossRowJson(t.least) : Json(nullptr)}};
  j["directivity_dbi"] = directivity ? Json(*t.DIRDB) : Json(nullptr);
  j["illumination_efficiency"] =
      directivity ? Json(static_cast<float>(apertureEfficiency(t.least.total))) : Json(nullptr);
  return j;
}

Json tradeDesignJson(Geometry geometry, const TradeDesign& t) {
  Json j = figuresJson(geometry, t);
  j["sub_diameter"] = t.subDiameter;
  j["fd_entry"] = t.fdEntry;
  j["solved"] = t.solved();
  j["reason"] = t.solved() ? Json(nullptr) : Json(std::string(t.reason));
  j["ranked"] = t.ranked();
  j["note"] = t.atSearchEdge ? Json(std::string(kAtSearchEdge)) : Json(nullptr);
  return j;
}

}  // namespace

Json tradeJson(const TradeStudy& s) {
  Json designs = Json::array();
  for (const TradeDesign& t : s.designs) designs.push_back(tradeDesignJson(s.geometry, t));
  Json order = Json::array();
  for (const std::size_t i : byTotalLoss(s)) order.push_back(i);
  Json j;
  j["schema_version"] = kJsonSchemaVersion;
  j["kind"] = "trade_study";
  j["geometry"] = std::string(geometryName(s.geometry));
  j["inputs"] = inputsJson(s);
  j["wavelength"] = s.WAVEL ? Json(*s.WAVEL) : Json(nullptr);
  j["designs"] = designs;
  j["by_total_loss"] = order;
  j["best"] = s.best ? Json(*s.best) : Json(nullptr);
  return j;
}

}  // namespace rf::report
