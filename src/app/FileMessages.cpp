#include "app/FileMessages.h"

#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>

#include "app/TFileHandling.h"

// A file name in German quotes.
QString Quoted(const QString& name) { return QStringLiteral("\u201E%1\u201C").arg(name); }

QString ReadFailureText(TFLTextFile::TReadFailure failure) {
  switch (failure) {
    case TFLTextFile::TReadFailure::NotFound:
      return QStringLiteral("Datei nicht gefunden");
    case TFLTextFile::TReadFailure::NoPermission:
      return QStringLiteral("Keine Leserechte");
    case TFLTextFile::TReadFailure::NotAFile:
      return QStringLiteral("Keine Datei");
    case TFLTextFile::TReadFailure::TooLarge:
      return QStringLiteral("Datei zu groß");
    case TFLTextFile::TReadFailure::None:
    case TFLTextFile::TReadFailure::Unreadable:
      break;
  }
  return QStringLiteral("Datei nicht lesbar");
}

QString LinesText(std::size_t count) {
  return count == 1 ? QStringLiteral("1 Zeile wurde") : QStringLiteral("%1 Zeilen wurden").arg(count);
}

TRecoveryAnswer AskRecovery(QWidget* parent, const TRecovery::TLeftover& leftover) {
  const QLocale locale = QLocale::system();
  const QString when = QStringLiteral("%1 %2").arg(locale.toString(leftover.Time.date(), QLocale::ShortFormat),
                                                   leftover.Time.time().toString(QStringLiteral("HH:mm:ss")));
  const QString project = leftover.ProjectFile.empty()
                              ? QStringLiteral("eines noch nicht gespeicherten Projekts")
                              : QStringLiteral("des Projekts \u201E%1\u201C (%2)")
                                    .arg(QFileInfo(QString::fromStdString(leftover.ProjectFile)).completeBaseName(),
                                         QString::fromStdString(leftover.ProjectFile));
  QMessageBox box(QMessageBox::Question, QString::fromUtf8(TFileHandling::kRecoveryTitle),
                  QStringLiteral("Orvana wurde nicht regulär beendet. Die ungespeicherten Änderungen %1 vom %2 "
                                 "lassen sich wiederherstellen.")
                      .arg(project, when),
                  QMessageBox::NoButton, parent);
  box.setObjectName(QStringLiteral("RecoveryQuestion"));
  QPushButton* restore = box.addButton(QStringLiteral("Wiederherstellen"), QMessageBox::AcceptRole);
  QPushButton* discard = box.addButton(QStringLiteral("Verwerfen"), QMessageBox::DestructiveRole);
  box.setDefaultButton(restore);
  box.exec();
  if (box.clickedButton() == restore) return TRecoveryAnswer::Restore;
  if (box.clickedButton() == discard) return TRecoveryAnswer::Discard;
  return TRecoveryAnswer::Later;
}
