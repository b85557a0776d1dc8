#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <limits>
#include <cstdint>
#include <memory>
#include <vector>

#include "instruments/TChartSeries.h"

// A line chart on a fixed extent: two axes, each divided into a given number
// of intervals with grid lines and labels, and line series with square point
// markers. The user zooms by dragging a rectangle to the right and down with
// the left mouse button; a drag to the left or a double click returns to the
// full extent. The mouse wheel zooms the time axis around the pointer, and a
// drag with the middle button moves the view.
//
// While zoomed, the grid and its labels lie on round steps (1, 2 or 5 times a
// power of ten, AxisTicks.h) as far apart as the labels need; unzoomed they
// follow the interval counts. No two labels of an axis overlap: a label that
// would run into its neighbour is left out.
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
  // Points later than this time are kept but not drawn (a paused view);
  // kShowAll draws them all.
  static constexpr double kShowAll = std::numeric_limits<double>::infinity();
  double ShownUntil() const { return FShownUntil; }
  void SetShownUntil(double time);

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

  // One label of an axis: the value, its text and where the text is drawn.
  struct TAxisLabel {
    double Value = 0.0;
    QString Text;
    QRect Rect;
  };
  // The plot area, the grid lines (pixel positions) and the labels of both
  // axes, as the chart draws them at its present size and extent.
  struct TAxes {
    QRect Plot;
    std::vector<int> XLines;
    std::vector<int> YLines;
    std::vector<TAxisLabel> XLabels;
    std::vector<TAxisLabel> YLabels;
  };
  TAxes Axes() const;
  // The plot area inside the axis labels, in widget coordinates.
  QRect PlotRect() const;
  // Pixel position of a data point in the plot area of the given extent.
  static QPointF Map(const QRect& plot, const TExtent& extent, double x, double y);
  // The values at the grid lines of one axis: count + 1 of them.
  static std::vector<double> GridValues(double min, double max, int count);
  // The time axis of extent zoomed by factor (below 1: closer) around the
  // time anchor; the value axis stays. The extent unchanged where the new
  // span would leave kMinZoomSpan..kMaxZoomSpan.
  static TExtent ZoomTimeAround(const TExtent& extent, double anchor, double factor);
  // extent moved by a pointer movement of delta pixels over plot: the data
  // follows the pointer.
  static TExtent PanBy(const TExtent& extent, const QRect& plot, QPoint delta);
  static constexpr double kMinZoomSpan = 1e-6;
  static constexpr double kMaxZoomSpan = 1e12;
  // One notch of the wheel (120 units) zooms by this factor.
  static constexpr double kWheelFactor = 0.8;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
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

  // The grid, and the labels when labels is set.
  void PaintAxes(class QPainter& painter, const TAxes& axes, bool labels) const;
  // Paints the parts of a curve that reach the pixel columns fromX..toX.
  void PaintSeries(class QPainter& painter, const QRect& plot, const TSeriesSlot& slot, int fromX, int toX) const;
  // The points drawn: all of them, or those up to the held time.
  std::size_t ShownCount(const TChartSeries& points) const;
  TSpan SpanOf(const TChartSeries& points, const QRect& plot) const;
  // The axes and the plot area, computed again only after what they depend
  // on changed.
  const TAxes& KeptAxes() const;
  const QRect& KeptPlotRect() const { return KeptAxes().Plot; }
  // The axes or their labels change: the whole chart is painted again.
  void AxesChanged();

  TExtent FExtent;
  TExtent FZoom;
  bool FZoomed = false;
  double FShownUntil = kShowAll;
  int FXIntervals = kDefaultIntervals;
  int FYIntervals = kDefaultIntervals;
  QColor FChartColor{0xF0, 0xF0, 0xF0};
  QColor FBackColor{Qt::white};
  QColor FGridColor{0x80, 0x80, 0x80};
  std::vector<std::unique_ptr<TSeriesSlot>> FSeries;
  mutable TAxes FAxes;
  mutable bool FPlotValid = false;
  std::vector<TPainted> FPainted;
  bool FPaintedValid = false;
  bool FDragging = false;
  QPoint FDragStart;
  QPoint FDragEnd;
  bool FPanning = false;
  QPoint FPanStart;
  TExtent FPanExtent;
};
