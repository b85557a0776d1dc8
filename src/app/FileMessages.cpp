/*
 * Builds the texts and the one question of the project file commands. Every text passes through
 * QCoreApplication::translate in the "FileMessages" context, so the German source text is swapped
 * for the catalogue's text at each call. ReadFailureText turns a read failure into a short reason,
 * and LinesText picks the singular or plural form by count. AskRecovery composes a modal question
 * about one leftover recovery file, runs it and maps the clicked button to an answer.
 */
#include "app/FileMessages.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>

#include "app/TFileHandling.h"

// A file name in quotes of the user's language.
QString Quoted(const QString& name) { return QCoreApplication::translate("FileMessages", "„%1“").arg(name); }

// A failure with its own cause gets its own text. None, Unreadable and any value outside the
// listed enumerators break out of the switch and share the generic text below.
QString ReadFailureText(TFLTextFile::TReadFailure failure) {
  switch (failure) {
    case TFLTextFile::TReadFailure::NotFound:
      return QCoreApplication::translate("FileMessages", "Datei nicht gefunden");
    case TFLTextFile::TReadFailure::NoPermission:
      return QCoreApplication::translate("FileMessages", "Keine Leserechte");
    case TFLTextFile::TReadFailure::NotAFile:
      return QCoreApplication::translate("FileMessages", "Keine Datei");
    case TFLTextFile::TReadFailure::TooLarge:
      return QCoreApplication::translate("FileMessages", "Datei zu groß");
    case TFLTextFile::TReadFailure::None:
    case TFLTextFile::TReadFailure::Unreadable:
      break;
  }
  return QCoreApplication::translate("FileMessages", "Datei nicht lesbar");
}

// Only a count of exactly one takes the singular form; zero takes the plural, so 0 gives "0 Zeilen
// wurden" and 3 gives "3 Zeilen wurden".
QString LinesText(std::size_t count) {
  return count == 1 ? QCoreApplication::translate("FileMessages", "1 Zeile wurde")
                    : QCoreApplication::translate("FileMessages", "%1 Zeilen wurden").arg(count);
}

TRecoveryAnswer AskRecovery(QWidget* parent, const TRecovery::TLeftover& leftover) {
  // The date follows the system locale's short format, but the time is always 24-hour with
  // seconds, for example a short date followed by "14:05:09".
  const QLocale locale = QLocale::system();
  const QString when = QStringLiteral("%1 %2").arg(locale.toString(leftover.Time.date(), QLocale::ShortFormat),
                                                   leftover.Time.time().toString(QStringLiteral("HH:mm:ss")));
  // An empty ProjectFile stands for a project that was never saved. Otherwise both the name
  // without its last suffix and the full path are shown, so "/x/a.b.prj" shows "a.b".
  const QString project = leftover.ProjectFile.empty()
                              ? QCoreApplication::translate("FileMessages", "eines noch nicht gespeicherten Projekts")
                              : QCoreApplication::translate("FileMessages", "des Projekts „%1“ (%2)")
                                    .arg(QFileInfo(QString::fromStdString(leftover.ProjectFile)).completeBaseName(),
                                         QString::fromStdString(leftover.ProjectFile));
  // NoButton leaves out the standard buttons, so the box offers only the two buttons added below.
  QMessageBox box(QMessageBox::Question, TFileHandling::tr(TFileHandling::kRecoveryTitle),
                  QCoreApplication::translate("FileMessages",
                                              "Orvana wurde nicht regulär beendet. Die ungespeicherten Änderungen %1 "
                                              "vom %2 lassen sich wiederherstellen.")
                      .arg(project, when),
                  QMessageBox::NoButton, parent);
  box.setObjectName(QStringLiteral("RecoveryQuestion"));
  QPushButton* restore =
      box.addButton(QCoreApplication::translate("FileMessages", "Wiederherstellen"), QMessageBox::AcceptRole);
  QPushButton* discard =
      box.addButton(QCoreApplication::translate("FileMessages", "Verwerfen"), QMessageBox::DestructiveRole);
  box.setDefaultButton(restore);
  // exec blocks until the box closes. Any outcome other than a click on restore or discard, such
  // as closing the window, ends in Later.
  box.exec();
  if (box.clickedButton() == restore) return TRecoveryAnswer::Restore;
  if (box.clickedButton() == discard) return TRecoveryAnswer::Discard;
  return TRecoveryAnswer::Later;
}
