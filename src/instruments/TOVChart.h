#pragma once

#include <QLabel>

#include <array>
#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "core/TSampleQueue.h"
#include "instruments/TChartWidget.h"
#include "instruments/TOVElement.h"

class TCompareTimer;

// What the two time charts share: a chart on a paged time axis, sampled by a
// stopwatch thread of its own while connected (sample and hold), the title
// line above the chart, the scale setters and the reset.
//
// The timer thread (SampleTick) reads the curves' current values, stamps them
// with its running time and the timer's reset count, and appends the record to
// FSamples; it touches no widget and allocates nothing while the queue has
// room. The display cycle
// (UpdateView, GUI thread) takes every record out, adds the points to the
// chart and turns the page of the time axis when the time has passed its right
// edge; while the user has zoomed, the page turns are held back and made up in
// one step after the zoom is released.
class TOVChart : public TOVElement {
  Q_OBJECT

 public:
  static constexpr int kMaxCurves = 4;
  static constexpr double kMinSamplePeriod = 0.01;
  static constexpr double kMaxSamplePeriod = 60.0;
  static constexpr std::size_t kMaxUnit = 10;
  // Room for 16384 samples between two display ticks (164 s at the fastest
  // period); what does not fit is counted.
  static constexpr std::size_t kQueueChunk = 256;
  static constexpr std::size_t kQueueChunks = 64;

  // One tick's record: the time, the period it adds to the model time, the
  // timer's reset count when it was taken (a record of an earlier count is
  // discarded), and every curve's value.
  struct TChartSample {
    double Time = 0.0;
    double Period = 0.0;
    std::uint64_t Epoch = 0;
    std::array<double, kMaxCurves> Values{};
  };

  ~TOVChart() override;

  // GUI thread, display cycle: moves the samples into the chart and pages.
  // The changed mark stays up, so this runs on every tick once a value came.
  void UpdateView() override;
  void Reset() override;
  void StreamStart() override;
  void StreamStop() override;
  void NameChanged() override { UpdateTitle(); }
  void SourceChanged() override { UpdateTitle(); }
  void Arrange() override;
  void SetBackColor(std::uint32_t color) override;

  // Timer thread: one sample of every curve at the given running time, taken
  // after epoch resets of the timer. Without an epoch, the timer's present one.
  void SampleTick(std::int64_t elapsedMs, std::uint64_t epoch);
  void SampleTick(std::int64_t elapsedMs);
  // While set (a device is away), every sample holds no value and the curves
  // show a gap; the samples go on, so the time axis keeps running.
  void SetGap(bool gap) { FGap.store(gap, std::memory_order_relaxed); }
  void UpdateTitle();

  // A paused chart ("Anhalten") keeps taking samples in but shows only those
  // up to the pause and turns no page; continuing releases the zoom and jumps
  // to the page of the latest sample. A reset continues too.
  bool Paused() const { return FPaused; }
  void SetPaused(bool paused);
  int CurveCount() const { return FCurveCount; }
  // Curve k's name in an export.
  virtual std::string CurveName(int curve) const = 0;

  TChartWidget* Chart() const { return FChart; }
  QLabel* TitleLabel() const { return FTitleLabel; }
  TCompareTimer& Timer() const { return *FTimer; }
  // Model time since the last reset: the periods of the samples taken in.
  double Elapsed() const { return FElapsed; }
  double PendingShift() const { return FPendingShift; }
  int TitleHeight() const { return FTitleHeight; }
  // Samples that found no room in the hand-over since the last reset.
  std::uint64_t DroppedSamples() const { return FDropped; }

  // --- settings ---
  double SamplePeriod() const { return FSamplePeriod.load(std::memory_order_relaxed); }
  void SetSamplePeriod(double seconds);
  double TimeMin() const { return FTimeMin; }
  void SetTimeMin(double value);
  double TimeMax() const { return FTimeMax; }
  void SetTimeMax(double value);
  double ValueMin() const { return FValueMin; }
  void SetValueMin(double value);
  double ValueMax() const { return FValueMax; }
  void SetValueMax(double value);
  int TimeIntervals() const { return FChart->XIntervals(); }
  void SetTimeIntervals(int count);
  int ValueIntervals() const { return FChart->YIntervals(); }
  void SetValueIntervals(int count);
  std::uint32_t CurveBackColor() const;
  void SetCurveBackColor(std::uint32_t color);
  std::uint32_t CurveColorOf(int curve) const;
  void SetCurveColorOf(int curve, std::uint32_t color);
  const std::string& Unit() const { return FUnit; }
  void SetUnit(const std::string& unit);
  bool ShowName() const { return FShowName; }
  void SetShowName(bool show);
  bool ShowUnit() const { return FShowUnit; }
  void SetShowUnit(bool show);

  // The part of the section and of the listing both time charts share: the
  // sampling period, the scales, their intervals and the background colours,
  // in file and display order.
  static void AddScaleEntries(TFLSet& set);
  static void AddScaleRows(TEEListing& listing);

 protected:
  // colors: one per curve; the curves' values are read from sources.
  TOVChart(QWidget* owner, TInstrumentHost& host, std::initializer_list<std::uint32_t> colors);

  // Where curve k's value comes from (the chart itself for curve 1).
  void SetCurveOrigin(int curve, const TOVElement* source) { FCurveSources[static_cast<std::size_t>(curve)] = source; }
  // Stops and ends the timer thread; derived destructors call it first, before
  // anything a sample reads goes away.
  void StopSampling();
  // The title's formula part; the single-curve chart shows its formula.
  virtual bool TitleShowsSource() const { return false; }

 private:
  void Transfer();
  void Page();
  void JumpToPresent();
  void ApplyExtent();

  TChartWidget* FChart = nullptr;
  QLabel* FTitleLabel = nullptr;
  std::array<const TOVElement*, kMaxCurves> FCurveSources{};
  // The colours as set (a system colour stays one); the chart draws them.
  std::uint32_t FCurveBackColor = 0xFFFFFF;
  std::array<std::uint32_t, kMaxCurves> FCurveColors{};
  int FCurveCount = 0;
  std::atomic<double> FSamplePeriod{0.2};  // read by the timer thread
  std::atomic<bool> FGap{false};           // read by the timer thread
  // GUI thread only: the model time grows as samples are taken in, and only
  // samples of the present epoch (the timer's reset count after the last
  // Reset) are taken, so a tick that raced a reset can neither become a point
  // of the new curve nor advance its time.
  double FElapsed = 0.0;
  std::uint64_t FEpoch = 0;
  double FTimeMin = 0.0;
  double FTimeMax = 20.0;
  double FTimeSpan = 20.0;
  double FPendingShift = 0.0;
  bool FPaused = false;
  // The time of the latest sample taken in; lowest() before the first.
  double FLatestTime = std::numeric_limits<double>::lowest();
  double FValueMin = 0.0;
  double FValueMax = 10.0;
  double FValueSpan = 10.0;
  TSampleQueue<TChartSample> FSamples{kQueueChunk, kQueueChunks};
  std::uint64_t FDropped = 0;
  std::unique_ptr<TCompareTimer> FTimer;
  std::string FUnit;
  bool FShowName = false;
  bool FShowUnit = false;
  int FTitleHeight = 0;
};
