#pragma once

#include <QObject>
#include <QPointer>

#include <map>
#include <string>

#include "ports/TPasswordSource.h"

class QWidget;

// The passwords of the MQTT ports: kept in the desktop's secret store
// (qtkeychain: the Secret Service, KWallet, …) under the service "Orvana" and
// the port's account "user@host:port", and in memory until the program ends.
// Where the store has none, or there is no store, the user is asked at
// connect in a dialog that does not block the window. Nothing of it ever
// reaches the project file.
//
// GUI thread only.
class TMQTTPasswords final : public QObject, public TPasswordSource {
  Q_OBJECT

 public:
  explicit TMQTTPasswords(QWidget* dialogParent);
  ~TMQTTPasswords() override;

  void Request(const std::string& account, TAnswer answer) override;
  void Forget(const std::string& account) override;

  // A password the user typed on the settings page: into memory and the store.
  void Store(const std::string& account, const std::string& password);
  // Whether a password for the account is held in memory.
  bool Known(const std::string& account) const { return FMemory.count(account) != 0; }

  // Whether the desktop's secret store is asked (on by default).
  void SetUseSecretStore(bool use) noexcept { FUseStore = use; }

  static constexpr const char* kService = "Orvana";

 private:
  void Ask(const std::string& account, TAnswer answer);

  QPointer<QWidget> FParent;
  std::map<std::string, std::string> FMemory;
  bool FUseStore = true;
};
