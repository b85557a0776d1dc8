/*
 * Builds the MQTT port's settings page and moves its fields to and from a TMQTTPort. Passwords
 * never pass through Load or Save. Instead, the page owns a TMQTTPasswords store and makes it the
 * port list's password source. It files an entered password under the port's account and shows
 * only whether one is known. Toggling TLS sets the port field to the new default number when the
 * port held the old one.
 */
#include "portwidgets/TMQTTPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "core/Conversions.h"
#include "ports/MqttPolicy.h"
#include "ports/PortSections.h"
#include "ports/TMQTTPort.h"
#include "ports/TPortList.h"
#include "portwidgets/TMQTTPasswords.h"
#include "portwidgets/TPBMQTT.h"

namespace {

QLineEdit* Edit(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  return edit;
}

}  // namespace

TMQTTPage::TMQTTPage(TPortList& ports, QWidget* dialogParent)
    : TPortPage("PageMQTTPort"), FPorts(&ports), FPasswords(std::make_unique<TMQTTPasswords>(dialogParent)) {
  // From here on the list asks this page's store for passwords; the destructor takes it back.
  ports.SetPasswordSource(FPasswords.get());
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  QVBoxLayout* body = nullptr;
  QFrame* panel = Panel(this, tr("MQTT-Broker"), body);

  FHost = Edit(panel, "EditMQTTHost");
  FPort = Edit(panel, "EditMQTTPort");
  FClientId = Edit(panel, "EditMQTTClientId");
  FUser = Edit(panel, "EditMQTTUser");
  FPassword = Edit(panel, "EditMQTTPassword");
  FPassword->setEchoMode(QLineEdit::Password);
  FTls = new QCheckBox(QStringLiteral("TLS"), panel);
  FTls->setObjectName(QStringLiteral("CheckBoxMQTTTls"));
  FCaFile = Edit(panel, "EditMQTTCaFile");
  FTopicIn = Edit(panel, "EditMQTTTopicIn");
  FTopicOut = Edit(panel, "EditMQTTTopicOut");
  FQos = new QComboBox(panel);
  FQos->setObjectName(QStringLiteral("ComboBoxMQTTQos"));
  FQos->addItems({QStringLiteral("0"), QStringLiteral("1")});

  auto* grid = new QGridLayout;
  const auto label = [panel](const QString& text) { return new QLabel(text, panel); };
  grid->addWidget(label(tr("Broker")), 0, 0);
  grid->addWidget(FHost, 0, 1);
  grid->addWidget(label(tr("Port")), 0, 2);
  grid->addWidget(FPort, 0, 3);
  grid->addWidget(label(tr("Client-ID")), 1, 0);
  grid->addWidget(FClientId, 1, 1, 1, 3);
  grid->addWidget(label(tr("Benutzer")), 2, 0);
  grid->addWidget(FUser, 2, 1);
  grid->addWidget(label(tr("Passwort")), 2, 2);
  grid->addWidget(FPassword, 2, 3);
  grid->addWidget(FTls, 3, 0);
  grid->addWidget(label(tr("CA-Datei")), 3, 2);
  grid->addWidget(FCaFile, 3, 3);
  grid->addWidget(label(tr("Empfangen (Filter)")), 4, 0);
  grid->addWidget(FTopicIn, 4, 1, 1, 3);
  grid->addWidget(label(tr("Senden (Topic)")), 5, 0);
  grid->addWidget(FTopicOut, 5, 1, 1, 3);
  grid->addWidget(label(tr("QoS beim Senden")), 6, 0);
  grid->addWidget(FQos, 6, 1);
  grid->addWidget(SharedRows(), 7, 0, 1, 4);
  // Columns 1 and 3 hold the fields and share the extra width 3 to 2, while labels keep their own
  // width.
  grid->setColumnStretch(1, 3);
  grid->setColumnStretch(3, 2);
  body->addLayout(grid);
  row->addWidget(panel);

  // The password field is left out here, because it is not stored as a setting but handled by
  // PasswordEntered.
  for (QLineEdit* edit : {FHost, FPort, FClientId, FUser, FCaFile, FTopicIn, FTopicOut})
    connect(edit, &QLineEdit::editingFinished, this, &TMQTTPage::NoteEdited);
  connect(FPassword, &QLineEdit::editingFinished, this, &TMQTTPage::PasswordEntered);
  connect(FTls, &QCheckBox::toggled, this, &TMQTTPage::TlsToggled);
  connect(FQos, &QComboBox::activated, this, &TMQTTPage::NoteEdited);
}

TMQTTPage::~TMQTTPage() {
  // The source is unset only while the list still uses this page's store, so a source set
  // elsewhere is kept.
  if (FPorts && FPorts->PasswordSource() == FPasswords.get()) FPorts->SetPasswordSource(nullptr);
}

void TMQTTPage::Load(const TOVPort& port) {
  const auto& p = static_cast<const TMQTTPort&>(port);
  FHost->setText(QString::fromStdString(p.Host()));
  FPort->setText(QString::number(p.Port()));
  FClientId->setText(QString::fromStdString(p.ClientId()));
  FUser->setText(QString::fromStdString(p.User()));
  // The field is never filled from the port; the placeholder only tells whether the store knows a
  // password for the account.
  FPassword->clear();
  FPassword->setPlaceholderText(FPasswords->Known(p.Account()) ? tr("(bekannt)") : QString());
  FTls->setChecked(p.Tls());
  FCaFile->setText(QString::fromStdString(p.CaFile()));
  FTopicIn->setText(QString::fromStdString(p.TopicIn()));
  FTopicOut->setText(QString::fromStdString(p.TopicOut()));
  if (p.Qos() == 0 || p.Qos() == 1) FQos->setCurrentIndex(p.Qos());
}

void TMQTTPage::Save(TOVPort& port) {
  auto& p = static_cast<TMQTTPort&>(port);
  p.SetHost(FHost->text().trimmed().toStdString());
  bool ok = false;
  const std::int32_t number = StrToIntStrict(FPort->text().trimmed().toStdString(), ok);
  // A port text that is not a whole number or fails MqttPortValid leaves the port's number
  // unchanged.
  if (ok && MqttPortValid(number)) p.SetPort(number);
  p.SetClientId(FClientId->text().toStdString());
  p.SetUser(FUser->text().toStdString());
  p.SetTls(FTls->isChecked());
  p.SetCaFile(FCaFile->text().toStdString());
  p.SetTopicIn(FTopicIn->text().toStdString());
  p.SetTopicOut(FTopicOut->text().toStdString());
  if (FQos->currentIndex() == 0 || FQos->currentIndex() == 1) p.SetQos(FQos->currentIndex());
}

void TMQTTPage::TlsToggled(bool on) {
  // setChecked in Load fires toggled too; while loading, or with no port shown, nothing is changed
  // or noted.
  if (Loading() || Port() == nullptr) return;
  const auto& port = static_cast<const TMQTTPort&>(*Port());
  // The comparison uses the port's stored number, not the field. Only a port still at the default
  // for the old TLS state gets the default for the new one, so a number the user chose stays.
  if (port.Port() == MqttDefaultPort(!on)) FPort->setText(QString::number(MqttDefaultPort(on)));
  NoteEdited();
}

void TMQTTPage::PasswordEntered() {
  // An empty field counts as no entry, so a known password is not replaced with nothing.
  if (Port() == nullptr || FPassword->text().isEmpty()) return;
  NoteEdited();  // the account is user@host:port as shown
  FPasswords->Store(static_cast<const TMQTTPort&>(*Port()).Account(), FPassword->text().toStdString());
  // The field is emptied again so the password is not kept visible on the page.
  FPassword->clear();
  FPassword->setPlaceholderText(tr("(bekannt)"));
}

// The MQTT kind's registry record; unlike the serial page, this page takes the port list and the
// dialog parent the sheet passes.
const TPortKind TMQTTPage::kKind = {
    .KindCode = TMQTTPort::kKindCode,
    .SectionKey = "OVMQTTPORT",
    .AddCaption = QT_TRANSLATE_NOOP("TPortKind", "MQTT-Verbindung"),
    .AddButtonName = "BitBtnMQTT",
    .Create = &NewPort<TMQTTPort>,
    .DeclareSection = &TMQTTPort::DeclareSection,
    .MakeBox = [](TOVPort& port, QWidget* area) -> TPortBox* {
      return new TPBMQTT(area, static_cast<TMQTTPort&>(port));
    },
    .MakePage = [](TPortList& ports, QWidget* parent) -> TPortPage* { return new TMQTTPage(ports, parent); },
};
