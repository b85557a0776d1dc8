#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <vector>

class TTabElement;

// The mode bar: a fixed row of tabs at the top of the main window. The owner
// sets each element's width and caption, then calls LayoutBar. A click on an
// inactive element or SetTabIndex makes it active and emits Change(index).
class TTabBar : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kDefaultElementWidth = 100;

  TTabBar(QWidget* parent, int count);

  int TabCount() const { return int(FElements.size()); }
  int TabIndex() const { return FTabIndex; }

  // Ignored for an index out of range; take effect at the next LayoutBar.
  void SetElementWidth(int index, int width);
  void SetElementCaption(int index, const QString& caption);
  int ElementLeft(int index) const;
  TTabElement* Element(int index) const;

  void LayoutBar();
  // Nothing for the current index or one out of range.
  void SetTabIndex(int index);

  // Background of the bar (below its bottom line runs a $8F8F8F line).
  void SetColor(const QColor& color);
  QColor Color() const { return FColor; }

  QSize sizeHint() const override;

 signals:
  void Change(int index);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::vector<TTabElement*> FElements;
  std::vector<int> FWidths;
  std::vector<int> FLefts;
  int FTabIndex = 0;
  QColor FColor;
};
