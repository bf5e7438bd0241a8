#include <cmath>

#include "report/dimension_report.hpp"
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

Json solvedJson(const TradeDesign& t) {
  Json printed = Json::array();
  for (const DimensionLine& line : dimensionTable(t.design)) printed.push_back(printedField(line));
  Json j = {{"design", designJson(t.design)},
            {"dimension_report_printed", printed},
            {"subtended_angle_deg", subtendedAngle(t.design)},
            {"feed",
             {{"beamwidth_deg", t.least.value},
              {"spillover_db", t.least.spill},
              {"taper_db", t.least.taper},
              {"total_db", t.least.total}}}};
  j["directivity_dbi"] = t.DIRDB ? Json(*t.DIRDB) : Json(nullptr);
  j["aperture_efficiency"] = t.DIRDB ? Json(static_cast<float>(apertureEfficiency(t.least.total))) : Json(nullptr);
  return j;
}

Json tradeDesignJson(const TradeDesign& t) {
  Json j = t.solved() ? solvedJson(t) : Json::object();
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
  for (const TradeDesign& t : s.designs) designs.push_back(tradeDesignJson(t));
  Json order = Json::array();
  for (const std::size_t i : byTotalLoss(s)) order.push_back(i);
  Json j;
  j["inputs"] = inputsJson(s);
  j["wavelength"] = s.WAVEL ? Json(*s.WAVEL) : Json(nullptr);
  j["designs"] = designs;
  j["by_total_loss"] = order;
  j["best"] = s.best ? Json(*s.best) : Json(nullptr);
  return j;
}

}  // namespace rf::report
