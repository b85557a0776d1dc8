/*
 * Keeps one panel's crash-recovery file and claims the files of programs that have ended. Update
 * composes the header and text and compares it with the bytes last handed to the writer. It then
 * writes at once, schedules a write on the single-shot timer, or removes the file; all disk work
 * goes through the writer. ClaimLeftover holds a leftover's lock in FClaimed until Adopt hands it
 * to the writer, or until Remove or Release lets it go.
 */
#include "app/TRecovery.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

#include <atomic>

#include "app/TRecoveryWriter.h"

namespace {

constexpr std::string_view kMagic = "Orvana recovery\r\n";
constexpr std::string_view kFileKey = "file ";
constexpr std::string_view kEndOfHeader = "\r\n\r\n";
// A recovery file is a project text with a header; larger ones are no panel
// of ours.
constexpr qint64 kMaxBytes = 64 * 1024 * 1024;

// A name no other panel uses: this process, its start and a running number.
QString OwnName() {
  // The counter tells apart several panels of one process; the start time tells apart processes
  // that reuse a process id.
  static std::atomic<int> count{0};
  static const qint64 started = QDateTime::currentMSecsSinceEpoch();
  return QStringLiteral("panel-%1-%2-%3%4")
      .arg(QCoreApplication::applicationPid())
      .arg(started)
      .arg(count.fetch_add(1))
      .arg(QLatin1String(TRecovery::kSuffix));
}

}  // namespace

QString TRecovery::DefaultFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/recovery");
}

TRecovery::TRecovery(QString folder, QObject* parent)
    : QObject(parent),
      FFolder(std::move(folder)),
      FWriter(std::make_unique<TRecoveryWriter>(FFolder + '/' + OwnName())) {
  FDue.setSingleShot(true);
  connect(&FDue, &QTimer::timeout, this, [this] { WriteNow(); });
}

TRecovery::~TRecovery() {
  if (!FWritten.empty()) FWriter->Remove();
}

std::string TRecovery::Compose(const std::string& text, const std::string& projectFile) {
  std::string bytes(kMagic);
  bytes += kFileKey;
  // Slashes stay readable: the project file "/data/a b.ovp" gives the header line "file
  // /data/a%20b.ovp".
  bytes += QByteArray::fromStdString(projectFile).toPercentEncoding("/").toStdString();
  bytes += kEndOfHeader;
  bytes += text;
  return bytes;
}

bool TRecovery::Parse(const std::string& bytes, TLeftover& leftover) {
  if (bytes.compare(0, kMagic.size(), kMagic) != 0) return false;
  const std::size_t key = kMagic.size();
  // The header ends at the first empty line after the magic text, so the project text may contain
  // further empty lines.
  const std::size_t end = bytes.find(kEndOfHeader, key);
  if (end == std::string::npos || bytes.compare(key, kFileKey.size(), kFileKey) != 0) return false;
  const std::string encoded = bytes.substr(key + kFileKey.size(), end - key - kFileKey.size());
  leftover.ProjectFile = QByteArray::fromPercentEncoding(QByteArray::fromStdString(encoded)).toStdString();
  leftover.Text = bytes.substr(end + kEndOfHeader.size());
  return true;
}

void TRecovery::Update(const std::string& text, const std::string& projectFile, bool modified) {
  if (!modified) {
    FDue.stop();
    FPending.reset();
    if (!FWritten.empty()) FWriter->Remove();
    // Clearing FWritten marks the file as gone, so the next change is written at once.
    FWritten.clear();
    return;
  }
  std::string bytes = Compose(text, projectFile);
  if (bytes == FWritten) {
    // Changed and changed back before the pause was over.
    FDue.stop();
    FPending.reset();
    return;
  }
  FPending = std::move(bytes);
  const auto since =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - FLastWrite);
  // With the default interval, a change 3000 ms after the last write waits 7000 ms. Changes during
  // that wait only replace FPending, and the running timer then writes the latest of them.
  if (FWritten.empty() || since >= FInterval) {
    WriteNow();
  } else if (!FDue.isActive()) {
    FDue.start(FInterval - since);
  }
}

void TRecovery::WriteNow() {
  if (!FPending) return;
  FWritten = std::move(*FPending);
  FPending.reset();
  FLastWrite = std::chrono::steady_clock::now();
  FWriter->Write(FWritten);
}

QString TRecovery::OwnPath() const { return FWriter->Path(); }

void TRecovery::Flush() { FWriter->Flush(); }

std::optional<TRecovery::TLeftover> TRecovery::ClaimLeftover() {
  FClaimed.reset();
  const QDir dir(FFolder);
  const QString own = QFileInfo(OwnPath()).fileName();
  // A lock whose file has gone: the program ended between the two.
  for (const QString& name : dir.entryList({QStringLiteral("*") + kSuffix + QStringLiteral(".lock")}, QDir::Files)) {
    // chopped(5) drops ".lock" and leaves the path of the recovery file the lock belongs to.
    const QString file = dir.filePath(name.chopped(5));
    if (!QFileInfo::exists(file)) TRecoveryWriter::TryLock(file);  // taken and let go again: removed when stale
  }
  const QFileInfoList files =
      dir.entryInfoList({QStringLiteral("*") + QLatin1String(kSuffix)}, QDir::Files, QDir::Time);  // newest first
  for (const QFileInfo& info : files) {
    // This panel's own file is never offered back to it.
    if (info.fileName() == own) continue;
    std::unique_ptr<QLockFile> lock = TRecoveryWriter::TryLock(info.filePath());
    if (!lock) continue;  // a running program's
    QFile file(info.filePath());
    TLeftover leftover;
    leftover.Path = info.filePath();
    leftover.Time = info.lastModified();
    const bool read = info.size() <= kMaxBytes && file.open(QIODevice::ReadOnly);
    // A leftover that cannot be read or parsed is deleted while its lock is held, and the search
    // moves on to the next older file.
    if (!read || !Parse(file.readAll().toStdString(), leftover)) {
      file.close();
      QFile::remove(info.filePath());
      continue;
    }
    // The lock stays held, so no other starting program can claim the same file while it is being
    // offered.
    FClaimed = std::move(lock);
    return leftover;
  }
  return std::nullopt;
}

void TRecovery::Adopt(const TLeftover& leftover, const std::string& projectFile) {
  FDue.stop();
  FPending.reset();
  // The writer first removes this panel's earlier file, then takes over the leftover's path and
  // lock.
  FWriter->Adopt(leftover.Path, std::move(FClaimed));
  // Recording the restored bytes as already written means an Update with unchanged content writes
  // nothing.
  FWritten = Compose(leftover.Text, projectFile);
  FLastWrite = std::chrono::steady_clock::now();
}

void TRecovery::Remove(const TLeftover& leftover) {
  QFile::remove(leftover.Path);
  FClaimed.reset();
}

void TRecovery::Release(const TLeftover&) { FClaimed.reset(); }
