#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

class QLockFile;
class TRecoveryWriter;

// Unsaved work kept against a crash: while the panel differs from its saved
// state, the text a save would write goes into a recovery file of this panel's
// own (in the user's local data folder), at most once per interval and only
// after a change; the file goes as soon as the panel is saved, replaced or
// left unchanged again, and when the program ends normally. A program that was
// killed leaves its file behind, and the next start offers it.
//
// A recovery file starts with a small header of its own, then holds the
// project text byte for byte:
//   Orvana recovery
//   file <the project file, percent-encoded; empty for a new project>
//   (an empty line)
//   <project text>
//
// Each file is locked (TRecoveryWriter) while its program runs, so two
// programs never take each other's files. GUI thread only; the disk work runs
// on the writer's thread.
class TRecovery : public QObject {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds kInterval{10000};
  static constexpr const char* kSuffix = ".orvr";

  // A recovery file left by a program that has ended.
  struct TLeftover {
    QString Path;
    std::string ProjectFile;  // empty: the panel was never saved
    QDateTime Time;           // when it was written last
    std::string Text;         // the project text
  };

  // "recovery" in the program's local data folder.
  static QString DefaultFolder();

  TRecovery(QString folder, QObject* parent = nullptr);
  // A normal end: this panel's file goes.
  ~TRecovery() override;

  // The panel as a save would write it now, its project file, and whether it
  // differs from its saved state.
  void Update(const std::string& text, const std::string& projectFile, bool modified);
  // The panel has nothing unsaved (saved, replaced): its file goes.
  void Discard() { Update({}, {}, false); }

  // The newest recovery file that no running program holds, now held by this
  // one; nothing when there is none. Unreadable files are deleted on the way.
  std::optional<TLeftover> ClaimLeftover();
  // The claimed file becomes this panel's own: it holds the panel restored
  // from it, and is written from now on.
  void Adopt(const TLeftover& leftover, const std::string& projectFile);
  // Deletes the claimed file.
  void Remove(const TLeftover& leftover);
  // Lets go of the claimed file; a later start offers it again.
  void Release(const TLeftover& leftover);

  // The time between two writes; kInterval unless a test shortens it.
  void SetInterval(std::chrono::milliseconds interval) { FInterval = interval; }
  // This panel's file (it exists only while something is kept).
  QString OwnPath() const;
  // Waits until the writer has carried out everything asked so far.
  void Flush();

  // The file's bytes for a panel; Parse reads them back (false when they are
  // no recovery file).
  static std::string Compose(const std::string& text, const std::string& projectFile);
  static bool Parse(const std::string& bytes, TLeftover& leftover);

 private:
  void WriteNow();

  QString FFolder;
  std::unique_ptr<TRecoveryWriter> FWriter;
  std::chrono::milliseconds FInterval = kInterval;
  QTimer FDue;                          // the next write of a change that came too soon
  std::optional<std::string> FPending;  // bytes waiting for FDue
  std::string FWritten;                 // bytes last handed to the writer; empty when the file is gone
  std::chrono::steady_clock::time_point FLastWrite;
  std::unique_ptr<QLockFile> FClaimed;  // the lock of the leftover offered now
};
