#pragma once

#include <QLabel>

#include <array>
#include <atomic>

#include "core/TFontDesc.h"
#include "instruments/TOVElement.h"

class TFLEintrag;
struct TInstrumentKind;

// A single lamp whose colour the value of its formula picks: 0 the night
// colour, 1 … FColorCount the light colours. The lamp is the frame shape's
// brush. The LED is not redrawn by the display cycle: SetValue chooses the
// colour on the decoding thread and hands it to the GUI thread at once.
//
// Hand-over: the chosen colour goes into an atomic, and a queued call is posted
// only when none is pending; the call takes the pending mark down before it
// reads the colour. So at most one update per LED waits in the GUI thread's
// queue whatever the frame rate, and the last colour chosen is the one shown.
class TOVled : public TOVElement {
  Q_OBJECT

 public:
  static constexpr std::int32_t kKindCode = 9;
  static constexpr int kMaxColors = 10;
  static constexpr std::array<std::uint32_t, kMaxColors + 1> kDefaultColors = {
      0x001122, 0x07F113, 0x0000FF, 0x00FFFF, 0x0080FF, 0xFF5513, 0x8000FF, 0xFFFF00, 0x008080, 0x008000, 0xF5F5F5};
  static constexpr std::uint32_t kLabelColor = 0x808080;

  TOVled(QWidget* owner, TInstrumentHost& host);
  const TEEListing* GetListing() const override { return sListing; }

  void SetValue(double value) override;
  void StreamStart() override {}
  void StreamStop() override {}
  void NameChanged() override;
  void SourceChanged() override { NameChanged(); }
  void Arrange() override;

  // The colour the lamp shows (the frame shape's brush).
  std::uint32_t LampColor() const;
  // The colour a value selects with the current settings.
  std::uint32_t ChosenColor(double value) const;
  // The caption; none until the LED has one to show, as most LEDs never do.
  QLabel* Label() const { return FLabel; }

  std::int32_t ColorCount() const;
  void SetColorCount(std::int32_t count);
  std::uint32_t NightColor() const { return FColors[0].load(std::memory_order_relaxed); }
  void SetNightColor(std::uint32_t color);
  // Light colour 1 … 10; other indexes read as 0 and are not stored.
  std::uint32_t LightColor(std::int32_t index) const;
  void SetLightColor(std::int32_t index, std::uint32_t color);
  bool ShowName() const { return FShowName; }
  void SetShowName(bool show);
  bool ShowSource() const { return FShowSource; }
  void SetShowSource(bool show);
  TFontDesc Font() const;
  void SetFont(const TFontDesc& font);

  static TFLSet* Section() { return sSection; }
  static void DeclareSection(TFLSet* set) { sSection = set; }

 private:
  void ApplyPendingColor();
  void ApplyColor(std::uint32_t color);

  void MakeLabel();

  QLabel* FLabel = nullptr;
  QFont FFont;  // as set; the caption takes it when it is made
  // Read by the decoding thread in SetValue, written by the setters.
  std::array<std::atomic<std::uint32_t>, kMaxColors + 1> FColors;
  std::atomic<std::int32_t> FColorCount{1};
  bool FShowSource = false;
  bool FShowName = false;
  std::uint32_t FFontColor = kLabelColor;

  std::atomic<std::uint32_t> FPendingColor{kDefaultColors[0]};
  std::atomic<bool> FUpdatePending{false};

  static inline TFLSet* sSection = nullptr;

 public:
  // The class's property listing, declared once at start-up.
  static inline TEEListing* sListing = nullptr;
  // The kind's record: add button, creation, section and listing.
  static const TInstrumentKind kKind;
  // Position of the row of light colour 1 in the listing.
  static constexpr std::size_t kFirstColorRow = 10;
};
