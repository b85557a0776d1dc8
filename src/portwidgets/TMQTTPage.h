#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class TMQTTPasswords;
class TMQTTPort;
class TPortBox;

// The settings page of an MQTT port on the interface page: broker, port,
// client id, user name and password, TLS with its CA file, the two topics,
// the QoS of outgoing frames and reconnecting. Every edit goes to the port
// when it is done (and the box shows it); a typed password goes to the
// password store only, never to the port.
class TMQTTPage final : public QWidget {
 public:
  TMQTTPage(TMQTTPasswords& passwords, QWidget* parent = nullptr);

  // Shows the port of the box; null shows nothing and edits nothing.
  void SetBox(TPortBox* box);
  TPortBox* Box() const noexcept { return FBox; }
  // Port to controls.
  void SettingUpdate();
  // Controls to port: texts as typed, a port number only when it is one
  // (1 to 65535), then the box's summary.
  void EditingDone();
  // TLS on or off: the standard port follows (1883 / 8883) unless another was chosen.
  void TlsToggled(bool on);
  void PasswordEntered();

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
  QCheckBox* CheckReconnect() const noexcept { return FReconnect; }

 private:
  TMQTTPort* Port() const;

  TMQTTPasswords& FPasswords;
  TPortBox* FBox = nullptr;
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
  QCheckBox* FReconnect;
};
