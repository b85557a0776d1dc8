#pragma once

#include <QPointer>

#include <memory>

#include "portwidgets/TPortKind.h"
#include "portwidgets/TPortPage.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class TMQTTPasswords;
class TPortList;

// The settings page of an MQTT port: broker, port, client id, user name and
// password, TLS with its CA file, the two topics and the QoS of outgoing
// frames. A typed password goes to the password store only, never to the
// port. The page keeps the MQTT ports' passwords (TMQTTPasswords) and is the
// port list's password source while it exists.
class TMQTTPage final : public TPortPage {
  Q_OBJECT

 public:
  TMQTTPage(TPortList& ports, QWidget* dialogParent);
  ~TMQTTPage() override;

  TMQTTPasswords& Passwords() const noexcept { return *FPasswords; }

  QLineEdit* EditHost() const noexcept { return FHost; }
  QLineEdit* EditPort() const noexcept { return FPort; }
  QLineEdit* EditClientId() const noexcept { return FClientId; }
  QLineEdit* EditUser() const noexcept { return FUser; }
  QLineEdit* EditPassword() const noexcept { return FPassword; }
  QCheckBox* CheckTls() const noexcept { return FTls; }
  QLineEdit* EditCaFile() const noexcept { return FCaFile; }
  QLineEdit* EditTopicIn() const noexcept { return FTopicIn; }
  QLineEdit* EditTopicOut() const noexcept { return FTopicOut; }
  QComboBox* ComboQos() const noexcept { return FQos; }

  static const TPortKind kKind;

 protected:
  void Load(const TOVPort& port) override;
  // Texts as typed, a port number only when it is one (1 to 65535).
  void Save(TOVPort& port) override;

 private:
  // TLS on or off: the standard port follows (1883 / 8883) unless another was
  // chosen.
  void TlsToggled(bool on);
  void PasswordEntered();

  QPointer<TPortList> FPorts;  // may go before the page
  std::unique_ptr<TMQTTPasswords> FPasswords;
  QLineEdit* FHost;
  QLineEdit* FPort;
  QLineEdit* FClientId;
  QLineEdit* FUser;
  QLineEdit* FPassword;
  QCheckBox* FTls;
  QLineEdit* FCaFile;
  QLineEdit* FTopicIn;
  QLineEdit* FTopicOut;
  QComboBox* FQos;
};
