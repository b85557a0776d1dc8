/*
 * Fills the property editor's listings, one per instrument kind. Each Declare function asks
 * TPropertyEditor for the listing named by the kind's sListing and, if it gets one, adds its rows
 * top to bottom: a title, separator lines, caption and formula rows, position and size,
 * kind-specific rows, fonts and colours, frame rows and a German description. Every editable row
 * holds accessors made by Bind or BindGetter, a getter and usually a setter, through which it
 * reads and writes the instrument. Rows for indexed values (LED colours, picture files, switch
 * captions) are added up front for the largest allowed count, with only the first ones visible;
 * ShowIndexedRows changes which of them show. DeclareInstrumentListings runs every Declare
 * function.
 */
#include "instruments/InstrumentListings.h"

#include <QCheckBox>

#include <string>
#include <vector>

#include "instruments/TOVAnalogDisp.h"
#include "instruments/TOVButton.h"
#include "instruments/TOVCurveInput.h"
#include "instruments/TOVFileRec.h"
#include "instruments/TOVMultiTimeChart.h"
#include "instruments/TOVNumericDisp.h"
#include "instruments/TOVPicture.h"
#include "instruments/TOVRemoteLabel.h"
#include "instruments/TOVStringSend.h"
#include "instruments/TOVSwitch.h"
#include "instruments/TOVTimeChart.h"
#include "instruments/TOVled.h"
#include "propedit/TEEEAusgangUAuswahl.h"
#include "propedit/TEEEAuswahlFeld.h"
#include "propedit/TEEEAuswahlbox.h"
#include "propedit/TEEEBeschreibung.h"
#include "propedit/TEEEBildDatei.h"
#include "propedit/TEEEDateiauswahl.h"
#include "propedit/TEEEDoppelFeld.h"
#include "propedit/TEEEEinfachFeld.h"
#include "propedit/TEEEEingang.h"
#include "propedit/TEEEEingangUAuswahl.h"
#include "propedit/TEEEFarbe.h"
#include "propedit/TEEEFont.h"
#include "propedit/TEEELinie.h"
#include "propedit/TEEEPaarFeld.h"
#include "propedit/TEEETitel.h"
#include "propedit/TEEEZeichenUAuswahl.h"
#include "propedit/TEEEZeichenfeld.h"
#include "propedit/TEEListing.h"
#include "propedit/TPropertyEditor.h"

namespace {

using Color = std::uint32_t;
using Int = std::int32_t;

// The rows every instrument shares; each kind places them where its table
// says.
std::uint32_t BackColorOf(const TOVElement& e) { return e.GetBackColor(); }
// BackColorOf and this setter wrap GetBackColor and SetBackColor as free functions, so Bind can
// take them as a getter and setter pair over TOVElement. The setter takes its value by const
// reference, the same shape as the lambda setters further down.
void SetBackColorOf(TOVElement& e, const std::uint32_t& c) { e.SetBackColor(c); }
// Read-only text. It is bound through BindGetter, so no row can write it back.
std::string CompileErrorOf(const TOVElement& e) { return e.CompileErrorText(); }

// Each of these helpers returns a new accessor by value, so every listing that uses one holds its
// own copy.
TFLAccessor<std::string> NameAccess() { return Bind<std::string>(&TOVElement::Name, &TOVElement::SetName); }
TFLAccessor<std::string> SourceAccess() { return Bind<std::string>(&TOVElement::Source, &TOVElement::SetSource); }
// Getter only. It is passed as the third accessor of the formula rows (TEEEEingangUAuswahl).
TFLAccessor<std::string> CompileErrorAccess() { return BindGetter<std::string, TOVElement>(CompileErrorOf); }
TFLAccessor<Color> BackColorAccess() { return Bind<Color, TOVElement>(BackColorOf, SetBackColorOf); }

// Two paired integer rows: X/Y position and width/height. They are bound to TOVElement's members,
// so one function serves every kind.
void AddPositionRows(TEEListing& l) {
  l.Add<TEEEIntPaar>("Position", "X =", "Y =", Bind<Int>(&TOVElement::X, &TOVElement::SetX),
                     Bind<Int>(&TOVElement::Y, &TOVElement::SetY));
  l.Add<TEEEIntPaar>("Abmaße", "Breite", "Höhe", Bind<Int>(&TOVElement::W, &TOVElement::SetW),
                     Bind<Int>(&TOVElement::H, &TOVElement::SetH));
}

// Frame colour and frame width. Every kind adds these rows near the end of its listing.
void AddFrameRows(TEEListing& l) {
  l.Add<TEEEFarbe>("Rahmenfarbe", Bind<Color>(&TOVElement::FrameColor, &TOVElement::SetFrameColor));
  l.Add<TEEEIntFeld>("Rahmenbreite", Bind<Int>(&TOVElement::FrameWidth, &TOVElement::SetFrameWidth));
}

// Name, formula and unit with their "Zeigen" boxes, for kinds with all three.
template <class T>
void AddCaptionRows(TEEListing& l) {
  // T must provide ShowName, ShowSource, Unit and ShowUnit, each with a setter. The name and
  // formula accessors come from the shared TOVElement helpers; the three check boxes bind T's own
  // flags.
  l.Add<TEEEZeichenUAuswahl>("Name", "Zeigen", NameAccess(), Bind<bool>(&T::ShowName, &T::SetShowName));
  l.Add<TEEEEingangUAuswahl>(SourceAccess(), Bind<bool>(&T::ShowSource, &T::SetShowSource), CompileErrorAccess());
  l.Add<TEEEZeichenUAuswahl>("Einheit", "Zeigen", Bind<std::string>(&T::Unit, &T::SetUnit),
                             Bind<bool>(&T::ShowUnit, &T::SetShowUnit));
}

void DeclareNumericDisp() {
  using T = TOVNumericDisp;
  // A null listing leaves this kind without rows, and the function returns before adding any. Rows
  // appear in the order of the Add calls below.
  TEEListing* l = TPropertyEditor::NewListing(T::sListing);
  if (l == nullptr) return;
  l->Add<TEEETitel>("Numerische Digitalanzeige");
  l->Add<TEEELinie>();
  AddCaptionRows<T>(*l);
  l->Add<TEEELinie>();
  AddPositionRows(*l);
  l->Add<TEEELinie>();
  // The decimals count and the fixed-decimals flag are separate rows. The check box has an empty
  // second caption.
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

// Same caption block as the numeric display, plus scale rows. The range and the spacing and
// thickness rows are paired, so each pair edits two members from one row.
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
  // Main and fine spacing share one TEEEIntDoppel row, each half bound to its own getter and
  // setter.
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

// Unlike the other display kinds, this one has no "Zeigen" boxes. Name and formula are plain
// fields, and the formula row gets no compile-error accessor.
void DeclareRemoteLabel() {
  using T = TOVRemoteLabel;
  TEEListing* l = TPropertyEditor::NewListing(T::sListing);
  if (l == nullptr) return;
  l->Add<TEEETitel>("Fernanzeige");
  l->Add<TEEELinie>();
  l->Add<TEEEZeichenfeld>("Name", NameAccess());
  l->Add<TEEEEingang>(SourceAccess());
  l->Add<TEEELinie>();
  AddPositionRows(*l);
  l->Add<TEEELinie>();
  l->Add<TEEEFont>("Schriftart", Bind<TFontDesc>(&T::Font, &T::SetFont));
  l->Add<TEEEFarbe>("Hintergrundfarbe", BackColorAccess());
  AddFrameRows(*l);
  l->Add<TEEELinie>();
  l->Add<TEEEBeschreibung>(100,
                           "Zeigt Zeichenfolge (\"S\") an, die über den in Signaleingang definierten Kanal eingeht.\r\n"
                           "Bsp: Mit Eingang \"#5\" erscheint die Anzeige \"Eins\" beim Befehl \"#5SEins;\"");
  l->Add<TEEELinie>();
}

void DeclareLed() {
  using T = TOVled;
  TEEListing* l = TPropertyEditor::NewListing(T::sListing);
  if (l == nullptr) return;
  l->Add<TEEETitel>("LED-Anzeige");
  l->Add<TEEELinie>();
  // Written out rather than through AddCaptionRows, because TOVled has no unit row.
  l->Add<TEEEZeichenUAuswahl>("Name", "Zeigen", NameAccess(), Bind<bool>(&T::ShowName, &T::SetShowName));
  l->Add<TEEEEingangUAuswahl>(SourceAccess(), Bind<bool>(&T::ShowSource, &T::SetShowSource), CompileErrorAccess());
  l->Add<TEEELinie>();
  AddPositionRows(*l);
  l->Add<TEEELinie>();
  l->Add<TEEEIntFeld>("Anzahl Farben", Bind<Int>(&T::ColorCount, &T::SetColorCount));
  // The night colour is state 0, the one ChoiceIndex selects for values below 0.000001. The
  // numbered colours below start at 1.
  l->Add<TEEEFarbe>("Nachtfarbe (=0)", Bind<Color>(&T::NightColor, &T::SetNightColor));
  // One colour row is added for every possible colour, 1 to kMaxColors. All of them hold the same
  // LightColor/SetLightColor binding and differ only by the Index set to i, so they must stay in
  // order and keep their Index.
  for (int i = 1; i <= T::kMaxColors; ++i) {
    auto& row =
        l->Add<TEEEFarbe>("Leuchtfarbe (=" + std::to_string(i) + ")", Bind<Color>(&T::LightColor, &T::SetLightColor));
    row.Index = i;
    // Only colour 1 starts visible. ShowIndexedRows can later show more of them, as a contiguous
    // block of rows.
    row.setVisible(i == 1);
  }
  l->Add<TEEELinie>();
  l->Add<TEEEFont>("Schriftart", Bind<TFontDesc>(&T::Font, &T::SetFont));
  AddFrameRows(*l);
  l->Add<TEEELinie>();
  l->Add<TEEEBeschreibung>(
      200,
      "Einzelne LED. Die Anzahl der Leuchtfarben kann bis maximal 10 Farben eingestellt werden. Jeder Farbe ist "
      "ein Index zugeordnet (0;1;2;3...) über welchen sie über den Eingang angewählt werden kann. Ein "
      "Eingangswert von 0 zeigt die Nachtfarbe, ein Wert von 1 die Leuchtfarbe 1 usw.. Zwischenwerte werden "
      "aufgerundet. Die Anzeige wird direkt übernommen und sollte daher nicht übertrieben oft aktualisiert "
      "werden.");
  l->Add<TEEELinie>();
  // The LED, picture and switch listings hide rows while they are built, and only these three call
  // Relayout at the end of their Declare function.
  l->Relayout();
}

void DeclarePicture() {
  using T = TOVPicture;
  TEEListing* l = TPropertyEditor::NewListing(T::sListing);
  if (l == nullptr) return;
  l->Add<TEEETitel>("Bildanzeige");
  l->Add<TEEELinie>();
  l->Add<TEEEZeichenUAuswahl>("Name", "Zeigen", NameAccess(), Bind<bool>(&T::ShowName, &T::SetShowName));
  l->Add<TEEEEingangUAuswahl>(SourceAccess(), Bind<bool>(&T::ShowSource, &T::SetShowSource), CompileErrorAccess());
  l->Add<TEEELinie>();
  l->Add<TEEEAuswahlbox>(
      "Bildmodus", std::vector<std::string>{"Einpassen", "Strecken", "Feste Breite", "Feste Höhe", "Originalgröße"},
      Bind<Int>(&T::ViewMode, &T::SetViewMode));
  l->Add<TEEELinie>();
  AddPositionRows(*l);
  l->Add<TEEELinie>();
  // The count row comes right before its picture rows. The rows of files 1 to kMaxPictures form
  // one contiguous block, which ShowIndexedRows needs.
  l->Add<TEEEIntFeld>("Anzahl Bilder", Bind<Int>(&T::PictureCount, &T::SetPictureCount));
  // Files are numbered from 1 because index 0 is the hidden state, as the description text says.
  // Each row shares the FileName binding and is told apart by its Index.
  for (int i = 1; i <= T::kMaxPictures; ++i) {
    auto& row = l->Add<TEEEBildDatei>("Bilddatei (=" + std::to_string(i) + ")",
                                      Bind<std::string>(&T::FileName, &T::SetFileName));
    row.Index = i;
    row.setVisible(i == 1);
  }
  l->Add<TEEELinie>();
  // Anfangswert is a single real row bound to InitValue. It has nothing to do with the indexed
  // rows above.
  l->Add<TEEERealFeld>("Anfangswert", Bind<double>(&T::InitValue, &T::SetInitValue));
  l->Add<TEEELinie>();
  l->Add<TEEEFont>("Schriftart", Bind<TFontDesc>(&T::Font, &T::SetFont));
  AddFrameRows(*l);
  l->Add<TEEELinie>();
  l->Add<TEEEBeschreibung>(
      220,
      "Bildanzeige für die Formate PNG, BMP und JPG. Es können bis zu 10 Bilder hinterlegt werden. Jedem Bild ist "
      "ein Index zugeordnet über welchen es über den Eingang angewählt werden kann. Ein Eingangswert von 0 blendet "
      "das Instrument aus, ein Wert von 1 zeigt Bild 1 usw.. Zwischenwerte werden aufgerundet.\r"
      "Das Instrument ist genauso zur statischen Anzeige eines Bildes geeignet. Der Eingang bleibt in diesem Fall "
      "frei.");
  l->Add<TEEELinie>();
  l->Relayout();
}

// Sampling period, axes, interval counts: the part both time charts share.
template <class T>
void AddChartAxisRows(TEEListing& l) {
  // A template over the chart type, so TOVTimeChart and TOVMultiTimeChart each bind their own
  // members with an explicit T. The background colour row is the exception: it uses the
  // TOVElement-level accessor.
  l.Add<TEEERealFeld>("Abtastperiode/Sek", Bind<double, T>(&T::SamplePeriod, &T::SetSamplePeriod));
  l.Add<TEEELinie>();
  l.Add<TEEERealPaar>("Zeitskala X", "Min", "Max", Bind<double, T>(&T::TimeMin, &T::SetTimeMin),
                      Bind<double, T>(&T::TimeMax, &T::SetTimeMax));
  l.Add<TEEERealPaar>("Werteskala Y", "Min", "Max", Bind<double, T>(&T::ValueMin, &T::SetValueMin),
                      Bind<double, T>(&T::ValueMax, &T::SetValueMax));
  l.Add<TEEELinie>();
  l.Add<TEEEIntPaar>("Skalenteilung", "Zeit X", "Wert Y", Bind<Int, T>(&T::TimeIntervals, &T::SetTimeIntervals),
                     Bind<Int, T>(&T::ValueIntervals, &T::SetValueIntervals));
  l.Add<TEEELinie>();
  l.Add<TEEEFarbe>("Hintergrundfarbe", BackColorAccess());
  l.Add<TEEEFarbe>("Kurvenhintergrund", Bind<Color, T>(&T::CurveBackColor, &T::SetCurveBackColor));
}

void DeclareTimeChart() {
  using T = TOVTimeChart;
  TEEListing* l = TPropertyEditor::NewListing(T::sListing);
  if (l == nullptr) return;
  l->Add<TEEETitel>("Zeitdiagramm");
  l->Add<TEEELinie>();
  // The caption rows are spelled out with explicit T bindings instead of AddCaptionRows. The
  // formula row still uses the shared source and compile-error accessors.
  l->Add<TEEEZeichenUAuswahl>("Name", "Zeigen", NameAccess(), Bind<bool, T>(&T::ShowName, &T::SetShowName));
  l->Add<TEEEEingangUAuswahl>(SourceAccess(), Bind<bool>(&T::ShowSource, &T::SetShowSource), CompileErrorAccess());
  l->Add<TEEEZeichenUAuswahl>("Einheit", "Zeigen", Bind<std::string, T>(&T::Unit, &T::SetUnit),
                              Bind<bool, T>(&T::ShowUnit, &T::SetShowUnit));
  l->Add<TEEELinie>();
  AddPositionRows(*l);
  l->Add<TEEELinie>();
  AddChartAxisRows<T>(*l);
  l->Add<TEEEFarbe>("Farbe Messkurve", Bind<Color>(&T::CurveColor, &T::SetCurveColor));
  AddFrameRows(*l);
  l->Add<TEEELinie>();
  l->Add<TEEEBeschreibung>(
      180,
      "Zeichnet Zahlenwerte (\"F\") auf, die sich aus der in Eingang definierten Berechnungsvorschrift bestimmen. "
      "Die Aufzeichnung erfolgt in Intervallen definiert in \"Abtastperiode\" (in Sekunden) aus dem internen "
      "Speicher, es ist keine Aktualisierung über den Eingang in gleichem Maße erforderlich.\r\n"
      "Bsp: Eingang \"#5\" führt mit Befehl \"#5F12,3;\" zur Aufzeichnung von \"12,3\"");
  l->Add<TEEELinie>();
}

void DeclareMultiTimeChart() {
  using T = TOVMultiTimeChart;
  TEEListing* l = TPropertyEditor::NewListing(T::sListing);
  if (l == nullptr) return;
  l->Add<TEEETitel>("Mehrfach-Zeitdiagramm");
  l->Add<TEEELinie>();
  l->Add<TEEEZeichenUAuswahl>("Name", "Zeigen", NameAccess(), Bind<bool, T>(&T::ShowName, &T::SetShowName));
  // One formula row per curve; curve 0 is the instrument's own formula, the
  // others live in the hidden curve inputs.
  for (int c = 0; c < 4; ++c) {
    // Each lambda captures c by value, so every row stays tied to its own curve after the loop
    // ends. Capturing by reference would leave every row pointing at a dead loop variable.
    auto formula = Bind<std::string, T>([c](const T& t) { return t.CurveFormula(c); },
                                        [c](T& t, const std::string& f) { t.SetCurveFormula(c, f); });
    auto active = Bind<bool, T>([c](const T& t) { return t.CurveActive(c); },
                                [c](T& t, const bool& on) { t.SetCurveActive(c, on); });
    // Takes the message from curve c's input when CurveInput returns one. Otherwise it falls back
    // to the instrument's own compile error, which covers curve 0.
    auto error = BindGetter<std::string, T>([c](const T& t) {
      const TOVCurveInput* input = t.CurveInput(c);
      return input != nullptr ? input->CompileErrorText() : t.CompileErrorText();
    });
    // The three accessors are moved into the row; the locals are not used after this.
    auto& row = l->Add<TEEEEingangUAuswahl>(std::move(formula), std::move(active), std::move(error));
    // Captions count from 1 while c counts from 0. The check box is relabelled "Aktiv" because it
    // binds CurveActive, not a show flag.
    row.SetCaption("Eingang Kanal " + std::to_string(c + 1));
    row.Check()->setText(QStringLiteral("Aktiv"));
  }
  l->Add<TEEEZeichenUAuswahl>("Einheit", "Zeigen", Bind<std::string, T>(&T::Unit, &T::SetUnit),
                              Bind<bool, T>(&T::ShowUnit, &T::SetShowUnit));
  l->Add<TEEELinie>();
  AddPositionRows(*l);
  l->Add<TEEELinie>();
  AddChartAxisRows<T>(*l);
  // Four colour rows, one per curve. They capture c by value, just like the formula rows.
  for (int c = 0; c < 4; ++c)
    l->Add<TEEEFarbe>("Farbe Messkurve " + std::to_string(c + 1),
                      Bind<Color, T>([c](const T& t) { return t.CurveColorOf(c); },
                                     [c](T& t, const Color& color) { t.SetCurveColorOf(c, color); }));
  AddFrameRows(*l);
  l->Add<TEEELinie>();
  l->Add<TEEEBeschreibung>(
      160,
      "Aufzeichnung in gleicher Weise wie Zeitdiagramm, jedoch mit vier Kurven, die sich aus der jeweiligen Formel "
      "bestimmen. Die Aufzeichnung erfolgt in Intervallen definiert in \"Abtastperiode\" (in Sekunden).\r\n"
      "Bsp: Eingang \"#5\" führt mit Befehl \"#5F12,3;\" zur Aufzeichnung von \"12,3\"");
  l->Add<TEEELinie>();
}

void DeclareStringSend() {
  using T = TOVStringSend;
  TEEListing* l = TPropertyEditor::NewListing(T::sListing);
  if (l == nullptr) return;
  l->Add<TEEETitel>("Zeichenausgabe");
  l->Add<TEEELinie>();
  l->Add<TEEEZeichenUAuswahl>("Name", "Zeigen", NameAccess(), Bind<bool>(&T::ShowName, &T::SetShowName));
  // Output kinds use TEEEAusgangUAuswahl, which takes no compile-error accessor; the same holds
  // for the button and the switch bar.
  l->Add<TEEEAusgangUAuswahl>(SourceAccess(), Bind<bool>(&T::ShowSource, &T::SetShowSource));
  l->Add<TEEELinie>();
  AddPositionRows(*l);
  l->Add<TEEELinie>();
  l->Add<TEEEFont>("Schriftart", Bind<TFontDesc>(&T::Font, &T::SetFont));
  l->Add<TEEEFarbe>("Hintergrundfarbe", BackColorAccess());
  // The background colour and the edit field's colour are separate rows.
  l->Add<TEEEFarbe>("Farbe Schriftfeld", Bind<Color>(&T::EditColor, &T::SetEditColor));
  AddFrameRows(*l);
  l->Add<TEEELinie>();
  l->Add<TEEEBeschreibung>(
      120,
      "Sendet beliebige im Textfeld eingegebene Zeichenfolge an den in Signalausgang angegebenen Kanal.\r\n"
      "Bsp: Zeichenfolge \"Test12\" und Ausgang \"#5\" resultiert in Ausgabe \"#5STest12;\"");
  l->Add<TEEELinie>();
}

void DeclareButton() {
  using T = TOVButton;
  TEEListing* l = TPropertyEditor::NewListing(T::sListing);
  if (l == nullptr) return;
  l->Add<TEEETitel>("Taster");
  l->Add<TEEELinie>();
  // The name's "Zeigen" box binds ShowDenom here, not ShowName.
  l->Add<TEEEZeichenUAuswahl>("Name", "Zeigen", NameAccess(), Bind<bool>(&T::ShowDenom, &T::SetShowDenom));
  l->Add<TEEEAusgangUAuswahl>(SourceAccess(), Bind<bool>(&T::ShowSource, &T::SetShowSource));
  l->Add<TEEELinie>();
  AddPositionRows(*l);
  l->Add<TEEELinie>();
  // DoubleNotify is the "Ein-Aus-Signal" mode, which sends 1 on press and 0 on release.
  l->Add<TEEEAuswahlFeld>("Ein-Aus-Signal", "Aktiv", Bind<bool>(&T::DoubleNotify, &T::SetDoubleNotify));
  l->Add<TEEELinie>();
  l->Add<TEEEFont>("Schriftart", Bind<TFontDesc>(&T::Font, &T::SetFont));
  AddFrameRows(*l);
  l->Add<TEEELinie>();
  l->Add<TEEEBeschreibung>(
      140,
      "Sendet beim Drücken des Tasters den Wert 1 als Zahlenwert (\"F\"). Im Modus \"Ein-Aus-Signal\" wird beim "
      "Durchdrücken des Tasters der Wert 1 und beim Loslassen der Wert 0 gesendet.\r\n"
      "Bsp: Mit Ausgang \"#5\" erzeugt ein Drücken den Befehl \"#5F1;\"");
  l->Add<TEEELinie>();
}

void DeclareSwitch() {
  using T = TOVSwitch;
  TEEListing* l = TPropertyEditor::NewListing(T::sListing);
  if (l == nullptr) return;
  l->Add<TEEETitel>("Schalterleiste");
  l->Add<TEEELinie>();
  l->Add<TEEEZeichenUAuswahl>("Name", "Zeigen", NameAccess(), Bind<bool>(&T::ShowDenom, &T::SetShowDenom));
  l->Add<TEEEAusgangUAuswahl>(SourceAccess(), Bind<bool>(&T::ShowSource, &T::SetShowSource));
  l->Add<TEEELinie>();
  // Both boxes bind Int members; the choice lists give two orientations and three modes.
  l->Add<TEEEAuswahlbox>("Ausrichtung", std::vector<std::string>{"Horizontal", "Vertikal"},
                         Bind<Int>(&T::IsVert, &T::SetIsVert));
  l->Add<TEEEAuswahlbox>("Modus", std::vector<std::string>{"XOR - Radioleiste", "Schalterleiste", "DIP-Schalter"},
                         Bind<Int>(&T::Mode, &T::SetMode));
  l->Add<TEEELinie>();
  AddPositionRows(*l);
  l->Add<TEEELinie>();
  l->Add<TEEEIntFeld>("Schaltflächen", Bind<Int>(&T::SwitchQty, &T::SetSwitchQty));
  // Caption rows are indexed from 0 to kMaxSwitches − 1, unlike the LED and picture rows, which
  // start at 1. This matches the switch index 0 to 9 sent in XOR mode.
  for (int i = 0; i < T::kMaxSwitches; ++i) {
    auto& row = l->Add<TEEEZeichenfeld>("Beschriftung (=" + std::to_string(i) + ")",
                                        Bind<std::string>(&T::Caption, &T::SetCaption));
    row.Index = i;
    // Two captions start visible, where the LED and picture listings show one row.
    row.setVisible(i < 2);
  }
  l->Add<TEEELinie>();
  // The font getter of this kind is GetFont, paired with SetFont.
  l->Add<TEEEFont>("Schriftart", Bind<TFontDesc>(&T::GetFont, &T::SetFont));
  l->Add<TEEEFarbe>("Hintergrundfarbe", BackColorAccess());
  AddFrameRows(*l);
  l->Add<TEEELinie>();
  l->Add<TEEEBeschreibung>(
      450,
      "Schalterleiste mit 1 bis 10 Schaltelementen. Es sind drei unterschiedliche Modi möglich:\r"
      "1. Im XOR-Modus ist immer nur ein Schalter gedrückt, wird ein anderer Schalter gedrückt, löst sich "
      "automatisch der zuvor gedrückte. In diesem Modus wird der Index (0..9) als Wert an die Schnittstelle "
      "geschickt. Zum Beispiel mit #5 als Ausgang ergibt sich der Befehl #5F2; wenn der dritte Schalter von links "
      "(bzw. oben) gedrückt wurde.\r"
      "2. Im Modus \"Schaltleiste\" können auch mehrere Schalter gleichzeitig gedrückt sein. Beim Drücken wird die "
      "Schalternummer gefolgt vom Zustand (0 oder 1) gesendet. Bei Drücken des dritten Schalters ergibt sich "
      "#5F20;, wenn er zuvor schon gedrückt war, ansonsten #5F21; (ist nun gedrückt).\r"
      "3. Beim Modus DIP-Schalter können ebenfalls mehrere Schalter gleichzeitig gedrückt sein. Der Schalterindex "
      "wird binär interpretiert (2 hoch Index) und bei Druck einer Taste gesendet. Bei gedrückten Tasten 0 und 2 "
      "ergibt sich der Wert 5 (=1+4) für den Ausgang (z.B. #5F5;).");
  l->Add<TEEELinie>();
  l->Relayout();
}

void DeclareFileRec() {
  using T = TOVFileRec;
  TEEListing* l = TPropertyEditor::NewListing(T::sListing);
  if (l == nullptr) return;
  l->Add<TEEETitel>("Dateirekorder");
  l->Add<TEEELinie>();
  l->Add<TEEEZeichenUAuswahl>("Name", "Zeigen", NameAccess(), Bind<bool>(&T::ShowDenom, &T::SetShowDenom));
  l->Add<TEEEEingangUAuswahl>(SourceAccess(), Bind<bool>(&T::ShowSource, &T::SetShowSource), CompileErrorAccess());
  l->Add<TEEELinie>();
  AddPositionRows(*l);
  l->Add<TEEELinie>();
  // A file chooser row bound to FileName; it is not indexed, unlike the picture's file rows.
  l->Add<TEEEDateiauswahl>("Dateiname", Bind<std::string>(&T::FileName, &T::SetFileName));
  l->Add<TEEELinie>();
  l->Add<TEEEAuswahlFeld>("Nummerierung", "Aufzeichnen", Bind<bool>(&T::Ordinal, &T::SetOrdinal));
  l->Add<TEEEAuswahlFeld>("Zeitstempel", "Aufzeichnen", Bind<bool>(&T::Timestamp, &T::SetTimestamp));
  l->Add<TEEELinie>();
  // The csv flag is a check box of its own, separate from the numbering and timestamp flags above.
  l->Add<TEEEAuswahlFeld>("Dateiformat", "csv-kompatibel", Bind<bool>(&T::Csv, &T::SetCsv));
  l->Add<TEEELinie>();
  l->Add<TEEEBeschreibung>(
      220,
      "Schreibt eingehende numerische Werte in Datei. Optional können die Werte durchnummeriert werden und/oder "
      "mit einem Zeitstempel (in Sekunden) versehen werden. Nach dem Öffnen des Projekts und nach \"Werte "
      "zurücksetzen\" wird die Datei überschrieben. Ansonsten werden bei mehrmaligem Verbinden die Werte jeweils "
      "angehängt.\r"
      "Die Option \"csv-kompatibel\" ermöglicht eine Spaltentrennung beim Öffnen der Datei mit "
      "Tabellenkalkulationen.");
  l->Add<TEEELinie>();
}

}  // namespace

// Shows the first shown of the count rows that start at position first in the listing, and hides
// the rest. For example, first 10, count 10 and shown 3 show rows 10 to 12 and hide 13 to 19. A
// shown of 0 or less hides all of them; a shown of count or more shows all.
void ShowIndexedRows(const TEEListing* listing, std::size_t first, int count, int shown) {
  // With a null listing, or fewer rows than first + count, nothing is changed.
  if (listing == nullptr || listing->Rows().size() < first + static_cast<std::size_t>(count)) return;
  bool changed = false;
  for (int i = 0; i < count; ++i) {
    TEEEintrag* row = listing->Rows()[first + static_cast<std::size_t>(i)];
    const bool hidden = i >= shown;
    // Rows already in the wanted state are left alone, so a call that changes nothing triggers no
    // Relayout.
    if (row->isHidden() == hidden) continue;
    row->setVisible(!hidden);
    changed = true;
  }
  // Relayout runs once, after all the changes, and only if at least one row changed.
  if (changed) listing->Relayout();
}

// Declares the listings of all eleven kinds, one Declare call each. Every call gets its own
// listing from NewListing and skips its kind if that listing is null.
void DeclareInstrumentListings() {
  DeclareAnalogDisp();
  DeclareNumericDisp();
  DeclareRemoteLabel();
  DeclareLed();
  DeclarePicture();
  DeclareTimeChart();
  DeclareMultiTimeChart();
  DeclareStringSend();
  DeclareButton();
  DeclareSwitch();
  DeclareFileRec();
}
