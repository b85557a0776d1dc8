#pragma once

#include <QColor>
#include <QFrame>
#include <QPixmap>

class QLabel;
class QMenu;

// A borderless tool-row button: a panel holding one picture 2 pixels smaller
// than itself. The colour Alpha of the picture is drawn transparent. Hovering
// and pressing tint the panel; leaving and releasing restore it.
//
// A button with a menu shows a small arrow in its lower right corner: a click
// there (or a right click anywhere) opens the menu below the button, a click
// elsewhere is a click.
class TIconButton : public QFrame {
  Q_OBJECT

 public:
  static constexpr std::uint32_t kHoverColor = 0xFBEDD2;
  static constexpr std::uint32_t kPressColor = 0xFAE7C2;

  explicit TIconButton(QWidget* parent);

  void SetPicture(const QPixmap& picture);
  void SetAlpha(const QColor& alpha);
  QColor PanelColor() const;
  void SetMenu(QMenu* menu);
  QMenu* Menu() const { return FMenu; }
  // Where the menu arrow lies (empty without a menu).
  QRect ArrowRect() const;

 signals:
  void clicked();

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void SetPanelColor(const QColor& color);
  void Redraw();

  void OpenMenu();

  QLabel* FImage;
  QLabel* FArrow = nullptr;
  QMenu* FMenu = nullptr;
  QPixmap FPicture;
  QColor FAlpha{0xC0, 0xC0, 0xC0};
  QColor FBeforeEnter;
  QColor FBeforePress;
};
