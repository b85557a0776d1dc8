#pragma once

#include <QImage>
#include <QWidget>

// One picture of a picture display: drawn stretched to the control, scaled to
// fit it with its proportions kept (from the top left), or at its own size.
class TPictureImage : public QWidget {
 public:
  explicit TPictureImage(QWidget* parent);

  const QImage& Picture() const { return FPicture; }
  bool HasPicture() const { return !FPicture.isNull(); }
  void SetPicture(const QImage& picture);
  void SetProportional(bool on);
  void SetStretch(bool on);
  bool Proportional() const { return FProportional; }
  bool Stretch() const { return FStretch; }
  // Where the picture is drawn inside the control.
  QRect DrawRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage FPicture;
  bool FProportional = true;
  bool FStretch = false;
};
