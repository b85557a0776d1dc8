/*
 * Sends the value 1 with the letter 'F' through TSendOutput when the inner QPushButton is clicked,
 * or, in the on/off mode, a 1 when it is pressed and a 0 when it is released. The constructor
 * creates the push button, installs this object as its event filter and connects its clicked
 * signal, so clicks and raw presses reach separate handlers. FDoubleNotify chooses which of the
 * two paths sends. FHeldOn records that a press sent its 1, so ReleaseLost can send the missing 0
 * when the button loses focus, activation, the pointer grab, visibility or its enabled state. The
 * anonymous namespace declares the project-file entries and the property listing, and kKind ties
 * them to the kind code and section key.
 */
#include "instruments/TOVButton.h"

#include <QEvent>

#include "instruments/SharedSettings.h"
#include "instruments/TInstrumentKind.h"
#include "instruments/TSendOutput.h"
#include "project/TFLEBool.h"
#include "project/TFLEFont.h"
#include "project/TFLSet.h"
#include "propedit/TEEEAuswahlFeld.h"
#include "propedit/TEEEFont.h"
#include "propedit/TEEELinie.h"
#include "propedit/TEEListing.h"
#include "services/ToolkitConversions.h"

TOVButton::TOVButton(QWidget* owner, TInstrumentHost& host) : TOVElement(owner, host) {
  FKindCode = kKindCode;
  FTypeName = "OVButton";
  FInputKind = kOutput;
  FFileSet = sSection;
  resize(100, 50);
  SetBackColor(kBackColor);

  FButton = new QPushButton(QStringLiteral("Start"), this);
  FButton->setGeometry(6, 6, width() - 12, height() - 12);
  FButton->installEventFilter(this);
  connect(FButton, &QPushButton::clicked, this, &TOVButton::B1MouseClick);
  // Replaces the provisional 6-pixel inset above with one based on the frame width.
  Arrange();
}

void TOVButton::Arrange() {
  const int fw = FFrameWidth;
  // The button overlaps the frame by one pixel on each side. For example, with a frame width of 3
  // a 100x50 instrument gets a 96x46 button at (2,2); std::max keeps the size from going negative
  // when the frame is wider than the widget.
  FButton->setGeometry(fw - 1, fw - 1, std::max(width() - 2 * fw + 2, 0), std::max(height() - 2 * fw + 2, 0));
}

void TOVButton::UpdateCaption() {
  std::string caption;
  // With name "Pump" and output "#5" the caption is "Pump =#5". If neither flag is set, the
  // caption stays empty.
  if (FShowDenom && FShowSource)
    caption = FName + " =" + FSource;
  else if (FShowDenom)
    caption = FName;
  else if (FShowSource)
    caption = "=" + FSource;
  FButton->setText(QString::fromStdString(caption));
}

// Mouse presses and releases of any button are watched here; the click signal
// also comes from the keyboard (space on the focused button). Losing the
// focus, the window's activation or the pointer grab ends a held press.
bool TOVButton::eventFilter(QObject* watched, QEvent* event) {
  // Only the inner button's events are acted on, and every event still goes to the base filter,
  // whose result decides whether it is stopped.
  if (watched == FButton) {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      // A fast second press arrives as a double-click rather than a press, so it is counted as a
      // press. This keeps each release matched with a 1.
      case QEvent::MouseButtonDblClick:
        B1MouseDown();
        break;
      case QEvent::MouseButtonRelease:
        B1MouseUp();
        break;
      case QEvent::FocusOut:
      case QEvent::WindowDeactivate:
      case QEvent::UngrabMouse:
      case QEvent::Hide:
      case QEvent::EnabledChange:
        ReleaseLost();
        break;
      default:
        break;
    }
  }
  return TOVElement::eventFilter(watched, event);
}

void TOVButton::B1MouseClick() {
  // In the on/off mode the press and release have already sent their 1 and 0, so the click signal
  // must add nothing.
  if (!FDoubleNotify) TSendOutput::Send(*this, 'F', "1");
}

void TOVButton::B1MouseDown() {
  if (!FDoubleNotify) return;
  // The press counts as held only if the 1 was actually sent. A failed send leaves no 0 for
  // ReleaseLost to send.
  FHeldOn = TSendOutput::Send(*this, 'F', "1") == TSendOutput::kSent;
}

void TOVButton::B1MouseUp() {
  if (!FDoubleNotify) return;
  // Cleared before sending, so a focus loss right after the release does not send a second 0.
  FHeldOn = false;
  TSendOutput::Send(*this, 'F', "0");
}

void TOVButton::ReleaseLost() {
  // Repeated focus, hide or enable events after one press send the 0 only once.
  if (!FHeldOn) return;
  FHeldOn = false;
  TSendOutput::Send(*this, 'F', "0");
}

void TOVButton::SetShowDenom(bool show) {
  FShowDenom = show;
  NameChanged();
  Changed();
}

void TOVButton::SetShowSource(bool show) {
  FShowSource = show;
  NameChanged();
  Changed();
}

void TOVButton::SetDoubleNotify(bool on) {
  FDoubleNotify = on;
  // A press held while the mode changes is forgotten, so no 0 belonging to the old mode is sent
  // later.
  FHeldOn = false;
  Changed();
}

// QFont carries no colour, so the text colour is kept in FFontColor and joined back here.
TFontDesc TOVButton::Font() const { return FromQFont(FButton->font(), FFontColor); }

void TOVButton::SetFont(const TFontDesc& desc) {
  FFontColor = desc.Color;
  FButton->setFont(ToQFont(desc));
  // The text colour is applied through the palette's ButtonText role.
  SetPaletteColor(FButton, QPalette::ButtonText, ToQColor(desc.Color));
  Changed();
}

// --- the kind's record: project-file section and property listing ---

namespace {

using T = TOVButton;

void DeclareKindSection(TFLSet& set) {
  AddNameEntry(set);
  AddSourceEntry(set);
  set.Add<TFLEBool>("showDenom", &T::ShowDenom, &T::SetShowDenom);
  set.Add<TFLEBool>("showSource", &T::ShowSource, &T::SetShowSource);
  AddPlaceEntries(set);
  set.Add<TFLEBool>("doubleNotify", &T::DoubleNotify, &T::SetDoubleNotify);
  set.Add<TFLEFont>("font", &T::Font, &T::SetFont);
  AddFrameEntries(set);
  // Keeps the set so that each later constructor can store it in FFileSet.
  T::DeclareSection(&set);
}

void DeclareKindListing(TEEListing& l) {
  AddTitleRows(l, QT_TRANSLATE_NOOP("TEEEintrag", "Taster"));
  AddNameRow(l, Bind<bool>(&T::ShowDenom, &T::SetShowDenom));
  AddOutputRow(l, Bind<bool>(&T::ShowSource, &T::SetShowSource));
  l.Add<TEEELinie>();
  AddPlaceRows(l);
  l.Add<TEEELinie>();
  l.Add<TEEEAuswahlFeld>(QT_TRANSLATE_NOOP("TEEEintrag", "Ein-Aus-Signal"), QT_TRANSLATE_NOOP("TEEEintrag", "Aktiv"),
                         Bind<bool>(&T::DoubleNotify, &T::SetDoubleNotify));
  l.Add<TEEELinie>();
  l.Add<TEEEFont>(QT_TRANSLATE_NOOP("TEEEintrag", "Schriftart"), Bind<TFontDesc>(&T::Font, &T::SetFont));
  AddFrameRows(l);
  AddDescriptionRows(
      l, 140,
      QT_TRANSLATE_NOOP(
          "TEEEintrag",
          "Sendet beim Drücken des Tasters den Wert 1 als Zahlenwert (\"F\"). Im Modus \"Ein-Aus-Signal\" wird beim "
          "Durchdrücken des Tasters der Wert 1 und beim Loslassen der Wert 0 gesendet.\n"
          "Bsp: Mit Ausgang \"#5\" erzeugt ein Drücken den Befehl \"#5F1;\""));
}

}  // namespace

// SectionKey names the project-file section; Create builds the instrument, and DeclareListing
// fills the listing that sListing points to.
const TInstrumentKind TOVButton::kKind = {.KindCode = kKindCode,
                                          .SectionKey = "OVBUTTON",
                                          .AddCaption = QT_TRANSLATE_NOOP("TInstrumentKind", "+ Taster"),
                                          .Create = NewInstrument<TOVButton>,
                                          .DeclareSection = DeclareKindSection,
                                          .ListingSlot = &sListing,
                                          .DeclareListing = DeclareKindListing};
