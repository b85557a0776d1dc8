#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

class QLabel;
class TOVChart;

// The read-out over a time chart's plot: while the pointer rests over the
// plot, a small label beside it shows the time there and each shown curve's
// value at the sample nearest to it. It follows the pointer, not the display
// cycle: each move costs one binary search per curve. A press of any button
// or leaving the chart hides it (so no saved picture shows it).
class TChartHover : public QObject {
  Q_OBJECT

 public:
  explicit TChartHover(TOVChart& chart);

  QLabel* Label() const { return FLabel; }
  // The read-out's text for a position of the chart widget; empty outside the
  // plot or where no curve has a point.
  QString TextAt(const QPoint& position) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowAt(const QPoint& position);

  TOVChart& FChart;
  // The chart's widget, kept apart from the chart: while the chart is taken
  // down, its widget still sends events here, and the chart may no longer be
  // asked for it.
  QObject* FWidget = nullptr;
  QLabel* FLabel = nullptr;
};
