/*
 * Keeps the recent list in memory and mirrors changes to the storage file. The constructor loads
 * the file once; Add and Remove rewrite the whole list after each change.
 */
#include "app/TRecentFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>

#include <utility>

TRecentFiles::TRecentFiles(QString storage) : FStorage(std::move(storage)) { Load(); }

// Beside the program's settings file, in the user's configuration folder.
QString TRecentFiles::DefaultStorage() {
  const QSettings settings(QSettings::UserScope, QStringLiteral("Orvana"), QStringLiteral("Orvana"));
  return QFileInfo(settings.fileName()).absolutePath() + QStringLiteral("/recent-projects");
}

void TRecentFiles::Add(const QString& file) {
  if (file.isEmpty()) return;
  // Removing first keeps each path only once: adding a path already in the list moves it to the
  // front.
  FFiles.removeAll(file);
  FFiles.prepend(file);
  while (FFiles.size() > kMax) FFiles.removeLast();
  Store();
}

void TRecentFiles::Remove(const QString& file) {
  // Only an actual removal rewrites the file.
  if (FFiles.removeAll(file) > 0) Store();
}

void TRecentFiles::Load() {
  if (FStorage.isEmpty()) return;
  QFile file(FStorage);
  // An oversized or unopenable file leaves the list empty, and the read is capped at the same
  // limit.
  if (QFileInfo(file).size() > kMaxStorageBytes || !file.open(QIODevice::ReadOnly | QIODevice::Text)) return;
  const QStringList lines = QString::fromUtf8(file.read(kMaxStorageBytes)).split(QLatin1Char('\n'));
  for (const QString& line : lines) {
    const QString path = line.trimmed();
    // Blank lines and repeated paths are skipped, and reading stops once kMax paths are taken.
    if (path.isEmpty() || FFiles.contains(path)) continue;
    FFiles.append(path);
    if (FFiles.size() == kMax) break;
  }
}

// Written whole or not at all; a list that cannot be kept is only lost.
void TRecentFiles::Store() const {
  if (FStorage.isEmpty()) return;
  QDir().mkpath(QFileInfo(FStorage).absolutePath());
  QSaveFile file(FStorage);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return;
  file.write((FFiles.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
  file.commit();
}
