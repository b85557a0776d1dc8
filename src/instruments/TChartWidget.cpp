#include "instruments/TChartWidget.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

#include "core/Conversions.h"

namespace {

constexpr double kPixelLimit = 1.0e6;  // keeps wild values away from the painter's integer paths

double Span(double min, double max) {
  const double span = max - min;
  return span != 0.0 && std::isfinite(span) ? span : 1.0;
}

double ClampPixel(double p) {
  if (std::isnan(p)) return 0.0;
  return std::clamp(p, -kPixelLimit, kPixelLimit);
}

QString LabelText(double value, double span) {
  // A grid value that should be 0 comes out as a tiny rest of the arithmetic.
  if (std::fabs(value) < std::fabs(span) * 1e-12) value = 0.0;
  return QString::fromStdString(NumberText(value));
}

}  // namespace

TChartWidget::TChartWidget(QWidget* parent) : QWidget(parent) {
  setFont(QFont(QStringLiteral("Arial"), 10));
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TChartWidget::SetExtent(const TExtent& extent) {
  FExtent = extent;
  update();
}

void TChartWidget::ZoomTo(const TExtent& zoom) {
  FZoom = zoom;
  FZoomed = true;
  update();
}

void TChartWidget::UnZoom() {
  FZoomed = false;
  update();
}

void TChartWidget::SetShownUntil(double time) {
  FShownUntil = time;
  update();
}

int TChartWidget::ClampIntervals(int count) { return std::clamp(count, kMinIntervals, kMaxIntervals); }

void TChartWidget::SetIntervals(int xCount, int yCount) {
  FXIntervals = xCount;
  FYIntervals = yCount;
  update();
}

void TChartWidget::SetChartColor(const QColor& color) {
  FChartColor = color;
  update();
}

void TChartWidget::SetBackColor(const QColor& color) {
  FBackColor = color;
  update();
}

int TChartWidget::AddSeries(const QColor& color) {
  auto slot = std::make_unique<TSeriesSlot>();
  slot->Color = color;
  FSeries.push_back(std::move(slot));
  update();
  return SeriesCount() - 1;
}

void TChartWidget::SetSeriesColor(int series, const QColor& color) {
  FSeries[static_cast<std::size_t>(series)]->Color = color;
  update();
}

void TChartWidget::SetSeriesActive(int series, bool active) {
  FSeries[static_cast<std::size_t>(series)]->Active = active;
  update();
}

std::vector<double> TChartWidget::GridValues(double min, double max, int count) {
  count = ClampIntervals(count);
  std::vector<double> values;
  values.reserve(static_cast<std::size_t>(count) + 1);
  for (int i = 0; i <= count; ++i) values.push_back(i == count ? max : min + (max - min) * i / count);
  return values;
}

QRect TChartWidget::PlotRect() const {
  const QFontMetrics metrics(font());
  const TExtent& e = VisibleExtent();
  int labelWidth = 0;
  for (double v : GridValues(e.YMin, e.YMax, FYIntervals))
    labelWidth = std::max(labelWidth, metrics.horizontalAdvance(LabelText(v, e.YMax - e.YMin)));
  const int textHeight = metrics.height();
  const int left = labelWidth + 8;
  const int top = textHeight / 2 + 2;
  const int right = metrics.horizontalAdvance(LabelText(e.XMax, e.XMax - e.XMin)) / 2 + 4;
  const int bottom = textHeight + 6;
  return QRect(left, top, std::max(width() - left - right, 1), std::max(height() - top - bottom, 1));
}

QPointF TChartWidget::Map(const QRect& plot, const TExtent& e, double x, double y) {
  const double px = plot.left() + (x - e.XMin) / Span(e.XMin, e.XMax) * (plot.width() - 1);
  const double py = plot.bottom() - (y - e.YMin) / Span(e.YMin, e.YMax) * (plot.height() - 1);
  return QPointF(ClampPixel(px), ClampPixel(py));
}

void TChartWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), FChartColor);
  const QRect plot = PlotRect();
  painter.fillRect(plot, FBackColor);
  PaintAxes(painter, plot);
  painter.save();
  painter.setClipRect(plot);
  for (const auto& slot : FSeries)
    if (slot->Active) PaintSeries(painter, plot, *slot);
  painter.restore();
  if (FDragging) {
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(FDragStart, FDragEnd).normalized());
  }
}

void TChartWidget::PaintAxes(QPainter& painter, const QRect& plot) const {
  const TExtent& e = VisibleExtent();
  const QFontMetrics metrics(font());
  painter.setPen(QPen(FGridColor, 1, Qt::SolidLine));
  const std::vector<double> xs = GridValues(e.XMin, e.XMax, FXIntervals);
  for (std::size_t i = 0; i < xs.size(); ++i) {
    const int x =
        plot.left() + static_cast<int>(std::lround(double(plot.width() - 1) * double(i) / double(xs.size() - 1)));
    painter.drawLine(x, plot.top(), x, plot.bottom());
    const QString text = LabelText(xs[i], e.XMax - e.XMin);
    painter.drawText(x - metrics.horizontalAdvance(text) / 2, plot.bottom() + 4 + metrics.ascent(), text);
  }
  const std::vector<double> ys = GridValues(e.YMin, e.YMax, FYIntervals);
  for (std::size_t i = 0; i < ys.size(); ++i) {
    const int y =
        plot.bottom() - static_cast<int>(std::lround(double(plot.height() - 1) * double(i) / double(ys.size() - 1)));
    painter.drawLine(plot.left(), y, plot.right(), y);
    const QString text = LabelText(ys[i], e.YMax - e.YMin);
    painter.drawText(plot.left() - 4 - metrics.horizontalAdvance(text), y - metrics.height() / 2 + metrics.ascent(),
                     text);
  }
}

void TChartWidget::PaintSeries(QPainter& painter, const QRect& plot, const TSeriesSlot& slot) const {
  const TChartSeries& s = slot.Points;
  const std::size_t n = FShownUntil == kShowAll ? s.Count() : s.UpperBound(FShownUntil);
  if (n == 0) return;
  const TExtent& e = VisibleExtent();
  // One point either side of the window, so the line runs to the plot's edges.
  std::size_t first = s.LowerBound(e.XMin);
  if (first > 0) --first;
  std::size_t last = std::min(s.UpperBound(e.XMax), n);
  if (last < n) ++last;
  if (first >= last) return;
  painter.setPen(QPen(slot.Color, 1));
  const std::size_t columns = static_cast<std::size_t>(std::max(plot.width(), 1));

  if (last - first <= columns) {
    QPolygonF line;
    std::vector<QPointF> markers;
    auto flush = [&] {
      if (line.size() > 1) painter.drawPolyline(line);
      line.clear();
    };
    for (std::size_t i = first; i < last; ++i) {
      const TChartSeries::TPoint p = s.At(i);
      if (std::isnan(p.Y)) {
        flush();
        continue;
      }
      const QPointF q = Map(plot, e, p.X, p.Y);
      line << q;
      markers.push_back(q);
    }
    flush();
    const int size = 2 * kMarkerHalfSize + 1;
    for (const QPointF& q : markers)
      painter.fillRect(QRectF(std::round(q.x()) - kMarkerHalfSize, std::round(q.y()) - kMarkerHalfSize, size, size),
                       slot.Color);
    return;
  }

  // More points than columns: each column becomes the stroke through its
  // first, smallest, largest and last value.
  QPolygonF line;
  line.reserve(static_cast<qsizetype>(4 * columns));
  auto y = [&](double v) { return Map(plot, e, e.XMin, v).y(); };
  const double step = (e.XMax - e.XMin) / double(columns);
  std::size_t a = first;
  for (std::size_t c = 0; c < columns && a < last; ++c) {
    std::size_t b = last;
    if (c + 1 < columns) b = std::clamp(s.UpperBound(e.XMin + step * double(c + 1)), a, last);
    if (b == a) continue;
    const TChartSeries::TRange r = s.MinMax(a, b);
    if (r.Valid()) {
      const double px = plot.left() + double(c) + 0.5;
      double y0 = s.At(a).Y, y1 = s.At(b - 1).Y;
      if (std::isnan(y0)) y0 = r.Min;
      if (std::isnan(y1)) y1 = r.Max;
      line << QPointF(px, y(y0)) << QPointF(px, y(r.Min)) << QPointF(px, y(r.Max)) << QPointF(px, y(y1));
    }
    a = b;
  }
  if (line.size() > 1) painter.drawPolyline(line);
}

void TChartWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  FDragging = true;
  FDragStart = FDragEnd = event->position().toPoint();
}

void TChartWidget::mouseMoveEvent(QMouseEvent* event) {
  if (!FDragging) return;
  FDragEnd = event->position().toPoint();
  update();
}

void TChartWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (!FDragging || event->button() != Qt::LeftButton) return;
  FDragging = false;
  FDragEnd = event->position().toPoint();
  const QPoint d = FDragEnd - FDragStart;
  if (d.x() >= kMinDrag && d.y() >= kMinDrag) {
    const QRect plot = PlotRect();
    const TExtent& e = VisibleExtent();
    auto dataX = [&](int px) {
      return e.XMin + double(px - plot.left()) / std::max(plot.width() - 1, 1) * (e.XMax - e.XMin);
    };
    auto dataY = [&](int py) {
      return e.YMin + double(plot.bottom() - py) / std::max(plot.height() - 1, 1) * (e.YMax - e.YMin);
    };
    ZoomTo(TExtent{dataX(FDragStart.x()), dataX(FDragEnd.x()), dataY(FDragEnd.y()), dataY(FDragStart.y())});
  } else if (-d.x() >= kMinDrag) {
    UnZoom();
  }
  update();
}
