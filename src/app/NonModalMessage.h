#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QString>

// One message box that never waits for the user: made on the first message,
// a later message replaces its text; it goes when the user closes it.
inline void ShowNonModalMessage(QPointer<QMessageBox>& box, QWidget* parent, QMessageBox::Icon icon,
                                const QString& objectName, const QString& text) {
  if (!box) {
    box = new QMessageBox(icon, QStringLiteral("Orvana"), text, QMessageBox::Ok, parent);
    box->setObjectName(objectName);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
  } else {
    box->setText(text);
  }
  box->show();
}
