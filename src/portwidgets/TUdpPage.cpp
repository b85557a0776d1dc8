/*
 * Builds the settings page of a UDP port: an editable address combo and a port field for the own
 * end, and the same pair for the remote end. Load and Save copy all four as plain text to and from
 * a TUDPPort, with no check of the address or number. Choosing a list entry or finishing a typed
 * edit calls NoteEdited. A second panel listing interfaces is built and added to the row but stays
 * hidden. kKind ties the UDP kind code and section key to the makers of the port, its box and this
 * page.
 */
#include "portwidgets/TUdpPage.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "ports/PortSections.h"
#include "ports/TUDPPort.h"
#include "portwidgets/TPBUDP.h"

namespace {

// The combo is editable with NoInsert, so typed text is never added to its list. The list starts
// empty.
QComboBox* AddressCombo(QWidget* parent, const char* name) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setMinimumWidth(180);
  return combo;
}

// A new port field starts with the text "0".
QLineEdit* PortEdit(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(QStringLiteral("0"), parent);
  edit->setObjectName(QString::fromLatin1(name));
  return edit;
}

}  // namespace

TUdpPage::TUdpPage() : TPortPage("PageUDPPort") {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  QVBoxLayout* body = nullptr;
  QFrame* settings = Panel(this, tr("UDP Socket"), body);
  auto* grid = new QGridLayout;
  FComboBoxUDPLocalIP = AddressCombo(settings, "ComboBoxUDPLocalIP");
  FEditUDPLocalPort = PortEdit(settings, "EditUDPLocalPort");
  FComboBoxUDPClientIP = AddressCombo(settings, "ComboBoxUDPClientIP");
  FEditUDPClientPort = PortEdit(settings, "EditUDPClientPort");
  // These labels span both columns and act as headings above their address and port rows.
  grid->addWidget(new QLabel(tr("Eigene Adresse"), settings), 0, 0, 1, 2);
  grid->addWidget(new QLabel(tr("IP-Adresse"), settings), 1, 0);
  grid->addWidget(FComboBoxUDPLocalIP, 1, 1);
  grid->addWidget(new QLabel(tr("Port"), settings), 2, 0);
  grid->addWidget(FEditUDPLocalPort, 2, 1);
  grid->addWidget(new QLabel(tr("Gegenstelle"), settings), 3, 0, 1, 2);
  grid->addWidget(new QLabel(tr("IP-Adresse"), settings), 4, 0);
  grid->addWidget(FComboBoxUDPClientIP, 4, 1);
  grid->addWidget(new QLabel(tr("Port"), settings), 5, 0);
  grid->addWidget(FEditUDPClientPort, 5, 1);
  grid->addWidget(SharedRows(), 6, 1);
  body->addLayout(grid);
  for (QComboBox* combo : {FComboBoxUDPLocalIP, FComboBoxUDPClientIP}) {
    // activated covers choosing an entry from the list, while the line edit's editingFinished
    // covers typing.
    connect(combo, &QComboBox::activated, this, &TUdpPage::NoteEdited);
    connect(combo->lineEdit(), &QLineEdit::editingFinished, this, &TUdpPage::NoteEdited);
  }
  for (QLineEdit* edit : {FEditUDPLocalPort, FEditUDPClientPort})
    connect(edit, &QLineEdit::editingFinished, this, &TUdpPage::NoteEdited);
  row->addWidget(settings, 3);
  // Kept hidden because the panel's layout lists it beside the UDP settings.
  QFrame* side = Panel(this, tr("Verfügbare Schnittstellen"), body);
  // Panel has just set body to the side panel's own layout, so these widgets go into the hidden
  // panel.
  body->addWidget(new QPlainTextEdit(side));
  body->addWidget(new QPushButton(tr("Aktualisieren"), side));
  side->hide();
  row->addWidget(side, 2);
}

void TUdpPage::Load(const TOVPort& port) {
  const auto& udp = static_cast<const TUDPPort&>(port);
  // setEditText shows the stored address even when no list entry holds it.
  FComboBoxUDPLocalIP->setEditText(QString::fromStdString(udp.LocalIp()));
  FEditUDPLocalPort->setText(QString::fromStdString(udp.LocalPort()));
  FComboBoxUDPClientIP->setEditText(QString::fromStdString(udp.ClientIp()));
  FEditUDPClientPort->setText(QString::fromStdString(udp.ClientPort()));
}

void TUdpPage::Save(TOVPort& port) {
  auto& udp = static_cast<TUDPPort&>(port);
  // On an editable combo currentText is the text in its edit field, so a typed address is saved as
  // typed.
  udp.SetLocalIp(FComboBoxUDPLocalIP->currentText().toStdString());
  // The port is stored as typed, so "abc" or an empty field is written unchanged.
  udp.SetLocalPort(FEditUDPLocalPort->text().toStdString());
  udp.SetClientIp(FComboBoxUDPClientIP->currentText().toStdString());
  udp.SetClientPort(FEditUDPClientPort->text().toStdString());
}

// Registers the UDP kind with its section key, its add-button name and the makers of its port, box
// and page.
const TPortKind TUdpPage::kKind = {
    .KindCode = TUDPPort::kKindCode,
    .SectionKey = "OVUDPPORT",
    .AddCaption = QT_TRANSLATE_NOOP("TPortKind", "UDP-Verbindung"),
    .AddButtonName = "BitBtnUDP",
    .Create = &NewPort<TUDPPort>,
    .DeclareSection = &TUDPPort::DeclareSection,
    .MakeBox = [](TOVPort& port, QWidget* area) -> TPortBox* { return new TPBUDP(area, static_cast<TUDPPort&>(port)); },
    .MakePage = [](TPortList&, QWidget*) -> TPortPage* { return new TUdpPage; },
};
