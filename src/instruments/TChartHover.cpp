/*
 * Shows a floating read-out of time and curve values over a chart widget while the pointer moves
 * over it with no button held. The constructor creates a hidden label on the chart widget, turns
 * on mouse tracking and filters the widget's events. eventFilter turns plain moves into ShowAt
 * calls and hides the label on a press, a leave or a hide. ShowAt asks TextAt for the text and
 * places the label beside the pointer.
 */
#include "instruments/TChartHover.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

#include "core/Conversions.h"
#include "instruments/TOVChart.h"

namespace {

constexpr int kOffset = 12;  // between the pointer and the label

}  // namespace

TChartHover::TChartHover(TOVChart& chart) : QObject(&chart), FChart(chart) {
  TChartWidget* widget = chart.Chart();
  FLabel = new QLabel(widget);
  FLabel->setObjectName(QStringLiteral("ChartReadout"));
  FLabel->setTextFormat(Qt::PlainText);
  // The label ignores the mouse, so it never takes the pointer's moves or sets off a Leave on the
  // widget beneath it.
  FLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
  FLabel->setStyleSheet(QStringLiteral("background: rgba(255, 255, 225, 230); border: 1px solid gray; padding: 2px;"));
  FLabel->hide();
  // Without tracking, moves would only arrive while a button is held, and those hide the label.
  widget->setMouseTracking(true);
  widget->installEventFilter(this);
  FWidget = widget;
}

QString TChartHover::TextAt(const QPoint& position) const {
  const TChartWidget* widget = FChart.Chart();
  const QRect plot = widget->PlotRect();
  if (!plot.contains(position)) return {};
  const TChartWidget::TExtent& e = widget->VisibleExtent();
  // The first plot column maps to XMin and the last to XMax. With left 10, width 101 and a range
  // of 0 to 100 s, x = 110 gives 100 s.
  const double time = e.XMin + double(position.x() - plot.left()) / std::max(plot.width() - 1, 1) * (e.XMax - e.XMin);
  // As many decimals as a pixel of the time axis needs.
  const double step = std::fabs(e.XMax - e.XMin) / std::max(plot.width(), 1);
  // Example: 10 s over 500 columns gives a step of 0.02; -log10 of that is 1.7, so 2 decimals. A
  // step of 1 s or more gives 0 decimals, and an empty range gives 3.
  const int decimals = step > 0 ? std::clamp(static_cast<int>(std::ceil(-std::log10(step))), 0, 9) : 3;
  QString timeText = QString::number(time, 'f', decimals);
  timeText.replace('.', QChar(DecimalSeparator()));
  QString text = tr("Zeit: %1 s").arg(timeText);
  bool any = false;
  for (int k = 0; k < FChart.CurveCount(); ++k) {
    if (!widget->SeriesActive(k)) continue;
    const TChartSeries& points = widget->Points(k);
    // Only what the chart shows: a paused chart hides the later points.
    const double shownUntil = widget->ShownUntil();
    const std::size_t count = shownUntil == TChartWidget::kShowAll ? points.Count() : points.UpperBound(shownUntil);
    if (count == 0) continue;
    // LowerBound gives the first sample at or after the time, clamped to the last shown one. The
    // previous sample wins when it is as close or closer.
    std::size_t i = std::min(points.LowerBound(time), count - 1);
    if (i > 0 && time - points.At(i - 1).X <= points.At(i).X - time) --i;
    const double value = points.At(i).Y;
    text += QStringLiteral("\n%1: %2")
                .arg(QString::fromStdString(FChart.CurveName(k)),
                     std::isnan(value) ? QStringLiteral("–") : QString::fromStdString(NumberText(value)));
    any = true;
  }
  // The text is empty when no curve contributed, and ShowAt then hides the label.
  return any ? text : QString();
}

void TChartHover::ShowAt(const QPoint& position) {
  const QString text = TextAt(position);
  if (text.isEmpty()) {
    FLabel->hide();
    return;
  }
  FLabel->setText(text);
  FLabel->adjustSize();
  const QWidget* widget = FChart.Chart();
  // Beside the pointer, turned to the other side near the right and bottom edges.
  int x = position.x() + kOffset;
  int y = position.y() + kOffset;
  // A label that would cross the right or bottom edge moves to the other side of the pointer; the
  // max below keeps it from leaving at the left or top.
  if (x + FLabel->width() > widget->width()) x = position.x() - kOffset - FLabel->width();
  if (y + FLabel->height() > widget->height()) y = position.y() - kOffset - FLabel->height();
  FLabel->move(std::max(x, 0), std::max(y, 0));
  FLabel->show();
  // Raised so that the chart widget's other children do not cover it.
  FLabel->raise();
}

bool TChartHover::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FWidget) {
    switch (event->type()) {
      case QEvent::MouseMove: {
        const auto* move = static_cast<QMouseEvent*>(event);
        if (move->buttons() == Qt::NoButton)
          ShowAt(move->position().toPoint());
        else
          FLabel->hide();
        break;
      }
      case QEvent::MouseButtonPress:
      case QEvent::Leave:
      case QEvent::Hide:
        FLabel->hide();
        break;
      default:
        break;
    }
  }
  // Events are only watched, never consumed: the widget still receives every one.
  return QObject::eventFilter(watched, event);
}
