/*
 * Decides, for each writer of a panel, whether it may write its target file. The user's answers
 * are kept in the user settings under a key built from the project file and the target. Decide
 * first stores the targets the user chose. For each writer it then weighs the policy verdict, a
 * kept answer, a check of the file already there and this round's earlier answers. Only when all
 * of these leave the case open does it ask through Ask. Remembered and Remember do nothing without
 * a project file, so an unsaved panel is asked again each time.
 */
#include "app/TWriteConsent.h"

#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QUrl>

#include <map>

#include "project/WritePolicy.h"

namespace {

// The user's own settings of the program; tests point them elsewhere with
// QSettings::setPath.
QString Key(const std::string& projectFile, const std::string& target) {
  // Percent-encoding turns each "/" of a path into "%2F". QSettings therefore does not read the
  // path as nested groups, and each project and target pair stays one key.
  const auto part = [](const std::string& path) {
    return QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(path)));
  };
  return QStringLiteral("Schreibfreigaben/%1/%2").arg(part(ResolveLinks(projectFile)), part(target));
}

}  // namespace

std::optional<bool> TWriteConsent::Remembered(const std::string& projectFile, const std::string& target) {
  if (projectFile.empty()) return std::nullopt;
  const QSettings settings(QSettings::UserScope, QStringLiteral("Orvana"), QStringLiteral("Orvana"));
  const QVariant value = settings.value(Key(projectFile, target));
  if (!value.isValid()) return std::nullopt;
  // Any stored value counts as an answer; toBool decides which.
  return value.toBool();
}

void TWriteConsent::Remember(const std::string& projectFile, const std::string& target, bool allowed) {
  if (projectFile.empty()) return;
  QSettings settings(QSettings::UserScope, QStringLiteral("Orvana"), QStringLiteral("Orvana"));
  settings.setValue(Key(projectFile, target), allowed);
}

void TWriteConsent::RememberChosen(const std::vector<TTargetWriter*>& writers, const std::string& projectFile) {
  for (const TTargetWriter* writer : writers) {
    const TTargetWriter::TRequest request = writer->WriteRequest();
    // Only chosen targets that the policy alone would not pass are stored as allowed; targets the
    // policy passes need no entry.
    if (request.Chosen && JudgeWrite(request.Target, false) != TWriteVerdict::Write)
      Remember(projectFile, request.Target.Path, true);
  }
}

QStringList TWriteConsent::Decide(const std::vector<TTargetWriter*>& writers, const std::string& projectFile) {
  RememberChosen(writers, projectFile);
  QStringList refused;
  std::map<std::string, bool> answered;  // this round's answers: one question per file
  for (TTargetWriter* writer : writers) {
    const TTargetWriter::TRequest request = writer->WriteRequest();
    const std::string& path = request.Target.Path;
    if (path.empty()) continue;  // writes nothing this time (a port without a capture)
    const TWriteVerdict verdict = JudgeWrite(request.Target, request.Chosen);
    bool allowed = true;
    // For a target the policy does not pass outright, the order is as follows. A kept answer wins,
    // even over Refuse. Then comes Refuse. Then a file the writer would not write over anyway.
    // Then an earlier answer for the same path in this round. Only after all of these is the user
    // asked.
    if (verdict != TWriteVerdict::Write) {
      if (const std::optional<bool> kept = Remembered(projectFile, path)) {
        allowed = *kept;
      } else if (verdict == TWriteVerdict::Refuse) {
        allowed = false;
      } else if (!MayWriteOver(LookAtFile(path), request.Kind)) {
        // The writer would not write over what is there anyway, and its
        // opening says why: no question.
        writer->AnswerWrite(false);
        // Such a writer adds no line to the returned list.
        continue;
      } else if (const auto it = answered.find(path); it != answered.end()) {
        allowed = it->second;
      } else {
        const std::optional<bool> answer = Ask(request, projectFile);
        // A question closed without an answer refuses the path for the rest of this round. It is
        // not kept, so the next Decide asks again.
        allowed = answered[path] = answer.value_or(false);
        if (answer) Remember(projectFile, path, *answer);
      }
    }
    writer->AnswerWrite(allowed);
    // The reason in the line depends only on Target.Hidden. A kept or judged refusal of a visible
    // file therefore reads as not allowed.
    if (!allowed)
      refused << tr("%1 schreibt nicht: %2 %3")
                     .arg(QString::fromStdString(request.Writer), QString::fromStdString(path),
                          request.Target.Hidden ? tr("ist versteckt.") : tr("ist nicht zugelassen."));
  }
  return refused;
}

std::optional<bool> TWriteConsent::Ask(const TTargetWriter::TRequest& request, const std::string& projectFile) {
  const QString folder = projectFile.empty() ? tr("des Arbeitsordners") : tr("des Projektordners");
  const QString project = projectFile.empty() ? tr("nicht gespeichert (Arbeitsordner %1)").arg(QDir::currentPath())
                                              : QString::fromStdString(projectFile);
  const QString lasting = projectFile.empty()
                              ? tr("Die Antwort gilt für diese Verbindung.")
                              : tr("Die Antwort gilt für dieses Projekt und diese Datei auf diesem Rechner.");
  QMessageBox box(QMessageBox::Question, tr(kQuestionTitle),
                  tr("%1 will in eine Datei außerhalb %2 schreiben.\n\nDatei: %3\nProjekt: %4\n\n"
                     "Nur zulassen, wenn Sie dem Projekt vertrauen. %5")
                      .arg(QString::fromStdString(request.Writer), folder, QString::fromStdString(request.Target.Path),
                           project, lasting),
                  QMessageBox::NoButton, FWindow);
  box.setObjectName(QStringLiteral("WriteConsentQuestion"));
  QPushButton* allow = box.addButton(tr(kAllow), QMessageBox::AcceptRole);
  QPushButton* refuse = box.addButton(tr(kRefuse), QMessageBox::RejectRole);
  // Refuse is both the default and the escape button, so Enter and Esc refuse. Any close that
  // clicks neither button gives no answer.
  box.setDefaultButton(refuse);
  box.setEscapeButton(refuse);
  box.exec();
  if (box.clickedButton() == allow) return true;
  if (box.clickedButton() == refuse) return false;
  return std::nullopt;
}
