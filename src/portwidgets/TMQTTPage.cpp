#include "portwidgets/TMQTTPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/Conversions.h"
#include "ports/MqttPolicy.h"
#include "ports/TMQTTPort.h"
#include "portwidgets/TInterfaceSheet.h"
#include "portwidgets/TMQTTPasswords.h"
#include "portwidgets/TPBMQTT.h"
#include "portwidgets/TPortBox.h"
#include "services/ToolkitConversions.h"

namespace {

QLineEdit* Edit(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  return edit;
}

QCheckBox* Check(QWidget* parent, const char* name, const QString& caption) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

}  // namespace

TMQTTPage::TMQTTPage(TMQTTPasswords& passwords, QWidget* parent) : QWidget(parent), FPasswords(passwords) {
  setObjectName(QStringLiteral("PageMQTTPort"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  auto* panel = new QFrame(this);
  panel->setFrameShape(QFrame::Box);
  SetPaletteColor(panel, QPalette::WindowText, ToQColor(0xA0A0A0));
  panel->setAutoFillBackground(true);
  SetPaletteColor(panel, QPalette::Window, ToQColor(TInterfaceSheet::kPanelColor));
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(8, 6, 8, 8);
  auto* title = new QLabel(QStringLiteral("MQTT-Broker"), panel);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  layout->addWidget(title);

  FHost = Edit(panel, "EditMQTTHost");
  FPort = Edit(panel, "EditMQTTPort");
  FClientId = Edit(panel, "EditMQTTClientId");
  FUser = Edit(panel, "EditMQTTUser");
  FPassword = Edit(panel, "EditMQTTPassword");
  FPassword->setEchoMode(QLineEdit::Password);
  FTls = Check(panel, "CheckBoxMQTTTls", QStringLiteral("TLS"));
  FCaFile = Edit(panel, "EditMQTTCaFile");
  FTopicIn = Edit(panel, "EditMQTTTopicIn");
  FTopicOut = Edit(panel, "EditMQTTTopicOut");
  FQos = new QComboBox(panel);
  FQos->setObjectName(QStringLiteral("ComboBoxMQTTQos"));
  FQos->addItems({QStringLiteral("0"), QStringLiteral("1")});
  FReconnect = Check(panel, "CheckBoxMQTTReconnect", QStringLiteral("Automatisch neu verbinden"));

  auto* grid = new QGridLayout;
  const auto label = [panel](const char* text) { return new QLabel(QString::fromUtf8(text), panel); };
  grid->addWidget(label("Broker"), 0, 0);
  grid->addWidget(FHost, 0, 1);
  grid->addWidget(label("Port"), 0, 2);
  grid->addWidget(FPort, 0, 3);
  grid->addWidget(label("Client-ID"), 1, 0);
  grid->addWidget(FClientId, 1, 1, 1, 3);
  grid->addWidget(label("Benutzer"), 2, 0);
  grid->addWidget(FUser, 2, 1);
  grid->addWidget(label("Passwort"), 2, 2);
  grid->addWidget(FPassword, 2, 3);
  grid->addWidget(FTls, 3, 0);
  grid->addWidget(label("CA-Datei"), 3, 2);
  grid->addWidget(FCaFile, 3, 3);
  grid->addWidget(label("Empfangen (Filter)"), 4, 0);
  grid->addWidget(FTopicIn, 4, 1, 1, 3);
  grid->addWidget(label("Senden (Topic)"), 5, 0);
  grid->addWidget(FTopicOut, 5, 1, 1, 3);
  grid->addWidget(label("QoS beim Senden"), 6, 0);
  grid->addWidget(FQos, 6, 1);
  grid->addWidget(FReconnect, 7, 0, 1, 4);
  grid->setColumnStretch(1, 3);
  grid->setColumnStretch(3, 2);
  layout->addLayout(grid);
  layout->addStretch(1);
  row->addWidget(panel);

  for (QLineEdit* edit : {FHost, FPort, FClientId, FUser, FCaFile, FTopicIn, FTopicOut})
    connect(edit, &QLineEdit::editingFinished, this, &TMQTTPage::EditingDone);
  connect(FPassword, &QLineEdit::editingFinished, this, &TMQTTPage::PasswordEntered);
  connect(FTls, &QCheckBox::toggled, this, &TMQTTPage::TlsToggled);
  connect(FQos, &QComboBox::activated, this, &TMQTTPage::EditingDone);
  connect(FReconnect, &QCheckBox::toggled, this, &TMQTTPage::EditingDone);
}

TMQTTPort* TMQTTPage::Port() const {
  if (FBox == nullptr || FBox->Kind() != TPBMQTT::kKind) return nullptr;
  return static_cast<TMQTTPort*>(FBox->Port());
}

void TMQTTPage::SetBox(TPortBox* box) {
  FBox = box;
  SettingUpdate();
}

void TMQTTPage::SettingUpdate() {
  const TMQTTPort* port = Port();
  if (port == nullptr) return;
  const TMQTTPort& p = *port;
  TPortBox* box = FBox;
  FBox = nullptr;  // the signals of the filling edit nothing
  FHost->setText(QString::fromStdString(p.Host()));
  FPort->setText(QString::number(p.Port()));
  FClientId->setText(QString::fromStdString(p.ClientId()));
  FUser->setText(QString::fromStdString(p.User()));
  FPassword->clear();
  FPassword->setPlaceholderText(FPasswords.Known(p.Account()) ? QStringLiteral("(bekannt)") : QString());
  FTls->setChecked(p.Tls());
  FCaFile->setText(QString::fromStdString(p.CaFile()));
  FTopicIn->setText(QString::fromStdString(p.TopicIn()));
  FTopicOut->setText(QString::fromStdString(p.TopicOut()));
  if (p.Qos() == 0 || p.Qos() == 1) FQos->setCurrentIndex(p.Qos());
  FReconnect->setChecked(p.Reconnect());
  FBox = box;
}

void TMQTTPage::EditingDone() {
  TMQTTPort* port = Port();
  if (port == nullptr) return;
  port->SetHost(FHost->text().trimmed().toStdString());
  bool ok = false;
  const std::int32_t number = StrToIntStrict(FPort->text().trimmed().toStdString(), ok);
  if (ok && MqttPortValid(number)) port->SetPort(number);
  port->SetClientId(FClientId->text().toStdString());
  port->SetUser(FUser->text().toStdString());
  port->SetTls(FTls->isChecked());
  port->SetCaFile(FCaFile->text().toStdString());
  port->SetTopicIn(FTopicIn->text().toStdString());
  port->SetTopicOut(FTopicOut->text().toStdString());
  if (FQos->currentIndex() == 0 || FQos->currentIndex() == 1) port->SetQos(FQos->currentIndex());
  port->SetReconnect(FReconnect->isChecked());
  FBox->UpdateInfo();
}

void TMQTTPage::TlsToggled(bool on) {
  TMQTTPort* port = Port();
  if (port == nullptr) return;
  if (port->Port() == MqttDefaultPort(!on)) FPort->setText(QString::number(MqttDefaultPort(on)));
  EditingDone();
}

void TMQTTPage::PasswordEntered() {
  TMQTTPort* port = Port();
  if (port == nullptr || FPassword->text().isEmpty()) return;
  EditingDone();  // the account is user@host:port as shown
  FPasswords.Store(port->Account(), FPassword->text().toStdString());
  FPassword->clear();
  FPassword->setPlaceholderText(QStringLiteral("(bekannt)"));
}
