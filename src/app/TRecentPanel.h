#pragma once

#include <QFrame>
#include <QStringList>

class QVBoxLayout;

// The projects opened last, on the sheet a new program starts with: one
// button per file (its name and folder; the whole path in the tooltip),
// newest first.
// A click tells which file was picked.
class TRecentPanel : public QFrame {
  Q_OBJECT

 public:
  static constexpr int kWidth = 240;
  static constexpr std::uint32_t kColor = 0xF4F4F4;

  explicit TRecentPanel(QWidget* parent);

  void SetFiles(const QStringList& files);
  const QStringList& Files() const { return FFiles; }

 signals:
  void Picked(const QString& file);

 private:
  QVBoxLayout* FList;
  QStringList FFiles;
};
