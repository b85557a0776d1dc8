#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <string>

#include "instruments/PictureFile.h"

class TEEListing;
class TSheet;

// The background of one sheet: a colour for run mode, a colour for edit mode,
// and an optional picture drawn at the top-left corner in one of four sizing
// modes.
//
// The picture is measured from its file's header and decoded once at the
// size it is drawn, and of that only the part a window on the desktop can
// show (the sheet draws from the top-left corner and does not scroll the
// picture), through the bounded, shared reader of PictureFile.h.
class TSheetBckgnd {
 public:
  enum PicMode : std::int32_t { kStretch = 0, kFixWidth = 1, kFixHeight = 2, kOriginal = 3 };

  static constexpr std::uint32_t kDefaultRunColor = 0xE9DCD1;
  static constexpr std::uint32_t kDefaultEditColor = 0xD2EAEC;
  static constexpr int kMaxSize = 9000;

  explicit TSheetBckgnd(TSheet* sheet);

  // Drawn size for a picture of the given size in a mode; fixed width and
  // fixed height keep the aspect ratio, rounding halves to even.
  static QSize DrawnSize(QSize picture, std::int32_t mode, int picWidth, int picHeight);

  void ResetBackground();
  void LoadPicture();
  void ResizePicture();
  // The width and height the "Abmaße" row shows: the drawn size where the
  // mode computes it, the requested size otherwise.
  int ShownWidth() const;
  int ShownHeight() const;
  // Which of them the mode leaves to the user.
  std::array<bool, 2> SizeEditable() const {
    return {FPicMode == kStretch || FPicMode == kFixWidth, FPicMode == kStretch || FPicMode == kFixHeight};
  }

  std::uint32_t RunColor() const { return FRunColor; }
  void SetRunColor(std::uint32_t color);
  std::uint32_t EditColor() const { return FEditColor; }
  void SetEditColor(std::uint32_t color);
  const std::string& PicFile() const { return FPicFile; }
  void SetPicFile(const std::string& file);
  // The project moves to another folder: the picture's name becomes what
  // rebase makes of it (the same file, named from the new folder).
  template <class Rebase>
  void RebasePicFile(const Rebase& rebase) {
    if (!FPicFile.empty()) SetPicFile(rebase(FPicFile));
  }
  std::int32_t PicModeOf() const { return FPicMode; }
  void SetPicMode(std::int32_t mode);
  std::int32_t PicWidth() const { return FPicWidth; }
  void SetPicWidth(std::int32_t width);
  std::int32_t PicHeight() const { return FPicHeight; }
  void SetPicHeight(std::int32_t height);

  int DrawWidth() const { return FDrawWidth; }
  int DrawHeight() const { return FDrawHeight; }
  // The picture's own size; empty while there is none.
  QSize PictureSize() const { return FPictureSize; }
  // What is drawn: the picture at its drawn size, of it the part a window can
  // show; shared with other sheets that draw the same file at that size and
  // counted in the pictures' memory budget.
  const QImage& Bitmap() const;

  // The background's property listing, declared by the run sheet.
  static inline TEEListing* sListing = nullptr;

 private:
  void Repaint();
  std::string PicPath() const;

  TSheet* FSheet;
  QSize FPictureSize;
  TPictureRef FBitmap;
  TPictureStatus FStatus = TPictureStatus::kMissing;
  int FDrawWidth = 0;
  int FDrawHeight = 0;
  std::uint32_t FRunColor = kDefaultRunColor;
  std::uint32_t FEditColor = kDefaultEditColor;
  std::string FPicFile;
  std::int32_t FPicWidth = 0;
  std::int32_t FPicHeight = 0;
  std::int32_t FPicMode = kFixWidth;
};
