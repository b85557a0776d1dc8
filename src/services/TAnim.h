#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

class QColor;
class QTimer;

// Send indicator: a short coloured bar that slides along the top edge of its
// host for 150 ms (6 steps of 25 ms) and then removes itself together with the
// bar. Kind 1 green (sent), 2 yellow (not connected), 3 red (formula invalid).
// Create it with new; the host owns it, so it also goes when the host goes
// first. Several indicators on one host run independently.
class TAnim : public QObject {
  Q_OBJECT
 public:
  static constexpr int kBarWidth = 40;
  static constexpr int kRightOffset = 80;  // bar starts this far from the right edge
  static constexpr int kSteps = 6;
  static constexpr int kTickMs = 25;

  TAnim(QWidget* host, int hostWidth, int barHeight, int kind);
  ~TAnim() override;

  // Bar colour of an indicator kind; other kinds get the plain default fill.
  static QColor KindColor(int kind);

  // The bar while it exists (a child of the host); null once it is gone.
  QWidget* Shape() const { return FShape; }
  int StepCount() const { return FCount; }

 public slots:
  // One animation tick: moves the bar right by FStep pixels; after the last
  // tick stops the timer and schedules the indicator for deletion.
  void Step();

 private:
  QPointer<QWidget> FShape;
  QTimer* FTimer = nullptr;
  int FStep = kBarWidth / 3;
  int FCount = 0;
};
