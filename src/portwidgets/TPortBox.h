#pragma once

#include <QFrame>
#include <QString>

#include <cstdint>

class QLabel;
class TOVPort;

// What a silent port shows: "Keine Daten seit 7 s".
QString SilenceCaption(std::int64_t seconds);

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
  // The one state line of the box, at the top right (at the end of the info
  // row where the title leaves too little room): the port's connection state
  // in its kind's words (StateText), yellow while the port waits for its
  // device; "Keine Daten seit N s", yellow, while the port is silent. Only a
  // text wider than the whole row ends in "…", the whole text in the tooltip.
  QLabel* StateLabel() const noexcept { return FStateLabel; }
  // Below it, the port's capture: blocks written and lost, or why it does not
  // write (the tooltip says more); empty while the port captures nothing.
  QLabel* CaptureLabel() const noexcept { return FCaptureLabel; }

  // Shows the port's settings in the info label.
  virtual void UpdateInfo() = 0;
  // The summary of the port's settings, whole; the info label shortens it to
  // the box's width (ending in "…", the whole text in its tooltip).
  const QString& Info() const noexcept { return FInfo; }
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

  // For UpdateInfo: the summary to show in the info label.
  void ShowInfo(const QString& info);

  // The state line's text: "Warte auf Gerät …" while the port waits, else
  // RunText.
  virtual QString StateText() const;
  // Its tooltip: while the port waits, the device and the cause.
  virtual QString StateTip() const;

 private:
  // Places the state line right-aligned beside the title (or at the end of
  // the info row), as wide as its text, then the summary.
  void PlaceState();
  // Fits the summary into the info row's room.
  void PlaceInfo();
  // Shows the capture's state; true when its text changed.
  bool ShowCapture();

  TOVPort* FPort;
  std::uint32_t FColor = kColor;
  QLabel* FIcon;
  QLabel* FTitleLabel;
  QLabel* FInfoLabel;
  QLabel* FStateLabel;
  QString FInfo;
  QLabel* FCaptureLabel = nullptr;
  QString FShownState;
  QString FShownTip;
  bool FStateOnInfoRow = false;  // no room beside the title
};
