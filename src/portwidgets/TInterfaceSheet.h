#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ports/TPortBoxHost.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class TMQTTPage;
class TMQTTPasswords;
class TOVPort;
class TPortBox;
class TPortUndo;

// The page "Schnittstelle": a box per port on the left, in port-list order,
// and on the right the settings page of the selected box's port, beside the
// list of serial ports the system offers. The sheet edits the port objects
// only; the settings take effect at the next connect.
//
// GUI thread only. One sheet is the port list's box host while it exists.
class TInterfaceSheet : public QWidget, public TPortBoxHost {
  Q_OBJECT

 public:
  explicit TInterfaceSheet(QWidget* parent);
  ~TInterfaceSheet() override;

  // The page is shown: every box shows its port again, the port list is read.
  void ShowSheet();

  void SelectBox(TPortBox* box);
  void BackgroundClick();
  // Deletes the selected box's port after disconnecting every port; nothing
  // without a selection.
  void DeleteSelected();
  void LayoutBoxes();
  // Disconnects every port through the disconnect handler.
  void DisconnectAll();
  // A port's settings changed outside the page (an undo step): its box and,
  // when it is being edited, the settings page show them again.
  void PortSettingsChanged(const TOVPort* port);
  // Where removals and settings edits are recorded as undo steps; none by
  // default.
  void SetUndo(TPortUndo* undo) { FUndo = undo; }
  void UpdatePorts();
  void ComPortSettingUpdate();
  void ComboBoxEditingDone();
  void UDPSettingUpdate();
  void ParamsUDPPortEditingDone();
  // Every box shows its port's connection state again (reconnections, waiting).
  void UpdateStates();

  // Run by DeleteSelected before a port is freed: disconnects all ports and
  // lets the status display follow. Without one, the ports are disconnected
  // directly.
  void SetDisconnectHandler(std::function<void()> handler) { FDisconnectAll = std::move(handler); }
  // Where UpdatePorts reads the names of the serial ports present (a
  // comma-separated text); the serial library by default.
  void SetPortNameSource(std::function<std::string()> source) { FPortNames = std::move(source); }
  // The serial devices present now, from that source (comma-separated).
  std::string PresentPortNames() const { return FPortNames ? FPortNames() : std::string(); }

  // TPortBoxHost
  std::unique_ptr<TPortBoxLink> CreateBox(TOVPort& port) override;
  void BeforeDeleteAll() override;
  void PortsChanged() override;

  // For the boxes.
  QWidget* BoxArea() const noexcept { return FBoxArea; }
  int BoxWidth() const;
  void AddBox(TPortBox* box);
  void RemoveBox(TPortBox* box) noexcept;

  const std::vector<TPortBox*>& PortBoxes() const noexcept { return FPortBoxes; }
  TPortBox* SelectedBox() const noexcept { return FSelectedBox; }
  TPortBox* EditedBox() const noexcept { return FEditedBox; }
  QStackedWidget* Notebook() const noexcept { return FNotebook; }
  QFrame* Frame() const noexcept { return FFrame; }
  QComboBox* ComboBoxPort() const noexcept { return FComboBoxPort; }
  QComboBox* ComboBoxBaudrate() const noexcept { return FComboBoxBaudrate; }
  QComboBox* ComboBoxDatenbit() const noexcept { return FComboBoxDatenbit; }
  QComboBox* ComboBoxParity() const noexcept { return FComboBoxParity; }
  QComboBox* ComboBoxStoppbit() const noexcept { return FComboBoxStoppbit; }
  QPlainTextEdit* PortMemo() const noexcept { return FMemo1; }
  QPushButton* ButtonRefresh() const noexcept { return FButtonRefresh; }
  QComboBox* ComboBoxUDPLocalIP() const noexcept { return FComboBoxUDPLocalIP; }
  QLineEdit* EditUDPLocalPort() const noexcept { return FEditUDPLocalPort; }
  QComboBox* ComboBoxUDPClientIP() const noexcept { return FComboBoxUDPClientIP; }
  QLineEdit* EditUDPClientPort() const noexcept { return FEditUDPClientPort; }
  QCheckBox* CheckBoxReconnect() const noexcept { return FCheckBoxReconnect; }
  QCheckBox* CheckBoxUDPReconnect() const noexcept { return FCheckBoxUDPReconnect; }
  TMQTTPage* MqttPage() const noexcept { return FMqttPage; }
  TMQTTPasswords& MqttPasswords() const noexcept { return *FMqttPasswords; }

  static constexpr std::uint32_t kSheetColor = 0xC2D9FE;
  static constexpr std::uint32_t kBackgroundColor = 0xD2EAEC;
  static constexpr std::uint32_t kPanelColor = 0xE1DEC4;
  static constexpr int kMaxPortLines = 100;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* BuildComPage();
  QWidget* BuildUdpPage();
  QWidget* BuildUdpSendPage();

  std::unique_ptr<TMQTTPasswords> FMqttPasswords;  // the MQTT ports' password source while the sheet exists
  std::vector<TPortBox*> FPortBoxes;
  TPortBox* FSelectedBox = nullptr;
  TPortBox* FEditedBox = nullptr;
  std::function<void()> FDisconnectAll;
  TPortUndo* FUndo = nullptr;
  std::function<std::string()> FPortNames;

  QScrollArea* FBackground = nullptr;
  QWidget* FPanelPB = nullptr;
  QScrollArea* FScrollBoxPB = nullptr;
  QWidget* FBoxArea = nullptr;
  QFrame* FFrame = nullptr;
  QStackedWidget* FNotebook = nullptr;
  QComboBox* FComboBoxPort = nullptr;
  QComboBox* FComboBoxBaudrate = nullptr;
  QComboBox* FComboBoxDatenbit = nullptr;
  QComboBox* FComboBoxParity = nullptr;
  QComboBox* FComboBoxStoppbit = nullptr;
  QPlainTextEdit* FMemo1 = nullptr;
  QPushButton* FButtonRefresh = nullptr;
  QComboBox* FComboBoxUDPLocalIP = nullptr;
  QLineEdit* FEditUDPLocalPort = nullptr;
  QComboBox* FComboBoxUDPClientIP = nullptr;
  QLineEdit* FEditUDPClientPort = nullptr;
  QCheckBox* FCheckBoxReconnect = nullptr;
  QCheckBox* FCheckBoxUDPReconnect = nullptr;
  TMQTTPage* FMqttPage = nullptr;
};
