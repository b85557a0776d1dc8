/*
 * Records incoming numeric values to a file through a writer thread. On the decoding thread,
 * SetValue queues time-stamped samples while FRecording is set and counts values that arrive while
 * connected but not recording. On the GUI thread, StreamStart resolves the target and refuses a
 * path another recorder has open. It asks FGate whether it may write, then starts the writer with
 * a header; StreamStop closes the file and keeps the elapsed time so that the next start appends
 * with continuing times. UpdateView drives the writer and reports failures and lost values through
 * the file label and message boxes. The kind record at the end declares the project-file entries
 * and the property rows.
 */
#include "instruments/TOVFileRec.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QRegularExpression>

#include <set>

#include "core/DebugLog.h"
#include "instruments/SharedSettings.h"
#include "instruments/TFrameShape.h"
#include "instruments/TInstrumentKind.h"
#include "project/ProjectPaths.h"
#include "project/TFLEBool.h"
#include "project/TFLEString.h"
#include "project/TFLSet.h"
#include "project/WritePolicy.h"
#include "propedit/TEEEAuswahlFeld.h"
#include "propedit/TEEEDateiauswahl.h"
#include "propedit/TEEELinie.h"
#include "propedit/TEEListing.h"
#include "services/TCompareTimer.h"
#include "services/TElidingLabel.h"
#include "services/ToolkitConversions.h"

namespace {

// Used wherever the file name is empty: in Target and in RebaseFileNames.
constexpr const char* kDefaultFileName = "record.dat";
constexpr std::uint32_t kGrey = 0xC0C0C0;

// Paths a recorder has open, so that two recorders never write one file
// (touched on the GUI thread only).
std::set<std::string>& OpenPaths() {
  // A function-local static shared by all recorders in the process, built on first use.
  static std::set<std::string> paths;
  return paths;
}

// A line that a narrow recorder shortens with "…" on the side mode names.
QLabel* NewLabel(QWidget* owner, const QString& text, int top, Qt::TextElideMode mode) {
  // Labels leave a 3-pixel inset on the left and are 20 pixels high; the constructor puts the
  // title at top 0 and the file line at top 20.
  auto* label = new TElidingLabel(text, mode, owner);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  label->setMargin(0);
  label->setIndent(0);
  label->setGeometry(3, top, owner->width() - 3, 20);
  return label;
}

}  // namespace

TOVFileRec::TOVFileRec(QWidget* owner, TInstrumentHost& host) : TOVElement(owner, host) {
  FKindCode = kKindCode;
  FTypeName = "OVFileRec";
  FInputKind = kValue;
  FFileSet = sSection;
  FInDisplayList = true;
  FStreaming = true;
  FHideInRun = true;
  // Sample times are milliseconds since FStartTick on this clock.
  FClock = &TCompareTimer::SteadyClockMs;
  resize(100, 40);
  // The base constructor has already given the frame the default width, so both the field and the
  // pen are set here.
  FFrameWidth = 4;
  FFrame->SetPenWidth(4);
  FFrame->SetBrushColor(ToQColor(kGrey));
  FFrame->SetPenColor(ToQColor(kGrey));
  FName = "Rekorder";

  FTitleLabel = NewLabel(this, QStringLiteral("Rekorder"), 0, Qt::ElideRight);
  // The end of a long path stays in view.
  FFileLabel = NewLabel(this, QString::fromLatin1(kDefaultFileName), 20, Qt::ElideLeft);
  // These calls come after the labels exist because they write into them.
  SetFileName(kDefaultFileName);
  NameChanged();
  // The writer gets a generator for the date line, ended by CRLF like the header.
  FWriter.SetDateLine([] { return DateLine(QDateTime::currentDateTime()).toStdString() + "\r\n"; });
}

// Stops the writer thread and frees the path while the recorder is still whole.
TOVFileRec::~TOVFileRec() { CloseFile(); }

// --- values (decoding thread) ---

void TOVFileRec::SetValue(double value) {
  TOVElement::SetValue(value);
  // The base call has already stored the value and raised the mark, so the display updates whether
  // or not the value is recorded.
  if (!FRecording.load(std::memory_order_acquire)) {
    // Lost only while the panel is connected: a value typed into "Eingang"
    // before "Verbinden" or after "Trennen" was never to be recorded.
    if (FConnected.load(std::memory_order_acquire)) FNotRecorded.fetch_add(1, std::memory_order_relaxed);
    return;
  }
  // A gap marker goes into the queue ahead of the first value after FResumed was set.
  if (FResumed.exchange(false, std::memory_order_acq_rel)) FQueue.Push(TRecSample{TRecSample::kGapTime, 0.0});
  // Example: start tick 1000 and clock 3500 give a sample at 2500 ms.
  FQueue.Push(TRecSample{FClock() - FStartTick.load(std::memory_order_relaxed), value});
  FWriter.Queued();
}

// --- display cycle (GUI thread) ---

void TOVFileRec::UpdateView() {
  // Not recording by the user's decision: its values are not lost.
  if (!FRefusal.isEmpty()) FNotRecorded.store(0, std::memory_order_relaxed);
  // Each display cycle nudges the writer; an open failure is checked first because it ends the
  // recording.
  if (FWriter.Running()) FWriter.Kick();
  if (FWriter.Running() && FWriter.OpenFailed()) {
    ReportOpenFailure();
    return;
  }
  CollectLost();
  // Checking FError first means a persistent write failure opens only one message box, not one per
  // cycle.
  if (FWriter.Failed() && FError.isEmpty())
    ReportError(
        tr("Schreibfehler in %1: %2").arg(QString::fromStdString(FOpenPath), QString::fromStdString(FWriter.Error())));
}

// The writer thread could not open the file: the recording ends, what was
// queued for it counts as lost, and the next start empties the file again.
void TOVFileRec::ReportOpenFailure() {
  CloseFile();
  CollectLost();
  // With FFileStarted false, the next StreamStart replaces the file instead of appending.
  FFileStarted = false;
  DebugLog("File open error");
  ReportError(tr("Die Datei %1 lässt sich nicht öffnen: %2")
                  .arg(QString::fromStdString(FOpenPath), QString::fromStdString(FWriter.Error())));
}

void TOVFileRec::CollectLost() {
  // Each source hands over its count and resets it, so no loss is counted twice; example: 2 from
  // the writer, 0 dropped and 5 not recorded add 7 to FLost and turn the label red.
  const std::uint64_t lost =
      FWriter.TakeLost() + FQueue.TakeDropped() + FNotRecorded.exchange(0, std::memory_order_relaxed);
  if (lost == 0) return;
  FLost += lost;
  DebugLog("Values lost:", lost);
  ShowFileLabel();
}

void TOVFileRec::Reset() {
  // After a reset, the next connection replaces the file; the refusal, the open writer and the
  // title stay as they are.
  FFileStarted = false;
  FBackup.clear();
  FLost = 0;
  FNotRecorded.store(0, std::memory_order_relaxed);
  FError.clear();
  ShowFileLabel();
}

// --- opening and closing ---

// Inside the project folder unless absolute; without a project file the name
// stays relative to the working directory, which is then the folder the
// recorder may write to without asking.
TWriteTarget TOVFileRec::Target() const {
  // Example: an empty name resolves as "record.dat" made absolute.
  return ResolveWriteTarget(MakeAbsolute(FFileName.empty() ? std::string(kDefaultFileName) : FFileName), ProjectDir());
}

std::string TOVFileRec::FilePath() const { return Target().Path; }

TTargetWriter::TRequest TOVFileRec::WriteRequest() const {
  const TWriteTarget target = Target();
  // The display name used for this recorder in the write request, quoting FName when there is one.
  const std::string who = FName.empty() ? tr("Dateirekorder").toStdString()
                                        : tr("Dateirekorder „%1“").arg(QString::fromStdString(FName)).toStdString();
  return {who, target, FGate.Kind(), FGate.Chosen(target)};
}

QString TOVFileRec::DateLine(const QDateTime& when) {
  const QLocale locale = QLocale::system();
  // The long time format may end in the time zone; the line shows the clock
  // time only.
  QString timeFormat = locale.timeFormat(QLocale::LongFormat);
  // Qt uses "t" for the time zone; example: "HH:mm:ss t" becomes "HH:mm:ss".
  timeFormat.remove(QRegularExpression(QStringLiteral("\\s*\\bt+\\b")));
  return QStringLiteral("--- %1 %2 ---")
      .arg(locale.toString(when.date(), QLocale::ShortFormat), locale.toString(when.time(), timeFormat.trimmed()));
}

void TOVFileRec::StreamStart() {
  // Set before any early return, so values after a refused or failed start are counted as not
  // recorded until Refuse or UpdateView clears that count for a refusal.
  FConnected.store(true, std::memory_order_release);
  if (FWriter.Running()) return;
  // A new attempt judges the target afresh.
  FRefusal.clear();
  const TWriteTarget target = Target();
  const std::string& path = target.Path;
  const QString shown = QString::fromStdString(path);
  // Two recorders on one path are turned away with an error.
  if (OpenPaths().count(path) != 0) {
    DebugLog("File open error");
    ReportError(tr("Die Datei %1 wird schon von einem anderen Rekorder beschrieben.").arg(shown));
    return;
  }
  // True only when this recorder started the file during an earlier connection; the constructor
  // state, Reset and an open failure make it false.
  const bool append = FFileStarted;
  // A new recording replaces the file; what it held is kept beside it.
  const QDateTime when = QDateTime::currentDateTime();
  const TWriteGate::TOpening opening =
      FGate.Open(target, !append, when.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")).toStdString());
  // Only Write continues. NotAgreed and Hidden go through Refuse, which changes only the label;
  // Foreign and BackupFailed go through ReportError, which also opens a message box.
  switch (opening.Result) {
    case TWriteGate::TResult::Write:
      break;
    case TWriteGate::TResult::NotAgreed:
      Refuse((ProjectDir().empty() ? tr("Schreiben in %1 (außerhalb des Arbeitsordners) ist nicht zugelassen.")
                                   : tr("Schreiben in %1 (außerhalb des Projektordners) ist nicht zugelassen."))
                 .arg(shown));
      return;
    case TWriteGate::TResult::Hidden:
      Refuse(tr("%1 ist eine versteckte Datei oder liegt in einem versteckten Ordner.").arg(shown));
      return;
    case TWriteGate::TResult::Foreign:
      DebugLog("File not a recording");
      ReportError(tr("Die Datei %1 ist keine Aufzeichnung und wird nicht überschrieben.").arg(shown));
      return;
    case TWriteGate::TResult::BackupFailed:
      DebugLog("File backup error");
      ReportError(
          tr("Die alte Datei %1 lässt sich nicht sichern: %2").arg(shown, QString::fromStdString(opening.Error)));
      return;
  }
  if (!opening.Backup.empty()) {
    DebugLog("File backup:", opening.Backup);
    FBackup = QString::fromStdString(opening.Backup);
  }
  std::string header;
  // The "sep=;" hint goes only at the top of a new CSV file; an appended session adds just its
  // date line.
  if (!append && FCsv) header += "sep=;\r\n";
  header += DateLine(when).toStdString() + "\r\n";
  const TRecordWriter::TFormat format{FCsv, FOrdinal, FTimestamp};
  // Values that came while no file was open are not recorded, and the date
  // line above already marks any gap.
  FQueue.Clear();
  FResumed.store(false, std::memory_order_release);
  // The writer thread opens the file; a failure shows on the next display
  // cycle (or at the stop), so the window never waits for the opening.
  FWriter.Start(path, append, header, format, append ? FLineNo : 0);
  const std::int64_t now = FClock();
  if (append) {
    // The start tick is moved back by the time already recorded, so times continue; example: 60000
    // ms recorded and a restart at clock 500000 give a start tick of 440000.
    FStartTick.store(now - FPausedMs, std::memory_order_relaxed);
  } else {
    FFileStarted = true;
    FLineNo = 0;
    FPausedMs = 0;
    FStartTick.store(now, std::memory_order_relaxed);
  }
  // The path is registered only once the writer has been started.
  OpenPaths().insert(path);
  FOpenPath = path;
  FError.clear();
  // Set last with release ordering, so a SetValue that sees it also sees the cleared queue and the
  // new start tick.
  FRecording.store(true, std::memory_order_release);
  ShowFileLabel();
  DebugLog("File opening");
}

void TOVFileRec::StreamStop() {
  FConnected.store(false, std::memory_order_release);
  if (!FWriter.Running()) return;
  // An open failure that was not yet noticed is reported instead of a normal close.
  if (FWriter.OpenFailed()) {
    ReportOpenFailure();
    return;
  }
  CloseFile();
  // FPausedMs is the recording time so far, which the next appending start adds back.
  FPausedMs = FClock() - FStartTick.load(std::memory_order_relaxed);
  CollectLost();
  if (FWriter.Failed()) {
    DebugLog("File close error");
    if (FError.isEmpty())
      ReportError(tr("Schreibfehler in %1: %2")
                      .arg(QString::fromStdString(FOpenPath), QString::fromStdString(FWriter.Error())));
  } else {
    DebugLog("File closed");
  }
}

// Writes what is queued, then closes the file and frees its path.
void TOVFileRec::CloseFile() {
  // Cleared before Stop, so no sample is queued behind the final flush; later values count as not
  // recorded while connected.
  FRecording.store(false, std::memory_order_release);
  if (!FWriter.Running()) return;
  FWriter.Stop();
  // Saved so that numbering continues when the file is appended to.
  FLineNo = FWriter.LineNo();
  OpenPaths().erase(FOpenPath);
}

void TOVFileRec::Refuse(const QString& reason) {
  DebugLog("File not written");
  FRefusal = reason;
  // A refused recording is the user's decision, so the values it skipped are not reported as lost.
  FNotRecorded.store(0, std::memory_order_relaxed);
  ShowFileLabel();
}

void TOVFileRec::ReportError(const QString& message) {
  FError = message;
  ShowFileLabel();
  emit FileError(message);
  // The box is non-modal and deletes itself when closed, so recording and display go on; each call
  // opens another box.
  auto* box = new QMessageBox(QMessageBox::Warning, tr("Dateirekorder"), message, QMessageBox::Ok, window());
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setModal(false);
  box->show();
}

// --- look ---

void TOVFileRec::ShowFileLabel() {
  QString text;
  QString tip;
  // The label shows, in this order of precedence: the refusal, the error, the lost count, or the
  // plain file name.
  if (!FRefusal.isEmpty()) {
    text = tr("Nicht zugelassen: %1").arg(QString::fromStdString(FFileName));
    tip = FRefusal + QLatin1Char(' ') +
          tr("Den Dateinamen im Eigenschaftsfenster eingeben oder auswählen, um das Schreiben zuzulassen.");
  } else if (!FError.isEmpty())
    text = tr("Fehler: %1").arg(FError);
  else if (FLost > 0)
    text = tr("%1 (%2 Werte verloren)").arg(QString::fromStdString(FFileName)).arg(FLost);
  else
    text = QString::fromStdString(FFileName);
  const bool fine = FRefusal.isEmpty() && FError.isEmpty();
  if (fine && !FBackup.isEmpty())
    text += QLatin1Char(' ') + tr("(alte Datei gesichert: %1)").arg(QFileInfo(FBackup).fileName());
  FFileLabel->setText(text);
  if (tip.isEmpty()) tip = fine && !FBackup.isEmpty() ? tr("Gesichert als %1").arg(FBackup) : FError;
  // The label may show the text shortened; the tooltip has it whole.
  FFileLabel->setToolTip(tip.isEmpty() ? text : text + QLatin1Char('\n') + tip);
  // Red marks a refusal, an error or any lost values.
  SetPaletteColor(FFileLabel, QPalette::WindowText, fine && FLost == 0 ? Qt::black : Qt::red);
}

void TOVFileRec::NameChanged() {
  std::string text;
  // Example: name "T1" and source "a+b" give "T1=a+b"; with only the source shown, "=a+b"; with
  // nothing to show, an empty title.
  if (FShowDenom && FShowSource && !FName.empty() && !FSource.empty())
    text = FName + "=" + FSource;
  else if (FShowDenom && !FName.empty())
    text = FName;
  else if (FShowSource && !FSource.empty())
    text = "=" + FSource;
  FTitleLabel->setText(QString::fromStdString(text));
}

void TOVFileRec::Arrange() {
  // The constructor's first resize comes before the labels are created.
  if (FTitleLabel == nullptr || FFileLabel == nullptr) return;
  FTitleLabel->resize(std::max(width() - 3, 0), FTitleLabel->height());
  FFileLabel->resize(std::max(width() - 3, 0), FFileLabel->height());
}

// --- settings ---

void TOVFileRec::RebaseFileNames(const TRebase& rebase) {
  // An empty name is rebased as the default, so afterwards the name is stored explicitly.
  FFileName = rebase(FFileName.empty() ? std::string(kDefaultFileName) : FFileName);
  ShowFileLabel();
  Changed();
}

void TOVFileRec::SetFileName(const std::string& name) {
  // A new name clears the backup, error and refusal, so the next start is judged afresh.
  FFileName = name;
  FBackup.clear();
  FError.clear();
  FRefusal.clear();
  ShowFileLabel();
  Changed();
}

void TOVFileRec::ChooseFileName(const std::string& name) {
  SetFileName(name);
  // Runs after SetFileName so that Target resolves the new name; loading from the project file
  // uses SetFileName only and records no choice.
  FGate.Choose(Target());
}

void TOVFileRec::SetShowDenom(bool show) {
  FShowDenom = show;
  NameChanged();
  Changed();
}

void TOVFileRec::SetShowSource(bool show) {
  FShowSource = show;
  NameChanged();
  Changed();
}

void TOVFileRec::SetCsv(bool csv) {
  // The format goes to the writer at StreamStart, so this and the next two settings apply from the
  // next connection on.
  FCsv = csv;
  Changed();
}

void TOVFileRec::SetOrdinal(bool ordinal) {
  FOrdinal = ordinal;
  Changed();
}

void TOVFileRec::SetTimestamp(bool timestamp) {
  FTimestamp = timestamp;
  Changed();
}

// --- the kind's record: project-file section and property listing ---

namespace {

using T = TOVFileRec;

// Declares the project-file keys of this kind and binds each one to its getter and setter.
void DeclareKindSection(TFLSet& set) {
  AddNameEntry(set);
  AddSourceEntry(set);
  set.Add<TFLEBool>("showDenom", &T::ShowDenom, &T::SetShowDenom);
  set.Add<TFLEBool>("showSource", &T::ShowSource, &T::SetShowSource);
  AddPlaceEntries(set);
  set.Add<TFLEString>("file", &T::FileName, &T::SetFileName);
  set.Add<TFLEBool>("ordinal", &T::Ordinal, &T::SetOrdinal);
  set.Add<TFLEBool>("timestamp", &T::Timestamp, &T::SetTimestamp);
  set.Add<TFLEBool>("csvfile", &T::Csv, &T::SetCsv);
  T::DeclareSection(&set);
}

void DeclareKindListing(TEEListing& l) {
  AddTitleRows(l, QT_TRANSLATE_NOOP("TEEEintrag", "Dateirekorder"));
  AddNameRow(l, Bind<bool>(&T::ShowDenom, &T::SetShowDenom));
  AddInputRow(l, Bind<bool>(&T::ShowSource, &T::SetShowSource));
  l.Add<TEEELinie>();
  AddPlaceRows(l);
  l.Add<TEEELinie>();
  // What the user types or picks here counts as his consent to write there.
  l.Add<TEEEDateiauswahl>(QT_TRANSLATE_NOOP("TEEEintrag", "Dateiname"),
                          Bind<std::string>(&T::FileName, &T::ChooseFileName));
  l.Add<TEEELinie>();
  l.Add<TEEEAuswahlFeld>(QT_TRANSLATE_NOOP("TEEEintrag", "Nummerierung"),
                         QT_TRANSLATE_NOOP("TEEEintrag", "Aufzeichnen"), Bind<bool>(&T::Ordinal, &T::SetOrdinal));
  l.Add<TEEEAuswahlFeld>(QT_TRANSLATE_NOOP("TEEEintrag", "Zeitstempel"), QT_TRANSLATE_NOOP("TEEEintrag", "Aufzeichnen"),
                         Bind<bool>(&T::Timestamp, &T::SetTimestamp));
  l.Add<TEEELinie>();
  l.Add<TEEEAuswahlFeld>(QT_TRANSLATE_NOOP("TEEEintrag", "Dateiformat"),
                         QT_TRANSLATE_NOOP("TEEEintrag", "csv-kompatibel"), Bind<bool>(&T::Csv, &T::SetCsv));
  AddDescriptionRows(
      l, 220,
      QT_TRANSLATE_NOOP(
          "TEEEintrag",
          "Schreibt eingehende numerische Werte in Datei. Optional können die Werte durchnummeriert werden und/oder "
          "mit einem Zeitstempel (in Sekunden) versehen werden. Nach dem Öffnen des Projekts und nach \"Werte "
          "zurücksetzen\" wird die Datei überschrieben. Ansonsten werden bei mehrmaligem Verbinden die Werte jeweils "
          "angehängt.\n"
          "Die Option \"csv-kompatibel\" ermöglicht eine Spaltentrennung beim Öffnen der Datei mit "
          "Tabellenkalkulationen."));
}

}  // namespace

// Ties the kind code, section key, add-caption, factory and the two declarers into the kind's
// record.
const TInstrumentKind TOVFileRec::kKind = {.KindCode = kKindCode,
                                           .SectionKey = "OVFILEREC",
                                           .AddCaption = QT_TRANSLATE_NOOP("TInstrumentKind", "+ Dateischreiber"),
                                           .Create = NewInstrument<TOVFileRec>,
                                           .DeclareSection = DeclareKindSection,
                                           .ListingSlot = &sListing,
                                           .DeclareListing = DeclareKindListing};
