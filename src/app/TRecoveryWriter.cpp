/*
 * Runs one worker thread that carries out the latest wish for the recovery file. Write and Remove
 * store the wish and wake the thread. Run takes the wish under the mutex, carries it out unlocked,
 * then signals FDone so that Flush and Adopt can wait for it to finish.
 */
#include "app/TRecoveryWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>

TRecoveryWriter::TRecoveryWriter(QString path) : FPath(std::move(path)), FThread([this] { Run(); }) {}

TRecoveryWriter::~TRecoveryWriter() {
  {
    std::lock_guard<std::mutex> guard(FMutex);
    // Run ends only once no wish is left, so a pending Write or Remove is carried out before join
    // returns.
    FStop = true;
  }
  FWake.notify_one();
  FThread.join();
}

void TRecoveryWriter::Write(std::string bytes) {
  {
    std::lock_guard<std::mutex> guard(FMutex);
    // A wish the thread has not yet taken is overwritten, so only the latest one reaches the disk.
    FWish = TWish::Write;
    FBytes = std::move(bytes);
  }
  FWake.notify_one();
}

void TRecoveryWriter::Remove() {
  {
    std::lock_guard<std::mutex> guard(FMutex);
    FWish = TWish::Remove;
    FBytes.clear();
  }
  FWake.notify_one();
}

void TRecoveryWriter::Flush() {
  std::unique_lock<std::mutex> guard(FMutex);
  // Both conditions are needed: a wish that was taken but is still running has already cleared
  // FWish while FBusy stays set.
  FDone.wait(guard, [this] { return FWish == TWish::None && !FBusy; });
}

void TRecoveryWriter::Adopt(QString path, std::unique_ptr<QLockFile> lock) {
  Remove();
  std::unique_lock<std::mutex> guard(FMutex);
  FDone.wait(guard, [this] { return FWish == TWish::None && !FBusy; });
  FPath = std::move(path);
  FLock = std::move(lock);
}

std::unique_ptr<QLockFile> TRecoveryWriter::TryLock(const QString& path) {
  auto lock = std::make_unique<QLockFile>(path + QStringLiteral(".lock"));
  // A stale lock time of 0 turns off staleness by age, and tryLock(0) tries once without waiting.
  lock->setStaleLockTime(0);
  if (!lock->tryLock(0)) return nullptr;
  return lock;
}

QString TRecoveryWriter::Path() const {
  std::lock_guard<std::mutex> guard(FMutex);
  return FPath;
}

QString TRecoveryWriter::Error() const {
  std::lock_guard<std::mutex> guard(FMutex);
  return FError;
}

void TRecoveryWriter::Run() {
  std::unique_lock<std::mutex> guard(FMutex);
  for (;;) {
    FWake.wait(guard, [this] { return FStop || FWish != TWish::None; });
    if (FWish == TWish::None) break;  // stopped with nothing left to do
    const TWish wish = FWish;
    const std::string bytes = std::move(FBytes);
    const QString path = FPath;
    FWish = TWish::None;
    FBusy = true;
    guard.unlock();
    Carry(wish, bytes, path);
    guard.lock();
    FBusy = false;
    FDone.notify_all();
  }
}

// FLock is touched here without FMutex: while FBusy is set, Adopt waits.
void TRecoveryWriter::Carry(TWish wish, const std::string& bytes, const QString& path) {
  QString error;
  if (wish == TWish::Remove) {
    QFile::remove(path);
    FLock.reset();  // unlocks, which removes the lock file
  } else {
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The lock is taken at the first write and kept for later writes until a Remove.
    if (!FLock) FLock = TryLock(path);
    QSaveFile file(path);
    if (!FLock) {
      // Without the lock nothing is written, and the failure is reported through Error.
      error = QCoreApplication::translate("TRecoveryWriter", "gesperrt");
    } else if (!file.open(QIODevice::WriteOnly) ||
               file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()) ||
               !file.commit()) {
      error = file.errorString();
    }
  }
  std::lock_guard<std::mutex> guard(FMutex);
  // A success clears the previous error.
  FError = error;
}
