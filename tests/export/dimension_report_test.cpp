// The dimension report's table of data is the report the dialog prints: each
// line's label and decimals are those of the dialog's layout, for designs
// whose values fill every field and one that overflows it.
#include "export/dimension_report.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace rf {
namespace {

TEST(DimensionReport, TableLinesAreTheLinesTheLayoutPrints) {
  DESIGN d;
  d.AXOFF = 0.41186f;
  d.FD = 0.5f;
  d.VTXFEED = 33.478f;
  d.FEEDSUB = -3.3088f;
  d.DEPTH = 15.7004f;
  d.VTXSUB = 37.4781f;
  d.TILT = -3.72f * DTR;
  d.TWOC = 6.352f;
  d.ECC = -382.45956f;  // wider than F9.5: asterisks in the dialog's field
  const DimensionTable table = dimensionTable(d);
  Record record;
  dimensionReportLayout().render(dimensionReportValues(d), record);
  std::istringstream printed(record.text);
  for (const DimensionLine& line : table) {
    std::string text;
    ASSERT_TRUE(std::getline(printed, text)) << line.key;
    std::string label = " " + std::string(line.label);
    label.resize(28, ' ');
    EXPECT_EQ(text, label + formatF(line.value, kDimensionFieldWidth, line.decimals)) << line.key;
  }
  EXPECT_EQ(dimensionLine(table, "axis_tilt").kind, Quantity::Angle);
  EXPECT_EQ(dimensionLine(table, "eccentricity").value, d.ECC);
}

}  // namespace
}  // namespace rf
