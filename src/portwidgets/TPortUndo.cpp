#include "portwidgets/TPortUndo.h"

#include <memory>
#include <utility>

#include "ports/PortSections.h"
#include "ports/TOVPort.h"
#include "ports/TPortList.h"
#include "portwidgets/PortRegistry.h"
#include "portwidgets/TInterfaceSheet.h"
#include "project/TFLSet.h"
#include "project/TFileLoad.h"
#include "services/TUndoHistory.h"

namespace {

class TPortStep : public TUndoStep {
 public:
  TPortStep(TPortUndo& ports, const QString& text, TPortUndo::TPlaced before, TPortUndo::TPlaced after)
      : TUndoStep(text), FPorts(ports), FBefore(std::move(before)), FAfter(std::move(after)) {}
  void Undo() override { FPorts.Replace(FAfter, FBefore); }
  void Redo() override { FPorts.Replace(FBefore, FAfter); }
  std::size_t Bytes() const override { return sizeof(*this) + FBefore.Text.capacity() + FAfter.Text.capacity(); }

 private:
  TPortUndo& FPorts;
  TPortUndo::TPlaced FBefore;
  TPortUndo::TPlaced FAfter;
};

}  // namespace

TPortUndo::TPortUndo(TFileLoad& engine, TUndoHistory& history, TInterfaceSheet& sheet)
    : FEngine(engine), FHistory(history), FSheet(sheet), FPorts(sheet.Ports()) {}

TPortUndo::TPlaced TPortUndo::Capture(const TOVPort* port) const {
  const int index = FPorts.IndexOf(port);
  if (index < 0 || port->Section() == nullptr) return {};
  return {index, FEngine.SaveSetText(*port->Section(), *port)};
}

void TPortUndo::Record(const QString& text, TPlaced before, TPlaced after) {
  if (FHistory.Replaying() || (before.Index < 0 && after.Index < 0)) return;
  if (before.Index == after.Index && before.Text == after.Text) return;
  FHistory.Push(std::make_unique<TPortStep>(*this, text, std::move(before), std::move(after)));
}

void TPortUndo::RecordAdded(const TOVPort* port) { Record(tr("Schnittstelle hinzufügen"), {}, Capture(port)); }

void TPortUndo::Replace(const TPlaced& from, const TPlaced& to) {
  const int count = static_cast<int>(FPorts.Count());
  if (from.Index >= 0 && from.Index == to.Index) {
    if (from.Index >= count) return;
    TOVPort* port = FPorts.At(static_cast<std::size_t>(from.Index));
    // A key written only when on is missing from the text while off: start
    // from off.
    ResetOptionalPortEntries(*port);
    FEngine.ApplySetText(to.Text, *port);
    FPorts.NoteSettingsChanged(port);  // the box and the page show it
    return;
  }
  // The page lets go of its selection; a port is freed only while nothing is
  // connected.
  FSheet.BackgroundClick();
  FSheet.DisconnectAll();
  if (from.Index >= 0 && from.Index < count) FPorts.Remove(FPorts.At(static_cast<std::size_t>(from.Index)));
  if (to.Index >= 0) {
    // Reading the section adds the port to the list, at its end, with its
    // kind's defaults; its box and page show the settings once they are read.
    auto* port = dynamic_cast<TOVPort*>(FEngine.LoadSetText(to.Text, IsPortSection));
    if (port != nullptr) {
      FPorts.Move(port, to.Index);
      FPorts.NoteSettingsChanged(port);
    }
  }
}
