/*
 * Writes a port's received blocks to a capture file, subject to write consent. The file name
 * resolves against the project folder into a write target. TWriteGate records user choices and
 * answers for that target, and at Start it decides whether to write, refuse or move an old capture
 * aside. Start turns each gate result into a refusal text, or else starts the TCaptureWriter. The
 * writer thread reports its own failures through the reporter. The status methods combine the last
 * refusal with the writer's state and counters.
 */
#include "ports/TPortCapture.h"

#include <QDateTime>

#include "core/DebugLog.h"
#include "core/TCaptureWriter.h"
#include "ports/PortText.h"
#include "project/ProjectPaths.h"

// The hook reads FPath, which Start sets before the writer starts, so a failure names the file of
// the current run.
TPortCapture::TPortCapture() : FWriter(std::make_unique<TCaptureWriter>()) {
  // Runs on the writer thread: the reporter posts without waiting.
  FWriter->SetFailureHook([this](const std::string& reason) {
    FReporter.PostText(PortText(
        QCoreApplication::translate("TPortCapture", "Der Mitschnitt in %1 ist fehlgeschlagen: %2"), FPath, reason));
  });
}

// Stopping in the destructor body ends the writer thread before FReporter and FPath, which its
// hook uses, are destroyed.
TPortCapture::~TPortCapture() { Stop(); }

void TPortCapture::SetFileName(std::string name) {
  FFileName = std::move(name);
  // A new name drops the last start's refusal, so Problem and StateText no longer show it.
  FRefusal.clear();
}

void TPortCapture::ChooseFileName(std::string name) {
  SetFileName(std::move(name));
  // The resolved target is recorded as chosen by the user, which lets the gate allow it outside
  // the project folder or when hidden.
  FGate.Choose(Target());
}

// Inside the project folder unless absolute; without a project file the name
// stays relative to the working directory, as the recorder's.
TWriteTarget TPortCapture::Target() const {
  // An empty target path means the capture is off; every caller checks for that.
  if (FFileName.empty()) return {};
  return ResolveWriteTarget(MakeAbsolute(FFileName), ProjectDir());
}

TTargetWriter::TRequest TPortCapture::Request(const std::string& who) const {
  const TWriteTarget target = Target();
  // The last field is true only when a file is named and the gate already records this target as
  // chosen.
  return {who, target, FGate.Kind(), !target.Path.empty() && FGate.Chosen(target)};
}

void TPortCapture::Answer(bool allowed) {
  const TWriteTarget target = Target();
  // An answer given while no file is named is dropped.
  if (!target.Path.empty()) FGate.Answer(target.Path, allowed);
}

std::string TPortCapture::Start(TCaptureKind kind, const std::string& description,
                                const std::shared_ptr<TPortErrorReporter::TTarget>& messages) {
  // A writer from an earlier start is closed before FPath changes. The refusal is cleared so that
  // a successful start leaves no problem behind.
  Stop();
  FRefusal.clear();
  const TWriteTarget target = Target();
  // An empty return here means nothing is named, not an error.
  if (target.Path.empty()) return {};
  FPath = target.Path;
  // One timestamp serves both the backup name (a file-safe form) and the header comment (a
  // readable form), so the two match.
  const QDateTime now = QDateTime::currentDateTime();
  const TWriteGate::TOpening opening =
      FGate.Open(target, true, now.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")).toStdString());
  // Only Write leaves FRefusal empty; every other result sets a text that stops the start.
  switch (opening.Result) {
    case TWriteGate::TResult::Write:
      break;
    case TWriteGate::TResult::NotAgreed:
      FRefusal =
          PortText(ProjectDir().empty()
                       ? QCoreApplication::translate(
                             "TPortCapture", "Schreiben in %1 (außerhalb des Arbeitsordners) ist nicht zugelassen.")
                       : QCoreApplication::translate(
                             "TPortCapture", "Schreiben in %1 (außerhalb des Projektordners) ist nicht zugelassen."),
                   FPath);
      break;
    case TWriteGate::TResult::Hidden:
      FRefusal = PortText(QCoreApplication::translate(
                              "TPortCapture", "%1 ist eine versteckte Datei oder liegt in einem versteckten Ordner."),
                          FPath);
      break;
    case TWriteGate::TResult::Foreign:
      FRefusal = PortText(
          QCoreApplication::translate("TPortCapture", "Die Datei %1 ist kein Mitschnitt und wird nicht überschrieben."),
          FPath);
      break;
    case TWriteGate::TResult::BackupFailed:
      FRefusal =
          PortText(QCoreApplication::translate("TPortCapture", "Der alte Mitschnitt %1 lässt sich nicht sichern: %2"),
                   FPath, opening.Error);
      break;
  }
  if (!FRefusal.empty()) {
    DebugLog("Capture not written: ", FRefusal);
    // The writer is not started, so Running stays false and StateText shows the refusal line.
    return FRefusal;
  }
  if (!opening.Backup.empty()) DebugLog("Capture backup: ", opening.Backup);
  // The reporter gets its target before the writer starts, because the failure hook can post only
  // after Start.
  FReporter.SetTarget(messages);
  FWriter->Start(FPath, kind, {now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString(), description});
  return {};
}

void TPortCapture::Stop() {
  if (FWriter->Running()) FWriter->Stop();
}

// A writer that failed still runs but no longer counts as capturing.
bool TPortCapture::Running() const noexcept { return FWriter->Running() && !FWriter->Failed(); }

std::uint64_t TPortCapture::Written() const noexcept { return FWriter->Written(); }

std::uint64_t TPortCapture::Lost() const noexcept { return FWriter->Lost(); }

std::string TPortCapture::Problem() const {
  if (!FRefusal.empty()) return FRefusal;
  return FWriter->Failed() ? FWriter->Error() : std::string();
}

// The checks go in order: no name, refusal, failure, never ran with nothing written or lost, then
// counts. For example, Written 120 and Lost 0 give "Mitschnitt: 120 Blöcke", and with Lost 3 the
// line adds "3 verloren".
std::string TPortCapture::StateText() const {
  if (FFileName.empty()) return {};
  if (!FRefusal.empty()) return PortText(QCoreApplication::translate("TPortCapture", "Mitschnitt: nicht geschrieben"));
  if (FWriter->Failed()) return PortText(QCoreApplication::translate("TPortCapture", "Mitschnitt: Fehler"));
  if (!FWriter->Running() && FWriter->Written() == 0 && FWriter->Lost() == 0) return {};
  if (FWriter->Lost() == 0)
    return PortText(QCoreApplication::translate("TPortCapture", "Mitschnitt: %1 Blöcke"),
                    std::to_string(FWriter->Written()));
  return PortText(QCoreApplication::translate("TPortCapture", "Mitschnitt: %1 Blöcke, %2 verloren"),
                  std::to_string(FWriter->Written()), std::to_string(FWriter->Lost()));
}
