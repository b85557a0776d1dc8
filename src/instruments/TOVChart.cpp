/*
 * Implements the shared time chart. The constructor builds the title label, a chart widget with
 * one series per given colour (up to kMaxCurves), the menu and hover helpers, and a TCompareTimer
 * whose ticks run SampleTick on the timer thread. SampleTick pushes one TChartSample into
 * FSamples. On the GUI thread, UpdateView calls Transfer, which drains the queue, discards records
 * of an earlier epoch, adds the points and calls Page; Page moves the time axis on by one span, or
 * saves the shift in FPendingShift while zoomed or paused. Reset takes a new epoch from the timer
 * before draining, so stale records never become points. The scale setters keep min below max by
 * moving the other end by the old span, then push the result to the chart through ApplyExtent.
 */
#include "instruments/TOVChart.h"

#include <limits>

#include <QFontMetrics>

#include <cmath>

#include "core/Conversions.h"
#include "core/DebugLog.h"
#include "instruments/SharedSettings.h"
#include "instruments/TChartHover.h"
#include "instruments/TChartMenu.h"
#include "instruments/TFrameShape.h"
#include "project/TFLEColor.h"
#include "project/TFLEIntXY.h"
#include "project/TFLEReal.h"
#include "project/TFLSet.h"
#include "propedit/TEEEEinfachFeld.h"
#include "propedit/TEEEFarbe.h"
#include "propedit/TEEELinie.h"
#include "propedit/TEEEPaarFeld.h"
#include "propedit/TEEListing.h"
#include "services/TCompareTimer.h"
#include "services/ToolkitConversions.h"

namespace {

constexpr std::uint32_t kChartColor = 0xF0F0F0;

// "Q" and "g" together reach both the top and the bottom of a line, so the height covers a full
// line of text.
int TextHeight(const QFont& font) { return QFontMetrics(font).boundingRect(QStringLiteral("Qg")).height(); }

// Converts to milliseconds rounding to the nearest value, for example 0.2 s to 200; rounding
// rather than truncation keeps a product just below a whole number from losing a millisecond.
std::int32_t IntervalMs(double seconds) { return static_cast<std::int32_t>(std::lround(seconds * 1000.0)); }

}  // namespace

TOVChart::TOVChart(QWidget* owner, TInstrumentHost& host, std::initializer_list<std::uint32_t> colors)
    : TOVElement(owner, host) {
  FInputKind = kValue;
  FInDisplayList = true;
  FStreaming = true;
  resize(300, 200);
  FFrame->SetBrushColor(ToQColor(kChartColor));

  FTitleLabel = new QLabel(QStringLiteral("name"), this);
  FTitleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  FTitleLabel->setMargin(0);
  FTitleLabel->setIndent(0);
  FTitleLabel->setTextFormat(Qt::PlainText);
  FTitleLabel->setGeometry(8, 8, width() - 16, height() - 16);
  FTitleLabel->hide();

  const int fw = FFrameWidth;
  FChart = new TChartWidget(this);
  FChart->setGeometry(fw, fw, width() - 2 * fw, height() - 2 * fw);
  FChart->SetChartColor(ToQColor(kChartColor));
  FChart->SetBackColor(Qt::white);
  for (std::uint32_t color : colors) {
    // Colours beyond kMaxCurves are ignored; FCurveCount is the number of series actually added.
    if (FCurveCount == kMaxCurves) break;
    FChart->AddSeries(ToQColor(color));
    ++FCurveCount;
  }
  // Every curve reads the chart itself until SetCurveOrigin points it elsewhere, so SampleTick
  // finds no null source.
  FCurveSources.fill(this);
  ApplyExtent();
  FChart->show();

  new TChartMenu(*this);
  new TChartHover(*this);

  FTimer = std::make_unique<TCompareTimer>();
  FTimer->SetInterval(IntervalMs(SamplePeriod()));
  // The tick captures this, which is why the timer must be destroyed before the members a sample
  // reads.
  FTimer->SetOnTick([this](std::int64_t elapsedMs, std::uint64_t epoch) { SampleTick(elapsedMs, epoch); });
}

// A second call after a derived destructor has already stopped sampling resets an empty pointer
// and does nothing.
TOVChart::~TOVChart() { StopSampling(); }

void TOVChart::StopSampling() {
  // Destroying the timer ends its thread and waits for a running tick.
  FTimer.reset();
}

// --- sampling (timer thread) ---

void TOVChart::SampleTick(std::int64_t elapsedMs) { SampleTick(elapsedMs, FTimer->Epoch()); }

void TOVChart::SampleTick(std::int64_t elapsedMs, std::uint64_t epoch) {
  TChartSample sample;
  // Milliseconds to seconds: 1500 gives 1.5.
  sample.Time = static_cast<double>(elapsedMs) / 1000.0;
  // Read at each tick, so a new period counts from the next sample on.
  sample.Period = SamplePeriod();
  sample.Epoch = epoch;
  // While a device is away the curves have no values: NaN breaks the line.
  const bool gap = FGap.load(std::memory_order_relaxed);
  // Only the used curves are filled; the rest keep the zeros from Values{}.
  for (int k = 0; k < FCurveCount; ++k)
    sample.Values[static_cast<std::size_t>(k)] =
        gap ? std::numeric_limits<double>::quiet_NaN() : FCurveSources[static_cast<std::size_t>(k)]->CurrentValue();
  FSamples.Push(sample);
}

// --- display cycle (GUI thread) ---

void TOVChart::UpdateView() { Transfer(); }

void TOVChart::Transfer() {
  std::size_t moved = 0;
  FSamples.Drain([this, &moved](const TChartSample& s) {
    if (s.Epoch != FEpoch) return;  // taken before the last reset
    // The model time is the sum of the periods taken in, not the timer's time. For example, five
    // samples at 0.2 s add 1.0.
    FElapsed += s.Period;
    FLatestTime = s.Time;
    for (int k = 0; k < FCurveCount; ++k) FChart->Points(k).Add(s.Time, s.Values[static_cast<std::size_t>(k)]);
    ++moved;
  });
  // Samples the queue could not hold since the last call are added to the count kept since the
  // reset.
  if (const std::uint64_t dropped = FSamples.TakeDropped(); dropped > 0) {
    FDropped += dropped;
    DebugLog("Samples dropped:", dropped);
  }
  // With no new point there is nothing to redraw or to page.
  if (moved == 0) return;
  FChart->PointsAdded();
  Page();
}

void TOVChart::Page() {
  const double elapsed = Elapsed();
  TChartWidget::TExtent extent = FChart->Extent();
  // Each call saves at most one span. For example, with span 20 and extent 0..20, an elapsed time
  // of 21 saves 20 and one of 41 saves 40.
  if (FChart->IsZoomed() || FPaused) {
    if (elapsed > extent.XMax + FPendingShift) FPendingShift += FTimeSpan;
    return;
  }
  // Page turns saved during a zoom or pause are applied first, once both have ended.
  if (FPendingShift > 0) {
    extent.XMin += FPendingShift;
    extent.XMax += FPendingShift;
    FPendingShift = 0;
  }
  // One page per call: with extent 0..20 and an elapsed time of 20.2, the extent becomes 20..40.
  if (elapsed > extent.XMax) {
    extent.XMin += FTimeSpan;
    extent.XMax += FTimeSpan;
  }
  FChart->SetExtent(extent);
}

// Every sample the timer takes from here on carries the new epoch; whatever
// was taken before, queued or still under way, is discarded when it arrives.
void TOVChart::Reset() {
  // The epoch must change before the drain, so every queued record of the old count is discarded
  // instead of being drawn.
  FEpoch = FTimer->Reset();
  UpdateView();
  // Cleared after the drain, so no old point is left behind.
  for (int k = 0; k < FCurveCount; ++k) FChart->Points(k).Clear();
  FPaused = false;
  FChart->SetShownUntil(TChartWidget::kShowAll);
  FLatestTime = std::numeric_limits<double>::lowest();
  FElapsed = 0.0;
  FDropped = 0;
  // Returns to the configured scales and drops the page turns made so far.
  ApplyExtent();
}

void TOVChart::SetPaused(bool paused) {
  if (paused == FPaused) return;
  FPaused = paused;
  if (paused) {
    // A paused chart shows its curves only up to the latest sample already taken in.
    FChart->SetShownUntil(FLatestTime);
    return;
  }
  FChart->SetShownUntil(TChartWidget::kShowAll);
  FChart->UnZoom();
  JumpToPresent();
}

// Applies the page turns held back while paused or zoomed, and as many more
// as it takes for the latest sample to be on the page.
void TOVChart::JumpToPresent() {
  TChartWidget::TExtent extent = FChart->Extent();
  extent.XMin += FPendingShift;
  extent.XMax += FPendingShift;
  FPendingShift = 0;
  const double elapsed = Elapsed();
  // For example, with span 20, extent 0..20 and a saved shift of 20, an elapsed time of 65 first
  // gives 20..40; ceil((65-40)/20) is 2 pages, so the extent becomes 60..80. The span test
  // prevents a division by zero.
  if (elapsed > extent.XMax && FTimeSpan > 0) {
    const double pages = std::ceil((elapsed - extent.XMax) / FTimeSpan);
    extent.XMin += pages * FTimeSpan;
    extent.XMax += pages * FTimeSpan;
  }
  FChart->SetExtent(extent);
}

void TOVChart::StreamStart() {
  // Read again at each start, so a period changed while stopped takes effect.
  FTimer->SetInterval(IntervalMs(SamplePeriod()));
  FTimer->SetEnabled(true);
}

void TOVChart::StreamStop() { FTimer->SetEnabled(false); }

void TOVChart::ApplyExtent() { FChart->SetExtent({FTimeMin, FTimeMax, FValueMin, FValueMax}); }

// --- title and layout ---

void TOVChart::UpdateTitle() {
  if (!FShowName && !FShowUnit && !TitleShowsSource()) {
    // A zero height makes Arrange give the whole inside of the frame to the chart.
    FTitleHeight = 0;
    FTitleLabel->hide();
  } else {
    std::string text;
    if (FShowName) text += FName;
    // The unit text is added only when a unit is set.
    if (FShowUnit && !FUnit.empty()) text += " in " + FUnit;
    if (TitleShowsSource()) text += " =" + FSource;
    FTitleLabel->setText(QString::fromStdString(text));
    FTitleHeight = TextHeight(FTitleLabel->font());
    FTitleLabel->resize(FTitleLabel->width(), FTitleHeight);
    FTitleLabel->show();
  }
  Arrange();
}

void TOVChart::Arrange() {
  if (FChart == nullptr) return;  // a resize during construction
  const int fw = FFrameWidth;
  const int w = width();
  const int h = height();
  FTitleLabel->setGeometry(fw + 6, fw + 3, std::max(w - 2 * fw - 6, 0), FTitleLabel->height());
  // For example, with frame width 2, height 200 and title height 16, the chart starts at y 23 and
  // is 200-4-16-6 = 174 high.
  if (FTitleHeight == 0)
    FChart->setGeometry(fw, fw, std::max(w - 2 * fw, 0), std::max(h - 2 * fw, 0));
  else
    FChart->setGeometry(fw, fw + FTitleHeight + 5, std::max(w - 2 * fw, 0), std::max(h - 2 * fw - FTitleHeight - 6, 0));
}

// --- settings ---

void TOVChart::SetBackColor(std::uint32_t color) {
  // Sets both the chart area and the element's own background.
  FChart->SetChartColor(ToQColor(color));
  TOVElement::SetBackColor(color);
}

void TOVChart::SetSamplePeriod(double seconds) {
  // NaN fails the first test and becomes the longest period.
  double period = seconds <= kMaxSamplePeriod ? std::max(seconds, kMinSamplePeriod) : kMaxSamplePeriod;
  FSamplePeriod.store(period, std::memory_order_relaxed);
  Changed();
}

void TOVChart::SetTimeMin(double value) {
  // A new minimum that is not below the maximum moves the maximum by the old span. With 0..20,
  // setting the minimum to 30 gives 30..50.
  if (!(FTimeMax > value)) FTimeMax = value + FTimeSpan;
  FTimeMin = value;
  FTimeSpan = FTimeMax - FTimeMin;
  ApplyExtent();
  Changed();
}

void TOVChart::SetTimeMax(double value) {
  // Mirrors SetTimeMin: a maximum at or below the minimum pulls the minimum down by the old span.
  if (FTimeMin >= value) FTimeMin = value - FTimeSpan;
  FTimeMax = value;
  FTimeSpan = FTimeMax - FTimeMin;
  ApplyExtent();
  Changed();
}

void TOVChart::SetValueMin(double value) {
  if (!(FValueMax > value)) FValueMax = value + FValueSpan;
  FValueMin = value;
  FValueSpan = FValueMax - FValueMin;
  ApplyExtent();
  Changed();
}

void TOVChart::SetValueMax(double value) {
  if (FValueMin >= value) FValueMin = value - FValueSpan;
  FValueMax = value;
  FValueSpan = FValueMax - FValueMin;
  ApplyExtent();
  Changed();
}

void TOVChart::SetTimeIntervals(int count) {
  // Changes only the time count and keeps the value axis's count.
  FChart->SetIntervals(count, FChart->YIntervals());
  Changed();
}

void TOVChart::SetValueIntervals(int count) {
  FChart->SetIntervals(FChart->XIntervals(), count);
  Changed();
}

std::uint32_t TOVChart::CurveBackColor() const { return KeptColor(FCurveBackColor, FChart->BackColor()); }

void TOVChart::SetCurveBackColor(std::uint32_t color) {
  FCurveBackColor = color;
  FChart->SetBackColor(ToQColor(color));
  Changed();
}

std::uint32_t TOVChart::CurveColorOf(int curve) const {
  // A curve index outside 0..FCurveCount-1 reads as 0 and is ignored by the setter.
  if (curve < 0 || curve >= FCurveCount) return 0;
  return KeptColor(FCurveColors[static_cast<std::size_t>(curve)], FChart->SeriesColor(curve));
}

void TOVChart::SetCurveColorOf(int curve, std::uint32_t color) {
  if (curve < 0 || curve >= FCurveCount) return;
  FCurveColors[static_cast<std::size_t>(curve)] = color;
  FChart->SetSeriesColor(curve, ToQColor(color));
  Changed();
}

void TOVChart::SetUnit(const std::string& unit) {
  // Cut by Utf8Left to kMaxUnit before the title uses it.
  FUnit = Utf8Left(unit, kMaxUnit);
  UpdateTitle();
  Changed();
}

void TOVChart::SetShowName(bool show) {
  FShowName = show;
  UpdateTitle();
  Changed();
}

void TOVChart::SetShowUnit(bool show) {
  FShowUnit = show;
  UpdateTitle();
  Changed();
}

void TOVChart::AddScaleEntries(TFLSet& set) {
  using T = TOVChart;
  set.Add<TFLEReal>("dutycycle", &T::SamplePeriod, &T::SetSamplePeriod);
  set.Add<TFLEReal>("scaleTMin", &T::TimeMin, &T::SetTimeMin);
  set.Add<TFLEReal>("scaleTMax", &T::TimeMax, &T::SetTimeMax);
  set.Add<TFLEReal>("scaleYMin", &T::ValueMin, &T::SetValueMin);
  set.Add<TFLEReal>("scaleYMax", &T::ValueMax, &T::SetValueMax);
  // One entry holds both interval counts.
  set.Add<TFLEIntXY>("spacing", &T::TimeIntervals, &T::SetTimeIntervals, &T::ValueIntervals, &T::SetValueIntervals);
  AddBackColorEntry(set);
  set.Add<TFLEColor>("curveBackColor", &T::CurveBackColor, &T::SetCurveBackColor);
}

void TOVChart::AddScaleRows(TEEListing& l) {
  using T = TOVChart;
  l.Add<TEEERealFeld>(QT_TRANSLATE_NOOP("TEEEintrag", "Abtastperiode/Sek"),
                      Bind<double>(&T::SamplePeriod, &T::SetSamplePeriod));
  l.Add<TEEELinie>();
  l.Add<TEEERealPaar>(QT_TRANSLATE_NOOP("TEEEintrag", "Zeitskala X"), QT_TRANSLATE_NOOP("TEEEintrag", "Min"),
                      QT_TRANSLATE_NOOP("TEEEintrag", "Max"), Bind<double>(&T::TimeMin, &T::SetTimeMin),
                      Bind<double>(&T::TimeMax, &T::SetTimeMax));
  l.Add<TEEERealPaar>(QT_TRANSLATE_NOOP("TEEEintrag", "Werteskala Y"), QT_TRANSLATE_NOOP("TEEEintrag", "Min"),
                      QT_TRANSLATE_NOOP("TEEEintrag", "Max"), Bind<double>(&T::ValueMin, &T::SetValueMin),
                      Bind<double>(&T::ValueMax, &T::SetValueMax));
  l.Add<TEEELinie>();
  l.Add<TEEEIntPaar>(QT_TRANSLATE_NOOP("TEEEintrag", "Skalenteilung"), QT_TRANSLATE_NOOP("TEEEintrag", "Zeit X"),
                     QT_TRANSLATE_NOOP("TEEEintrag", "Wert Y"),
                     Bind<std::int32_t>(&T::TimeIntervals, &T::SetTimeIntervals),
                     Bind<std::int32_t>(&T::ValueIntervals, &T::SetValueIntervals));
  l.Add<TEEELinie>();
  AddBackColorRow(l);
  l.Add<TEEEFarbe>(QT_TRANSLATE_NOOP("TEEEintrag", "Kurvenhintergrund"),
                   Bind<std::uint32_t>(&T::CurveBackColor, &T::SetCurveBackColor));
}
