#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

#include "instruments/TChartSeries.h"

// A line chart on a fixed extent: two axes, each divided into a given number
// of intervals with grid lines and labels, and line series with square point
// markers. The user zooms by dragging a rectangle to the right and down with
// the left mouse button; a drag to the left returns to the full extent.
//
// Painting touches only the points in view: the visible time range is found by
// binary search, and when a series has more points in view than the plot has
// pixel columns, each column is drawn as the stroke from its smallest to its
// largest value (so every peak shows) joined to its neighbours, with the
// ranges taken from the series' min/max summary.
//
// Points appended to the curves (PointsAdded) repaint only the strip of the
// plot they reach, and a paint computes only the points and columns that can
// reach the area it paints; the rest of the chart stays on the screen as it
// was painted. Everything else (axes, colours, zoom, a cleared or thinned
// curve) repaints the whole chart.
class TChartWidget : public QWidget {
  Q_OBJECT

 public:
  struct TExtent {
    double XMin = 0.0;
    double XMax = 1.0;
    double YMin = 0.0;
    double YMax = 1.0;
    bool operator==(const TExtent&) const = default;
  };

  static constexpr int kMinIntervals = 1;
  static constexpr int kMaxIntervals = 100;
  static constexpr int kDefaultIntervals = 5;
  static constexpr int kMarkerHalfSize = 2;
  // Drags shorter than this on either axis neither zoom nor release the zoom.
  static constexpr int kMinDrag = 3;

  explicit TChartWidget(QWidget* parent);

  // The configured extent; while zoomed it is kept, and shown again once the
  // zoom is released.
  const TExtent& Extent() const { return FExtent; }
  void SetExtent(const TExtent& extent);
  // What the plot shows: the zoom extent while zoomed, else the extent.
  const TExtent& VisibleExtent() const { return FZoomed ? FZoom : FExtent; }
  bool IsZoomed() const { return FZoomed; }
  void ZoomTo(const TExtent& zoom);
  void UnZoom();

  // Interval counts are kept as set (a project file gets back what it held)
  // and drawn within kMinIntervals..kMaxIntervals.
  static int ClampIntervals(int count);
  int XIntervals() const { return FXIntervals; }
  int YIntervals() const { return FYIntervals; }
  void SetIntervals(int xCount, int yCount);

  QColor ChartColor() const { return FChartColor; }
  void SetChartColor(const QColor& color);
  QColor BackColor() const { return FBackColor; }
  void SetBackColor(const QColor& color);

  // Series are numbered in the order they were added.
  int AddSeries(const QColor& color);
  int SeriesCount() const { return static_cast<int>(FSeries.size()); }
  // Points were appended to the curves and nothing else changed: repaints the
  // strip of the plot they reach, or the whole chart when a curve was cleared
  // or thinned or switches between points and pixel columns since the last
  // paint.
  void PointsAdded();
  TChartSeries& Points(int series) { return FSeries[static_cast<std::size_t>(series)]->Points; }
  const TChartSeries& Points(int series) const { return FSeries[static_cast<std::size_t>(series)]->Points; }
  QColor SeriesColor(int series) const { return FSeries[static_cast<std::size_t>(series)]->Color; }
  void SetSeriesColor(int series, const QColor& color);
  bool SeriesActive(int series) const { return FSeries[static_cast<std::size_t>(series)]->Active; }
  void SetSeriesActive(int series, bool active);

  // The plot area inside the axis labels, in widget coordinates.
  QRect PlotRect() const;
  // Pixel position of a data point in the plot area of the given extent.
  static QPointF Map(const QRect& plot, const TExtent& extent, double x, double y);
  // The values at the grid lines of one axis: count + 1 of them.
  static std::vector<double> GridValues(double min, double max, int count);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  struct TSeriesSlot {
    TChartSeries Points;
    QColor Color;
    bool Active = true;
  };

  // The points of a curve in view, with one either side of the window, and
  // whether they are drawn as pixel columns.
  struct TSpan {
    std::size_t First = 0;
    std::size_t Last = 0;
    bool Columns = false;
  };
  // How a curve stood when the chart was last painted.
  struct TPainted {
    std::size_t Count = 0;
    std::uint64_t Rewrites = 0;
    bool Columns = false;
  };

  void PaintAxes(class QPainter& painter, const QRect& plot, bool labels) const;
  // Paints the parts of a curve that reach the pixel columns fromX..toX.
  void PaintSeries(class QPainter& painter, const QRect& plot, const TSeriesSlot& slot, int fromX, int toX) const;
  TSpan SpanOf(const TChartSeries& points, const QRect& plot) const;
  // The plot area, computed again only after what it depends on changed.
  const QRect& KeptPlotRect() const;
  // The axes or their labels change: the whole chart is painted again.
  void AxesChanged();

  TExtent FExtent;
  TExtent FZoom;
  bool FZoomed = false;
  int FXIntervals = kDefaultIntervals;
  int FYIntervals = kDefaultIntervals;
  QColor FChartColor{0xF0, 0xF0, 0xF0};
  QColor FBackColor{Qt::white};
  QColor FGridColor{0x80, 0x80, 0x80};
  std::vector<std::unique_ptr<TSeriesSlot>> FSeries;
  mutable QRect FPlot;
  mutable bool FPlotValid = false;
  std::vector<TPainted> FPainted;
  bool FPaintedValid = false;
  bool FDragging = false;
  QPoint FDragStart;
  QPoint FDragEnd;
};
