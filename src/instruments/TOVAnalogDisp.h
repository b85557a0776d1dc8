#pragma once

#include <QLabel>

#include <vector>

#include "instruments/TAnalogDisp.h"
#include "instruments/TOVElement.h"

struct TInstrumentKind;

// Shows the value of its formula as a needle on a horizontal scale, with an
// optional title line above it and the scale's numbers below it.
class TOVAnalogDisp : public TOVElement {
  Q_OBJECT

 public:
  static constexpr std::int32_t kKindCode = 1;
  static constexpr std::size_t kMaxUnit = 10;
  // The numbers are thinned out where they would crowd, so more labels than
  // this could never show; a wild division count must not create millions.
  static constexpr int kMaxScaleLabels = 1000;

  TOVAnalogDisp(QWidget* owner, TInstrumentHost& host);

  void UpdateView() override;
  void Reset() override;
  void StreamStart() override {}
  void StreamStop() override {}
  void NameChanged() override { UpdateTitle(); }
  void SourceChanged() override {}
  void Arrange() override;
  const TEEListing* GetListing() const override { return sListing; }

  void UpdateTitle();
  void RebuildScaleLabels();
  void ArrangeScaleLabels();

  TAnalogDisp* Gauge() const { return FGauge; }
  QLabel* TitleLabel() const { return FTitleLabel; }
  const std::vector<QLabel*>& ScaleLabels() const { return FScaleLabels; }

  const std::string& Unit() const { return FUnit; }
  void SetUnit(const std::string& unit);
  bool ShowName() const { return FShowName; }
  void SetShowName(bool show);
  bool ShowUnit() const { return FShowUnit; }
  void SetShowUnit(bool show);
  bool ShowSource() const { return FShowSource; }
  void SetShowSource(bool show);
  bool ShowScaleLabels() const { return FShowScaleLabels; }
  void SetShowScaleLabels(bool show);
  std::int32_t Decimals() const { return FDecimals; }
  void SetDecimals(std::int32_t decimals);
  double ScaleMin() const { return FGauge->FMin; }
  void SetScaleMin(double value);
  double ScaleMax() const { return FGauge->FMax; }
  void SetScaleMax(double value);
  std::int32_t Spacing() const { return FGauge->FSpacing; }
  void SetSpacing(std::int32_t spacing);
  std::int32_t SubSpacing() const { return FGauge->FSubSpacing; }
  void SetSubSpacing(std::int32_t subSpacing);
  double Thickness() const { return FGauge->FThickness; }
  void SetThickness(double thickness);
  double SubThickness() const { return FGauge->FSubThickness; }
  void SetSubThickness(double thickness);
  std::uint32_t NeedleColor() const { return FGauge->FNeedleColor; }
  void SetNeedleColor(std::uint32_t color);
  std::uint32_t ScaleColor() const { return FGauge->FScaleColor; }
  void SetScaleColor(std::uint32_t color);
  std::uint32_t ScaleBackColor() const { return FGauge->FScaleBackColor; }
  void SetScaleBackColor(std::uint32_t color);

  static TFLSet* Section() { return sSection; }
  static void DeclareSection(TFLSet* set) { sSection = set; }

 private:
  void RepaintGauge();

  TAnalogDisp* FGauge;
  QLabel* FTitleLabel;
  int FTitleHeight = 0;
  std::string FUnit;
  bool FShowName = false;
  bool FShowUnit = false;
  bool FShowSource = false;
  bool FShowScaleLabels = false;
  int FLabelTop = 0;
  int FLabelHeight = 0;
  std::vector<QLabel*> FScaleLabels;
  std::int32_t FDecimals = 2;

  static inline TFLSet* sSection = nullptr;

 public:
  // The class's property listing, declared once at start-up.
  static inline TEEListing* sListing = nullptr;
  // The kind's record: add button, creation, section and listing.
  static const TInstrumentKind kKind;
};
