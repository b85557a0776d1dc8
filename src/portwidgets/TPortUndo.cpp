#include "portwidgets/TPortUndo.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "ports/TOVPort.h"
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

TPortUndo::TPortUndo(TFileLoad& engine, std::function<bool(const TFLSet&)> isPortSet, TUndoHistory& history,
                     TInterfaceSheet& sheet)
    : FEngine(engine), FIsPortSet(std::move(isPortSet)), FHistory(history), FSheet(sheet) {}

TPortUndo::TPlaced TPortUndo::Capture(const TOVPort* port) const {
  const auto& ports = TOVPort::Ports();
  const auto it = std::find(ports.begin(), ports.end(), port);
  if (it == ports.end() || port->Section() == nullptr) return {};
  return {static_cast<int>(it - ports.begin()), FEngine.SaveSetText(*port->Section(), *port)};
}

void TPortUndo::Record(const QString& text, TPlaced before, TPlaced after) {
  if (FHistory.Replaying() || (before.Index < 0 && after.Index < 0)) return;
  if (before.Index == after.Index && before.Text == after.Text) return;
  FHistory.Push(std::make_unique<TPortStep>(*this, text, std::move(before), std::move(after)));
}

void TPortUndo::RecordAdded(const TOVPort* port) {
  Record(QStringLiteral("Schnittstelle hinzufügen"), {}, Capture(port));
}

void TPortUndo::Replace(const TPlaced& from, const TPlaced& to) {
  const auto& ports = TOVPort::Ports();
  if (from.Index >= 0 && from.Index == to.Index) {
    if (from.Index >= static_cast<int>(ports.size())) return;
    TOVPort* port = ports[static_cast<std::size_t>(from.Index)];
    FEngine.ApplySetText(to.Text, *port);
    FSheet.PortSettingsChanged(port);
    return;
  }
  // The page lets go of its selection; a port is freed only while nothing is
  // connected.
  FSheet.BackgroundClick();
  FSheet.DisconnectAll();
  if (from.Index >= 0 && from.Index < static_cast<int>(ports.size()))
    delete ports[static_cast<std::size_t>(from.Index)];  // frees the box
  if (to.Index >= 0) {
    auto* port = dynamic_cast<TOVPort*>(FEngine.LoadSetText(to.Text, FIsPortSet));
    if (port != nullptr) TOVPort::MovePort(port, to.Index);
  }
  FSheet.LayoutBoxes();
}
