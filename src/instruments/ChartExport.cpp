#include "instruments/ChartExport.h"

#include <QBuffer>
#include <QPainter>
#include <QPixmap>
#include <QSvgGenerator>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <limits>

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

std::string CsvText(const std::vector<TCurve>& curves, double from, double to) {
  std::string out = "sep=;\r\nZeit [s]";
  for (const TCurve& curve : curves) out += ";" + Field(curve.Name);
  out += "\r\n";
  const std::size_t n = curves.size();
  std::vector<std::size_t> next(n), end(n);
  std::size_t points = 0;
  for (std::size_t k = 0; k < n; ++k) {
    next[k] = curves[k].Points->LowerBound(from);
    end[k] = curves[k].Points->UpperBound(to);
    points = std::max(points, end[k] - std::min(next[k], end[k]));
  }
  out.reserve(out.size() + points * (n + 1) * 12);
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
    error = "Die Datei kann nicht angelegt werden (nur gewöhnliche Dateien werden geschrieben).";
    return false;
  }
  file.WriteBytes(bytes);
  if (!file.CloseFile()) {
    error = "Die Datei konnte nicht vollständig geschrieben werden.";
    return false;
  }
  return true;
}

}  // namespace ChartExport
