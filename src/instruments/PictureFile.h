#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <cstddef>
#include <memory>
#include <string>

// Reading the picture files of picture displays and sheet backgrounds: PNG,
// BMP and JPG, the kind chosen by the file name's extension. A picture is
// measured from its header before it is decoded and decoded at the size it is
// shown, never larger than its own size. What the decoder has to hold while it
// works is bounded: a format that can scale while decoding (JPG, in steps down
// to an eighth) is bounded by its reduced size, the others by their full size;
// a picture above the bound is refused with the reason, so a small file that
// would decompress to gigabytes never allocates them.
//
// Decoded pictures are shared: every user of the same file at the same size
// holds the one copy, and all copies together stay within
// kPictureMemoryBudget. Everything here runs on the GUI thread.
constexpr int kMaxPictureSide = 8192;
constexpr qint64 kMaxPicturePixels = 16LL * 1024 * 1024;  // 64 MiB at 32 bits a pixel
// All decoded pictures of the program together (pictures of picture displays
// and sheet backgrounds); a picture that would go beyond it is refused.
constexpr std::size_t kPictureMemoryBudget = std::size_t{256} * 1024 * 1024;

enum class TPictureStatus { kRead, kMissing, kWrongFormat, kTooLarge, kUnreadable, kNoMemory };

// True when a picture of this size may be decoded at full size.
bool PictureSizeAllowed(QSize size);

// The file a stored picture name refers to. Relative names resolve against the
// project folder (ProjectDir), or the working directory while there is none.
std::string ResolvePictureName(const std::string& fileName);

// Reads the whole file at its own size into picture; on any failure picture
// is left null.
TPictureStatus ReadPictureFile(const std::string& fileName, QImage& picture);

// One decoded picture, shared by its users.
struct TDecodedPicture {
  QImage Image;    // at the size asked for (or its visible part)
  QSize FileSize;  // the picture's own size
};
using TPictureRef = std::shared_ptr<const TDecodedPicture>;

// What to decode: the picture scaled to scaledSize (empty: its own size,
// larger than its own size: its own size), and of that only the part clip
// (empty: all of it).
struct TPictureRequest {
  QSize ScaledSize;
  QRect Clip;
};

// The picture's own size from its header; kRead when it could be decoded.
TPictureStatus MeasurePictureFile(const std::string& fileName, QSize& size);

// Decodes the file as asked, or hands out the copy another user holds. On
// failure picture is empty and the status tells why.
TPictureStatus LoadSharedPicture(const std::string& fileName, const TPictureRequest& request, TPictureRef& picture);

// The size to decode for a picture of fileSize shown at shown: never larger
// than the picture, and rounded up in steps of a factor of √2, so that small
// changes of the shown size reuse the decoded copy (it is at most twice the
// area needed).
QSize DecodeSizeFor(QSize fileSize, QSize shown);

// Bytes held by all decoded pictures now.
std::size_t PictureMemoryInUse();
// Files decoded so far (a copy handed out to a further user is no decode).
std::size_t PicturesDecoded();

// The reason in words, as tooltips and the trace show it.
QString PictureStatusText(TPictureStatus status);
