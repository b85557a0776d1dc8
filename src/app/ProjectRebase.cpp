/*
 * Rewrites the relative file names of sheets, instruments and ports when a project moves to a new
 * folder. Before touching anything, it records each affected object's section text as a save would
 * write it, so that PutBack can restore exactly those sections that changed.
 */
#include "app/ProjectRebase.h"

#include "instruments/TOVElement.h"
#include "ports/TOVPort.h"
#include "ports/TPortList.h"
#include "portwidgets/PortRegistry.h"
#include "portwidgets/TPortKind.h"
#include "project/ProjectPaths.h"
#include "project/TFileLoad.h"
#include "workspace/TRunSheet.h"
#include "workspace/TSheet.h"
#include "workspace/TSheetBckgnd.h"

std::vector<TStoredSection> RebaseFileNames(TRunSheet& runSheet, TPortList& ports, TFileLoad& engine,
                                            const std::string& oldDir, const std::string& newDir) {
  std::vector<TStoredSection> before;
  // With no old folder, or with the same folder, nothing is recorded and nothing is rewritten.
  // PutBack then has nothing to do.
  if (oldDir.empty() || oldDir == newDir) return before;
  const TFLSet* sheetSet = runSheet.SheetSet();
  for (TSheet* sheet : runSheet.SheetList()) {
    // All snapshots are taken before any rebase, so they hold the old names. Sub-elements and
    // elements without a file set are not recorded.
    if (sheetSet != nullptr) before.push_back({sheet, sheetSet, engine.SaveSetText(*sheetSet, *sheet)});
    for (TOVElement* element : sheet->ElementList())
      if (!element->IsSubElement() && element->FileSet() != nullptr)
        before.push_back({element, element->FileSet(), engine.SaveSetText(*element->FileSet(), *element)});
  }
  // A port is recorded only when its kind is registered and the engine has a set for that kind's
  // section key. The loop below rebases every port all the same.
  for (TOVPort* port : ports.Ports())
    if (const TPortKind* kind = FindPortKind(port->KindCode()))
      if (const TFLSet* set = engine.SetList.Match(kind->SectionKey))
        before.push_back({port, set, engine.SaveSetText(*set, *port)});
  const auto rebase = [&](const std::string& name) { return RebasePath(name, oldDir, newDir); };
  for (TSheet* sheet : runSheet.SheetList()) {
    sheet->Background().RebasePicFile(rebase);
    for (TOVElement* element : sheet->ElementList()) element->RebaseFileNames(rebase);
  }
  for (TOVPort* port : ports.Ports()) port->RebaseFileNames(rebase);
  return before;
}

// Sets every section that differs from its stored text back to that text.
void PutBack(TFileLoad& engine, const std::vector<TStoredSection>& sections) {
  // A section is rewritten only where its current text differs from the stored text; unchanged
  // objects are left alone.
  for (const TStoredSection& section : sections)
    if (engine.SaveSetText(*section.Set, *section.Object) != section.Text)
      engine.ApplySetText(section.Text, *section.Object);
}
