#pragma once

#include "portwidgets/TPortBox.h"

class TComPort;

// The box of a serial port: "Serielle Schnittstelle", name and baud rate.
class TPBCom final : public TPortBox {
 public:
  TPBCom(TInterfaceSheet& sheet, TComPort& port);
  void UpdateInfo() override;

  static constexpr int kKind = 1;

 private:
  TComPort& FComPort;
};
