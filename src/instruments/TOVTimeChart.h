#pragma once

#include "instruments/TOVChart.h"

struct TInstrumentKind;

// Plots the value of its formula against time: one curve, sampled every
// sample period while connected, on a paged time axis.
class TOVTimeChart : public TOVChart {
  Q_OBJECT

 public:
  static constexpr std::int32_t kKindCode = 3;
  static constexpr std::uint32_t kCurveColor = 0x1C46F0;

  TOVTimeChart(QWidget* owner, TInstrumentHost& host);
  const TEEListing* GetListing() const override { return sListing; }

  std::uint32_t CurveColor() const { return CurveColorOf(0); }
  void SetCurveColor(std::uint32_t color) { SetCurveColorOf(0, color); }
  bool ShowSource() const { return FShowSource; }
  void SetShowSource(bool show);
  // The instrument's name, else its formula.
  std::string CurveName(int curve) const override;

  static TFLSet* Section() { return sSection; }
  static void DeclareSection(TFLSet* set) { sSection = set; }

 protected:
  bool TitleShowsSource() const override { return FShowSource; }

 private:
  bool FShowSource = false;

  static inline TFLSet* sSection = nullptr;

 public:
  // The class's property listing, declared once at start-up.
  static inline TEEListing* sListing = nullptr;
  // The kind's record: add button, creation, section and listing.
  static const TInstrumentKind kKind;
};
