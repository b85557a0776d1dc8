/*
 * Lays out a bar of TSwitch buttons, horizontal or vertical, that sends an 'F' frame on each
 * click. All kMaxSwitches switches are created at once, and FSwitchQty decides how many are shown
 * and laid out. ButtonClick turns a click into a value according to the mode: the index, the index
 * followed by the new state, or a bit sum. PanelResize places the optional title row and splits
 * the inner area among the shown switches. NameChanged and the setters feed into it. The kind's
 * record ties one caption entry and one row to each switch index.
 */
#include "instruments/TOVSwitch.h"

#include <QFontMetrics>

#include <algorithm>

#include "instruments/SharedSettings.h"
#include "instruments/TInstrumentKind.h"
#include "instruments/TSendOutput.h"
#include "instruments/TSwitch.h"
#include "project/TFLEBool.h"
#include "project/TFLEEnum.h"
#include "project/TFLEFont.h"
#include "project/TFLEInteger.h"
#include "project/TFLEString.h"
#include "project/TFLEintrag.h"
#include "project/TFLSet.h"
#include "propedit/TEEEAuswahlbox.h"
#include "propedit/TEEEEinfachFeld.h"
#include "propedit/TEEEFont.h"
#include "propedit/TEEELinie.h"
#include "propedit/TEEEZeichenfeld.h"
#include "propedit/TEEListing.h"
#include "services/ToolkitConversions.h"

TOVSwitch::TOVSwitch(QWidget* owner, TInstrumentHost& host) : TOVElement(owner, host) {
  FKindCode = kKindCode;
  FTypeName = "OVSwitch";
  FInputKind = kOutput;
  FFileSet = sSection;
  resize(120, 50);
  SetBackColor(kBackColor);

  for (int i = 0; i < kMaxSwitches; ++i) {
    auto* sw = new TSwitch(this);
    sw->hide();
    connect(sw, &TSwitch::Clicked, this, &TOVSwitch::ButtonClick);
    FSwitches[static_cast<std::size_t>(i)] = sw;
  }
  // A new bar shows two switches, "Aus" and "Ein", with switch 0 pressed.
  FSwitches[0]->show();
  FSwitches[1]->show();
  FSwitches[0]->SetPressed(true);
  FSwitches[0]->SetCaption(QStringLiteral("Aus"));
  FSwitches[1]->SetCaption(QStringLiteral("Ein"));
  FTitleLabel = new QLabel(this);
  FTitleLabel->setTextFormat(Qt::PlainText);
  PanelResize();
}

// Splits a non-negative length into count parts that differ by at most 1, giving the remainder to
// the first parts: 118 into 3 gives 40, 39 and 39. A count below 1 gives no parts.
std::vector<int> TOVSwitch::SplitLength(int length, int count) {
  if (count < 1) return {};
  const int base = length / count;
  int rest = length % count;
  std::vector<int> parts(static_cast<std::size_t>(count), base);
  for (int& part : parts)
    if (rest > 0) {
      ++part;
      --rest;
    }
  return parts;
}

void TOVSwitch::ButtonClick(TSwitch* sender) {
  // Searches only the shown switches; a click from anything else leaves the state unchanged and
  // sends nothing.
  int i = -1;
  for (int k = 0; k < FSwitchQty; ++k)
    if (FSwitches[static_cast<std::size_t>(k)] == sender) i = k;
  if (i < 0) return;

  std::string value;
  // XOR mode: clicking the already selected switch does nothing. Otherwise the old one is
  // released, this one is pressed, and its index is sent, so the third switch sends "2".
  if (FMode == kXor) {
    if (i == FSelected) return;
    FSwitches[static_cast<std::size_t>(FSelected)]->SetPressed(false);
    FSelected = i;
    sender->SetPressed(true);
    value = std::to_string(i);
  } else {
    // Other modes toggle the clicked switch. The switch-array mode then sends the index plus the
    // new state, so switch 2 sends "21" when pressed and "20" when released.
    sender->SetPressed(!sender->Pressed());
    if (FMode == kSwitchArray) {
      value = std::to_string(i) + (sender->Pressed() ? "1" : "0");
    } else {
      // DIP mode sends the sum of 2 to the power of each pressed index: switches 0 and 2 pressed
      // give 1 + 4 = 5.
      int sum = 0;
      for (int k = 0; k < FSwitchQty; ++k)
        if (FSwitches[static_cast<std::size_t>(k)]->Pressed()) sum += 1 << k;
      value = std::to_string(sum);
    }
  }
  TSendOutput::Send(*this, 'F', value);
}

void TOVSwitch::PanelResize() {
  const int fw = FFrameWidth;
  int t = 0;
  // The title row is the font height plus 4, and it is present whenever either the name or the
  // source is shown.
  if (FShowSource || FShowDenom) {
    FTitleLabel->move(fw + 4, fw + 2);
    FTitleLabel->adjustSize();
    FTitleLabel->show();
    t = QFontMetrics(FTitleLabel->font()).height() + 4;
  } else {
    FTitleLabel->hide();
  }
  if (t != FTitleHeight) {
    // Stored first: the size change runs this layout again.
    const int grow = t - FTitleHeight;
    FTitleHeight = t;
    SetH(height() + grow);
  }
  const int top = fw + FTitleHeight;
  const int innerWidth = width() - 2 * fw;
  const int innerHeight = height() - top - fw;
  if (!FIsVert) {
    // Switches share the inner width left to right with no gaps; at a width of 120 with frame 1,
    // three switches get 40, 39 and 39.
    const std::vector<int> widths = SplitLength(innerWidth, FSwitchQty);
    int x = fw;
    for (int k = 0; k < FSwitchQty; ++k) {
      TSwitch* sw = FSwitches[static_cast<std::size_t>(k)];
      sw->setGeometry(x, top, std::max(widths[static_cast<std::size_t>(k)], 0), std::max(innerHeight, 0));
      sw->show();
      x += widths[static_cast<std::size_t>(k)];
    }
  } else {
    const std::vector<int> heights = SplitLength(innerHeight, FSwitchQty);
    int y = top;
    for (int k = 0; k < FSwitchQty; ++k) {
      TSwitch* sw = FSwitches[static_cast<std::size_t>(k)];
      sw->setGeometry(fw, y, std::max(innerWidth, 0), std::max(heights[static_cast<std::size_t>(k)], 0));
      sw->show();
      y += heights[static_cast<std::size_t>(k)];
    }
  }
  // Switches beyond the count stay hidden but keep their captions and font.
  for (int k = FSwitchQty; k < kMaxSwitches; ++k) FSwitches[static_cast<std::size_t>(k)]->hide();
}

void TOVSwitch::NameChanged() {
  std::string text;
  // Gives "Name=Source", "Name", "=Source", or an empty text when neither is shown.
  if (FShowDenom && FShowSource)
    text = FName + "=" + FSource;
  else if (FShowDenom)
    text = FName;
  else if (FShowSource)
    text = "=" + FSource;
  FTitleLabel->setText(QString::fromStdString(text));
  PanelResize();
}

std::int32_t TOVSwitch::SwitchQty() const { return FSwitchQty; }

void TOVSwitch::SetSwitchQty(std::int32_t count) {
  // Clamped to 1 to kMaxSwitches; an unchanged count returns without a relayout or Changed.
  const std::int32_t n = std::clamp(count, 1, kMaxSwitches);
  if (n == FSwitchQty) return;
  FSwitchQty = n;
  PanelResize();
  Changed();
}

// Only stores the mode; pressed states stay as they are, and the new mode applies from the next
// click.
void TOVSwitch::SetMode(std::int32_t mode) { FMode = mode; }

void TOVSwitch::SetIsVert(std::int32_t vertical) {
  const bool vert = vertical == 1;
  // Only 0 and 1 change the orientation; any other value still relays out and calls Changed.
  if (vertical == 0 || vertical == 1) {
    if (vert != FIsVert) {
      const int fw = FFrameWidth;
      // Each switch keeps its size when the bar turns. Three 40x46 switches with frame 2 and no
      // title turn from 124x50 into 44x142.
      const int sw = FSwitches[0]->width(), sh = FSwitches[0]->height();
      FIsVert = vert;
      if (vert)
        resize(2 * fw + sw, sh * FSwitchQty + 2 * fw + FTitleHeight);
      else
        resize(sw * FSwitchQty + 2 * fw, 2 * fw + sh + FTitleHeight);
    }
  }
  PanelResize();
  Changed();  // the new orientation changed the size as well
}

std::string TOVSwitch::Caption(std::int32_t index) const {
  // Reads any index up to kMaxSwitches, including hidden switches, so saving keeps their captions;
  // SetCaption accepts only the shown count.
  if (index < 0 || index >= kMaxSwitches) return {};
  return FSwitches[static_cast<std::size_t>(index)]->Caption().toStdString();
}

void TOVSwitch::SetCaption(std::int32_t index, const std::string& caption) {
  if (index < 0 || index >= FSwitchQty) return;
  TSwitch* sw = FSwitches[static_cast<std::size_t>(index)];
  const QString text = QString::fromStdString(caption);
  // An unchanged caption returns without calling Changed.
  if (text == sw->Caption()) return;
  sw->SetCaption(text);
  Changed();
}

void TOVSwitch::SetShowDenom(bool show) {
  FShowDenom = show;
  NameChanged();
  Changed();
}

void TOVSwitch::SetShowSource(bool show) {
  FShowSource = show;
  NameChanged();
  Changed();
}

// All switches get the same font from SetFont, so switch 0 stands for the whole bar.
TFontDesc TOVSwitch::GetFont() const { return FromQFont(FSwitches[0]->font(), FFontColor); }

void TOVSwitch::SetFont(const TFontDesc& desc) {
  FFontColor = desc.Color;
  const QFont font = ToQFont(desc);
  // Hidden switches get the font too, so they match when the count grows.
  for (TSwitch* sw : FSwitches) {
    sw->setFont(font);
    SetPaletteColor(sw, QPalette::WindowText, ToQColor(desc.Color));
    sw->update();
  }
  Changed();
}

// --- the kind's record: project-file section and property listing ---

namespace {

using T = TOVSwitch;

void DeclareKindSection(TFLSet& set) {
  AddNameEntry(set);
  AddSourceEntry(set);
  set.Add<TFLEBool>("showDenom", &T::ShowDenom, &T::SetShowDenom);
  set.Add<TFLEBool>("showSource", &T::ShowSource, &T::SetShowSource);
  set.Add<TFLEEnum>("orientation", {"horz", "vert"}, &T::IsVert, &T::SetIsVert);
  set.Add<TFLEEnum>("mode", {"xor", "switchbar", "dipSwitch"}, &T::Mode, &T::SetMode);
  AddPlaceEntries(set);
  set.Add<TFLEInteger>("switchQty", &T::SwitchQty, &T::SetSwitchQty);
  for (int i = 0; i < T::kMaxSwitches; ++i) {
    auto& entry = set.Add<TFLEString>("caption" + std::to_string(i), &T::Caption, &T::SetCaption);
    // Index tells the shared Caption and SetCaption accessors which switch this entry reads and
    // writes.
    entry.Index = i;
    // Caption i belongs to the switch bars with more than i switches.
    entry.SetActiveFor(WithinCount(i + 1, &T::SwitchQty));
  }
  set.Add<TFLEFont>("font", &T::GetFont, &T::SetFont);
  AddBackColorEntry(set);
  AddFrameEntries(set);
  T::DeclareSection(&set);
}

void DeclareKindListing(TEEListing& l) {
  using Int = std::int32_t;
  AddTitleRows(l, QT_TRANSLATE_NOOP("TEEEintrag", "Schalterleiste"));
  AddNameRow(l, Bind<bool>(&T::ShowDenom, &T::SetShowDenom));
  AddOutputRow(l, Bind<bool>(&T::ShowSource, &T::SetShowSource));
  l.Add<TEEELinie>();
  l.Add<TEEEAuswahlbox>(QT_TRANSLATE_NOOP("TEEEintrag", "Ausrichtung"),
                        std::vector<std::string>{QT_TRANSLATE_NOOP("TEEEintrag", "Horizontal"),
                                                 QT_TRANSLATE_NOOP("TEEEintrag", "Vertikal")},
                        Bind<Int>(&T::IsVert, &T::SetIsVert));
  l.Add<TEEEAuswahlbox>(QT_TRANSLATE_NOOP("TEEEintrag", "Modus"),
                        std::vector<std::string>{QT_TRANSLATE_NOOP("TEEEintrag", "XOR - Radioleiste"),
                                                 QT_TRANSLATE_NOOP("TEEEintrag", "Schalterleiste"),
                                                 QT_TRANSLATE_NOOP("TEEEintrag", "DIP-Schalter")},
                        Bind<Int>(&T::Mode, &T::SetMode));
  l.Add<TEEELinie>();
  AddPlaceRows(l);
  l.Add<TEEELinie>();
  l.Add<TEEEIntFeld>(QT_TRANSLATE_NOOP("TEEEintrag", "Schaltflächen"), Bind<Int>(&T::SwitchQty, &T::SetSwitchQty));
  for (int i = 0; i < T::kMaxSwitches; ++i) {
    auto& row = l.Add<TEEEZeichenfeld>(RowCaption(QT_TRANSLATE_NOOP("TEEEintrag", "Beschriftung (=%1)"), i),
                                       Bind<std::string>(&T::Caption, &T::SetCaption));
    // As in the section, each row carries its switch index and is active only while SwitchQty is
    // above it.
    row.Index = i;
    row.SetActiveFor(WithinCount(i + 1, &T::SwitchQty));
    // Only the first two caption rows start visible, matching the two switches of a new bar.
    row.setVisible(i < 2);
  }
  l.Add<TEEELinie>();
  l.Add<TEEEFont>(QT_TRANSLATE_NOOP("TEEEintrag", "Schriftart"), Bind<TFontDesc>(&T::GetFont, &T::SetFont));
  AddBackColorRow(l);
  AddFrameRows(l);
  AddDescriptionRows(
      l, 450,
      QT_TRANSLATE_NOOP(
          "TEEEintrag",
          "Schalterleiste mit 1 bis 10 Schaltelementen. Es sind drei unterschiedliche Modi möglich:\n"
          "1. Im XOR-Modus ist immer nur ein Schalter gedrückt, wird ein anderer Schalter gedrückt, löst sich "
          "automatisch der zuvor gedrückte. In diesem Modus wird der Index (0..9) als Wert an die Schnittstelle "
          "geschickt. Zum Beispiel mit #5 als Ausgang ergibt sich der Befehl #5F2; wenn der dritte Schalter von links "
          "(bzw. oben) gedrückt wurde.\n"
          "2. Im Modus \"Schaltleiste\" können auch mehrere Schalter gleichzeitig gedrückt sein. Beim Drücken wird die "
          "Schalternummer gefolgt vom Zustand (0 oder 1) gesendet. Bei Drücken des dritten Schalters ergibt sich "
          "#5F20;, wenn er zuvor schon gedrückt war, ansonsten #5F21; (ist nun gedrückt).\n"
          "3. Beim Modus DIP-Schalter können ebenfalls mehrere Schalter gleichzeitig gedrückt sein. Der Schalterindex "
          "wird binär interpretiert (2 hoch Index) und bei Druck einer Taste gesendet. Bei gedrückten Tasten 0 und 2 "
          "ergibt sich der Wert 5 (=1+4) für den Ausgang (z.B. #5F5;)."));
  // Recomputes the listing's layout after the rows above were hidden.
  l.Relayout();
}

}  // namespace

const TInstrumentKind TOVSwitch::kKind = {.KindCode = kKindCode,
                                          .SectionKey = "OVSWITCH",
                                          .AddCaption = QT_TRANSLATE_NOOP("TInstrumentKind", "+ Schalter"),
                                          .Create = NewInstrument<TOVSwitch>,
                                          .DeclareSection = DeclareKindSection,
                                          .ListingSlot = &sListing,
                                          .DeclareListing = DeclareKindListing};
