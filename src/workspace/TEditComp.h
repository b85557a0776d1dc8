#pragma once

#include <QWidget>

class TEditPanel;
class TOVElement;

// The stand-in of one instrument on its sheet's edit overlay: exactly the
// instrument's size and place, showing the instrument. Edit mode handles the
// pointer on these pictures, so the live instruments never see it. The
// picture lives exactly as long as its instrument.
//
// Over its instrument the picture is clear glass: it paints nothing, and the
// instrument below shows through as it paints itself. So edit mode keeps no
// copy of any instrument and renders none a second time, however many or
// large they are. Only a picture a drag carries away paints the instrument.
class TEditComp : public QWidget {
  Q_OBJECT

 public:
  TEditComp(TEditPanel* panel, TOVElement* element);
  ~TEditComp() override;

  TOVElement* Element() const { return FElement; }
  TEditPanel* Panel() const { return FPanel; }

  // Takes the instrument's bounds.
  void RefreshSnapshot();

  // The instrument's position, size or look changed: the picture follows its
  // bounds at once.
  void InstrumentChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  TEditPanel* FPanel;
  TOVElement* FElement;
};
