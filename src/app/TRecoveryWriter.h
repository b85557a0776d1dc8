#pragma once

#include <QString>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class QLockFile;

// The thread that keeps one panel's recovery file, so that the window never
// waits for the disk. Write and Remove only note what the file should be and
// return at once; the thread then makes it so, the latest wish winning:
// Write replaces the file as a whole (a temporary file beside it, synced and
// renamed over it, so a crash leaves the old or the new text, never a mixture),
// Remove deletes it.
//
// The file's lock (a QLockFile beside it) is held from before the first write
// until the file is removed, so another program never takes a file of a
// program that runs; after a crash the lock goes stale and the file can be
// claimed.
class TRecoveryWriter {
 public:
  // path: the file this panel writes, in an existing folder or one the
  // writer makes.
  explicit TRecoveryWriter(QString path);
  // Carries out what is still asked (a Remove included), then ends the thread.
  ~TRecoveryWriter();
  TRecoveryWriter(const TRecoveryWriter&) = delete;
  TRecoveryWriter& operator=(const TRecoveryWriter&) = delete;

  void Write(std::string bytes);
  void Remove();
  // Waits until everything asked so far is done.
  void Flush();
  // From now on the file at path is this panel's: it already holds the
  // panel's text, and lock (held by this program) is its lock. This panel's
  // earlier file, if any, is removed first. Waits for the thread.
  void Adopt(QString path, std::unique_ptr<QLockFile> lock);

  // Takes the lock of the recovery file at path, held until the object goes;
  // nothing while a running program holds it. A lock whose program has gone
  // is stale and given up; an old one of a running program never is.
  static std::unique_ptr<QLockFile> TryLock(const QString& path);

  QString Path() const;
  // The last failure of a write, in the system's words; empty while none.
  QString Error() const;

 private:
  enum class TWish { None, Write, Remove };
  void Run();
  // Thread: carries out one wish with the lock released.
  void Carry(TWish wish, const std::string& bytes, const QString& path);

  mutable std::mutex FMutex;
  std::condition_variable FWake;
  std::condition_variable FDone;
  QString FPath;                     // guarded by FMutex
  std::unique_ptr<QLockFile> FLock;  // guarded by FMutex; taken before the first write
  TWish FWish = TWish::None;         // guarded by FMutex
  std::string FBytes;                // guarded by FMutex
  bool FBusy = false;                // guarded by FMutex: a wish is being carried out
  bool FStop = false;                // guarded by FMutex
  QString FError;                    // guarded by FMutex
  std::thread FThread;
};
