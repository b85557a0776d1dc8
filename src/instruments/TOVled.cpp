#include "instruments/TOVled.h"

#include <QApplication>
#include <QThread>

#include "core/DebugLog.h"
#include "core/HandOver.h"
#include "instruments/IndexChoice.h"
#include "instruments/SharedSettings.h"
#include "instruments/TFrameShape.h"
#include "instruments/TInstrumentKind.h"
#include "project/TFLEBool.h"
#include "project/TFLEColor.h"
#include "project/TFLEFont.h"
#include "project/TFLEInteger.h"
#include "project/TFLEintrag.h"
#include "project/TFLSet.h"
#include "propedit/TEEEEinfachFeld.h"
#include "propedit/TEEEFarbe.h"
#include "propedit/TEEEFont.h"
#include "propedit/TEEELinie.h"
#include "propedit/TEEListing.h"
#include "services/ToolkitConversions.h"

TOVled::TOVled(QWidget* owner, TInstrumentHost& host) : TOVElement(owner, host) {
  for (std::size_t i = 0; i < FColors.size(); ++i) FColors[i].store(kDefaultColors[i], std::memory_order_relaxed);
  FKindCode = kKindCode;
  FTypeName = "OVLed";
  FInputKind = kValue;
  FFileSet = sSection;
  resize(50, 50);
  FFrame->SetBrushColor(ToQColor(kDefaultColors[0]));
  FInDisplayList = false;
}

// A widget less for every LED without a caption: a project of many LEDs opens
// that much faster.
void TOVled::MakeLabel() {
  FLabel = new QLabel(this);
  FLabel->setAlignment(Qt::AlignCenter);
  FLabel->setTextFormat(Qt::PlainText);
  FLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
  if (FFont.resolveMask() != 0) FLabel->setFont(FFont);
  SetPaletteColor(FLabel, QPalette::WindowText, ToQColor(FFontColor));
  Arrange();
  FLabel->show();
}

std::uint32_t TOVled::ChosenColor(double value) const {
  const int n = FColorCount.load(std::memory_order_relaxed);
  return FColors[static_cast<std::size_t>(ChoiceIndex(value, n))].load(std::memory_order_relaxed);
}

// May run on a receive thread: stores the value, chooses the colour and hands
// it over (see the class comment). On the GUI thread the colour is shown at once.
void TOVled::SetValue(double value) {
  TOVElement::SetValue(value);
  const std::uint32_t color = ChosenColor(value);
  FPendingColor.store(color, std::memory_order_release);
  if (QThread::currentThread() == thread()) {
    ApplyColor(color);
    return;
  }
  if (!FUpdatePending.exchange(true, std::memory_order_acq_rel))
    HandOver([this] { ApplyPendingColor(); },
             [this](auto call) { QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection); });
}

// The mark comes down with an exchange, not a plain store: a store may become
// visible only after the colour below was read, so a producer could still see
// the mark up, post nothing, and its colour would wait for the next frame. The
// exchange is ordered before the read: either the producer's exchange comes
// later and posts a new call, or it came earlier and this read sees its
// colour.
void TOVled::ApplyPendingColor() {
  FUpdatePending.exchange(false, std::memory_order_acq_rel);
  ApplyColor(FPendingColor.load(std::memory_order_acquire));
}

void TOVled::ApplyColor(std::uint32_t color) { FFrame->SetBrushColor(ToQColor(color)); }

std::uint32_t TOVled::LampColor() const { return FromQColor(FFrame->BrushColor()); }

void TOVled::NameChanged() {
  std::string text;
  if (FShowName) text = FName;
  if (FShowSource) text += "=" + FSource;
  if (FLabel == nullptr) {
    if (text.empty()) return;
    MakeLabel();
  }
  FLabel->setText(QString::fromStdString(text));
}

void TOVled::Arrange() {
  if (FLabel == nullptr) return;
  const int fw = FFrameWidth;
  FLabel->setGeometry(fw, fw, std::max(width() - 2 * fw, 0), std::max(height() - 2 * fw, 0));
}

// The section and the listing belong to the class, so reading the count
// re-applies it for the LED being saved or shown.
std::int32_t TOVled::ColorCount() const { return FColorCount.load(std::memory_order_relaxed); }

void TOVled::SetColorCount(std::int32_t count) {
  DebugLog("SetColorQty:", count);
  const std::int32_t n = std::clamp(count, 1, kMaxColors);
  if (n == FColorCount.load(std::memory_order_relaxed)) return;
  FColorCount.store(n, std::memory_order_relaxed);
  Changed();
}

void TOVled::SetNightColor(std::uint32_t color) {
  FColors[0].store(color, std::memory_order_relaxed);
  SetValue(Input().Value);
  Changed();
}

std::uint32_t TOVled::LightColor(std::int32_t index) const {
  if (index < 1 || index > kMaxColors) return 0;
  return FColors[static_cast<std::size_t>(index)].load(std::memory_order_relaxed);
}

void TOVled::SetLightColor(std::int32_t index, std::uint32_t color) {
  if (index < 1 || index > kMaxColors) return;
  FColors[static_cast<std::size_t>(index)].store(color, std::memory_order_relaxed);
  SetValue(Input().Value);
  Changed();
}

void TOVled::SetShowName(bool show) {
  FShowName = show;
  NameChanged();
  Changed();
}

void TOVled::SetShowSource(bool show) {
  FShowSource = show;
  NameChanged();
  Changed();
}

// Without a caption, the font the caption would have: the one set, filled in
// from the font labels have.
TFontDesc TOVled::Font() const {
  return FromQFont(FLabel != nullptr ? FLabel->font() : FFont.resolve(QApplication::font("QLabel")), FFontColor);
}

void TOVled::SetFont(const TFontDesc& desc) {
  FFontColor = desc.Color;
  FFont = ToQFont(desc);
  if (FLabel != nullptr) {
    FLabel->setFont(FFont);
    SetPaletteColor(FLabel, QPalette::WindowText, ToQColor(desc.Color));
  }
  Changed();
}

// --- the kind's record: project-file section and property listing ---

namespace {

using T = TOVled;

void DeclareKindSection(TFLSet& set) {
  AddNameEntry(set);
  AddSourceEntry(set);
  set.Add<TFLEBool>("showDenom", &T::ShowName, &T::SetShowName);
  set.Add<TFLEBool>("showSource", &T::ShowSource, &T::SetShowSource);
  AddPlaceEntries(set);
  set.Add<TFLEInteger>("colorQty", &T::ColorCount, &T::SetColorCount);
  set.Add<TFLEColor>("ledOff", &T::NightColor, &T::SetNightColor);
  for (int i = 1; i <= T::kMaxColors; ++i) {
    auto& entry = set.Add<TFLEColor>("ledColor" + std::to_string(i), &T::LightColor, &T::SetLightColor);
    entry.Index = i;
    entry.SetActiveFor(WithinCount(i, &T::ColorCount));
  }
  set.Add<TFLEFont>("font", &T::Font, &T::SetFont);
  AddFrameEntries(set);
  T::DeclareSection(&set);
}

void DeclareKindListing(TEEListing& l) {
  using Color = std::uint32_t;
  AddTitleRows(l, QT_TRANSLATE_NOOP("TEEEintrag", "LED-Anzeige"));
  AddNameRow(l, Bind<bool>(&T::ShowName, &T::SetShowName));
  AddInputRow(l, Bind<bool>(&T::ShowSource, &T::SetShowSource));
  l.Add<TEEELinie>();
  AddPlaceRows(l);
  l.Add<TEEELinie>();
  l.Add<TEEEIntFeld>(QT_TRANSLATE_NOOP("TEEEintrag", "Anzahl Farben"),
                     Bind<std::int32_t>(&T::ColorCount, &T::SetColorCount));
  l.Add<TEEEFarbe>(QT_TRANSLATE_NOOP("TEEEintrag", "Nachtfarbe (=0)"), Bind<Color>(&T::NightColor, &T::SetNightColor));
  for (int i = 1; i <= T::kMaxColors; ++i) {
    auto& row = l.Add<TEEEFarbe>(RowCaption(QT_TRANSLATE_NOOP("TEEEintrag", "Leuchtfarbe (=%1)"), i),
                                 Bind<Color>(&T::LightColor, &T::SetLightColor));
    row.Index = i;
    row.SetActiveFor(WithinCount(i, &T::ColorCount));
    row.setVisible(i == 1);
  }
  l.Add<TEEELinie>();
  l.Add<TEEEFont>(QT_TRANSLATE_NOOP("TEEEintrag", "Schriftart"), Bind<TFontDesc>(&T::Font, &T::SetFont));
  AddFrameRows(l);
  AddDescriptionRows(
      l, 200,
      QT_TRANSLATE_NOOP(
          "TEEEintrag",
          "Einzelne LED. Die Anzahl der Leuchtfarben kann bis maximal 10 Farben eingestellt werden. Jeder Farbe ist "
          "ein Index zugeordnet (0;1;2;3...) über welchen sie über den Eingang angewählt werden kann. Ein "
          "Eingangswert von 0 zeigt die Nachtfarbe, ein Wert von 1 die Leuchtfarbe 1 usw.. Zwischenwerte werden "
          "aufgerundet. Die Anzeige wird direkt übernommen und sollte daher nicht übertrieben oft aktualisiert "
          "werden."));
  l.Relayout();
}

}  // namespace

const TInstrumentKind TOVled::kKind = {.KindCode = kKindCode,
                                       .SectionKey = "OVLED",
                                       .AddCaption = QT_TRANSLATE_NOOP("TInstrumentKind", "+ LED"),
                                       .Create = NewInstrument<TOVled>,
                                       .DeclareSection = DeclareKindSection,
                                       .ListingSlot = &sListing,
                                       .DeclareListing = DeclareKindListing};
