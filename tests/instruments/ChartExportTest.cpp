#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "../support/SeparatorScope.h"
#include "instruments/ChartExport.h"
#include "instruments/TChartSeries.h"

namespace {

using Points = std::vector<std::pair<double, double>>;

std::string Csv(const std::vector<Points>& curves, double from = std::numeric_limits<double>::lowest(),
                double to = std::numeric_limits<double>::max()) {
  std::vector<std::unique_ptr<TChartSeries>> series;
  std::vector<ChartExport::TCurve> exported;
  for (std::size_t k = 0; k < curves.size(); ++k) {
    series.push_back(std::make_unique<TChartSeries>());
    for (const auto& [x, y] : curves[k]) series.back()->Add(x, y);
    exported.push_back({"k" + std::to_string(k + 1), series.back().get()});
  }
  return ChartExport::CsvText(exported, from, to);
}

}  // namespace

// Curves whose times differ (the oldest points of a long curve are thinned
// for each curve apart) share a line only where their times agree.
TEST(ChartExport, CurvesWithTheirOwnTimesMergeIntoOneLinePerTime) {
  SeparatorScope comma(',');
  EXPECT_EQ(Csv({{{0.5, 1}, {1, 2}, {1, 3}, {2, 4}}, {{1, 10}, {1.5, 11}}}),
            "sep=;\r\nZeit [s];k1;k2\r\n"
            "0,5;1;\r\n"
            "1;2;10\r\n"
            "1;3;\r\n"  // a second point at the same time gets a line of its own
            "1,5;;11\r\n"
            "2;4;\r\n");
  EXPECT_EQ(Csv({{{1, 1}, {2, 2}, {3, 3}}}, 1.5, 3), "sep=;\r\nZeit [s];k1\r\n2;2\r\n3;3\r\n");
  EXPECT_EQ(Csv({{}, {}}), "sep=;\r\nZeit [s];k1;k2\r\n");
}

TEST(ChartExport, PicturesAreSvgOnlyByTheirExtension) {
  EXPECT_EQ(ChartExport::PictureFormatFor("chart.svg"), ChartExport::TPictureFormat::Svg);
  EXPECT_EQ(ChartExport::PictureFormatFor("/a.b/Chart.SVG"), ChartExport::TPictureFormat::Svg);
  EXPECT_EQ(ChartExport::PictureFormatFor("chart.png"), ChartExport::TPictureFormat::Png);
  EXPECT_EQ(ChartExport::PictureFormatFor("svg"), ChartExport::TPictureFormat::Png);
}
