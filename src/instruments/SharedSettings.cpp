/*
 * Registers the settings that every TOVElement kind has, once for storage and once for editing.
 * The Add…Entry functions put named entries into a TFLSet, each tied to a getter and setter of
 * TOVElement. The Add…Row functions append rows to a TEEListing, bound through TFLAccessor values.
 * Row labels are wrapped in QT_TRANSLATE_NOOP with the context "TEEEintrag", which only marks them
 * for translation, so the rows receive the untranslated text. Callers choose where each group
 * goes; each function adds only its own rows, in a fixed sequence.
 */
#include "instruments/SharedSettings.h"

#include "instruments/TOVElement.h"
#include "project/TFLEColor.h"
#include "project/TFLEIntXY.h"
#include "project/TFLEInteger.h"
#include "project/TFLEString.h"
#include "project/TFLSet.h"
#include "propedit/TEEEAusgangUAuswahl.h"
#include "propedit/TEEEBeschreibung.h"
#include "propedit/TEEEEinfachFeld.h"
#include "propedit/TEEEEingangUAuswahl.h"
#include "propedit/TEEEFarbe.h"
#include "propedit/TEEELinie.h"
#include "propedit/TEEEPaarFeld.h"
#include "propedit/TEEETitel.h"
#include "propedit/TEEEZeichenUAuswahl.h"
#include "propedit/TEEListing.h"

namespace {

using T = TOVElement;
using Color = std::uint32_t;
using Int = std::int32_t;

// The background colour goes through the virtual pair, so kinds that paint
// their background themselves still store and show it.
TFLAccessor<Color> BackColorAccess() { return Bind<Color>(&T::GetBackColor, &T::SetBackColor); }

// Getter only: the compile error is shown beside the formula but has no setter to write it back.
TFLAccessor<std::string> CompileErrorAccess() {
  return BindGetter<std::string, T>([](const T& e) { return e.CompileErrorText(); });
}

}  // namespace

void AddNameEntry(TFLSet& set) { set.Add<TFLEString>("denom", &T::Name, &T::SetName); }

void AddSourceEntry(TFLSet& set) { set.Add<TFLEString>("source", &T::Source, &T::SetSource); }

void AddPlaceEntries(TFLSet& set) {
  // Each of these entries carries two integers under one key: x and y, or width and height.
  set.Add<TFLEIntXY>("position", &T::X, &T::SetX, &T::Y, &T::SetY);
  set.Add<TFLEIntXY>("size", &T::W, &T::SetW, &T::H, &T::SetH);
}

void AddBackColorEntry(TFLSet& set) { set.Add<TFLEColor>("bckGndColor", &T::GetBackColor, &T::SetBackColor); }

void AddFrameEntries(TFLSet& set) {
  set.Add<TFLEColor>("frameColor", &T::FrameColor, &T::SetFrameColor);
  set.Add<TFLEInteger>("framewidth", &T::FrameWidth, &T::SetFrameWidth);
}

// The same bindings feed AddNameRow and AddInputRow/AddOutputRow, so a kind that builds its own
// rows around them edits the same values.
TFLAccessor<std::string> NameAccess() { return Bind<std::string>(&T::Name, &T::SetName); }

TFLAccessor<std::string> SourceAccess() { return Bind<std::string>(&T::Source, &T::SetSource); }

void AddTitleRows(TEEListing& listing, std::string_view title) {
  listing.Add<TEEETitel>(title);
  listing.Add<TEEELinie>();
}

void AddNameRow(TEEListing& listing, TFLAccessor<bool> showName) {
  // The show flag belongs to the calling kind and is moved in; the text always binds to
  // TOVElement's Name and SetName.
  listing.Add<TEEEZeichenUAuswahl>(QT_TRANSLATE_NOOP("TEEEintrag", "Name"), QT_TRANSLATE_NOOP("TEEEintrag", "Zeigen"),
                                   NameAccess(), std::move(showName));
}

void AddInputRow(TEEListing& listing, TFLAccessor<bool> showSource) {
  // The input row gets the compile error as a third, read-only binding; AddOutputRow passes none.
  listing.Add<TEEEEingangUAuswahl>(SourceAccess(), std::move(showSource), CompileErrorAccess());
}

void AddOutputRow(TEEListing& listing, TFLAccessor<bool> showSource) {
  listing.Add<TEEEAusgangUAuswahl>(SourceAccess(), std::move(showSource));
}

void AddUnitRow(TEEListing& listing, TFLAccessor<std::string> unit, TFLAccessor<bool> showUnit) {
  listing.Add<TEEEZeichenUAuswahl>(QT_TRANSLATE_NOOP("TEEEintrag", "Einheit"),
                                   QT_TRANSLATE_NOOP("TEEEintrag", "Zeigen"), std::move(unit), std::move(showUnit));
}

// Adds the position row, then the size row. Only the second Add's result is returned, so the
// caller can still reach the size row after it is placed.
TEEEIntPaar& AddPlaceRows(TEEListing& listing) {
  listing.Add<TEEEIntPaar>(QT_TRANSLATE_NOOP("TEEEintrag", "Position"), QT_TRANSLATE_NOOP("TEEEintrag", "X ="),
                           QT_TRANSLATE_NOOP("TEEEintrag", "Y ="), Bind<Int>(&T::X, &T::SetX),
                           Bind<Int>(&T::Y, &T::SetY));
  return listing.Add<TEEEIntPaar>(QT_TRANSLATE_NOOP("TEEEintrag", "Abmaße"), QT_TRANSLATE_NOOP("TEEEintrag", "Breite"),
                                  QT_TRANSLATE_NOOP("TEEEintrag", "Höhe"), Bind<Int>(&T::W, &T::SetW),
                                  Bind<Int>(&T::H, &T::SetH));
}

void AddBackColorRow(TEEListing& listing) {
  // Uses the same GetBackColor/SetBackColor pair as AddBackColorEntry, so the file and the editor
  // read and write one value.
  listing.Add<TEEEFarbe>(QT_TRANSLATE_NOOP("TEEEintrag", "Hintergrundfarbe"), BackColorAccess());
}

void AddFrameRows(TEEListing& listing) {
  listing.Add<TEEEFarbe>(QT_TRANSLATE_NOOP("TEEEintrag", "Rahmenfarbe"),
                         Bind<Color>(&T::FrameColor, &T::SetFrameColor));
  listing.Add<TEEEIntFeld>(QT_TRANSLATE_NOOP("TEEEintrag", "Rahmenbreite"),
                           Bind<Int>(&T::FrameWidth, &T::SetFrameWidth));
}

// The height goes straight to the description row; the lines before and after it frame the text.
void AddDescriptionRows(TEEListing& listing, int height, std::string_view text) {
  listing.Add<TEEELinie>();
  listing.Add<TEEEBeschreibung>(height, text);
  listing.Add<TEEELinie>();
}
