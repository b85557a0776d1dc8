#pragma once

#include <QPixmap>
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
// large they are. Only a picture a drag carries away paints the instrument:
// from one copy taken when the drag moves it first, as long as all pictures
// carried together stay within kMaxCarriedPixels, else by rendering the
// exposed part of the instrument on every paint. The copy goes when the
// picture is back over its instrument or the instrument changes.
class TEditComp : public QWidget {
  Q_OBJECT

 public:
  // 16 million pixels: 64 MB.
  static constexpr qint64 kMaxCarriedPixels = 16 * 1024 * 1024;

  TEditComp(TEditPanel* panel, TOVElement* element);
  ~TEditComp() override;

  TOVElement* Element() const { return FElement; }
  TEditPanel* Panel() const { return FPanel; }

  // Takes the instrument's bounds.
  void RefreshSnapshot();

  // The instrument's position, size or look changed: the picture follows its
  // bounds at once.
  void InstrumentChanged();

  // Whether a copy of the instrument is held, and the pixels of all held.
  bool CarriesCopy() const { return !FCarried.isNull(); }
  static qint64 CarriedPixels() { return sCarriedPixels; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void DropCopy();

  TEditPanel* FPanel;
  TOVElement* FElement;
  QPixmap FCarried;
  qint64 FCarriedPixels = 0;
  static inline qint64 sCarriedPixels = 0;
};
