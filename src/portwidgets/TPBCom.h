#pragma once

#include "portwidgets/TPortBox.h"

class TComPort;

// The box of a serial port: "Serielle Schnittstelle", name and baud rate.
class TPBCom final : public TPortBox {
  Q_OBJECT

 public:
  TPBCom(QWidget* area, TComPort& port);
  void UpdateInfo() override;

 private:
  TComPort& FComPort;
};
