#pragma once

#include <QCoreApplication>
#include <QString>

#include <cstdint>

class QLabel;
class QWidget;
class TStatusShape;

// The connection status in the main window's tool row: the shape
// ConnectStatus3 with the centred caption StatusLabel on it, and right of it
// the 5 x 5 square Alive, which is visible while connected and blinks black
// and white with the display cycle.
//
// The shape keeps its right edge and grows to the left as far as its caption
// needs and the row leaves room; a caption that still does not fit is
// shortened by whole characters and ends in "…", its full text then in the
// tooltip. No letter is ever cut.
class TStatusDisplay {
  Q_DECLARE_TR_FUNCTIONS(TStatusDisplay)

 public:
  static constexpr std::uint32_t kConnectingColor = 0x00FFFF;
  static constexpr std::uint32_t kConnectedColor = 0x00FF00;
  static constexpr std::uint32_t kDisconnectedColor = 0xC0C0C0;
  static constexpr int kWidth = 86;
  static constexpr int kHeight = 20;

  // The shapes are children of window; they start "Getrennt".
  explicit TStatusDisplay(QWidget* window);

  void Show(std::uint32_t color, const QString& caption, bool alive);
  void ShowConnecting() { Show(kConnectingColor, tr("Verbinden..."), false); }
  // "Verbunden"; with a notice, "Verbunden (!)" and the notice in the tooltip.
  void ShowConnected();
  void ShowDisconnected() { Show(kDisconnectedColor, tr("Getrennt"), false); }
  // A port waits for its device or broker: caption in yellow, why (device
  // name and cause) in the tooltip.
  void ShowWaiting(const QString& why, const QString& caption);
  // What the connected state points out (a part that does not work as the
  // project asks); empty for nothing. Shown from the next ShowConnected.
  void SetNotice(const QString& notice) { FNotice = notice; }
  // Why the display shows waiting; empty while it does not.
  const QString& Waiting() const { return FWaiting; }
  QString ToolTip() const;
  // One display cycle: Alive turns white, then black, and so on.
  void Blink();
  // The status shape's right edge in the tool row, and how far left it may
  // grow.
  void Place(int minLeft, int right);
  // The caption as it fits the shape: the whole one, or its first characters
  // and "…".
  static QString FittedCaption(const QString& caption, const class QFontMetrics& metrics, int width);

 private:
  TStatusShape* FShape;
  QLabel* FLabel;
  void Arrange();

  TStatusShape* FAlive;
  bool FAliveToggle = false;
  QString FCaption;
  QString FTip;  // the why of a waiting, the notice of a connection
  int FMinLeft = 0;
  int FRight = kWidth;
  bool FPlaced = false;
  QString FNotice;
  QString FWaiting;
};
