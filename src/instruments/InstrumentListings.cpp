#include "InstrumentListings.h"

#include "TEEEAuswahlFeld.h"
#include "TEEEBeschreibung.h"
#include "TEEEDoppelFeld.h"
#include "TEEEEinfachFeld.h"
#include "TEEEEingangUAuswahl.h"
#include "TEEEFarbe.h"
#include "TEEEFont.h"
#include "TEEELinie.h"
#include "TEEEPaarFeld.h"
#include "TEEETitel.h"
#include "TEEEZeichenUAuswahl.h"
#include "TEEListing.h"
#include "TOVAnalogDisp.h"
#include "TOVNumericDisp.h"
#include "TPropertyEditor.h"

namespace {

using Color = std::uint32_t;
using Int = std::int32_t;

// The rows every instrument shares; each kind places them where its table
// says.
std::uint32_t BackColorOf(const TOVElement& e) { return e.GetBackColor(); }
void SetBackColorOf(TOVElement& e, const std::uint32_t& c) { e.SetBackColor(c); }
std::string CompileErrorOf(const TOVElement& e) { return e.CompileErrorText(); }

TFLAccessor<std::string> NameAccess() { return Bind<std::string>(&TOVElement::Name, &TOVElement::SetName); }
TFLAccessor<std::string> SourceAccess() { return Bind<std::string>(&TOVElement::Source, &TOVElement::SetSource); }
TFLAccessor<std::string> CompileErrorAccess() { return BindGetter<std::string, TOVElement>(CompileErrorOf); }
TFLAccessor<Color> BackColorAccess() { return Bind<Color, TOVElement>(BackColorOf, SetBackColorOf); }

void AddPositionRows(TEEListing& l) {
  l.Add<TEEEIntPaar>("Position", "X =", "Y =", Bind<Int>(&TOVElement::X, &TOVElement::SetX),
                     Bind<Int>(&TOVElement::Y, &TOVElement::SetY));
  l.Add<TEEEIntPaar>("Abmaße", "Breite", "Höhe", Bind<Int>(&TOVElement::W, &TOVElement::SetW),
                     Bind<Int>(&TOVElement::H, &TOVElement::SetH));
}

void AddFrameRows(TEEListing& l) {
  l.Add<TEEEFarbe>("Rahmenfarbe", Bind<Color>(&TOVElement::FrameColor, &TOVElement::SetFrameColor));
  l.Add<TEEEIntFeld>("Rahmenbreite", Bind<Int>(&TOVElement::FrameWidth, &TOVElement::SetFrameWidth));
}

// Name, formula and unit with their "Zeigen" boxes, for kinds with all three.
template <class T>
void AddCaptionRows(TEEListing& l) {
  l.Add<TEEEZeichenUAuswahl>("Name", "Zeigen", NameAccess(), Bind<bool>(&T::ShowName, &T::SetShowName));
  l.Add<TEEEEingangUAuswahl>(SourceAccess(), Bind<bool>(&T::ShowSource, &T::SetShowSource), CompileErrorAccess());
  l.Add<TEEEZeichenUAuswahl>("Einheit", "Zeigen", Bind<std::string>(&T::Unit, &T::SetUnit),
                             Bind<bool>(&T::ShowUnit, &T::SetShowUnit));
}

void DeclareNumericDisp() {
  using T = TOVNumericDisp;
  TEEListing* l = TPropertyEditor::NewListing(T::sListing);
  if (l == nullptr) return;
  l->Add<TEEETitel>("Numerische Digitalanzeige");
  l->Add<TEEELinie>();
  AddCaptionRows<T>(*l);
  l->Add<TEEELinie>();
  AddPositionRows(*l);
  l->Add<TEEELinie>();
  l->Add<TEEEIntFeld>("Nachkommastellen", Bind<Int>(&T::Decimals, &T::SetDecimals));
  l->Add<TEEEAuswahlFeld>("Feste Kommastellen", "", Bind<bool>(&T::FixedDecimals, &T::SetFixedDecimals));
  l->Add<TEEELinie>();
  l->Add<TEEEFont>("Schriftart", Bind<TFontDesc>(&T::Font, &T::SetFont));
  l->Add<TEEEFarbe>("Hintergrundfarbe", BackColorAccess());
  AddFrameRows(*l);
  l->Add<TEEELinie>();
  l->Add<TEEEBeschreibung>(
      140,
      "Zeigt Zahlenwert numerisch an, der sich aus der in Eingang definierten Berechnungsvorschrift bestimmt. "
      "Eingangswerte müssen als Zahlenwert (\"F\") formatiert sein \r\n"
      "Bsp: Eingang \"#5+1\" führt mit Befehl \"#5F12,3;\" zur Anzeige \"13,3\"");
  l->Add<TEEELinie>();
}

void DeclareAnalogDisp() {
  using T = TOVAnalogDisp;
  TEEListing* l = TPropertyEditor::NewListing(T::sListing);
  if (l == nullptr) return;
  l->Add<TEEETitel>("Analoganzeige horizontal");
  l->Add<TEEELinie>();
  AddCaptionRows<T>(*l);
  l->Add<TEEELinie>();
  l->Add<TEEEAuswahlFeld>("Skalenbeschriftung", "Zeigen", Bind<bool>(&T::ShowScaleLabels, &T::SetShowScaleLabels));
  l->Add<TEEEIntFeld>("Nachkommastellen", Bind<Int>(&T::Decimals, &T::SetDecimals));
  l->Add<TEEELinie>();
  AddPositionRows(*l);
  l->Add<TEEELinie>();
  l->Add<TEEERealPaar>("Skalenbereich", "Min", "Max", Bind<double>(&T::ScaleMin, &T::SetScaleMin),
                       Bind<double>(&T::ScaleMax, &T::SetScaleMax));
  l->Add<TEEELinie>();
  l->Add<TEEEIntDoppel>("Teilung", "Feinteilung", Bind<Int>(&T::Spacing, &T::SetSpacing),
                        Bind<Int>(&T::SubSpacing, &T::SetSubSpacing));
  l->Add<TEEERealDoppel>("Skalenstärke", "Fein", Bind<double>(&T::Thickness, &T::SetThickness),
                         Bind<double>(&T::SubThickness, &T::SetSubThickness));
  l->Add<TEEELinie>();
  l->Add<TEEEFarbe>("Zeigerfarbe", Bind<Color>(&T::NeedleColor, &T::SetNeedleColor));
  l->Add<TEEEFarbe>("Skalenfarbe", Bind<Color>(&T::ScaleColor, &T::SetScaleColor));
  l->Add<TEEEFarbe>("Hintergrundfarbe", BackColorAccess());
  l->Add<TEEEFarbe>("Skalenhintergrund", Bind<Color>(&T::ScaleBackColor, &T::SetScaleBackColor));
  AddFrameRows(*l);
  l->Add<TEEELinie>();
  l->Add<TEEEBeschreibung>(
      140,
      "Zeigt Zahlenwert, der sich aus der in Eingang definierten Berechnungsvorschrift bestimmt, auf einer "
      "Analogskala an. Eingangswerte müssen als Zahlenwert (\"F\") formatiert sein \r\n"
      "Bsp: Eingang \"#5\" führt mit Befehl \"#5F12;\" zur Darstellung des Wertes \"12\" auf der Skala.");
  l->Add<TEEELinie>();
}

}  // namespace

void DeclareInstrumentListings() {
  DeclareAnalogDisp();
  DeclareNumericDisp();
}
