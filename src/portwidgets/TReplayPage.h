#pragma once

#include "portwidgets/TPortKind.h"
#include "portwidgets/TPortPage.h"

class QCheckBox;
class QLineEdit;
class QToolButton;

// The settings page of a replay port: "Wiedergabe" with the capture file, the
// speed (1 the captured timing, 0 as fast as possible) and whether it starts
// over at the end.
class TReplayPage final : public TPortPage {
  Q_OBJECT

 public:
  TReplayPage();

  QLineEdit* EditFile() const noexcept { return FEditFile; }
  QToolButton* ButtonFile() const noexcept { return FButtonFile; }
  QLineEdit* EditSpeed() const noexcept { return FEditSpeed; }
  QCheckBox* CheckLoop() const noexcept { return FCheckLoop; }

  // The speed a text gives ("2", "0,5" or "0.5"); false for one that is no
  // number or negative.
  static bool ParseSpeed(const QString& text, double& speed);

  static const TPortKind kKind;

 protected:
  void Load(const TOVPort& port) override;
  void Save(TOVPort& port) override;

 private:
  void PickFile();

  QLineEdit* FEditFile;
  QToolButton* FButtonFile;
  QLineEdit* FEditSpeed;
  QCheckBox* FCheckLoop;
};
