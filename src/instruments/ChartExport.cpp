#include "instruments/ChartExport.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPainter>
#include <QPixmap>
#include <QSvgGenerator>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <functional>
#include <future>
#include <limits>
#include <thread>

#include "core/Conversions.h"
#include "instruments/TChartSeries.h"
#include "project/TFLTextFile.h"

namespace ChartExport {

namespace {

// A name with a field or line separator or a quote in it is quoted, quotes
// doubled, so that a spreadsheet reads it as one field.
std::string Field(const std::string& text) {
  if (text.find_first_of(";\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

}  // namespace

namespace {

// The lines of the points [first[k], last[k]) of every curve, merged by time.
std::string CsvLines(const std::vector<TCurve>& curves, std::vector<std::size_t> next,
                     const std::vector<std::size_t>& end) {
  const std::size_t n = curves.size();
  std::size_t points = 0;
  for (std::size_t k = 0; k < n; ++k) points = std::max(points, end[k] - std::min(next[k], end[k]));
  std::string out;
  out.reserve(points * (n + 1) * 12);
  // One number and its separator at most, times every field, and CR LF.
  std::vector<char> line((n + 1) * 40 + 2);
  for (;;) {
    double time = std::numeric_limits<double>::infinity();
    for (std::size_t k = 0; k < n; ++k)
      if (next[k] < end[k]) time = std::min(time, curves[k].Points->At(next[k]).X);
    if (std::isinf(time)) break;
    char* o = line.data();
    o += NumberTextTo(o, 32, time);
    for (std::size_t k = 0; k < n; ++k) {
      *o++ = ';';
      if (next[k] == end[k]) continue;
      const TChartSeries::TPoint p = curves[k].Points->At(next[k]);
      if (p.X != time) continue;
      ++next[k];
      if (!std::isnan(p.Y)) o += NumberTextTo(o, 32, p.Y);
    }
    *o++ = '\r';
    *o++ = '\n';
    out.append(line.data(), static_cast<std::size_t>(o - line.data()));
  }
  return out;
}

// Below this many points the lines are written on the calling thread alone.
constexpr std::size_t kSlicePoints = 100'000;

}  // namespace

std::string CsvText(const std::vector<TCurve>& curves, double from, double to) {
  std::string out = "sep=;\r\nZeit [s]";
  for (const TCurve& curve : curves) out += ";" + Field(curve.Name);
  out += "\r\n";
  const std::size_t n = curves.size();
  std::vector<std::size_t> first(n), end(n);
  std::size_t longest = 0;
  for (std::size_t k = 0; k < n; ++k) {
    first[k] = curves[k].Points->LowerBound(from);
    end[k] = std::max(first[k], curves[k].Points->UpperBound(to));
    if (end[k] - first[k] > end[longest] - first[longest]) longest = k;
  }
  // A long export is cut at the times of the longest curve into slices that
  // are written side by side; a time falls into exactly one slice.
  const std::size_t points = n == 0 ? 0 : end[longest] - first[longest];
  const std::size_t slices =
      std::clamp<std::size_t>(points / kSlicePoints, 1, std::max(1u, std::thread::hardware_concurrency()));
  std::vector<std::vector<std::size_t>> bounds(slices + 1, first);
  bounds[slices] = end;
  for (std::size_t s = 1; s < slices; ++s) {
    const double cut = curves[longest].Points->At(first[longest] + points * s / slices).X;
    for (std::size_t k = 0; k < n; ++k)
      bounds[s][k] = std::clamp(curves[k].Points->LowerBound(cut), bounds[s - 1][k], end[k]);
  }
  std::vector<std::future<std::string>> parts;
  for (std::size_t s = 1; s < slices; ++s)
    parts.push_back(std::async(std::launch::async, CsvLines, std::cref(curves), bounds[s], std::cref(bounds[s + 1])));
  out += CsvLines(curves, bounds[0], bounds[1]);
  for (auto& part : parts) out += part.get();
  return out;
}

TPictureFormat PictureFormatFor(const QString& fileName) {
  return fileName.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive) ? TPictureFormat::Svg : TPictureFormat::Png;
}

QByteArray PictureBytes(QWidget& widget, TPictureFormat format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (format == TPictureFormat::Png) {
    widget.grab().save(&buffer, "PNG");
    return bytes;
  }
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(widget.size());
  svg.setViewBox(QRect(QPoint(0, 0), widget.size()));
  svg.setTitle(widget.windowTitle());
  QPainter painter(&svg);
  widget.render(&painter);
  painter.end();
  return bytes;
}

bool WriteFile(const std::string& path, std::string_view bytes, std::string& error) {
  TFLTextFile file;
  if (!file.OpenWrite(path)) {
    error = QCoreApplication::translate(
                "TChartMenu", "Die Datei kann nicht angelegt werden (nur gewöhnliche Dateien werden geschrieben).")
                .toStdString();
    return false;
  }
  file.WriteBytes(bytes);
  if (!file.CloseFile()) {
    error = QCoreApplication::translate("TChartMenu", "Die Datei konnte nicht vollständig geschrieben werden.")
                .toStdString();
    return false;
  }
  return true;
}

}  // namespace ChartExport
