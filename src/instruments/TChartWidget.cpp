/*
 * Draws a time/value line chart from TChartSeries curves and turns mouse input into zoom and pan
 * extents. Axes() derives the plot rectangle, grid lines and non-overlapping labels from the font,
 * the widget size and the visible extent, and KeptAxes caches that until a resize, a font change
 * or AxesChanged clears FPlotValid. paintEvent paints the cached axes and then each active series,
 * either as points with markers or, when more points than pixel columns are in view, as per-column
 * min/max strokes. It then records each curve's count, rewrite count and drawing mode in FPainted,
 * which PointsAdded compares with the curves to repaint only the strip the new points reach. Mouse
 * handlers compute new extents with the static helpers and hand them to ZoomTo or UnZoom.
 */
#include "instruments/TChartWidget.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPolygonF>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "core/Conversions.h"
#include "instruments/AxisTicks.h"

namespace {

constexpr double kPixelLimit = 1.0e6;  // keeps wild values away from the painter's integer paths

// Width of a range used as a divisor: a zero, infinite or NaN difference gives 1, so mapping never
// divides by zero; with min = max = 5 every value 5 maps to the axis start.
double Span(double min, double max) {
  const double span = max - min;
  return span != 0.0 && std::isfinite(span) ? span : 1.0;
}

// NaN becomes pixel 0 instead of reaching the painter; everything else, infinities included, is
// limited to plus or minus kPixelLimit.
double ClampPixel(double p) {
  if (std::isnan(p)) return 0.0;
  return std::clamp(p, -kPixelLimit, kPixelLimit);
}

// span is the whole axis range; with span 1, a residue such as 1e-17 is below 1e-12 and prints as
// 0.
QString LabelText(double value, double span) {
  // A grid value that should be 0 comes out as a tiny rest of the arithmetic.
  if (std::fabs(value) < std::fabs(span) * 1e-12) value = 0.0;
  return QString::fromStdString(NumberText(value));
}

// Room between two labels of the time axis and above and below those of the
// value axis.
constexpr int kLabelGapX = 8;
constexpr int kLabelGapY = 2;
// The round steps tried for one axis before the last is taken.
constexpr int kMaxStepTries = 64;

// The values and texts of one axis: the configured grid while not zoomed,
// round steps at least minPixels apart (and, for the time axis, as far apart
// as the widest label and a gap) while zoomed.
struct TAxisValues {
  std::vector<double> Values;
  std::vector<QString> Texts;
};

// Labels for the unzoomed axis: the evenly spaced GridValues, each text judged against the whole
// span so arithmetic residues print as 0.
TAxisValues GridAxis(double min, double max, int count) {
  TAxisValues axis;
  axis.Values = TChartWidget::GridValues(min, max, count);
  for (double v : axis.Values) axis.Texts.push_back(LabelText(v, max - min));
  return axis;
}

// Starts from the round step that gives minPixels per step over pixels and then tries ever larger
// steps. Without widthOf, which is the value axis, the first step that yields ticks is taken. With
// it, a step is kept only when the widest label plus gap fits one step's pixel distance; step 2
// over span 10 on 501 pixels gives 100 pixels.
TAxisValues RoundAxis(double min, double max, int pixels, int minPixels, const QFontMetrics* widthOf, int gap) {
  const double span = Span(min, max);
  double step = AxisTicks::RoundStepAtLeast(span * minPixels / std::max(pixels, 1));
  TAxisValues axis;
  for (int tries = 0; tries < kMaxStepTries; ++tries, step = AxisTicks::NextRoundStep(step)) {
    axis.Values = AxisTicks::TickValues(min, max, step);
    // A step with no ticks moves on to the next one, except on the last try, where the empty
    // result is returned with matching empty texts.
    if (axis.Values.empty() && tries + 1 < kMaxStepTries) continue;
    const int decimals = AxisTicks::StepDecimals(step);
    axis.Texts.clear();
    int widest = 0;
    for (double v : axis.Values) {
      axis.Texts.push_back(QString::fromStdString(AxisTicks::TickText(v, decimals)));
      if (widthOf != nullptr) widest = std::max(widest, widthOf->horizontalAdvance(axis.Texts.back()));
    }
    // When no step fits within kMaxStepTries, the last step tried is returned; Axes() then drops
    // labels that overlap.
    if (widthOf == nullptr || widest + gap <= step / span * std::max(pixels - 1, 1)) break;
  }
  return axis;
}

}  // namespace

TChartWidget::TChartWidget(QWidget* parent) : QWidget(parent) {
  setFont(QFont(QStringLiteral("Arial"), 10));
  // paintEvent fills every pixel of the area it repaints (the whole widget, or the plot that
  // contains the area), so Qt does not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TChartWidget::SetExtent(const TExtent& extent) {
  // An equal extent returns early, so repeated sets neither invalidate the cached axes nor
  // repaint.
  if (extent == FExtent) return;
  FExtent = extent;
  AxesChanged();
}

void TChartWidget::ZoomTo(const TExtent& zoom) {
  // FExtent is left unchanged, so UnZoom returns to it.
  FZoom = zoom;
  FZoomed = true;
  AxesChanged();
}

void TChartWidget::UnZoom() {
  FZoomed = false;
  AxesChanged();
}

void TChartWidget::AxesChanged() {
  // Every change the axes depend on comes here: the next KeptAxes recomputes, and the full update
  // repaints labels and margins.
  FPlotValid = false;
  update();
}

void TChartWidget::SetShownUntil(double time) {
  // Only a repaint: the axes do not depend on the held time.
  FShownUntil = time;
  update();
}

int TChartWidget::ClampIntervals(int count) { return std::clamp(count, kMinIntervals, kMaxIntervals); }

void TChartWidget::SetIntervals(int xCount, int yCount) {
  // Stored as given; GridValues clamps the counts when drawing.
  FXIntervals = xCount;
  FYIntervals = yCount;
  AxesChanged();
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
  // Slots are held by unique_ptr because TChartSeries cannot be copied and sAll keeps pointers to
  // curves, so a curve must keep its address when FSeries grows.
  auto slot = std::make_unique<TSeriesSlot>();
  slot->Color = color;
  FSeries.push_back(std::move(slot));
  update();
  return SeriesCount() - 1;
}

void TChartWidget::SetSeriesColor(int series, const QColor& color) {
  // series is not range-checked and must be an index returned by AddSeries.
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
  // The last value is set to max exactly so rounding cannot leave the final grid line short; min
  // 0, max 1, count 4 gives 0, 0.25, 0.5, 0.75, 1.
  for (int i = 0; i <= count; ++i) values.push_back(i == count ? max : min + (max - min) * i / count);
  return values;
}

// Layout runs outward: the value labels fix the left margin, half the last time label fixes the
// right one, and only then is the time axis laid out on the final plot width.
TChartWidget::TAxes TChartWidget::Axes() const {
  const QFontMetrics metrics(font());
  const TExtent& e = VisibleExtent();
  const int textHeight = metrics.height();
  // Leaves room for half of the top value label, which is centred on its grid line.
  const int top = textHeight / 2 + 2;
  const int bottom = textHeight + 6;
  const int plotHeight = std::max(height() - top - bottom, 1);
  // The plot height depends only on the font, so the value axis can be laid out before any width
  // is known.
  const TAxisValues ys = FZoomed ? RoundAxis(e.YMin, e.YMax, plotHeight, textHeight + kLabelGapY, nullptr, 0)
                                 : GridAxis(e.YMin, e.YMax, FYIntervals);
  int labelWidth = 0;
  for (const QString& text : ys.Texts) labelWidth = std::max(labelWidth, metrics.horizontalAdvance(text));
  const int left = labelWidth + 8;
  // Room for half the label at the right end of the time axis.
  const QString lastX =
      FZoomed
          ? QString::fromStdString(AxisTicks::TickText(
                e.XMax, AxisTicks::StepDecimals(AxisTicks::RoundStepAtLeast(Span(e.XMin, e.XMax) / kDefaultIntervals))))
          : LabelText(e.XMax, e.XMax - e.XMin);
  // While zoomed the time step is chosen only after the plot width is known, so the last label's
  // decimals come from a step estimated for kDefaultIntervals divisions.
  const int right = metrics.horizontalAdvance(lastX) / 2 + 4;
  TAxes axes;
  axes.Plot = QRect(left, top, std::max(width() - left - right, 1), plotHeight);
  const QRect& plot = axes.Plot;
  // The time axis passes the metrics and kLabelGapX so RoundAxis widens the step until labels fit;
  // the value axis passed nullptr since its spacing already covers a text height.
  const TAxisValues xs = FZoomed ? RoundAxis(e.XMin, e.XMax, plot.width(), kLabelGapX, &metrics, kLabelGapX)
                                 : GridAxis(e.XMin, e.XMax, FXIntervals);

  // Unzoomed the grid divides the plot evenly; zoomed it lies on the values.
  for (std::size_t i = 0; i < xs.Values.size(); ++i) {
    // Unzoomed lines split width - 1 by index, so the first sits on plot.left() and the last on
    // plot.right(); width 401 with 4 intervals gives offsets 0, 100, 200, 300, 400.
    const int x = FZoomed ? static_cast<int>(std::lround(Map(plot, e, xs.Values[i], e.YMin).x()))
                          : plot.left() + static_cast<int>(std::lround(double(plot.width() - 1) * double(i) /
                                                                       double(xs.Values.size() - 1)));
    axes.XLines.push_back(x);
    const int w = metrics.horizontalAdvance(xs.Texts[i]);
    const QRect rect(x - w / 2, plot.bottom() + 4, w, textHeight);
    // A label starting within half a gap of the last kept label's right edge is skipped; its grid
    // line is still drawn.
    if (!axes.XLabels.empty() && rect.left() <= axes.XLabels.back().Rect.right() + kLabelGapX / 2) continue;
    axes.XLabels.push_back({xs.Values[i], xs.Texts[i], rect});
  }
  for (std::size_t i = 0; i < ys.Values.size(); ++i) {
    const int y = FZoomed ? static_cast<int>(std::lround(Map(plot, e, e.XMin, ys.Values[i]).y()))
                          : plot.bottom() - static_cast<int>(std::lround(double(plot.height() - 1) * double(i) /
                                                                         double(ys.Values.size() - 1)));
    axes.YLines.push_back(y);
    const int w = metrics.horizontalAdvance(ys.Texts[i]);
    const QRect rect(plot.left() - 4 - w, y - textHeight / 2, w, textHeight);
    // Values climb up the screen, so a label whose bottom reaches the previous kept label's top is
    // skipped.
    if (!axes.YLabels.empty() && rect.bottom() >= axes.YLabels.back().Rect.top()) continue;
    axes.YLabels.push_back({ys.Values[i], ys.Texts[i], rect});
  }
  return axes;
}

// Computed fresh on each call rather than from the cache; the mouse handlers use it.
QRect TChartWidget::PlotRect() const { return Axes().Plot; }

const TChartWidget::TAxes& TChartWidget::KeptAxes() const {
  // The cache is rebuilt lazily; this is const because FAxes and FPlotValid are mutable.
  if (!FPlotValid) {
    FAxes = Axes();
    FPlotValid = true;
  }
  return FAxes;
}

void TChartWidget::resizeEvent(QResizeEvent* event) {
  // A new size changes the plot rectangle and the label layout.
  FPlotValid = false;
  QWidget::resizeEvent(event);
}

void TChartWidget::changeEvent(QEvent* event) {
  // A font change alters text sizes, so the margins and labels.
  if (event->type() == QEvent::FontChange) FPlotValid = false;
  QWidget::changeEvent(event);
}

// Maps the extent linearly onto pixels left..left+width-1 and bottom..bottom-(height-1), values
// rising upward; left 50, width 101, extent 0..10 puts x = 5 at pixel 100.
QPointF TChartWidget::Map(const QRect& plot, const TExtent& e, double x, double y) {
  const double px = plot.left() + (x - e.XMin) / Span(e.XMin, e.XMax) * (plot.width() - 1);
  const double py = plot.bottom() - (y - e.YMin) / Span(e.YMin, e.YMax) * (plot.height() - 1);
  return QPointF(ClampPixel(px), ClampPixel(py));
}

void TChartWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const TAxes& axes = KeptAxes();
  const QRect plot = axes.Plot;
  const QRect area = event->rect();
  // An area inside the plot (new points) needs neither the frame around the
  // plot nor the labels.
  const bool inside = plot.contains(area);
  // A paint that reaches outside the plot also repaints the margins and labels.
  if (!inside) painter.fillRect(rect(), FChartColor);
  painter.fillRect(plot, FBackColor);
  PaintAxes(painter, axes, !inside);
  painter.save();
  painter.setClipRect(plot);
  for (const auto& slot : FSeries)
    if (slot->Active) PaintSeries(painter, plot, *slot, area.left(), area.right());
  painter.restore();
  if (FDragging) {
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(FDragStart, FDragEnd).normalized());
  }
  // The record is taken after every paint, partial or full; PointsAdded compares against it.
  FPainted.resize(FSeries.size());
  for (std::size_t i = 0; i < FSeries.size(); ++i) {
    const TChartSeries& points = FSeries[i]->Points;
    FPainted[i] = {points.Count(), points.Rewrites(), SpanOf(points, plot).Columns};
  }
  FPaintedValid = true;
}

void TChartWidget::PointsAdded() {
  // Without a record of the last paint, or with series added since, there is nothing to compare,
  // so the whole chart is repainted.
  if (!FPaintedValid || FPainted.size() != FSeries.size()) {
    update();
    return;
  }
  const QRect& plot = KeptPlotRect();
  const TExtent& e = VisibleExtent();
  double left = kPixelLimit;
  double right = -kPixelLimit;
  for (std::size_t i = 0; i < FSeries.size(); ++i) {
    const TChartSeries& points = FSeries[i]->Points;
    const TPainted& painted = FPainted[i];
    // A rewrite, fewer points or a switch between points and columns makes pixels wrong beyond the
    // new points' strip, so everything is repainted.
    if (points.Rewrites() != painted.Rewrites || points.Count() < painted.Count ||
        SpanOf(points, plot).Columns != painted.Columns) {
      update();
      return;
    }
    // Inactive curves and curves with no new points widen nothing, though they were still checked
    // above.
    if (!FSeries[i]->Active || points.Count() == painted.Count) continue;
    // From the last point painted, which the new line leaves, to the newest.
    const std::size_t from = painted.Count > 0 ? painted.Count - 1 : 0;
    // Only the times matter here; the value 0.0 affects only the unused y coordinate.
    left = std::min(left, Map(plot, e, points.At(from).X, 0.0).x());
    right = std::max(right, Map(plot, e, points.At(points.Count() - 1).X, 0.0).x());
  }
  // left stays above right when no active curve gained points, and nothing is repainted.
  if (left > right) return;
  // A point's column may lie a pixel right of its mapped place; markers and
  // the ends of lines reach a little further.
  const int reach = kMarkerHalfSize + 3;
  // The strip spans the plot's height and is cut to the plot, so paintEvent finds it inside the
  // plot and skips the margins and labels.
  const QRect strip = QRect(QPoint(static_cast<int>(std::floor(left)) - reach, plot.top()),
                            QPoint(static_cast<int>(std::ceil(right)) + reach, plot.bottom())) &
                      plot;
  if (!strip.isEmpty()) update(strip);
}

void TChartWidget::PaintAxes(QPainter& painter, const TAxes& axes, bool labels) const {
  const QRect& plot = axes.Plot;
  painter.setPen(QPen(FGridColor, 1, Qt::SolidLine));
  for (int x : axes.XLines) painter.drawLine(x, plot.top(), x, plot.bottom());
  for (int y : axes.YLines) painter.drawLine(plot.left(), y, plot.right(), y);
  if (!labels) return;
  const QFontMetrics metrics(font());
  // Each label rect's top plus the ascent gives its text baseline.
  for (const auto* texts : {&axes.XLabels, &axes.YLabels})
    for (const TAxisLabel& label : *texts)
      painter.drawText(label.Rect.left(), label.Rect.top() + metrics.ascent(), label.Text);
}

std::size_t TChartWidget::ShownCount(const TChartSeries& points) const {
  // UpperBound of the held time counts the points at or before it.
  return FShownUntil == kShowAll ? points.Count() : points.UpperBound(FShownUntil);
}

TChartWidget::TSpan TChartWidget::SpanOf(const TChartSeries& points, const QRect& plot) const {
  const TExtent& e = VisibleExtent();
  const std::size_t n = ShownCount(points);
  TSpan span;
  if (n == 0) return span;
  // One point either side of the window, so the line runs to the plot's edges.
  span.First = points.LowerBound(e.XMin);
  // Stepping back one point gives the line that enters from the left edge.
  if (span.First > 0) --span.First;
  span.Last = std::min(points.UpperBound(e.XMax), n);
  // One point past the window, but never past the shown count.
  if (span.Last < n) ++span.Last;
  const std::size_t columns = static_cast<std::size_t>(std::max(plot.width(), 1));
  // Columns are used when the span holds more points than the plot has pixel columns, for example
  // 1000 points over a 400-pixel plot.
  span.Columns = span.Last > span.First && span.Last - span.First > columns;
  return span;
}

// Only what can reach the columns fromX..toX is computed: the points whose
// markers or lines touch them, with one more either side (whose line crosses
// into them), or the pixel columns there with the nearest filled column
// either side. Everything drawn lies where a paint of the whole plot puts it,
// and the ends of the shortened lines lie outside the columns.
void TChartWidget::PaintSeries(QPainter& painter, const QRect& plot, const TSeriesSlot& slot, int fromX,
                               int toX) const {
  const TChartSeries& s = slot.Points;
  const TSpan span = SpanOf(s, plot);
  if (span.First >= span.Last) return;
  const TExtent& e = VisibleExtent();
  // While the view is held, points after the held time are not drawn.
  const std::size_t n = ShownCount(s);
  painter.setPen(QPen(slot.Color, 1));
  const std::size_t columns = static_cast<std::size_t>(std::max(plot.width(), 1));
  const int reach = kMarkerHalfSize + 2;
  // Narrowing needs a mapping that can be turned back into times.
  const double width = e.XMax - e.XMin;
  // Without a finite positive time width or a plot wider than one pixel, the whole span is drawn.
  const bool narrow = plot.width() > 1 && std::isfinite(width) && width > 0.0;

  if (!span.Columns) {
    std::size_t first = span.First;
    std::size_t last = span.Last;
    // The area's pixels, widened by reach for markers and line ends, are turned back into times
    // and intersected with the span; one extra point each side supplies the line crossing in.
    if (narrow) {
      // Inverts Map for the time axis.
      auto time = [&](int px) { return e.XMin + double(px - plot.left()) / double(plot.width() - 1) * width; };
      std::size_t from = s.LowerBound(time(fromX - reach));
      if (from > 0) --from;
      std::size_t to = s.UpperBound(time(toX + reach));
      if (to < n) ++to;
      first = std::max(first, from);
      last = std::min(last, to);
    }
    QPolygonF line;
    std::vector<QPointF> markers;
    auto flush = [&] {
      if (line.size() > 1) painter.drawPolyline(line);
      line.clear();
    };
    for (std::size_t i = first; i < last; ++i) {
      const TChartSeries::TPoint p = s.At(i);
      // A NaN value breaks the line: the segment so far is drawn, the next point starts a new one,
      // and the NaN point gets no marker.
      if (std::isnan(p.Y)) {
        flush();
        continue;
      }
      const QPointF q = Map(plot, e, p.X, p.Y);
      line << q;
      markers.push_back(q);
    }
    flush();
    // Markers are drawn after all lines so no line covers them; each is a square of 2 *
    // kMarkerHalfSize + 1 pixels, 5 for half size 2, on the rounded point.
    const int size = 2 * kMarkerHalfSize + 1;
    for (const QPointF& q : markers)
      painter.fillRect(QRectF(std::round(q.x()) - kMarkerHalfSize, std::round(q.y()) - kMarkerHalfSize, size, size),
                       slot.Color);
    return;
  }

  // More points than columns: each column becomes the stroke through its
  // first, smallest, largest and last value.
  auto y = [&](double v) { return Map(plot, e, e.XMin, v).y(); };
  // Column c covers the times from XMin + step * c to XMin + step * (c + 1); width 10 over 500
  // columns gives step 0.02.
  const double step = width / double(columns);
  // The first point of column c, as the walk from column 0 finds it.
  auto start = [&](std::size_t c) {
    // Column 0 starts at span.First, so the point before the window joins the first column.
    return c == 0 ? span.First : std::clamp(s.UpperBound(e.XMin + step * double(c)), span.First, span.Last);
  };
  std::size_t c = 0;
  std::size_t stop = columns;
  if (narrow) {
    // The area's columns widened by reach, limited to the plot's columns.
    c = static_cast<std::size_t>(std::clamp(fromX - reach - plot.left(), 0, static_cast<int>(columns) - 1));
    stop = static_cast<std::size_t>(std::clamp(toX + reach - plot.left(), 0, static_cast<int>(columns) - 1));
    // Back to the column of the point before, whose line leads into the area.
    const std::size_t a = start(c);
    // Walks left until a column starts at or before the point just before the area's first point,
    // so the stroke leading in begins where a full paint puts it.
    if (a > span.First)
      while (c > 0 && start(c) > a - 1) --c;
  }
  QPolygonF line;
  // Four vertices per column, for at most the columns walked.
  line.reserve(static_cast<qsizetype>(4 * std::min(columns, stop - c + 3)));
  std::size_t a = start(c);
  for (; c < columns && a < span.Last; ++c) {
    std::size_t b = span.Last;
    // The last column takes everything up to span.Last, the point after the window included.
    if (c + 1 < columns) b = std::clamp(s.UpperBound(e.XMin + step * double(c + 1)), a, span.Last);
    // A column with no points adds no vertices; the line runs straight to the next filled column.
    if (b == a) continue;
    const TChartSeries::TRange r = s.MinMax(a, b);
    // A column holding only NaN adds nothing.
    if (r.Valid()) {
      const double px = plot.left() + double(c) + 0.5;
      // Four vertices at the column centre: entry value, minimum, maximum, exit value; a NaN at
      // either end is replaced by the minimum or the maximum.
      double y0 = s.At(a).Y, y1 = s.At(b - 1).Y;
      if (std::isnan(y0)) y0 = r.Min;
      if (std::isnan(y1)) y1 = r.Max;
      line << QPointF(px, y(y0)) << QPointF(px, y(r.Min)) << QPointF(px, y(r.Max)) << QPointF(px, y(y1));
    }
    a = b;
    // The first filled column past the area ends the line.
    if (c > stop) break;
  }
  if (line.size() > 1) painter.drawPolyline(line);
}

TChartWidget::TExtent TChartWidget::ZoomTimeAround(const TExtent& extent, double anchor, double factor) {
  TExtent zoomed = extent;
  // Both ends move toward the anchor by factor, so the anchor keeps its place on screen; extent
  // 0..10, anchor 4, factor 0.5 gives 2..7.
  zoomed.XMin = anchor - (anchor - extent.XMin) * factor;
  zoomed.XMax = anchor + (extent.XMax - anchor) * factor;
  const double span = zoomed.XMax - zoomed.XMin;
  // The negated comparison also rejects a NaN span.
  if (!std::isfinite(zoomed.XMin) || !std::isfinite(zoomed.XMax) || !(span >= kMinZoomSpan) || span > kMaxZoomSpan)
    return extent;
  return zoomed;
}

TChartWidget::TExtent TChartWidget::PanBy(const TExtent& extent, const QRect& plot, QPoint delta) {
  // Pixels scale to data by the extent span per plot pixel; x is negated and y is not, since
  // screen y grows downward, so the data follows the pointer. Dragging 100 pixels right over a
  // 101-pixel plot of 0..10 gives dx = -10.
  const double dx = -double(delta.x()) / std::max(plot.width() - 1, 1) * (extent.XMax - extent.XMin);
  const double dy = double(delta.y()) / std::max(plot.height() - 1, 1) * (extent.YMax - extent.YMin);
  const TExtent moved{extent.XMin + dx, extent.XMax + dx, extent.YMin + dy, extent.YMax + dy};
  // A non-finite result leaves the extent as it was.
  if (!std::isfinite(moved.XMin) || !std::isfinite(moved.XMax) || !std::isfinite(moved.YMin) ||
      !std::isfinite(moved.YMax))
    return extent;
  return moved;
}

void TChartWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton) {
    FPanning = true;
    FPanStart = event->position().toPoint();
    // Moves are applied to this copy, not accumulated from move to move.
    FPanExtent = VisibleExtent();
    return;
  }
  if (event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  FDragging = true;
  FDragStart = FDragEnd = event->position().toPoint();
}

void TChartWidget::mouseMoveEvent(QMouseEvent* event) {
  if (FPanning) {
    // Each move pans from the extent at press by the total pointer offset, and ZoomTo makes the
    // result a zoom even when panning started unzoomed.
    ZoomTo(PanBy(FPanExtent, PlotRect(), event->position().toPoint() - FPanStart));
    return;
  }
  if (!FDragging) return;
  FDragEnd = event->position().toPoint();
  update();
}

void TChartWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QWidget::mouseDoubleClickEvent(event);
    return;
  }
  // Ends any rectangle drag the first press of the double click began.
  FDragging = false;
  UnZoom();
}

void TChartWidget::wheelEvent(QWheelEvent* event) {
  // angleDelta gives 120 units a notch; +120 multiplies the time span by 0.8 and -120 by 1.25.
  const int notches = event->angleDelta().y();
  if (notches == 0) {
    event->ignore();
    return;
  }
  const QRect plot = PlotRect();
  const TExtent& e = VisibleExtent();
  // The pointer is clamped into the plot, so a wheel over the margins zooms around the nearest
  // plot edge.
  const double px = std::clamp(event->position().x(), double(plot.left()), double(plot.right()));
  const double anchor = e.XMin + (px - plot.left()) / std::max(plot.width() - 1, 1) * (e.XMax - e.XMin);
  ZoomTo(ZoomTimeAround(e, anchor, std::pow(kWheelFactor, notches / 120.0)));
  event->accept();
}

void TChartWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (FPanning && event->button() == Qt::MiddleButton) {
    FPanning = false;
    return;
  }
  if (!FDragging || event->button() != Qt::LeftButton) return;
  FDragging = false;
  FDragEnd = event->position().toPoint();
  const QPoint d = FDragEnd - FDragStart;
  // Only a drag right and down by at least kMinDrag on both axes zooms; the start gives the left
  // time and the upper value, the end the right time and the lower value.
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
  // Repaints to remove the drag rectangle even when the drag neither zoomed nor released the zoom.
  update();
}
