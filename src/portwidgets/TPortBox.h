#pragma once

#include <QFrame>
#include <QString>

#include <cstdint>

class QLabel;
class TOVPort;

// The configuration box of one port on the interface page: its icon, a title
// and a one-line summary of the port's settings. Clicking the box or anything
// on it asks the page to select it; Delete on the focused box asks it to
// delete its port.
class TPortBox : public QFrame {
  Q_OBJECT

 public:
  ~TPortBox() override;

  TOVPort* Port() const noexcept { return FPort; }
  QLabel* Icon() const noexcept { return FIcon; }
  QLabel* TitleLabel() const noexcept { return FTitleLabel; }
  QLabel* InfoLabel() const noexcept { return FInfoLabel; }
  // The connection state at the top right: the reconnections since
  // "Verbinden", or that the port waits for its device.
  QLabel* StateLabel() const noexcept { return FStateLabel; }
  // Below it, the port's capture: blocks written and lost, or why it does not
  // write (the tooltip says more); empty while the port captures nothing.
  QLabel* CaptureLabel() const noexcept { return FCaptureLabel; }

  // Shows the port's settings in the info label.
  virtual void UpdateInfo() = 0;
  // Lets a kind follow its running connection beyond the state label (a
  // replay's pause button); called with UpdateState.
  virtual void UpdateRun() {}
  // Shows the port's connection state and its capture's; cheap when nothing
  // changed.
  void UpdateState();

  std::uint32_t Color() const noexcept { return FColor; }
  void SetColor(std::uint32_t color);

  static constexpr int kHeight = 55;
  static constexpr std::uint32_t kColor = 0xDEDEDE;
  static constexpr std::uint32_t kSelectedColor = 0xE1DEC4;
  static constexpr std::uint32_t kWaitingColor = 0x00FFFF;  // yellow
  static constexpr int kStateWidth = 150;

 signals:
  void Clicked(TPortBox* box);
  void DeletePressed();

 protected:
  // A box on the page's box area.
  TPortBox(QWidget* area, TOVPort& port, const QString& title, const QString& iconName);

  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // The state label's text while the port does not wait for its device: the
  // reconnections since "Verbinden"; a kind may tell more of its run.
  virtual QString RunText() const;

 private:
  TOVPort* FPort;
  std::uint32_t FColor = kColor;
  QLabel* FIcon;
  QLabel* FTitleLabel;
  QLabel* FInfoLabel;
  QLabel* FStateLabel;
  QLabel* FCaptureLabel = nullptr;
  QString FShownState;
};
