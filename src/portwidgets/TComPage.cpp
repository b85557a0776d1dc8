/*
 * Builds the serial port's settings page and moves values between its five combos and a TComPort.
 * Load fills the combos from the port, and Save writes back only the values that parse or map to a
 * known choice. UpdatePorts lists the system's serial ports plus remembered pseudo-terminal links.
 * Port names come from FPortNames, a replaceable source that returns one comma-separated text.
 * When Save sees a typed name the system does not list, it hands it to SerialLinks, so later
 * refreshes list it again.
 */
#include "portwidgets/TComPage.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <iterator>

#include "core/Conversions.h"
#include "ports/PortPolicy.h"
#include "ports/PortSections.h"
#include "ports/TBlockSerial.h"
#include "ports/TComPort.h"
#include "portwidgets/SerialLinks.h"
#include "portwidgets/TPBCom.h"

namespace {

// These are offered choices only; the combo is editable, so any whole number can be typed, and
// Save takes it if it parses.
const char* const kBaudRates[] = {"300",   "600",   "1200",  "2400",   "4800",   "7200",   "9600",  "14400",
                                  "19200", "38400", "57600", "115200", "230400", "460800", "921600"};
const char* const kParityNames[] = {QT_TRANSLATE_NOOP("TComPage", "Keine"), QT_TRANSLATE_NOOP("TComPage", "Gerade"),
                                    QT_TRANSLATE_NOOP("TComPage", "Ungerade"),
                                    QT_TRANSLATE_NOOP("TComPage", "Markierung"),
                                    QT_TRANSLATE_NOOP("TComPage", "Leerzeichen")};
// Parallel to kParityNames: entry i of the parity combo stands for kParityLetters[i], so 'E' is
// shown as the second entry.
const char kParityLetters[] = {'N', 'E', 'O', 'M', 'S'};

QComboBox* Combo(QWidget* parent, const char* name, bool editable) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  combo->setEditable(editable);
  // NoInsert keeps typed text out of the item list; the text is read back through currentText.
  combo->setInsertPolicy(QComboBox::NoInsert);
  return combo;
}

// The names of the serial ports present, one per comma-separated item.
QStringList SplitNames(const std::string& names) {
  if (names.empty()) return {};
  // Empty items are dropped, so "COM1,,COM3" gives two names.
  return QString::fromStdString(names).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

}  // namespace

TComPage::TComPage() : TPortPage("PageComPort"), FPortNames([] { return TBlockSerial::SerialPortNames(); }) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);

  QVBoxLayout* body = nullptr;
  QFrame* settings = Panel(this, tr("Serielle Schnittstelle"), body);
  auto* form = new QFormLayout;
  FComboBoxPort = Combo(settings, "ComboBoxPort", true);
#ifdef Q_OS_WIN
  // On Windows the combo starts with COM1 to COM20; elsewhere UpdatePorts fills it with the ports
  // found.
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
  for (const char* name : kParityNames) FComboBoxParity->addItem(tr(name));
  FComboBoxStoppbit = Combo(settings, "ComboBoxStoppbit", false);
  FComboBoxStoppbit->addItems({QStringLiteral("1"), QStringLiteral("2")});
  form->addRow(tr("Port"), FComboBoxPort);
  form->addRow(tr("Baudrate"), FComboBoxBaudrate);
  form->addRow(tr("Datenbit"), FComboBoxDatenbit);
  form->addRow(tr("Parität"), FComboBoxParity);
  form->addRow(tr("Stoppbit"), FComboBoxStoppbit);
  form->addRow(QString(), SharedRows());
  body->addLayout(form);
  // A pick from the list fires activated, and a typed value fires editingFinished on the line
  // edit. Both note an edit, and only the editable combos have a line edit to connect.
  for (QComboBox* combo : {FComboBoxPort, FComboBoxBaudrate, FComboBoxDatenbit, FComboBoxParity, FComboBoxStoppbit}) {
    connect(combo, &QComboBox::activated, this, &TComPage::NoteEdited);
    if (combo->isEditable()) connect(combo->lineEdit(), &QLineEdit::editingFinished, this, &TComPage::NoteEdited);
  }
  row->addWidget(settings, 3);

  QFrame* available = Panel(this, tr("Verfügbare Schnittstellen"), body);
  FMemo1 = new QPlainTextEdit(available);
  FMemo1->setObjectName(QStringLiteral("Memo1"));
  FMemo1->setReadOnly(true);
  FMemo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  FButtonRefresh = new QPushButton(tr("Aktualisieren"), available);
  FButtonRefresh->setObjectName(QStringLiteral("ButtonRefresh"));
  connect(FButtonRefresh, &QPushButton::clicked, this, &TComPage::UpdatePorts);
  body->addWidget(FMemo1);
  body->addWidget(FButtonRefresh);
  row->addWidget(available, 2);
}

void TComPage::Load(const TOVPort& port) {
  const auto& com = static_cast<const TComPort&>(port);
  FComboBoxPort->setEditText(QString::fromStdString(com.PortName()));
  FComboBoxBaudrate->setEditText(QString::number(com.BaudRate()));
  // A value without a matching entry, such as 6 data bits or an unknown parity letter, leaves the
  // combo as it was.
  if (com.DataBits() == 7) FComboBoxDatenbit->setCurrentIndex(0);
  if (com.DataBits() == 8) FComboBoxDatenbit->setCurrentIndex(1);
  const char* letter = std::find(std::begin(kParityLetters), std::end(kParityLetters), com.Parity());
  if (letter != std::end(kParityLetters))
    FComboBoxParity->setCurrentIndex(static_cast<int>(letter - std::begin(kParityLetters)));
  // The port keeps stop bits as 0 or 2, shown as the entries "1" and "2"; Save maps them back the
  // same way.
  if (com.StopBits() == 0) FComboBoxStoppbit->setCurrentIndex(0);
  if (com.StopBits() == 2) FComboBoxStoppbit->setCurrentIndex(1);
}

void TComPage::Save(TOVPort& port) {
  auto& com = static_cast<TComPort&>(port);
  const QString name = FComboBoxPort->currentText();
  // Only a changed name is offered to RememberSerialLink, which keeps it only when it is a
  // character device the system does not list.
  if (name.toStdString() != com.PortName())
    RememberSerialLink(name, SplitNames(FPortNames ? FPortNames() : std::string()));
  com.SetPortName(name.toStdString());
  bool ok = false;
  // A baud rate that is not a whole number, such as "115k", leaves the port's rate unchanged.
  const std::int32_t baudRate = StrToIntStrict(FComboBoxBaudrate->currentText().toStdString(), ok);
  if (ok) com.SetBaudRate(baudRate);
  const int dataBits = FComboBoxDatenbit->currentIndex();
  if (dataBits == 0 || dataBits == 1) com.SetDataBits(dataBits == 0 ? 7 : 8);
  const int parity = FComboBoxParity->currentIndex();
  if (parity >= 0 && parity < static_cast<int>(std::size(kParityLetters))) com.SetParity(kParityLetters[parity]);
  const int stopBits = FComboBoxStoppbit->currentIndex();
  if (stopBits == 0 || stopBits == 1) com.SetStopBits(stopBits == 0 ? 0 : 2);
}

void TComPage::PrepareNew(TOVPort& port) {
  static_cast<TComPort&>(port).SetPortName(NewSerialPortName(FPortNames ? FPortNames() : std::string()));
}

void TComPage::UpdatePorts() {
  const QStringList system = SplitNames(FPortNames ? FPortNames() : std::string());
  // Then the pseudo-terminals and links typed before that are still there.
  const QStringList names = system + PresentSerialLinks(system);
  // The memo shows at most kMaxPortLines names, and with none it shows a notice instead of staying
  // empty.
  QStringList lines = names.mid(0, kMaxPortLines);
  if (lines.isEmpty()) lines << tr("Keine Schnittstellen verfügbar");
  FMemo1->setPlainText(lines.join(QLatin1Char('\n')));
#ifndef Q_OS_WIN
  // The port combo offers the ports present; any other name can be typed.
  const QString text = FComboBoxPort->currentText();
  // clear() also empties the edit text, so the typed name is saved before and put back after.
  FComboBoxPort->clear();
  FComboBoxPort->addItems(names.mid(0, kMaxPortLines));
  FComboBoxPort->setEditText(text);
#endif
}

// The serial kind's registry record names its file section and add button and makes the port, its
// box and this page. The page needs neither the port list nor a dialog parent.
const TPortKind TComPage::kKind = {
    .KindCode = TComPort::kKindCode,
    .SectionKey = "OVCOMPORT",
    .AddCaption = QT_TRANSLATE_NOOP("TPortKind", "Serielle"),
    .AddButtonName = "BitBtnCom",
    .Create = &NewPort<TComPort>,
    .DeclareSection = &TComPort::DeclareSection,
    .MakeBox = [](TOVPort& port, QWidget* area) -> TPortBox* { return new TPBCom(area, static_cast<TComPort&>(port)); },
    .MakePage = [](TPortList&, QWidget*) -> TPortPage* { return new TComPage; },
};
