#pragma once

#include <QPixmap>
#include <QWidget>

#include "instruments/TEditMarker.h"

class TEditPanel;
class TOVElement;

// The stand-in of one instrument on its sheet's edit overlay: exactly the
// instrument's size and place, showing a snapshot of it. Edit mode handles the
// pointer on these pictures, so the live instruments never see it. The
// picture lives exactly as long as its instrument.
class TEditComp : public QWidget, public TEditMarker {
  Q_OBJECT

 public:
  TEditComp(TEditPanel* panel, TOVElement* element);
  ~TEditComp() override;

  TOVElement* Element() const { return FElement; }
  TEditPanel* Panel() const { return FPanel; }
  const QPixmap& Snapshot() const { return FSnapshot; }

  // Takes the instrument's bounds and paints the instrument into the picture.
  void RefreshSnapshot();

  // The instrument's position, size or look changed.
  void InstrumentChanged() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  TEditPanel* FPanel;
  TOVElement* FElement;
  QPixmap FSnapshot;
  bool FRefreshPending = false;
};
