#pragma once

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <utility>
#include <vector>

// Answers the modal windows (message boxes, file dialogs) that open while a
// command runs, in the order they appear, and records what each one said: a
// message box its text, a file dialog its title. A window beyond the given
// answers is closed (rejected) and recorded all the same.
class ModalAnswers {
 public:
  using Answer = std::function<void(QDialog*)>;

  explicit ModalAnswers(std::vector<Answer> answers) : FAnswers(std::move(answers)) {
    FTimer.setInterval(5);
    QObject::connect(&FTimer, &QTimer::timeout, [this] { Poll(); });
    FTimer.start();
  }

  QStringList Seen;

  // Clicks the message-box button with this caption.
  static Answer Click(const QString& caption) {
    return [caption](QDialog* dialog) {
      if (auto* box = qobject_cast<QMessageBox*>(dialog))
        for (QAbstractButton* button : box->buttons())
          if (button->text() == caption) return button->click();
      dialog->reject();
    };
  }
  // Confirms a message box.
  static Answer Ok() {
    return [](QDialog* dialog) { dialog->accept(); };
  }
  // Types a file name into a file dialog, in the file's folder, and confirms.
  static Answer Pick(const QString& file) {
    return [file](QDialog* dialog) {
      auto* files = qobject_cast<QFileDialog*>(dialog);
      auto* name = files != nullptr ? files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
      if (name == nullptr) return dialog->reject();
      const QFileInfo info(file);
      files->setDirectory(info.absolutePath());
      name->setText(info.fileName());
      dialog->accept();
    };
  }
  static Answer Cancel() {
    return [](QDialog* dialog) { dialog->reject(); };
  }

 private:
  void Poll() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || dialog == FAnswered.data()) return;
    FAnswered = dialog;
    if (auto* box = qobject_cast<QMessageBox*>(dialog))
      Seen << box->text();
    else
      Seen << dialog->windowTitle();
    const std::size_t index = FNext++;
    if (index < FAnswers.size())
      FAnswers[index](dialog);
    else
      dialog->reject();
  }

  std::vector<Answer> FAnswers;
  std::size_t FNext = 0;
  QPointer<QDialog> FAnswered;
  QTimer FTimer;
};
