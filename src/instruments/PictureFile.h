#pragma once

#include <QImage>
#include <QSize>

#include <string>

// Reading the picture files of picture displays: PNG, BMP and JPG, the kind
// chosen by the file name's extension. A picture is measured from its header
// before it is decoded, and pictures above the bounds are refused, so a small
// file that would decompress to gigabytes never allocates them.
constexpr int kMaxPictureSide = 8192;
constexpr qint64 kMaxPicturePixels = 16LL * 1024 * 1024;  // 64 MiB at 32 bits a pixel

enum class TPictureStatus { kRead, kMissing, kWrongFormat, kTooLarge, kUnreadable };

// True when a picture of this size may be decoded.
bool PictureSizeAllowed(QSize size);

// The file a stored picture name refers to. Relative names resolve against the
// project folder (ProjectDir), or the working directory while there is none.
std::string ResolvePictureName(const std::string& fileName);

// Reads the file into picture; on any failure picture is left null.
TPictureStatus ReadPictureFile(const std::string& fileName, QImage& picture);
