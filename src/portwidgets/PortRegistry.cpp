/*
 * Keeps one table of port kinds that the add buttons, the kind lookup and the project loader all
 * walk. A kind listed in kKinds gets a button, a section and a lookup entry. Both searches are
 * linear and return on the first match.
 */
#include "portwidgets/PortRegistry.h"

#include <QCoreApplication>

#include <string_view>

#include "ports/PortSections.h"
#include "portwidgets/TComPage.h"
#include "portwidgets/TMQTTPage.h"
#include "portwidgets/TPortKind.h"
#include "portwidgets/TReplayPage.h"
#include "portwidgets/TUdpPage.h"
#include "project/TFLSet.h"
#include "project/TFileLoad.h"

namespace {

// One line per kind, in the order of the add buttons.
constexpr const TPortKind* kKinds[] = {
    &TComPage::kKind,
    &TUdpPage::kKind,
    &TMQTTPage::kKind,
    &TReplayPage::kKind,
};

}  // namespace

std::span<const TPortKind* const> PortKinds() { return kKinds; }

// The caption is translated in the "TPortKind" context, so translations must be filed there.
QString AddButtonText(const TPortKind& kind) { return QCoreApplication::translate("TPortKind", kind.AddCaption); }

const TPortKind* FindPortKind(std::int32_t kindCode) {
  for (const TPortKind* kind : kKinds)
    if (kind->KindCode == kindCode) return kind;
  // A kind code that no listed kind has gives nullptr.
  return nullptr;
}

void DeclarePortSections(TFileLoad& engine, TPortList& list) {
  for (const TPortKind* kind : kKinds)
    DeclarePortSection(engine.SetList, kind->SectionKey, list, kind->Create, kind->DeclareSection);
}

bool IsPortSection(const TFLSet& set) {
  for (const TPortKind* kind : kKinds)
    if (set.Name() == std::string_view(kind->SectionKey)) return true;
  return false;
}
