#include "portwidgets/TMQTTPasswords.h"

#include <QInputDialog>
#include <QLineEdit>

#include <qt6keychain/keychain.h>

#include "core/DebugLog.h"

TMQTTPasswords::TMQTTPasswords(QWidget* dialogParent) : FParent(dialogParent) {}

TMQTTPasswords::~TMQTTPasswords() = default;

void TMQTTPasswords::Request(const std::string& account, TAnswer answer) {
  const auto known = FMemory.find(account);
  if (known != FMemory.end()) {
    answer(known->second);
    return;
  }
  if (!FUseStore) {
    Ask(account, std::move(answer));
    return;
  }
  // The store answers through D-Bus later; the job reports back on this
  // thread, deletes itself afterwards and goes with this object if it is first.
  auto* job = new QKeychain::ReadPasswordJob(QString::fromLatin1(kService), this);
  job->setKey(QString::fromStdString(account));
  job->setInsecureFallback(false);
  connect(job, &QKeychain::Job::finished, this, [this, account, answer = std::move(answer)](QKeychain::Job* done) {
    auto* read = static_cast<QKeychain::ReadPasswordJob*>(done);
    if (read->error() == QKeychain::NoError) {
      FMemory[account] = read->textData().toStdString();
      answer(FMemory[account]);
    } else {
      DebugLog("MQTT: secret store: ", read->errorString().toStdString());
      Ask(account, answer);
    }
  });
  job->start();
}

void TMQTTPasswords::Ask(const std::string& account, TAnswer answer) {
  auto* dialog = new QInputDialog(FParent);
  dialog->setObjectName(QStringLiteral("MqttPasswordDialog"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(tr("MQTT-Anmeldung"));
  dialog->setLabelText(tr("Passwort für „%1“:").arg(QString::fromStdString(account)));
  dialog->setTextEchoMode(QLineEdit::Password);
  // Exactly one answer: the accepted text, or none when the dialog closes otherwise.
  auto answered = std::make_shared<bool>(false);
  connect(dialog, &QInputDialog::textValueSelected, this, [this, account, answer, answered](const QString& text) {
    *answered = true;
    FMemory[account] = text.toStdString();
    answer(FMemory[account]);
  });
  connect(dialog, &QDialog::finished, this, [answer, answered](int) {
    if (!*answered) answer(std::nullopt);
    *answered = true;
  });
  dialog->open();  // not modal for the program: the window goes on working
}

// The refused password leaves the store as well, so the next connect asks the user.
void TMQTTPasswords::Forget(const std::string& account) {
  FMemory.erase(account);
  if (!FUseStore) return;
  auto* job = new QKeychain::DeletePasswordJob(QString::fromLatin1(kService), this);
  job->setKey(QString::fromStdString(account));
  job->setInsecureFallback(false);
  job->start();
}

void TMQTTPasswords::Store(const std::string& account, const std::string& password) {
  FMemory[account] = password;
  if (!FUseStore) return;
  auto* job = new QKeychain::WritePasswordJob(QString::fromLatin1(kService), this);
  job->setKey(QString::fromStdString(account));
  job->setInsecureFallback(false);
  job->setTextData(QString::fromStdString(password));
  connect(job, &QKeychain::Job::finished, this, [](QKeychain::Job* done) {
    if (done->error() != QKeychain::NoError)
      DebugLog("MQTT: secret store: ", done->errorString().toStdString());  // the memory keeps it for this run
  });
  job->start();
}
