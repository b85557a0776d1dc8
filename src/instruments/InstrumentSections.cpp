#include "InstrumentSections.h"

#include "TFLEBool.h"
#include "TFLEColor.h"
#include "TFLEFont.h"
#include "TFLEIntXY.h"
#include "TFLEInteger.h"
#include "TFLEReal.h"
#include "TFLEString.h"
#include "TFileLoad.h"
#include "TOVAnalogDisp.h"
#include "TOVNumericDisp.h"

namespace {

// Background colour goes through the virtual pair, so kinds that paint their
// background themselves still store it.
std::uint32_t BackColorOf(const TOVElement& e) { return e.GetBackColor(); }
void SetBackColorOf(TOVElement& e, const std::uint32_t& c) { e.SetBackColor(c); }

void DeclareAnalogDisp(TFileLoad& engine, const TInstrumentFactory& create) {
  using T = TOVAnalogDisp;
  TFLSet& set = engine.SetList.Add("OVANALOGDISP", [create] { return create(T::kKindCode); });
  set.Add<TFLEString>("denom", &T::Name, &T::SetName);
  set.Add<TFLEString>("source", &T::Source, &T::SetSource);
  set.Add<TFLEString>("unit", &T::Unit, &T::SetUnit);
  set.Add<TFLEBool>("showName", &T::ShowName, &T::SetShowName);
  set.Add<TFLEBool>("showSource", &T::ShowSource, &T::SetShowSource);
  set.Add<TFLEBool>("showUnit", &T::ShowUnit, &T::SetShowUnit);
  set.Add<TFLEIntXY>("position", &T::X, &T::SetX, &T::Y, &T::SetY);
  set.Add<TFLEIntXY>("size", &T::W, &T::SetW, &T::H, &T::SetH);
  set.Add<TFLEBool>("scaleLabeling", &T::ShowScaleLabels, &T::SetShowScaleLabels);
  set.Add<TFLEInteger>("decimal", &T::Decimals, &T::SetDecimals);
  set.Add<TFLEReal>("minScale", &T::ScaleMin, &T::SetScaleMin);
  set.Add<TFLEReal>("maxScale", &T::ScaleMax, &T::SetScaleMax);
  set.Add<TFLEInteger>("spacing", &T::Spacing, &T::SetSpacing);
  set.Add<TFLEInteger>("subspacing", &T::SubSpacing, &T::SetSubSpacing);
  set.Add<TFLEReal>("thickness", &T::Thickness, &T::SetThickness);
  set.Add<TFLEReal>("subThickness", &T::SubThickness, &T::SetSubThickness);
  set.Add<TFLEColor, T>("bckGndColor", BackColorOf, SetBackColorOf);
  set.Add<TFLEColor>("scaleBckGndColor", &T::ScaleBackColor, &T::SetScaleBackColor);
  set.Add<TFLEColor>("needleColor", &T::NeedleColor, &T::SetNeedleColor);
  set.Add<TFLEColor>("scaleColor", &T::ScaleColor, &T::SetScaleColor);
  set.Add<TFLEColor>("frameColor", &T::FrameColor, &T::SetFrameColor);
  set.Add<TFLEInteger>("framewidth", &T::FrameWidth, &T::SetFrameWidth);
  T::DeclareSection(&set);
}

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
  set.Add<TFLEBool>("fixedDecimal", &T::FixedDecimals, &T::SetFixedDecimals);
  set.Add<TFLEFont>("font", &T::Font, &T::SetFont);
  set.Add<TFLEColor, T>("bckGndColor", BackColorOf, SetBackColorOf);
  set.Add<TFLEColor>("frameColor", &T::FrameColor, &T::SetFrameColor);
  set.Add<TFLEInteger>("framewidth", &T::FrameWidth, &T::SetFrameWidth);
  T::DeclareSection(&set);
}

}  // namespace

void DeclareInstrumentSections(TFileLoad& engine, const TInstrumentFactory& create) {
  DeclareAnalogDisp(engine, create);
  DeclareNumericDisp(engine, create);
}
