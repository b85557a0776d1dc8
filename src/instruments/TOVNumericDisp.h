#pragma once

#include <QLabel>

#include "core/TFontDesc.h"
#include "instruments/TOVElement.h"
#include "instruments/TValueLabel.h"

struct TInstrumentKind;

// Shows the value of its formula as a decimal number, right-aligned, with an
// optional unit; to its left an optional caption of name and formula.
class TOVNumericDisp : public TOVElement {
  Q_OBJECT

 public:
  static constexpr std::int32_t kKindCode = 2;
  static constexpr std::size_t kMaxUnit = 10;

  TOVNumericDisp(QWidget* owner, TInstrumentHost& host);

  void UpdateView() override;
  void Reset() override;
  void StreamStart() override {}
  void StreamStop() override {}
  void NameChanged() override;
  void SourceChanged() override { NameChanged(); }
  void Arrange() override;
  void SetBackColor(std::uint32_t color) override;
  const TEEListing* GetListing() const override { return sListing; }

  // The text the value label shows for a value with the current settings.
  QString ValueText(double value) const;
  QString ValueCaption() const { return FValueLabel->Text(); }
  QString CaptionText() const { return FCaptionLabel->text(); }
  TValueLabel* ValueLabel() const { return FValueLabel; }
  QLabel* CaptionLabel() const { return FCaptionLabel; }

  std::int32_t Decimals() const { return FDecimals; }
  void SetDecimals(std::int32_t decimals);
  bool FixedDecimals() const { return FFixedDecimals; }
  void SetFixedDecimals(bool fixed);
  const std::string& Unit() const { return FUnit; }
  void SetUnit(const std::string& unit);
  bool ShowName() const { return FShowName; }
  void SetShowName(bool show);
  bool ShowSource() const { return FShowSource; }
  void SetShowSource(bool show);
  bool ShowUnit() const { return FShowUnit; }
  void SetShowUnit(bool show);
  TFontDesc Font() const;
  void SetFont(const TFontDesc& font);

  // The class's project-file section, declared once at start-up.
  static TFLSet* Section();
  static void DeclareSection(TFLSet* set) { sSection = set; }

 private:
  TValueLabel* FValueLabel;
  QLabel* FCaptionLabel;
  std::int32_t FDecimals = 2;
  bool FFixedDecimals = false;
  std::string FUnit;
  bool FShowName = false;
  bool FShowUnit = false;
  bool FShowSource = false;
  std::uint32_t FFontColor = 0;

  static inline TFLSet* sSection = nullptr;

  void PaintValueOnBackground();

 public:
  // The class's property listing, declared once at start-up.
  static inline TEEListing* sListing = nullptr;
  // The kind's record: add button, creation, section and listing.
  static const TInstrumentKind kKind;
};
