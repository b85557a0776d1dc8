#pragma once

#include <QLabel>

#include <array>
#include <vector>

#include "core/TFontDesc.h"
#include "instruments/TOVElement.h"

class TFLEintrag;
struct TInstrumentKind;
class TSwitch;

// Output instrument: 1 to 10 switches in a row or a column. A click changes
// the switch states by the bar's mode and sends one number frame: the index of
// the newly pressed switch (XOR), the index followed by the new state digit
// (switch array), or the sum of 2^index over the pressed switches (DIP).
class TOVSwitch : public TOVElement {
  Q_OBJECT

 public:
  static constexpr std::int32_t kKindCode = 7;
  static constexpr int kMaxSwitches = 10;
  static constexpr std::uint32_t kBackColor = 0xEEEEEE;
  enum SwitchMode { kXor = 0, kSwitchArray = 1, kDipSwitch = 2 };

  TOVSwitch(QWidget* owner, TInstrumentHost& host);
  const TEEListing* GetListing() const override { return sListing; }

  void StreamStart() override {}
  void StreamStop() override {}
  void NameChanged() override;
  void SourceChanged() override { NameChanged(); }
  void Arrange() override { PanelResize(); }

  // Splits length pixels into count parts; the first parts take one remainder
  // pixel each (100 in three: 34, 33, 33).
  static std::vector<int> SplitLength(int length, int count);

  void ButtonClick(TSwitch* sender);
  void PanelResize();
  TSwitch* Switch(int index) const { return FSwitches[static_cast<std::size_t>(index)]; }
  QLabel* TitleLabel() const { return FTitleLabel; }
  int Selected() const { return FSelected; }
  int TitleHeight() const { return FTitleHeight; }

  std::int32_t SwitchQty() const;
  void SetSwitchQty(std::int32_t count);
  std::int32_t Mode() const { return FMode; }
  void SetMode(std::int32_t mode);
  std::int32_t IsVert() const { return FIsVert ? 1 : 0; }
  void SetIsVert(std::int32_t vertical);
  std::string Caption(std::int32_t index) const;
  void SetCaption(std::int32_t index, const std::string& caption);
  bool ShowDenom() const { return FShowDenom; }
  void SetShowDenom(bool show);
  bool ShowSource() const { return FShowSource; }
  void SetShowSource(bool show);
  TFontDesc GetFont() const;
  void SetFont(const TFontDesc& font);

  static TFLSet* Section() { return sSection; }
  static void DeclareSection(TFLSet* set) { sSection = set; }

 private:
  std::int32_t FSwitchQty = 2;
  std::array<TSwitch*, kMaxSwitches> FSwitches{};
  std::int32_t FSelected = 0;
  bool FIsVert = false;
  std::int32_t FMode = kXor;
  QLabel* FTitleLabel;
  bool FShowSource = false;
  bool FShowDenom = false;
  int FTitleHeight = 0;
  std::uint32_t FFontColor = 0;

  static inline TFLSet* sSection = nullptr;

 public:
  // The class's property listing, declared once at start-up.
  static inline TEEListing* sListing = nullptr;
  // The kind's record: add button, creation, section and listing.
  static const TInstrumentKind kKind;
  // Position of the caption row of switch 0 in the listing.
  static constexpr std::size_t kFirstCaptionRow = 12;
};
