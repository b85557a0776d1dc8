#pragma once

#include <functional>
#include <string>

#include "portwidgets/TPortKind.h"
#include "portwidgets/TPortPage.h"

class QComboBox;
class QPlainTextEdit;
class QPushButton;

// The settings page of a serial port: "Serielle Schnittstelle" with port
// name, baud rate, data bits, parity and stop bits, and beside it the serial
// ports the system offers ("Verfügbare Schnittstellen").
class TComPage final : public TPortPage {
  Q_OBJECT

 public:
  TComPage();

  // Lists the serial ports present in the memo (at most kMaxPortLines), then
  // the pseudo-terminals typed before that are still there (SerialLinks), and
  // offers them in the port combo, keeping the typed name.
  void UpdatePorts();
  void PageShown() override { UpdatePorts(); }
  // A new serial port takes the name of the first serial device present
  // (NewSerialPortName).
  void PrepareNew(TOVPort& port) override;
  // Where UpdatePorts reads the names of the serial ports present (a
  // comma-separated text); the serial library by default.
  void SetPortNameSource(std::function<std::string()> source) { FPortNames = std::move(source); }

  QComboBox* ComboBoxPort() const noexcept { return FComboBoxPort; }
  QComboBox* ComboBoxBaudrate() const noexcept { return FComboBoxBaudrate; }
  QComboBox* ComboBoxDatenbit() const noexcept { return FComboBoxDatenbit; }
  QComboBox* ComboBoxParity() const noexcept { return FComboBoxParity; }
  QComboBox* ComboBoxStoppbit() const noexcept { return FComboBoxStoppbit; }
  QPlainTextEdit* PortMemo() const noexcept { return FMemo1; }
  QPushButton* ButtonRefresh() const noexcept { return FButtonRefresh; }

  static constexpr int kMaxPortLines = 100;
  static const TPortKind kKind;

 protected:
  void Load(const TOVPort& port) override;
  void Save(TOVPort& port) override;

 private:
  std::function<std::string()> FPortNames;
  QComboBox* FComboBoxPort;
  QComboBox* FComboBoxBaudrate;
  QComboBox* FComboBoxDatenbit;
  QComboBox* FComboBoxParity;
  QComboBox* FComboBoxStoppbit;
  QPlainTextEdit* FMemo1;
  QPushButton* FButtonRefresh;
};
