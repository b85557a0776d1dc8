#pragma once

#include <array>

#include "instruments/TOVChart.h"

struct TInstrumentKind;
class TOVCurveInput;

// The time chart with four curves, each with a formula of its own, sampled in
// the same tick so that they share their time stamps. Curve 1 is the
// instrument's own formula; curves 2 to 4 are hidden curve inputs that the
// compile pass and the recalculation treat like instruments.
class TOVMultiTimeChart : public TOVChart {
  Q_OBJECT

 public:
  static constexpr std::int32_t kKindCode = 4;
  static constexpr int kCurves = 4;
  static constexpr std::array<std::uint32_t, kCurves> kCurveColors{0x1C46F0, 0x926221, 0x0F8815, 0x4E34A7};

  TOVMultiTimeChart(QWidget* owner, TInstrumentHost& host);
  const TEEListing* GetListing() const override { return sListing; }
  ~TOVMultiTimeChart() override;

  std::vector<TOVElement*> SubElements() const override;
  void ShowCheckState() override;

  // Curves are numbered 0 to 3; curve 0's formula is the instrument's own.
  const std::string& CurveFormula(int curve) const;
  void SetCurveFormula(int curve, const std::string& formula);
  bool CurveActive(int curve) const;
  void SetCurveActive(int curve, bool active);
  // The curve's formula ("Kurve 2" while it has none).
  std::string CurveName(int curve) const override;
  TOVCurveInput* CurveInput(int curve) const;

  static TFLSet* Section() { return sSection; }
  static void DeclareSection(TFLSet* set) { sSection = set; }

 private:
  static bool ValidCurve(int curve) { return curve >= 0 && curve < kCurves; }

  std::array<TOVCurveInput*, kCurves - 1> FCurveInputs{};

  static inline TFLSet* sSection = nullptr;

 public:
  // The class's property listing, declared once at start-up.
  static inline TEEListing* sListing = nullptr;
  // The kind's record: add button, creation, section and listing.
  static const TInstrumentKind kKind;
};
