#pragma once

#include <QLabel>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "instruments/TOVElement.h"
#include "instruments/TRecordWriter.h"
#include "project/TTargetWriter.h"
#include "project/TWriteGate.h"

struct TInstrumentKind;

// Writes every result of its formula to a text file, one line per value, with
// an optional running number and time stamp, plain or in a form spreadsheet
// programs split into columns. The file is opened on connecting (by the
// writer thread: a path naming a pipe or device cannot stall the window, and
// only regular files are written) and closed on disconnecting; the first
// start after creation or a reset begins a new file, later starts append. A
// new file never destroys a recording: a non-empty old recording is first
// renamed to name-YYYY-MM-DD_hh-mm-ss.ext beside it, which the trace and the
// file label report; a file that is no recording is left as it is and not
// written.
//
// A project may come from someone else: the recorder writes outside the
// project's folder, or to a hidden file or folder, only where the main window
// said so at connect (TTargetWriter) or where the user typed or picked the
// name in the property editor (ChooseFileName). Otherwise it does not record
// while the connection runs, and its file label says so.
//
// SetValue (decoding thread) only appends the value to a chunked queue that
// holds several million values; the recorder's writer thread writes them, so
// neither the decoding thread nor the window waits for the disk. Values that
// cannot be recorded (no file open, queue full, write failure) are counted and
// the count shows on the file label until the next reset. A file that cannot
// be opened or written is reported at once: a message, and the file label in
// red with the reason, until the next successful start, a new file name or a
// reset.
class TOVFileRec : public TOVElement, public TTargetWriter {
  Q_OBJECT

 public:
  static constexpr std::int32_t kKindCode = 10;
  static constexpr std::size_t kQueueChunk = 65536;
  static constexpr std::size_t kQueueChunks = 64;  // 4 million values
  using ClockFn = std::function<std::int64_t()>;

  TOVFileRec(QWidget* owner, TInstrumentHost& host);
  const TEEListing* GetListing() const override { return sListing; }
  ~TOVFileRec() override;

  void SetValue(double value) override;
  // The next value follows a gap in the data (a device came back): a date
  // line goes before it. Any thread.
  void Resumed() { FResumed.store(true, std::memory_order_release); }
  void UpdateView() override;
  void Reset() override;
  void StreamStart() override;
  void StreamStop() override;
  void NameChanged() override;
  void SourceChanged() override { NameChanged(); }
  void Arrange() override;

  QLabel* TitleLabel() const { return FTitleLabel; }
  QLabel* FileLabel() const { return FFileLabel; }
  // The path the next start opens.
  std::string FilePath() const;
  // Recording: the writer runs and has not failed to open the file (which it
  // does on its own thread, so a failure shows a moment after the start).
  bool FileOpen() const { return FWriter.Running() && !FWriter.OpenFailed(); }
  bool FileStarted() const { return FFileStarted; }
  std::int64_t LineNo() const { return FLineNo; }
  std::uint64_t LostValues() const { return FLost; }
  const QString& LastError() const { return FError; }
  // Where the last new recording moved the old file; empty when none.
  const QString& Backup() const { return FBackup; }
  // Why the last start did not record (not agreed, hidden); empty when it
  // did. It stays until the next start or a new file name.
  const QString& Refusal() const { return FRefusal; }

  TRequest WriteRequest() const override;
  void AnswerWrite(bool allowed) override { FGate.Answer(Target().Path, allowed); }
  // Milliseconds of a monotonic clock; set it before values arrive.
  void SetClock(ClockFn clock) { FClock = std::move(clock); }

  // The line written after each opening, in the system's short date and long
  // time format: --- 14.12.2024 10:58:03 ---
  static QString DateLine(const QDateTime& when);

  // The recording continues in the same file: an empty name is the default
  // one, which is rebased as well.
  void RebaseFileNames(const TRebase& rebase) override;
  const std::string& FileName() const { return FFileName; }
  void SetFileName(const std::string& name);
  // The name as the user typed or picked it in the property editor: the
  // recorder may write there, outside the project's folder and hidden too.
  void ChooseFileName(const std::string& name);
  bool ShowDenom() const { return FShowDenom; }
  void SetShowDenom(bool show);
  bool ShowSource() const { return FShowSource; }
  void SetShowSource(bool show);
  bool Csv() const { return FCsv; }
  void SetCsv(bool csv);
  bool Ordinal() const { return FOrdinal; }
  void SetOrdinal(bool ordinal);
  bool Timestamp() const { return FTimestamp; }
  void SetTimestamp(bool timestamp);

  static TFLSet* Section() { return sSection; }
  static void DeclareSection(TFLSet* set) { sSection = set; }

 signals:
  // The file could not be opened or written; the text says which and why.
  void FileError(const QString& message);

 private:
  // The file the next start writes, judged against the project's folder: a
  // relative name is taken from the project folder (the working directory
  // while there is no project file); an empty one is "record.dat" there.
  TWriteTarget Target() const;
  // Starts without writing: why, on the label.
  void Refuse(const QString& reason);
  void ReportError(const QString& message);
  void ReportOpenFailure();
  void CollectLost();
  void ShowFileLabel();
  void CloseFile();

  QLabel* FTitleLabel = nullptr;
  QLabel* FFileLabel = nullptr;
  std::string FFileName;
  bool FShowSource = true;
  bool FShowDenom = true;
  bool FCsv = false;
  bool FOrdinal = true;
  bool FTimestamp = false;
  bool FFileStarted = false;
  std::int64_t FLineNo = 0;
  std::int64_t FPausedMs = 0;
  std::atomic<std::int64_t> FStartTick{0};
  std::atomic<bool> FRecording{false};
  std::atomic<bool> FConnected{false};  // between StreamStart and StreamStop
  std::atomic<bool> FResumed{false};
  std::atomic<std::uint64_t> FNotRecorded{0};
  std::uint64_t FLost = 0;
  QString FError;
  QString FBackup;
  QString FRefusal;
  TWriteGate FGate{TFileKind::Recording};
  std::string FOpenPath;
  ClockFn FClock;
  TRecQueue FQueue{kQueueChunk, kQueueChunks};
  TRecordWriter FWriter{FQueue};

  static inline TFLSet* sSection = nullptr;

 public:
  // The class's property listing, declared once at start-up.
  static inline TEEListing* sListing = nullptr;
  // The kind's record: add button, creation, section and listing.
  static const TInstrumentKind kKind;
};
