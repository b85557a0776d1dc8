#pragma once

#include <QString>
#include <QStringList>

// The project files opened or saved last, newest first, at most kMax of
// them. The list outlives the program in a small text file (one path a
// line) when a storage path is given; without one it is kept for the run
// only. Everything here runs on the GUI thread.
class TRecentFiles {
 public:
  static constexpr int kMax = 8;
  // A longer storage file is no list of ours; it is not read.
  static constexpr qint64 kMaxStorageBytes = 64 * 1024;

  // storage: the file the list is kept in (read now); empty for none.
  explicit TRecentFiles(QString storage = {});

  const QStringList& Files() const { return FFiles; }
  // file goes to the front (once); the oldest beyond kMax drop out.
  void Add(const QString& file);
  void Remove(const QString& file);

  // Where the program keeps its list: beside its settings in the user's
  // configuration folder.
  static QString DefaultStorage();

 private:
  void Load();
  void Store() const;

  QString FStorage;
  QStringList FFiles;
};
