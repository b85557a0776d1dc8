/*
 * Builds the project-file sections of the instrument kinds. Each Declare function adds one section
 * under its upper-case key to the engine's set list, with a factory that calls create with the
 * kind's code. It then adds one entry per stored property, each bound to a getter and setter of
 * the kind's class, in the order the section lists them, and finally passes the finished set to
 * the class's own DeclareSection. Repeated properties (LED colours, picture files, switch
 * captions) are declared up to the class's maximum, told apart by Index, with only the first one
 * or two active. The two time charts share their scale entries through one template.
 */
#include "instruments/InstrumentSections.h"

#include "instruments/TOVAnalogDisp.h"
#include "instruments/TOVButton.h"
#include "instruments/TOVFileRec.h"
#include "instruments/TOVMultiTimeChart.h"
#include "instruments/TOVNumericDisp.h"
#include "instruments/TOVPicture.h"
#include "instruments/TOVRemoteLabel.h"
#include "instruments/TOVStringSend.h"
#include "instruments/TOVSwitch.h"
#include "instruments/TOVTimeChart.h"
#include "instruments/TOVled.h"
#include "project/TFLEBool.h"
#include "project/TFLEColor.h"
#include "project/TFLEEnum.h"
#include "project/TFLEFont.h"
#include "project/TFLEIntXY.h"
#include "project/TFLEInteger.h"
#include "project/TFLEReal.h"
#include "project/TFLEString.h"
#include "project/TFileLoad.h"

namespace {

// Background colour goes through the virtual pair, so kinds that paint their
// background themselves still store it.
std::uint32_t BackColorOf(const TOVElement& e) { return e.GetBackColor(); }
// These are free functions rather than member pointers, so one pair serves every instrument class
// through its TOVElement base. Add therefore has to be told the class explicitly, as in
// Add<TFLEColor, T>.
void SetBackColorOf(TOVElement& e, const std::uint32_t& c) { e.SetBackColor(c); }

void DeclareAnalogDisp(TFileLoad& engine, const TInstrumentFactory& create) {
  using T = TOVAnalogDisp;
  // The factory keeps its own copy of create. The reference parameter ends with this call, while
  // the factory runs later, each time a file is read.
  TFLSet& set = engine.SetList.Add("OVANALOGDISP", [create] { return create(T::kKindCode); });
  set.Add<TFLEString>("denom", &T::Name, &T::SetName);
  set.Add<TFLEString>("source", &T::Source, &T::SetSource);
  set.Add<TFLEString>("unit", &T::Unit, &T::SetUnit);
  set.Add<TFLEBool>("showName", &T::ShowName, &T::SetShowName);
  set.Add<TFLEBool>("showSource", &T::ShowSource, &T::SetShowSource);
  set.Add<TFLEBool>("showUnit", &T::ShowUnit, &T::SetShowUnit);
  // One entry holds two numbers, each with its own getter and setter. "size" below pairs W and H
  // the same way.
  set.Add<TFLEIntXY>("position", &T::X, &T::SetX, &T::Y, &T::SetY);
  set.Add<TFLEIntXY>("size", &T::W, &T::SetW, &T::H, &T::SetH);
  set.Add<TFLEBool>("scaleLabeling", &T::ShowScaleLabels, &T::SetShowScaleLabels);
  // Decimals is stored as a plain integer. Nothing here checks it against the scale range.
  set.Add<TFLEInteger>("decimal", &T::Decimals, &T::SetDecimals);
  set.Add<TFLEReal>("minScale", &T::ScaleMin, &T::SetScaleMin);
  set.Add<TFLEReal>("maxScale", &T::ScaleMax, &T::SetScaleMax);
  set.Add<TFLEInteger>("spacing", &T::Spacing, &T::SetSpacing);
  set.Add<TFLEInteger>("subspacing", &T::SubSpacing, &T::SetSubSpacing);
  set.Add<TFLEReal>("thickness", &T::Thickness, &T::SetThickness);
  set.Add<TFLEReal>("subThickness", &T::SubThickness, &T::SetSubThickness);
  // The background colour is read and written through the virtual GetBackColor/SetBackColor pair,
  // not through a member of T.
  set.Add<TFLEColor, T>("bckGndColor", BackColorOf, SetBackColorOf);
  set.Add<TFLEColor>("scaleBckGndColor", &T::ScaleBackColor, &T::SetScaleBackColor);
  set.Add<TFLEColor>("needleColor", &T::NeedleColor, &T::SetNeedleColor);
  set.Add<TFLEColor>("scaleColor", &T::ScaleColor, &T::SetScaleColor);
  set.Add<TFLEColor>("frameColor", &T::FrameColor, &T::SetFrameColor);
  set.Add<TFLEInteger>("framewidth", &T::FrameWidth, &T::SetFrameWidth);
  // This is called only after every entry has been added, so the class receives the complete set.
  T::DeclareSection(&set);
}

// Same shape as the analog display, but position and size come before the show flags. Each kind
// keeps its own entry order.
void DeclareNumericDisp(TFileLoad& engine, const TInstrumentFactory& create) {
  using T = TOVNumericDisp;
  TFLSet& set = engine.SetList.Add("OVNUMERICDISP", [create] { return create(T::kKindCode); });
  set.Add<TFLEString>("denom", &T::Name, &T::SetName);
  set.Add<TFLEString>("source", &T::Source, &T::SetSource);
  set.Add<TFLEString>("unit", &T::Unit, &T::SetUnit);
  set.Add<TFLEIntXY>("position", &T::X, &T::SetX, &T::Y, &T::SetY);
  set.Add<TFLEIntXY>("size", &T::W, &T::SetW, &T::H, &T::SetH);
  set.Add<TFLEBool>("showName", &T::ShowName, &T::SetShowName);
  set.Add<TFLEBool>("showSource", &T::ShowSource, &T::SetShowSource);
  set.Add<TFLEBool>("showUnit", &T::ShowUnit, &T::SetShowUnit);
  set.Add<TFLEInteger>("decimal", &T::Decimals, &T::SetDecimals);
  // Its own flag next to "decimal", stored through FixedDecimals.
  set.Add<TFLEBool>("fixedDecimal", &T::FixedDecimals, &T::SetFixedDecimals);
  set.Add<TFLEFont>("font", &T::Font, &T::SetFont);
  set.Add<TFLEColor, T>("bckGndColor", BackColorOf, SetBackColorOf);
  set.Add<TFLEColor>("frameColor", &T::FrameColor, &T::SetFrameColor);
  set.Add<TFLEInteger>("framewidth", &T::FrameWidth, &T::SetFrameWidth);
  T::DeclareSection(&set);
}

// Holds only name, source, geometry, font and colours. It has no unit and no show flags.
void DeclareRemoteLabel(TFileLoad& engine, const TInstrumentFactory& create) {
  using T = TOVRemoteLabel;
  TFLSet& set = engine.SetList.Add("OVREMOTELABEL", [create] { return create(T::kKindCode); });
  set.Add<TFLEString>("denom", &T::Name, &T::SetName);
  set.Add<TFLEString>("source", &T::Source, &T::SetSource);
  set.Add<TFLEIntXY>("position", &T::X, &T::SetX, &T::Y, &T::SetY);
  set.Add<TFLEIntXY>("size", &T::W, &T::SetW, &T::H, &T::SetH);
  set.Add<TFLEFont>("font", &T::Font, &T::SetFont);
  set.Add<TFLEColor, T>("bckGndColor", BackColorOf, SetBackColorOf);
  set.Add<TFLEColor>("frameColor", &T::FrameColor, &T::SetFrameColor);
  set.Add<TFLEInteger>("framewidth", &T::FrameWidth, &T::SetFrameWidth);
  T::DeclareSection(&set);
}

// Besides the usual entries, it stores the edit field's colour ("editBackColor") and its text
// ("edittext").
void DeclareStringSend(TFileLoad& engine, const TInstrumentFactory& create) {
  using T = TOVStringSend;
  TFLSet& set = engine.SetList.Add("OVSTRINGSEND", [create] { return create(T::kKindCode); });
  set.Add<TFLEString>("denom", &T::Name, &T::SetName);
  set.Add<TFLEString>("source", &T::Source, &T::SetSource);
  set.Add<TFLEBool>("showName", &T::ShowName, &T::SetShowName);
  set.Add<TFLEBool>("showSource", &T::ShowSource, &T::SetShowSource);
  set.Add<TFLEIntXY>("position", &T::X, &T::SetX, &T::Y, &T::SetY);
  set.Add<TFLEIntXY>("size", &T::W, &T::SetW, &T::H, &T::SetH);
  set.Add<TFLEFont>("font", &T::Font, &T::SetFont);
  set.Add<TFLEColor, T>("bckGndColor", BackColorOf, SetBackColorOf);
  set.Add<TFLEColor>("editBackColor", &T::EditColor, &T::SetEditColor);
  set.Add<TFLEColor>("frameColor", &T::FrameColor, &T::SetFrameColor);
  set.Add<TFLEInteger>("framewidth", &T::FrameWidth, &T::SetFrameWidth);
  // The edit field's text goes last, after the frame entries.
  set.Add<TFLEString>("edittext", &T::EditText, &T::SetEditText);
  T::DeclareSection(&set);
}

// Has no "bckGndColor" entry, so a button's background colour is not stored in its section.
void DeclareButton(TFileLoad& engine, const TInstrumentFactory& create) {
  using T = TOVButton;
  TFLSet& set = engine.SetList.Add("OVBUTTON", [create] { return create(T::kKindCode); });
  set.Add<TFLEString>("denom", &T::Name, &T::SetName);
  set.Add<TFLEString>("source", &T::Source, &T::SetSource);
  // The button's flag is named ShowDenom in both the key and the accessor.
  set.Add<TFLEBool>("showDenom", &T::ShowDenom, &T::SetShowDenom);
  set.Add<TFLEBool>("showSource", &T::ShowSource, &T::SetShowSource);
  set.Add<TFLEIntXY>("position", &T::X, &T::SetX, &T::Y, &T::SetY);
  set.Add<TFLEIntXY>("size", &T::W, &T::SetW, &T::H, &T::SetH);
  set.Add<TFLEBool>("doubleNotify", &T::DoubleNotify, &T::SetDoubleNotify);
  set.Add<TFLEFont>("font", &T::Font, &T::SetFont);
  set.Add<TFLEColor>("frameColor", &T::FrameColor, &T::SetFrameColor);
  set.Add<TFLEInteger>("framewidth", &T::FrameWidth, &T::SetFrameWidth);
  T::DeclareSection(&set);
}

// The key "showDenom" is bound to ShowName. What the file holds is the key, whatever the
// accessor's name.
void DeclareLed(TFileLoad& engine, const TInstrumentFactory& create) {
  using T = TOVled;
  TFLSet& set = engine.SetList.Add("OVLED", [create] { return create(T::kKindCode); });
  set.Add<TFLEString>("denom", &T::Name, &T::SetName);
  set.Add<TFLEString>("source", &T::Source, &T::SetSource);
  set.Add<TFLEBool>("showDenom", &T::ShowName, &T::SetShowName);
  set.Add<TFLEBool>("showSource", &T::ShowSource, &T::SetShowSource);
  set.Add<TFLEIntXY>("position", &T::X, &T::SetX, &T::Y, &T::SetY);
  set.Add<TFLEIntXY>("size", &T::W, &T::SetW, &T::H, &T::SetH);
  // The number of colours in use is stored before the colour entries themselves.
  set.Add<TFLEInteger>("colorQty", &T::ColorCount, &T::SetColorCount);
  set.Add<TFLEColor>("ledOff", &T::NightColor, &T::SetNightColor);
  // Declares kMaxColors entries, all bound to the same LightColor/SetLightColor pair and told
  // apart by Index. For example, i = 3 gives key "ledColor3" with Index 3, inactive. Only
  // ledColor1 starts active, and each entry is handed to the class through DeclareColorEntry with
  // its index.
  for (int i = 1; i <= T::kMaxColors; ++i) {
    auto& entry = set.Add<TFLEColor>("ledColor" + std::to_string(i), &T::LightColor, &T::SetLightColor);
    entry.Index = i;
    entry.Active = i == 1;
    T::DeclareColorEntry(i, &entry);
  }
  set.Add<TFLEFont>("font", &T::Font, &T::SetFont);
  set.Add<TFLEColor>("frameColor", &T::FrameColor, &T::SetFrameColor);
  set.Add<TFLEInteger>("framewidth", &T::FrameWidth, &T::SetFrameWidth);
  T::DeclareSection(&set);
}

// Stores a list of picture files, counted by "picQty", plus a view mode and an initial value.
void DeclarePicture(TFileLoad& engine, const TInstrumentFactory& create) {
  using T = TOVPicture;
  TFLSet& set = engine.SetList.Add("OVPICTURE", [create] { return create(T::kKindCode); });
  set.Add<TFLEString>("denom", &T::Name, &T::SetName);
  set.Add<TFLEString>("source", &T::Source, &T::SetSource);
  set.Add<TFLEBool>("showDenom", &T::ShowName, &T::SetShowName);
  set.Add<TFLEBool>("showSource", &T::ShowSource, &T::SetShowSource);
  // The file holds one of these five names for the view mode.
  set.Add<TFLEEnum>("viewMode", {"fit", "stretch", "fixWidth", "fixHeight", "orig"}, &T::ViewMode, &T::SetViewMode);
  set.Add<TFLEIntXY>("position", &T::X, &T::SetX, &T::Y, &T::SetY);
  set.Add<TFLEIntXY>("size", &T::W, &T::SetW, &T::H, &T::SetH);
  set.Add<TFLEInteger>("picQty", &T::PictureCount, &T::SetPictureCount);
  // Same pattern as the LED colours. Keys run from picFile1 to picFile<kMaxPictures>, indexes
  // start at 1, and only the first entry starts active.
  for (int i = 1; i <= T::kMaxPictures; ++i) {
    auto& entry = set.Add<TFLEString>("picFile" + std::to_string(i), &T::FileName, &T::SetFileName);
    entry.Index = i;
    entry.Active = i == 1;
    T::DeclareFileEntry(i, &entry);
  }
  // InitValue is stored as a real number after the file list.
  set.Add<TFLEReal>("init", &T::InitValue, &T::SetInitValue);
  set.Add<TFLEFont>("font", &T::Font, &T::SetFont);
  set.Add<TFLEColor>("frameColor", &T::FrameColor, &T::SetFrameColor);
  set.Add<TFLEInteger>("framewidth", &T::FrameWidth, &T::SetFrameWidth);
  T::DeclareSection(&set);
}

// Holds orientation, mode, a switch count and one caption per switch.
void DeclareSwitch(TFileLoad& engine, const TInstrumentFactory& create) {
  using T = TOVSwitch;
  TFLSet& set = engine.SetList.Add("OVSWITCH", [create] { return create(T::kKindCode); });
  set.Add<TFLEString>("denom", &T::Name, &T::SetName);
  set.Add<TFLEString>("source", &T::Source, &T::SetSource);
  set.Add<TFLEBool>("showDenom", &T::ShowDenom, &T::SetShowDenom);
  set.Add<TFLEBool>("showSource", &T::ShowSource, &T::SetShowSource);
  // The two names stand against IsVert/SetIsVert.
  set.Add<TFLEEnum>("orientation", {"horz", "vert"}, &T::IsVert, &T::SetIsVert);
  set.Add<TFLEEnum>("mode", {"xor", "switchbar", "dipSwitch"}, &T::Mode, &T::SetMode);
  set.Add<TFLEIntXY>("position", &T::X, &T::SetX, &T::Y, &T::SetY);
  set.Add<TFLEIntXY>("size", &T::W, &T::SetW, &T::H, &T::SetH);
  set.Add<TFLEInteger>("switchQty", &T::SwitchQty, &T::SetSwitchQty);
  // Unlike the LED and picture loops, indexes start at 0 (keys "caption0", "caption1", …), and two
  // entries start active, i = 0 and i = 1.
  for (int i = 0; i < T::kMaxSwitches; ++i) {
    auto& entry = set.Add<TFLEString>("caption" + std::to_string(i), &T::Caption, &T::SetCaption);
    entry.Index = i;
    entry.Active = i <= 1;
    T::DeclareCaptionEntry(i, &entry);
  }
  // The font is read through GetFont here, not Font as in the other kinds.
  set.Add<TFLEFont>("font", &T::GetFont, &T::SetFont);
  set.Add<TFLEColor, T>("bckGndColor", BackColorOf, SetBackColorOf);
  set.Add<TFLEColor>("frameColor", &T::FrameColor, &T::SetFrameColor);
  set.Add<TFLEInteger>("framewidth", &T::FrameWidth, &T::SetFrameWidth);
  T::DeclareSection(&set);
}

// The scales, intervals and colours both time charts share, in file order.
template <class T>
void DeclareChartScales(TFLSet& set) {
  // Called by both time charts at the same point in their sections, so the entries from
  // "dutycycle" to "curveBackColor" keep one order in both. The key "dutycycle" stores
  // SamplePeriod.
  set.Add<TFLEReal>("dutycycle", &T::SamplePeriod, &T::SetSamplePeriod);
  set.Add<TFLEReal>("scaleTMin", &T::TimeMin, &T::SetTimeMin);
  set.Add<TFLEReal>("scaleTMax", &T::TimeMax, &T::SetTimeMax);
  set.Add<TFLEReal>("scaleYMin", &T::ValueMin, &T::SetValueMin);
  set.Add<TFLEReal>("scaleYMax", &T::ValueMax, &T::SetValueMax);
  // One entry pairs the time intervals (first number) with the value intervals (second number).
  set.Add<TFLEIntXY>("spacing", &T::TimeIntervals, &T::SetTimeIntervals, &T::ValueIntervals, &T::SetValueIntervals);
  // The background colour goes through the virtual pair, as in the other kinds.
  set.Add<TFLEColor, T>("bckGndColor", BackColorOf, SetBackColorOf);
  set.Add<TFLEColor>("curveBackColor", &T::CurveBackColor, &T::SetCurveBackColor);
}

void DeclareTimeChart(TFileLoad& engine, const TInstrumentFactory& create) {
  using T = TOVTimeChart;
  // Name, source and unit, geometry and show flags come first, then the shared scales, then the
  // curve colour and frame.
  TFLSet& set = engine.SetList.Add("OVTIMECHART", [create] { return create(T::kKindCode); });
  set.Add<TFLEString>("denom", &T::Name, &T::SetName);
  set.Add<TFLEString>("source", &T::Source, &T::SetSource);
  set.Add<TFLEString>("unit", &T::Unit, &T::SetUnit);
  set.Add<TFLEIntXY>("position", &T::X, &T::SetX, &T::Y, &T::SetY);
  set.Add<TFLEIntXY>("size", &T::W, &T::SetW, &T::H, &T::SetH);
  set.Add<TFLEBool>("showName", &T::ShowName, &T::SetShowName);
  set.Add<TFLEBool>("showSource", &T::ShowSource, &T::SetShowSource);
  set.Add<TFLEBool>("showUnit", &T::ShowUnit, &T::SetShowUnit);
  // The shared scales sit between the show flags and "curveColor", which is their place in this
  // section.
  DeclareChartScales<T>(set);
  set.Add<TFLEColor>("curveColor", &T::CurveColor, &T::SetCurveColor);
  set.Add<TFLEColor>("frameColor", &T::FrameColor, &T::SetFrameColor);
  set.Add<TFLEInteger>("framewidth", &T::FrameWidth, &T::SetFrameWidth);
  T::DeclareSection(&set);
}

void DeclareMultiTimeChart(TFileLoad& engine, const TInstrumentFactory& create) {
  using T = TOVMultiTimeChart;
  // Holds one formula, active flag and colour per curve, each as its own key.
  TFLSet& set = engine.SetList.Add("OVMULTITIMECHART", [create] { return create(T::kKindCode); });
  set.Add<TFLEString>("denom", &T::Name, &T::SetName);
  // Each name array holds four names and is indexed by k below kCurves, so the loops rely on
  // kCurves being at most four.
  static const char* const kSources[] = {"source1", "source2", "source3", "source4"};
  // Each lambda captures k by value, so every entry reads and writes its own curve. A member
  // pointer cannot carry the index, which is why the class is passed to Add explicitly.
  for (int k = 0; k < T::kCurves; ++k)
    set.Add<TFLEString, T>(
        kSources[k], [k](const T& t) { return t.CurveFormula(k); },
        [k](T& t, const std::string& v) { t.SetCurveFormula(k, v); });
  set.Add<TFLEString>("unit", &T::Unit, &T::SetUnit);
  set.Add<TFLEIntXY>("position", &T::X, &T::SetX, &T::Y, &T::SetY);
  set.Add<TFLEIntXY>("size", &T::W, &T::SetW, &T::H, &T::SetH);
  set.Add<TFLEBool>("showName", &T::ShowName, &T::SetShowName);
  set.Add<TFLEBool>("showUnit", &T::ShowUnit, &T::SetShowUnit);
  // The active flags come after the show flags and before the shared scales.
  static const char* const kActive[] = {"source1Active", "source2Active", "source3Active", "source4Active"};
  for (int k = 0; k < T::kCurves; ++k)
    set.Add<TFLEBool, T>(
        kActive[k], [k](const T& t) { return t.CurveActive(k); }, [k](T& t, const bool& v) { t.SetCurveActive(k, v); });
  // The shared scales include "bckGndColor" and "curveBackColor", so the per-curve colours follow
  // them.
  DeclareChartScales<T>(set);
  static const char* const kColors[] = {"curve1Color", "curve2Color", "curve3Color", "curve4Color"};
  // The per-curve colours come right after the shared scales and before the frame entries.
  for (int k = 0; k < T::kCurves; ++k)
    set.Add<TFLEColor, T>(
        kColors[k], [k](const T& t) { return t.CurveColorOf(k); },
        [k](T& t, const std::uint32_t& v) { t.SetCurveColorOf(k, v); });
  set.Add<TFLEColor>("frameColor", &T::FrameColor, &T::SetFrameColor);
  set.Add<TFLEInteger>("framewidth", &T::FrameWidth, &T::SetFrameWidth);
  T::DeclareSection(&set);
}

void DeclareFileRec(TFileLoad& engine, const TInstrumentFactory& create) {
  using T = TOVFileRec;
  // The file recorder's section stores the target file name and three flags (ordinal, timestamp,
  // csvfile) but has no font or colours.
  TFLSet& set = engine.SetList.Add("OVFILEREC", [create] { return create(T::kKindCode); });
  set.Add<TFLEString>("denom", &T::Name, &T::SetName);
  set.Add<TFLEString>("source", &T::Source, &T::SetSource);
  set.Add<TFLEBool>("showDenom", &T::ShowDenom, &T::SetShowDenom);
  set.Add<TFLEBool>("showSource", &T::ShowSource, &T::SetShowSource);
  set.Add<TFLEIntXY>("position", &T::X, &T::SetX, &T::Y, &T::SetY);
  set.Add<TFLEIntXY>("size", &T::W, &T::SetW, &T::H, &T::SetH);
  set.Add<TFLEString>("file", &T::FileName, &T::SetFileName);
  set.Add<TFLEBool>("ordinal", &T::Ordinal, &T::SetOrdinal);
  set.Add<TFLEBool>("timestamp", &T::Timestamp, &T::SetTimestamp);
  set.Add<TFLEBool>("csvfile", &T::Csv, &T::SetCsv);
  T::DeclareSection(&set);
}

}  // namespace

// In the order the instrument kinds are set up at start-up; the time charts
// and the file recorder declare theirs in between.
void DeclareInstrumentSections(TFileLoad& engine, const TInstrumentFactory& create) {
  // Each call adds exactly one section to engine.SetList, so a new kind needs both its Declare
  // function and a call in this list.
  DeclareAnalogDisp(engine, create);
  DeclareNumericDisp(engine, create);
  DeclareTimeChart(engine, create);
  DeclareMultiTimeChart(engine, create);
  DeclareFileRec(engine, create);
  DeclareRemoteLabel(engine, create);
  DeclareStringSend(engine, create);
  DeclareButton(engine, create);
  DeclareLed(engine, create);
  DeclarePicture(engine, create);
  DeclareSwitch(engine, create);
}
