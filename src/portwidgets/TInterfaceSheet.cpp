#include "portwidgets/TInterfaceSheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "core/Conversions.h"
#include "ports/TBlockSerial.h"
#include "ports/TComPort.h"
#include "ports/TMQTTPort.h"
#include "ports/TOVPort.h"
#include "ports/TUDPPort.h"
#include "portwidgets/PortIcons.h"
#include "portwidgets/TMQTTPage.h"
#include "portwidgets/TMQTTPasswords.h"
#include "portwidgets/TPBCom.h"
#include "portwidgets/TPBMQTT.h"
#include "portwidgets/TPBUDP.h"
#include "portwidgets/TPortBox.h"
#include "portwidgets/TPortUndo.h"
#include "services/ToolkitConversions.h"

namespace {

constexpr int kMargin = 16;
constexpr int kPanelPBWidth = 352;
constexpr int kPanelPBHeight = 466;
constexpr int kMinPanelHeight = 120;
constexpr int kNotebookLeft = 376;
constexpr int kNotebookWidth = 514;
constexpr int kNotebookHeight = 320;
constexpr std::uint32_t kFrameColor = 0x808080;

const char* const kBaudRates[] = {"300",   "600",   "1200",  "2400",   "4800",   "7200",   "9600",  "14400",
                                  "19200", "38400", "57600", "115200", "230400", "460800", "921600"};
const char* const kParityNames[] = {"Keine", "Gerade", "Ungerade", "Markierung", "Leerzeichen"};
const char kParityLetters[] = {'N', 'E', 'O', 'M', 'S'};

// The setting "reconnect" of a port: keep the connection when the device goes
// away and take it up again when it returns.
QCheckBox* ReconnectBox(QWidget* parent, const char* name) {
  auto* box = new QCheckBox(QStringLiteral("Automatisch wiederverbinden"), parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setToolTip(
      QStringLiteral("Verschwindet das Gerät, wartet die Verbindung auf seine Rückkehr, "
                     "statt alle Schnittstellen zu trennen."));
  return box;
}

void SetBackground(QWidget* widget, std::uint32_t color) {
  widget->setAutoFillBackground(true);
  SetPaletteColor(widget, QPalette::Window, ToQColor(color));
}

// A coloured panel with a thin grey outline and a bold caption.
QFrame* Panel(QWidget* parent, const QString& caption, QLayout*& body) {
  auto* panel = new QFrame(parent);
  panel->setFrameShape(QFrame::Box);
  panel->setLineWidth(1);
  SetPaletteColor(panel, QPalette::WindowText, ToQColor(0xA0A0A0));
  SetBackground(panel, TInterfaceSheet::kPanelColor);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(8, 6, 8, 8);
  auto* title = new QLabel(caption, panel);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  layout->addWidget(title);
  auto* content = new QVBoxLayout;
  layout->addLayout(content);
  layout->addStretch(1);
  body = content;
  return panel;
}

QComboBox* Combo(QWidget* parent, const char* name, bool editable) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  combo->setEditable(editable);
  combo->setInsertPolicy(QComboBox::NoInsert);
  return combo;
}

QLineEdit* Edit(QWidget* parent, const char* name, const QString& placeholder) {
  auto* edit = new QLineEdit(placeholder, parent);
  edit->setObjectName(QString::fromLatin1(name));
  return edit;
}

// The names of the serial ports present, one per comma-separated item.
QStringList SplitNames(const std::string& names) {
  if (names.empty()) return {};
  return QString::fromStdString(names).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

}  // namespace

// What a port holds of its box: freeing it takes the box off the page at
// once and deletes the widget when control is back in the event loop, so a
// box may delete its own port from one of its event handlers. A box that went
// with the sheet is left alone.
class TBoxLink final : public TPortBoxLink {
 public:
  TBoxLink(TInterfaceSheet& sheet, TPortBox* box) : FSheet(sheet), FBox(box) {}
  ~TBoxLink() override {
    if (!FBox) return;
    FSheet.RemoveBox(FBox);
    FBox->hide();
    FBox->deleteLater();
  }
  void UpdateInfo() override {
    if (FBox) FBox->UpdateInfo();
  }

 private:
  TInterfaceSheet& FSheet;
  QPointer<TPortBox> FBox;
};

TInterfaceSheet::TInterfaceSheet(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("InterfaceSheet"));
  SetBackground(this, kSheetColor);
  PortIcons::Register();
  FPortNames = [] { return TBlockSerial::SerialPortNames(); };

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  FBackground = new QScrollArea(this);
  FBackground->setObjectName(QStringLiteral("Background"));
  FBackground->setFrameShape(QFrame::NoFrame);
  FBackground->setWidgetResizable(true);
  layout->addWidget(FBackground);
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("BackgroundContent"));
  SetBackground(content, kBackgroundColor);
  content->setMinimumSize(kNotebookLeft + kNotebookWidth + kMargin, kNotebookHeight + 2 * kMargin);
  content->installEventFilter(this);
  FBackground->setWidget(content);

  FPanelPB = new QWidget(content);
  FPanelPB->setObjectName(QStringLiteral("PanelPB"));
  FPanelPB->setGeometry(kMargin, kMargin, kPanelPBWidth, kPanelPBHeight);
  FScrollBoxPB = new QScrollArea(FPanelPB);
  FScrollBoxPB->setObjectName(QStringLiteral("ScrollBoxPB"));
  FScrollBoxPB->setFrameShape(QFrame::NoFrame);
  FScrollBoxPB->setWidgetResizable(false);
  FScrollBoxPB->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FScrollBoxPB->setGeometry(0, 0, kPanelPBWidth, kPanelPBHeight);
  FBoxArea = new QWidget;
  FBoxArea->setObjectName(QStringLiteral("BoxArea"));
  SetBackground(FBoxArea, kBackgroundColor);
  FBoxArea->resize(kPanelPBWidth, 1);
  FScrollBoxPB->setWidget(FBoxArea);
  FFrame = new QFrame(FBoxArea);
  FFrame->setObjectName(QStringLiteral("Frame"));
  SetBackground(FFrame, kFrameColor);
  FFrame->setGeometry(0, 0, kPanelPBWidth, 1);

  FNotebook = new QStackedWidget(content);
  FNotebook->setObjectName(QStringLiteral("Notebook1"));
  FNotebook->setGeometry(kNotebookLeft, kMargin, kNotebookWidth, kNotebookHeight);
  FNotebook->addWidget(BuildComPage());
  FNotebook->addWidget(BuildUdpPage());
  FNotebook->addWidget(BuildUdpSendPage());
  FMqttPasswords = std::make_unique<TMQTTPasswords>(this);
  FMqttPage = new TMQTTPage(*FMqttPasswords);
  FNotebook->addWidget(FMqttPage);  // index TPBMQTT::kKind - 1
  FNotebook->hide();

  TOVPort::SetPortBoxHost(this);
}

// Ports that outlive the sheet keep a link whose box went with the sheet.
TInterfaceSheet::~TInterfaceSheet() { TOVPort::SetPortBoxHost(nullptr); }

QWidget* TInterfaceSheet::BuildComPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("PageComPort"));
  auto* row = new QHBoxLayout(page);
  row->setContentsMargins(0, 0, 0, 0);

  QLayout* body = nullptr;
  QFrame* settings = Panel(page, QStringLiteral("Serielle Schnittstelle"), body);
  auto* form = new QFormLayout;
  FComboBoxPort = Combo(settings, "ComboBoxPort", true);
#ifdef Q_OS_WIN
  for (int i = 1; i <= 20; ++i) FComboBoxPort->addItem(QStringLiteral("COM%1").arg(i));
#endif
  FComboBoxPort->setEditText(QStringLiteral("COM1"));
  FComboBoxPort->setMinimumWidth(200);
  FComboBoxBaudrate = Combo(settings, "ComboBoxBaudrate", true);
  for (const char* rate : kBaudRates) FComboBoxBaudrate->addItem(QString::fromLatin1(rate));
  FComboBoxBaudrate->setEditText(QStringLiteral("115200"));
  FComboBoxDatenbit = Combo(settings, "ComboBoxDatenbit", false);
  FComboBoxDatenbit->addItems({QStringLiteral("7"), QStringLiteral("8")});
  FComboBoxDatenbit->setCurrentIndex(1);
  FComboBoxParity = Combo(settings, "ComboBoxParity", false);
  for (const char* name : kParityNames) FComboBoxParity->addItem(QString::fromUtf8(name));
  FComboBoxStoppbit = Combo(settings, "ComboBoxStoppbit", false);
  FComboBoxStoppbit->addItems({QStringLiteral("1"), QStringLiteral("2")});
  form->addRow(QStringLiteral("Port"), FComboBoxPort);
  form->addRow(QStringLiteral("Baudrate"), FComboBoxBaudrate);
  form->addRow(QStringLiteral("Datenbit"), FComboBoxDatenbit);
  form->addRow(QStringLiteral("Parität"), FComboBoxParity);
  form->addRow(QStringLiteral("Stoppbit"), FComboBoxStoppbit);
  FCheckBoxReconnect = ReconnectBox(settings, "CheckBoxReconnect");
  form->addRow(QString(), FCheckBoxReconnect);
  static_cast<QVBoxLayout*>(body)->addLayout(form);
  connect(FCheckBoxReconnect, &QCheckBox::clicked, this, &TInterfaceSheet::ComboBoxEditingDone);
  for (QComboBox* combo : {FComboBoxPort, FComboBoxBaudrate, FComboBoxDatenbit, FComboBoxParity, FComboBoxStoppbit}) {
    connect(combo, &QComboBox::activated, this, &TInterfaceSheet::ComboBoxEditingDone);
    if (combo->isEditable())
      connect(combo->lineEdit(), &QLineEdit::editingFinished, this, &TInterfaceSheet::ComboBoxEditingDone);
  }
  row->addWidget(settings, 3);

  QFrame* available = Panel(page, QStringLiteral("Verfügbare Schnittstellen"), body);
  FMemo1 = new QPlainTextEdit(available);
  FMemo1->setObjectName(QStringLiteral("Memo1"));
  FMemo1->setReadOnly(true);
  FMemo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  FButtonRefresh = new QPushButton(QStringLiteral("Aktualisieren"), available);
  FButtonRefresh->setObjectName(QStringLiteral("ButtonRefresh"));
  connect(FButtonRefresh, &QPushButton::clicked, this, &TInterfaceSheet::UpdatePorts);
  body->addWidget(FMemo1);
  body->addWidget(FButtonRefresh);
  row->addWidget(available, 2);
  return page;
}

QWidget* TInterfaceSheet::BuildUdpPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("PageUDPPort"));
  auto* row = new QHBoxLayout(page);
  row->setContentsMargins(0, 0, 0, 0);
  QLayout* body = nullptr;
  QFrame* settings = Panel(page, QStringLiteral("UDP Socket"), body);
  auto* grid = new QGridLayout;
  FComboBoxUDPLocalIP = Combo(settings, "ComboBoxUDPLocalIP", true);
  FEditUDPLocalPort = Edit(settings, "EditUDPLocalPort", QStringLiteral("0"));
  FComboBoxUDPClientIP = Combo(settings, "ComboBoxUDPClientIP", true);
  FEditUDPClientPort = Edit(settings, "EditUDPClientPort", QStringLiteral("0"));
  FComboBoxUDPLocalIP->setMinimumWidth(180);
  FComboBoxUDPClientIP->setMinimumWidth(180);
  grid->addWidget(new QLabel(QStringLiteral("Eigene Adresse"), settings), 0, 0, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("IP-Adresse"), settings), 1, 0);
  grid->addWidget(FComboBoxUDPLocalIP, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("Port"), settings), 2, 0);
  grid->addWidget(FEditUDPLocalPort, 2, 1);
  grid->addWidget(new QLabel(QStringLiteral("Gegenstelle"), settings), 3, 0, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("IP-Adresse"), settings), 4, 0);
  grid->addWidget(FComboBoxUDPClientIP, 4, 1);
  grid->addWidget(new QLabel(QStringLiteral("Port"), settings), 5, 0);
  grid->addWidget(FEditUDPClientPort, 5, 1);
  FCheckBoxUDPReconnect = ReconnectBox(settings, "CheckBoxUDPReconnect");
  grid->addWidget(FCheckBoxUDPReconnect, 6, 1);
  static_cast<QVBoxLayout*>(body)->addLayout(grid);
  connect(FCheckBoxUDPReconnect, &QCheckBox::clicked, this, &TInterfaceSheet::ParamsUDPPortEditingDone);
  for (QComboBox* combo : {FComboBoxUDPLocalIP, FComboBoxUDPClientIP}) {
    connect(combo, &QComboBox::activated, this, &TInterfaceSheet::ParamsUDPPortEditingDone);
    connect(combo->lineEdit(), &QLineEdit::editingFinished, this, &TInterfaceSheet::ParamsUDPPortEditingDone);
  }
  for (QLineEdit* edit : {FEditUDPLocalPort, FEditUDPClientPort})
    connect(edit, &QLineEdit::editingFinished, this, &TInterfaceSheet::ParamsUDPPortEditingDone);
  row->addWidget(settings, 3);
  QFrame* side = Panel(page, QStringLiteral("Verfügbare Schnittstellen"), body);
  body->addWidget(new QPlainTextEdit(side));
  body->addWidget(new QPushButton(QStringLiteral("Aktualisieren"), side));
  side->hide();
  row->addWidget(side, 2);
  return page;
}

QWidget* TInterfaceSheet::BuildUdpSendPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("PageUDPSend"));
  auto* row = new QHBoxLayout(page);
  row->setContentsMargins(0, 0, 0, 0);
  QLayout* body = nullptr;
  QFrame* settings = Panel(page, QStringLiteral("UDP Socket zum Senden"), body);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("IP-Adresse"), Combo(settings, "ComboBoxUdpSendIP", true));
  form->addRow(QStringLiteral("Port"), Edit(settings, "EditUDPSendPort", QStringLiteral("0")));
  static_cast<QVBoxLayout*>(body)->addLayout(form);
  row->addWidget(settings, 3);
  row->addStretch(2);
  return page;
}

bool TInterfaceSheet::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FBackground->widget()) {
    if (event->type() == QEvent::MouseButtonPress) {
      BackgroundClick();
    } else if (event->type() == QEvent::Resize) {
      // PanelPB is anchored to the top, left and bottom of the sheet.
      const int height = std::max(FBackground->widget()->height() - 2 * kMargin, kMinPanelHeight);
      FPanelPB->resize(kPanelPBWidth, height);
      FScrollBoxPB->resize(kPanelPBWidth, height);
    }
  }
  return QWidget::eventFilter(watched, event);
}

int TInterfaceSheet::BoxWidth() const { return FPanelPB->width(); }

void TInterfaceSheet::AddBox(TPortBox* box) { FPortBoxes.push_back(box); }

void TInterfaceSheet::RemoveBox(TPortBox* box) noexcept {
  std::erase(FPortBoxes, box);
  if (FSelectedBox == box) FSelectedBox = nullptr;
  if (FEditedBox == box) FEditedBox = nullptr;
  if (FMqttPage->Box() == box) FMqttPage->SetBox(nullptr);
}

std::unique_ptr<TPortBoxLink> TInterfaceSheet::CreateBox(TOVPort& port) {
  TPortBox* box = nullptr;
  if (port.Kind() == TPortKind::Serial)
    box = new TPBCom(*this, static_cast<TComPort&>(port));
  else if (port.Kind() == TPortKind::Mqtt)
    box = new TPBMQTT(*this, static_cast<TMQTTPort&>(port));
  else
    box = new TPBUDP(*this, static_cast<TUDPPort&>(port));
  box->show();
  return std::make_unique<TBoxLink>(*this, box);
}

void TInterfaceSheet::BeforeDeleteAll() {
  FNotebook->hide();
  if (FSelectedBox != nullptr) FSelectedBox->SetColor(TPortBox::kColor);
  FSelectedBox = nullptr;
  FEditedBox = nullptr;
  FMqttPage->SetBox(nullptr);
}

void TInterfaceSheet::PortsChanged() { LayoutBoxes(); }

void TInterfaceSheet::ShowSheet() {
  for (TPortBox* box : FPortBoxes) {
    box->UpdateInfo();
    box->UpdateState();
  }
  LayoutBoxes();
  show();
  UpdatePorts();
}

void TInterfaceSheet::SelectBox(TPortBox* box) {
  if (box == nullptr) return;
  if (FSelectedBox != nullptr) FSelectedBox->SetColor(TPortBox::kColor);
  FSelectedBox = box;
  box->SetColor(TPortBox::kSelectedColor);
  box->setFocus(Qt::MouseFocusReason);
  FNotebook->setCurrentIndex(box->Kind() - 1);
  FEditedBox = box;
  if (box->Kind() == TPBCom::kKind)
    ComPortSettingUpdate();
  else if (box->Kind() == TPBMQTT::kKind)
    FMqttPage->SetBox(box);
  else
    UDPSettingUpdate();
  FNotebook->show();
}

void TInterfaceSheet::BackgroundClick() {
  if (FSelectedBox != nullptr) FSelectedBox->SetColor(TPortBox::kColor);
  FSelectedBox = nullptr;
  FEditedBox = nullptr;
  FNotebook->hide();
}

void TInterfaceSheet::DisconnectAll() {
  if (FDisconnectAll)
    FDisconnectAll();
  else
    TOVPort::DisconnectAll();
}

void TInterfaceSheet::DeleteSelected() {
  if (FSelectedBox == nullptr) return;
  // A connected port must not be freed under its receive thread, and the
  // program works with all ports or none: everything is disconnected first.
  DisconnectAll();
  FNotebook->hide();
  TOVPort* port = FSelectedBox->Port();
  FSelectedBox = nullptr;
  FEditedBox = nullptr;
  TPortUndo::TPlaced before;
  if (FUndo != nullptr) before = FUndo->Capture(port);
  delete port;  // frees the box
  LayoutBoxes();
  if (FUndo != nullptr) FUndo->Record(QStringLiteral("Schnittstelle entfernen"), std::move(before), {});
}

void TInterfaceSheet::PortSettingsChanged(const TOVPort* port) {
  for (TPortBox* box : FPortBoxes)
    if (box->Port() == port) box->UpdateInfo();
  if (FEditedBox != nullptr && FEditedBox->Port() == port) {
    ComPortSettingUpdate();
    UDPSettingUpdate();
  }
}

void TInterfaceSheet::LayoutBoxes() {
  // The boxes in port-list order.
  std::vector<TPortBox*> ordered;
  ordered.reserve(FPortBoxes.size());
  for (const TOVPort* port : TOVPort::Ports())
    for (TPortBox* box : FPortBoxes)
      if (box->Port() == port) ordered.push_back(box);
  if (ordered.size() == FPortBoxes.size()) FPortBoxes = std::move(ordered);
  const int width = BoxWidth();
  int bottom = 0;
  for (TPortBox* box : FPortBoxes) {
    const int top = bottom + 1;
    box->setGeometry(0, top, width, TPortBox::kHeight);
    box->raise();
    bottom = top + TPortBox::kHeight;
  }
  // The frame lies behind the boxes; what shows of it are 1-pixel lines.
  FFrame->setGeometry(0, 0, width, FPortBoxes.empty() ? 1 : bottom + 1);
  FFrame->lower();
  FBoxArea->resize(width, FFrame->height());
}

void TInterfaceSheet::UpdatePorts() {
  const QStringList names = SplitNames(FPortNames ? FPortNames() : std::string());
  QStringList lines = names.mid(0, kMaxPortLines);
  if (lines.isEmpty()) lines << QStringLiteral("Keine Schnittstellen verfügbar");
  FMemo1->setPlainText(lines.join(QLatin1Char('\n')));
#ifndef Q_OS_WIN
  // The port combo offers the ports present; any other name can be typed.
  const QString text = FComboBoxPort->currentText();
  FComboBoxPort->clear();
  FComboBoxPort->addItems(names.mid(0, kMaxPortLines));
  FComboBoxPort->setEditText(text);
#endif
}

void TInterfaceSheet::ComPortSettingUpdate() {
  if (FEditedBox == nullptr || FEditedBox->Kind() != TPBCom::kKind) return;
  const auto& port = static_cast<const TComPort&>(*FEditedBox->Port());
  FComboBoxPort->setEditText(QString::fromStdString(port.PortName()));
  FComboBoxBaudrate->setEditText(QString::number(port.BaudRate()));
  if (port.DataBits() == 7) FComboBoxDatenbit->setCurrentIndex(0);
  if (port.DataBits() == 8) FComboBoxDatenbit->setCurrentIndex(1);
  const char* letter = std::find(std::begin(kParityLetters), std::end(kParityLetters), port.Parity());
  if (letter != std::end(kParityLetters))
    FComboBoxParity->setCurrentIndex(static_cast<int>(letter - std::begin(kParityLetters)));
  if (port.StopBits() == 0) FComboBoxStoppbit->setCurrentIndex(0);
  if (port.StopBits() == 2) FComboBoxStoppbit->setCurrentIndex(1);
  FCheckBoxReconnect->setChecked(port.Reconnect());
}

void TInterfaceSheet::ComboBoxEditingDone() {
  if (FEditedBox == nullptr || FEditedBox->Kind() != TPBCom::kKind) return;
  auto& port = static_cast<TComPort&>(*FEditedBox->Port());
  TPortUndo::TPlaced before;
  if (FUndo != nullptr) before = FUndo->Capture(&port);
  port.SetPortName(FComboBoxPort->currentText().toStdString());
  bool ok = false;
  const std::int32_t baudRate = StrToIntStrict(FComboBoxBaudrate->currentText().toStdString(), ok);
  if (ok) port.SetBaudRate(baudRate);
  const int dataBits = FComboBoxDatenbit->currentIndex();
  if (dataBits == 0 || dataBits == 1) port.SetDataBits(dataBits == 0 ? 7 : 8);
  const int parity = FComboBoxParity->currentIndex();
  if (parity >= 0 && parity < static_cast<int>(std::size(kParityLetters))) port.SetParity(kParityLetters[parity]);
  const int stopBits = FComboBoxStoppbit->currentIndex();
  if (stopBits == 0 || stopBits == 1) port.SetStopBits(stopBits == 0 ? 0 : 2);
  port.SetReconnect(FCheckBoxReconnect->isChecked());
  FEditedBox->UpdateInfo();
  if (FUndo != nullptr)
    FUndo->Record(QStringLiteral("Schnittstelle einstellen"), std::move(before), FUndo->Capture(&port));
}

void TInterfaceSheet::UDPSettingUpdate() {
  if (FEditedBox == nullptr || FEditedBox->Kind() != TPBUDP::kKind) return;
  const auto& port = static_cast<const TUDPPort&>(*FEditedBox->Port());
  FComboBoxUDPLocalIP->setEditText(QString::fromStdString(port.LocalIp()));
  FEditUDPLocalPort->setText(QString::fromStdString(port.LocalPort()));
  FComboBoxUDPClientIP->setEditText(QString::fromStdString(port.ClientIp()));
  FEditUDPClientPort->setText(QString::fromStdString(port.ClientPort()));
  FCheckBoxUDPReconnect->setChecked(port.Reconnect());
}

void TInterfaceSheet::ParamsUDPPortEditingDone() {
  if (FEditedBox == nullptr || FEditedBox->Kind() != TPBUDP::kKind) return;
  auto& port = static_cast<TUDPPort&>(*FEditedBox->Port());
  TPortUndo::TPlaced before;
  if (FUndo != nullptr) before = FUndo->Capture(&port);
  port.SetLocalIp(FComboBoxUDPLocalIP->currentText().toStdString());
  port.SetLocalPort(FEditUDPLocalPort->text().toStdString());
  port.SetClientIp(FComboBoxUDPClientIP->currentText().toStdString());
  port.SetClientPort(FEditUDPClientPort->text().toStdString());
  port.SetReconnect(FCheckBoxUDPReconnect->isChecked());
  FEditedBox->UpdateInfo();
  if (FUndo != nullptr)
    FUndo->Record(QStringLiteral("Schnittstelle einstellen"), std::move(before), FUndo->Capture(&port));
}

void TInterfaceSheet::UpdateStates() {
  for (TPortBox* box : FPortBoxes) box->UpdateState();
}
