#pragma once

#include <QWidget>

#include <functional>
#include <string>

#include "instruments/PictureFile.h"

// One picture of a picture display: drawn stretched to the control, scaled to
// fit it with its proportions kept (from the top left), or at its own size.
//
// The picture is decoded at the size it is drawn and shared with every other
// user of the same file at that size; when the control grows past the decoded
// size (or shrinks well below it), the next paint decodes it afresh.
class TPictureImage : public QWidget {
 public:
  explicit TPictureImage(QWidget* parent);

  // Reads the file (empty: no picture); kRead when it shows. place, when
  // given, runs between reading the header and decoding, with the picture's
  // own size: the caller sizes the control for it first, and the picture is
  // decoded once, at the size it is drawn.
  TPictureStatus SetFile(const std::string& fileName, const std::function<void(QSize fileSize)>& place = {});
  bool HasPicture() const { return FPicture != nullptr; }
  // The picture's own size (empty without a picture).
  QSize PictureSize() const { return HasPicture() ? FPicture->FileSize : QSize(); }
  // The decoded copy the control draws.
  const QImage& Decoded() const;
  TPictureStatus Status() const { return FStatus; }
  // Both settings of the way of drawing at once, so that a change decodes the
  // picture once, for the new way, and not once for each setting.
  void SetDrawMode(bool proportional, bool stretch);
  bool Proportional() const { return FProportional; }
  bool Stretch() const { return FStretch; }
  // Where the picture is drawn inside the control.
  QRect DrawRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // Decodes the picture for the present draw size unless the held copy
  // already is the one that size needs.
  void Decode();
  QRect DrawRectFor(QSize fileSize) const;

  std::string FFileName;
  TPictureRef FPicture;
  TPictureStatus FStatus = TPictureStatus::kMissing;
  bool FProportional = true;
  bool FStretch = false;
};
