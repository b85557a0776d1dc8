#pragma once

#include "portwidgets/TPortBox.h"

class TUDPPort;

// The box of a UDP port: "IP/UDP Socket", the local and the remote end.
class TPBUDP final : public TPortBox {
  Q_OBJECT

 public:
  TPBUDP(QWidget* area, TUDPPort& port);
  void UpdateInfo() override;

 private:
  TUDPPort& FUdpPort;
};
