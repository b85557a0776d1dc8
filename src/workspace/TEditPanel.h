#pragma once

#include <QWidget>

#include <vector>

class TEditComp;
class TEditMode;

// The edit-mode overlay of one sheet. It covers the sheet's canvas while edit
// mode is on and carries one picture (TEditComp) per instrument; the free
// area between them takes the background clicks. Like its pictures it paints
// nothing: the sheet paints the edit colour and the background picture
// beneath the instruments, and the instruments paint themselves.
class TEditPanel : public QWidget {
  Q_OBJECT

 public:
  explicit TEditPanel(QWidget* canvas);
  ~TEditPanel() override;

  // The pictures in creation order.
  const std::vector<TEditComp*>& EditComponentsList() const { return FEditComponentsList; }
  // Edit mode handles the pointer; without one the overlay ignores it.
  void SetEditModule(TEditMode* mode) { FMode = mode; }
  TEditMode* EditModule() const { return FMode; }

  void AddComp(TEditComp* comp);
  void RemoveComp(TEditComp* comp);
  // Every picture takes its instrument's bounds again.
  void RefreshSnapshots();
  // Covers the whole canvas again.
  void LayoutPanel();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TEditMode* FMode = nullptr;
  std::vector<TEditComp*> FEditComponentsList;
};
