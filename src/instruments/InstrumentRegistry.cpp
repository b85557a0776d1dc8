#include "instruments/InstrumentRegistry.h"

#include <QCoreApplication>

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

// One line per kind, in start-up order (the order in which the sections and
// listings are declared), with the kind's place among the add buttons.
struct TRegistryLine {
  const TInstrumentKind* Kind;
  std::size_t AddButtonPlace;
};
// clang-format off
constexpr TRegistryLine kLines[] = {
    {&TOVAnalogDisp::kKind, 0},
    {&TOVNumericDisp::kKind, 1},
    {&TOVTimeChart::kKind, 2},
    {&TOVMultiTimeChart::kKind, 3},
    {&TOVFileRec::kKind, 9},
    {&TOVRemoteLabel::kKind, 4},
    {&TOVStringSend::kKind, 5},
    {&TOVButton::kKind, 6},
    {&TOVled::kKind, 7},
    {&TOVPicture::kKind, 10},
    {&TOVSwitch::kKind, 8},
};
// clang-format on
constexpr std::size_t kCount = std::size(kLines);

constexpr std::array<const TInstrumentKind*, kCount> kKinds = [] {
  std::array<const TInstrumentKind*, kCount> kinds{};
  for (std::size_t i = 0; i < kCount; ++i) kinds[i] = kLines[i].Kind;
  return kinds;
}();

constexpr std::array<const TInstrumentKind*, kCount> kAddButtons = [] {
  std::array<const TInstrumentKind*, kCount> buttons{};
  for (const TRegistryLine& line : kLines) buttons.at(line.AddButtonPlace) = line.Kind;
  return buttons;
}();

// Every place taken once: a place given twice leaves another one empty.
// Counted on the places, not on the kinds' addresses, which a sanitizer build
// does not compare at compile time.
constexpr bool EveryPlaceTaken() {
  std::array<bool, kCount> taken{};
  for (const TRegistryLine& line : kLines) taken.at(line.AddButtonPlace) = true;
  for (bool place : taken)
    if (!place) return false;
  return true;
}
static_assert(EveryPlaceTaken(), "two kinds share an add-button place");

}  // namespace

std::span<const TInstrumentKind* const> InstrumentKinds() { return kKinds; }

std::span<const TInstrumentKind* const> AddButtonKinds() { return kAddButtons; }

QString AddButtonText(const TInstrumentKind& kind) {
  return QCoreApplication::translate("TInstrumentKind", kind.AddCaption);
}

const TInstrumentKind* FindInstrumentKind(std::int32_t kindCode) {
  for (const TInstrumentKind* kind : kKinds)
    if (kind->KindCode == kindCode) return kind;
  return nullptr;
}

const TInstrumentKind* FindInstrumentKindOfSection(std::string_view key) {
  for (const TInstrumentKind* kind : kKinds)
    if (key == kind->SectionKey) return kind;
  return nullptr;
}

void DeclareInstrumentSections(TFileLoad& engine, const TInstrumentFactory& create) {
  for (const TInstrumentKind* kind : kKinds) {
    const std::int32_t code = kind->KindCode;
    kind->DeclareSection(engine.SetList.Add(kind->SectionKey, [create, code] { return create(code); }));
  }
}

void DeclareInstrumentListings(TPropertyEditor& editor) {
  for (const TInstrumentKind* kind : kKinds)
    if (TEEListing* listing = editor.NewListing(*kind->ListingSlot)) kind->DeclareListing(*listing);
}
