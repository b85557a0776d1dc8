/*
 * Shows one picture file in a widget that lets mouse events pass through. SetFile measures the
 * file, lets the caller place the control, then decodes the picture at its draw size. Each paint
 * re-decodes if the draw rectangle now needs a different size than the copy held; copies are
 * shared through LoadSharedPicture by file name and size.
 */
#include "instruments/TPictureImage.h"

#include <QPainter>

TPictureImage::TPictureImage(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

TPictureStatus TPictureImage::SetFile(const std::string& fileName, const std::function<void(QSize fileSize)>& place) {
  FFileName = fileName;
  FPicture.reset();
  QSize fileSize;
  // Only kRead goes on to decoding, so a missing or unreadable file leaves FPicture empty and
  // paints draw nothing.
  FStatus = MeasurePictureFile(fileName, fileSize);
  // Measured first, so that the draw size is known before decoding.
  if (FStatus == TPictureStatus::kRead) {
    if (place) place(fileSize);
    FStatus = LoadSharedPicture(fileName, {DecodeSizeFor(fileSize, DrawRectFor(fileSize).size()), {}}, FPicture);
  }
  update();
  return FStatus;
}

const QImage& TPictureImage::Decoded() const {
  static const QImage kNone;
  return FPicture != nullptr ? FPicture->Image : kNone;
}

void TPictureImage::Decode() {
  if (FPicture == nullptr) return;
  const QSize wanted = DecodeSizeFor(FPicture->FileSize, DrawRect().size());
  // If the new load fails, the old copy is kept and drawn scaled into the rectangle.
  if (wanted == FPicture->Image.size()) return;
  TPictureRef picture;
  if (LoadSharedPicture(FFileName, {wanted, {}}, picture) == TPictureStatus::kRead) FPicture = std::move(picture);
}

// A new way of drawing may need another size of the picture.
void TPictureImage::SetDrawMode(bool proportional, bool stretch) {
  FProportional = proportional;
  FStretch = stretch;
  Decode();
  update();
}

QRect TPictureImage::DrawRect() const { return FPicture != nullptr ? DrawRectFor(FPicture->FileSize) : QRect(); }

QRect TPictureImage::DrawRectFor(QSize fileSize) const {
  if (FStretch) return rect();
  if (FProportional) return QRect(QPoint(0, 0), fileSize.scaled(size(), Qt::KeepAspectRatio));
  return QRect(QPoint(0, 0), fileSize);
}

void TPictureImage::paintEvent(QPaintEvent*) {
  if (FPicture == nullptr) return;
  Decode();
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(DrawRect(), FPicture->Image);
}
