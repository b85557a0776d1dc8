#include "workspace/TSheetBckgnd.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <cmath>

#include "core/DebugLog.h"
#include "project/ProjectPaths.h"
#include "workspace/TSheet.h"

namespace {

QSize ScreenSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->size() : QSize(1920, 1080);
}

// The most of the background a sheet can show: a window as large as the
// whole desktop.
QSize DesktopSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->virtualSize() : QSize(1920, 1080);
}

// A computed side, rounded half to even and kept within 0..limit before it
// becomes an integer (a negative or huge side from a project file would
// otherwise overflow the conversion).
int RoundedSide(double value, int limit) {
  if (!(value > 0.0)) return 0;
  return static_cast<int>(std::nearbyint(std::min(value, static_cast<double>(limit))));
}

}  // namespace

TSheetBckgnd::TSheetBckgnd(TSheet* sheet) : FSheet(sheet) {
  const QSize screen = ScreenSize();
  FPicWidth = screen.width();
  FPicHeight = screen.height();
}

QSize TSheetBckgnd::DrawnSize(QSize picture, std::int32_t mode, int picWidth, int picHeight) {
  if (picture.isEmpty()) return {};
  const double aspect = static_cast<double>(picture.width()) / picture.height();
  picWidth = std::clamp(picWidth, 0, kMaxSize);
  picHeight = std::clamp(picHeight, 0, kMaxSize);
  QSize size;
  switch (mode) {
    case kStretch:
      size = QSize(picWidth, picHeight);
      break;
    case kFixWidth:
      size = QSize(picWidth, RoundedSide(picWidth / aspect, kMaxSize));
      break;
    case kFixHeight:
      size = QSize(RoundedSide(picHeight * aspect, kMaxSize), picHeight);
      break;
    default:
      size = picture;
      break;
  }
  // Very narrow or flat pictures can ask for a huge side; nothing is drawn
  // beyond the limit of the size fields.
  return QSize(std::clamp(size.width(), 0, kMaxSize), std::clamp(size.height(), 0, kMaxSize));
}

void TSheetBckgnd::ResetBackground() {
  FPicMode = kFixWidth;
  FPicFile.clear();
  FPictureSize = QSize();
  FBitmap.reset();
  FDrawWidth = FDrawHeight = 0;
  FRunColor = kDefaultRunColor;
  FEditColor = kDefaultEditColor;
  const QSize screen = ScreenSize();
  FPicWidth = screen.width();
  FPicHeight = screen.height();
  Repaint();
}

// The stored name as the file to open: a relative name is taken from the
// project's folder.
std::string TSheetBckgnd::PicPath() const { return MakeAbsolute(FPicFile); }

void TSheetBckgnd::LoadPicture() {
  FPictureSize = QSize();
  FStatus = TPictureStatus::kMissing;
  if (FPicFile.empty()) return;
  QSize size;
  FStatus = MeasurePictureFile(PicPath(), size);
  if (FStatus == TPictureStatus::kRead)
    FPictureSize = size;
  else
    DebugLog("TSheetBckgnd.LoadPicture: Datei konnte nicht geladen werden:", PictureStatusText(FStatus).toStdString());
}

void TSheetBckgnd::ResizePicture() {
  FBitmap.reset();
  if (FPictureSize.isEmpty()) return;
  const QSize size = DrawnSize(FPictureSize, FPicMode, FPicWidth, FPicHeight);
  FDrawWidth = size.width();
  FDrawHeight = size.height();
  DebugLog("ResizePicture:W/H:", FDrawWidth, "/", FDrawHeight);
  if (size.isEmpty()) return;
  // Decoded at the drawn size; only the part a window can show is kept.
  const QRect visible(QPoint(0, 0), size.boundedTo(DesktopSize()));
  FStatus = LoadSharedPicture(PicPath(), {size, visible}, FBitmap);
  if (FStatus != TPictureStatus::kRead)
    DebugLog("TSheetBckgnd.ResizePicture:", PictureStatusText(FStatus).toStdString());
}

const QImage& TSheetBckgnd::Bitmap() const {
  static const QImage kNone;
  return FBitmap != nullptr ? FBitmap->Image : kNone;
}

void TSheetBckgnd::Repaint() {
  if (FSheet != nullptr) FSheet->BackgroundChanged();
}

void TSheetBckgnd::SetRunColor(std::uint32_t color) {
  FRunColor = color;
  Repaint();
}

void TSheetBckgnd::SetEditColor(std::uint32_t color) {
  FEditColor = color;
  Repaint();
}

void TSheetBckgnd::SetPicFile(const std::string& file) {
  FPicFile = file;
  LoadPicture();
  ResizePicture();
  Repaint();
}

void TSheetBckgnd::SetPicMode(std::int32_t mode) {
  if (mode < kStretch || mode > kOriginal || mode == FPicMode) return;
  FPicMode = mode;
  ResizePicture();
  Repaint();
}

void TSheetBckgnd::SetPicWidth(std::int32_t width) {
  if (width > kMaxSize) return;
  FPicWidth = width;
  ResizePicture();
  Repaint();
}

void TSheetBckgnd::SetPicHeight(std::int32_t height) {
  if (height > kMaxSize) return;
  FPicHeight = height;
  ResizePicture();
  Repaint();
}

int TSheetBckgnd::ShownWidth() const {
  return FPicMode == kFixHeight || FPicMode == kOriginal ? FDrawWidth : FPicWidth;
}

int TSheetBckgnd::ShownHeight() const {
  return FPicMode == kFixWidth || FPicMode == kOriginal ? FDrawHeight : FPicHeight;
}
