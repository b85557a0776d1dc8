/*
 * Builds the time chart on the shared chart base with a single curve, and registers its kind
 * through the record at the end of the file. The record supplies the add caption, the creation
 * function and two declare functions: one for the project-file section and one for the property
 * listing. Both declare functions bind to the same getters and setters, so loading a project and
 * editing a property change an instrument by the same calls.
 */
#include "instruments/TOVTimeChart.h"

#include "instruments/SharedSettings.h"
#include "instruments/TInstrumentKind.h"
#include "project/TFLEBool.h"
#include "project/TFLEColor.h"
#include "project/TFLEString.h"
#include "project/TFLSet.h"
#include "propedit/TEEEFarbe.h"
#include "propedit/TEEELinie.h"
#include "propedit/TEEListing.h"

// The base gets one curve colour, so the chart has the single curve 0 that CurveColor and
// SetCurveColor address. FFileSet takes sSection as it is now, so an instrument made before
// DeclareKindSection has run keeps a null set.
TOVTimeChart::TOVTimeChart(QWidget* owner, TInstrumentHost& host) : TOVChart(owner, host, {kCurveColor}) {
  FKindCode = kKindCode;
  FTypeName = "OVTimeChart";
  FFileSet = sSection;
  Arrange();
}

// The title shows the formula only through TitleShowsSource, so the title is rebuilt after the
// flag changes and before Changed is reported.
void TOVTimeChart::SetShowSource(bool show) {
  FShowSource = show;
  UpdateTitle();
  Changed();
}

// The curve index is ignored because there is only one curve; the result is the name, else the
// formula, else the fixed caption "Kurve 1".
std::string TOVTimeChart::CurveName(int) const {
  if (!FName.empty()) return FName;
  return FSource.empty() ? "Kurve 1" : FSource;
}

// --- the kind's record: project-file section and property listing ---

namespace {

using T = TOVTimeChart;

// Entries are keyed by name and read and written through the class's accessors; the filled set is
// stored in the class last, after every entry is in.
void DeclareKindSection(TFLSet& set) {
  AddNameEntry(set);
  AddSourceEntry(set);
  set.Add<TFLEString>("unit", &T::Unit, &T::SetUnit);
  AddPlaceEntries(set);
  set.Add<TFLEBool>("showName", &T::ShowName, &T::SetShowName);
  set.Add<TFLEBool>("showSource", &T::ShowSource, &T::SetShowSource);
  set.Add<TFLEBool>("showUnit", &T::ShowUnit, &T::SetShowUnit);
  T::AddScaleEntries(set);
  set.Add<TFLEColor>("curveColor", &T::CurveColor, &T::SetCurveColor);
  AddFrameEntries(set);
  T::DeclareSection(&set);
}

// The rows bind to the same getters and setters as the section entries above, so a row and its
// stored value cannot drift apart.
void DeclareKindListing(TEEListing& l) {
  AddTitleRows(l, QT_TRANSLATE_NOOP("TEEEintrag", "Zeitdiagramm"));
  AddNameRow(l, Bind<bool>(&T::ShowName, &T::SetShowName));
  AddInputRow(l, Bind<bool>(&T::ShowSource, &T::SetShowSource));
  AddUnitRow(l, Bind<std::string>(&T::Unit, &T::SetUnit), Bind<bool>(&T::ShowUnit, &T::SetShowUnit));
  l.Add<TEEELinie>();
  AddPlaceRows(l);
  l.Add<TEEELinie>();
  T::AddScaleRows(l);
  l.Add<TEEEFarbe>(QT_TRANSLATE_NOOP("TEEEintrag", "Farbe Messkurve"),
                   Bind<std::uint32_t>(&T::CurveColor, &T::SetCurveColor));
  AddFrameRows(l);
  AddDescriptionRows(
      l, 180,
      QT_TRANSLATE_NOOP(
          "TEEEintrag",
          "Zeichnet Zahlenwerte (\"F\") auf, die sich aus der in Eingang definierten Berechnungsvorschrift bestimmen. "
          "Die Aufzeichnung erfolgt in Intervallen definiert in \"Abtastperiode\" (in Sekunden) aus dem internen "
          "Speicher, es ist keine Aktualisierung über den Eingang in gleichem Maße erforderlich.\n"
          "Bsp: Eingang \"#5\" führt mit Befehl \"#5F12,3;\" zur Aufzeichnung von \"12,3\""));
}

}  // namespace

// ListingSlot points at sListing, the pointer that GetListing returns for every time chart.
const TInstrumentKind TOVTimeChart::kKind = {.KindCode = kKindCode,
                                             .SectionKey = "OVTIMECHART",
                                             .AddCaption = QT_TRANSLATE_NOOP("TInstrumentKind", "+ Zeitdiagramm"),
                                             .Create = NewInstrument<TOVTimeChart>,
                                             .DeclareSection = DeclareKindSection,
                                             .ListingSlot = &sListing,
                                             .DeclareListing = DeclareKindListing};
