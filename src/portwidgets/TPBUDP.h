#pragma once

#include "portwidgets/TPortBox.h"

class TUDPPort;

// The box of a UDP port: "IP/UDP Socket", the local and the remote end.
class TPBUDP final : public TPortBox {
 public:
  TPBUDP(TInterfaceSheet& sheet, TUDPPort& port);
  void UpdateInfo() override;

  static constexpr int kKind = 2;

 private:
  TUDPPort& FUdpPort;
};
