#pragma once

#include <QByteArray>
#include <QString>

#include <string>
#include <string_view>
#include <vector>

class QWidget;
class TChartSeries;

// What a chart's menu saves: its data as CSV text and its picture as PNG or
// SVG bytes, and the writing of either to a file.
namespace ChartExport {

struct TCurve {
  std::string Name;
  const TChartSeries* Points = nullptr;
};

// The curves' points with times from..to as CSV, the way the recorder's csv
// mode writes: "sep=;", the header "Zeit [s];" and the curves' names, then
// one line per sample time with the time and each curve's value in the
// general number format with the locale's decimal separator; a curve without
// a value at that time (no point there, or a gap) leaves its field empty.
// Lines end with CR LF. Curves that share their times share their lines.
std::string CsvText(const std::vector<TCurve>& curves, double from, double to);

enum class TPictureFormat { Png, Svg };
// SVG for a name ending in ".svg" (any case), PNG otherwise.
TPictureFormat PictureFormatFor(const QString& fileName);
// The widget as it is drawn on the screen, at its size (PNG: at the screen's
// pixel ratio, so at least that size).
QByteArray PictureBytes(QWidget& widget, TPictureFormat format);

// Writes bytes to path through a temporary file that replaces it only when
// complete; refuses what is not a regular file (a pipe would wait for a
// reader). False with the reason in German in error.
bool WriteFile(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace ChartExport
