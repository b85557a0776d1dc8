#pragma once

#include "portwidgets/TPortBox.h"

class QToolButton;
class TReplayPort;

// The box of a replay port: "Wiedergabe", the file, speed and loop; while it
// runs, the position with its share in the state label ("Wiedergabe beendet"
// at the end) and a button that holds and continues it without
// disconnecting.
class TPBReplay final : public TPortBox {
  Q_OBJECT

 public:
  TPBReplay(QWidget* area, TReplayPort& port);
  void UpdateInfo() override;
  void UpdateRun() override;

  QToolButton* PauseButton() const noexcept { return FPause; }

 protected:
  QString RunText() const override;

 private:
  TReplayPort& FReplayPort;
  QToolButton* FPause;
};
