#pragma once

#include "portwidgets/TPortKind.h"
#include "portwidgets/TPortPage.h"

class QComboBox;
class QLineEdit;

// The settings page of a UDP port: "UDP Socket" with the own address and port
// ("Eigene Adresse") and the remote one ("Gegenstelle"), all four taken as
// typed.
class TUdpPage final : public TPortPage {
  Q_OBJECT

 public:
  TUdpPage();

  QComboBox* ComboBoxUDPLocalIP() const noexcept { return FComboBoxUDPLocalIP; }
  QLineEdit* EditUDPLocalPort() const noexcept { return FEditUDPLocalPort; }
  QComboBox* ComboBoxUDPClientIP() const noexcept { return FComboBoxUDPClientIP; }
  QLineEdit* EditUDPClientPort() const noexcept { return FEditUDPClientPort; }

  static const TPortKind kKind;

 protected:
  void Load(const TOVPort& port) override;
  void Save(TOVPort& port) override;

 private:
  QComboBox* FComboBoxUDPLocalIP;
  QLineEdit* FEditUDPLocalPort;
  QComboBox* FComboBoxUDPClientIP;
  QLineEdit* FEditUDPClientPort;
};
