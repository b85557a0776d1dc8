#include "ports/PortSections.h"

#include "ports/TOVPort.h"
#include "ports/TPortList.h"
#include "project/FLEntries.h"
#include "project/TFLSetList.h"

void AddSharedPortEntries(TFLSet& set) {
  set.Add<TFLEBool, TOVPort>("reconnect", &TOVPort::Reconnect, &TOVPort::SetReconnect);
  // The two later keys are written only when on: a file without them reads
  // as off, and a file saved before they existed saves as it was.
  set.Add<TFLEString, TOVPort>("capture", &TOVPort::CaptureFile, &TOVPort::SetCaptureFile)
      .SetActiveFor([](const TFLObject& item) {
        const auto* port = dynamic_cast<const TOVPort*>(&item);
        return port != nullptr && !port->CaptureFile().empty();
      });
  set.Add<TFLEInteger, TOVPort>("silence", &TOVPort::Silence, &TOVPort::SetSilence)
      .SetActiveFor([](const TFLObject& item) {
        const auto* port = dynamic_cast<const TOVPort*>(&item);
        return port != nullptr && port->Silence() != 0;
      });
}

void ResetOptionalPortEntries(TOVPort& port) {
  port.SetCaptureFile({});
  port.SetSilence(0);
}

TFLSet& DeclarePortSection(TFLSetList& sets, std::string_view key, TPortList& list,
                           std::unique_ptr<TOVPort> (*create)(), void (*declareOwn)(TFLSet& set)) {
  TFLSet& set = sets.Add(key, [&list, create]() -> TFLObject* { return &list.Add(create()); });
  declareOwn(set);
  AddSharedPortEntries(set);
  return set;
}
