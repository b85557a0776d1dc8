#include "instruments/InstrumentRegistry.h"

#include <array>

#include "instruments/TInstrumentKind.h"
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
#include "project/TFileLoad.h"
#include "propedit/TPropertyEditor.h"

namespace {

constexpr std::array kKinds = {
    &TOVAnalogDisp::kKind,  &TOVNumericDisp::kKind, &TOVTimeChart::kKind, &TOVMultiTimeChart::kKind,
    &TOVRemoteLabel::kKind, &TOVStringSend::kKind,  &TOVButton::kKind,    &TOVled::kKind,
    &TOVSwitch::kKind,      &TOVFileRec::kKind,     &TOVPicture::kKind,
};

}  // namespace

std::span<const TInstrumentKind* const> InstrumentKinds() { return kKinds; }

const TInstrumentKind* FindInstrumentKind(std::int32_t kindCode) {
  for (const TInstrumentKind* kind : kKinds)
    if (kind->KindCode == kindCode) return kind;
  return nullptr;
}

void DeclareInstrumentSections(TFileLoad& engine, const TInstrumentFactory& create) {
  for (const TInstrumentKind* kind : kKinds) {
    const std::int32_t code = kind->KindCode;
    kind->DeclareSection(engine.SetList.Add(kind->SectionKey, [create, code] { return create(code); }));
  }
}

void DeclareInstrumentListings() {
  for (const TInstrumentKind* kind : kKinds)
    if (TEEListing* listing = TPropertyEditor::NewListing(*kind->ListingSlot)) kind->DeclareListing(*listing);
}
