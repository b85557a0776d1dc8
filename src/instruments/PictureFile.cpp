/*
 * Reads picture files with Qt's QImageReader, choosing the decoder by file extension alone.
 * OpenPicture resolves the name, checks existence, format and header size, and rejects files whose
 * smallest possible decode is already above the bound. ReadPictureFile decodes at full size, and
 * MeasurePictureFile only reports the header size. LoadSharedPicture decodes a scaled, clipped
 * copy and shares it through a program-wide cache of weak pointers, keyed by path, modification
 * time, file size, scaled size and clip. Each copy's deleter subtracts its bytes from the cache
 * total, so the budget counts only pictures still held.
 */
#include "instruments/PictureFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <map>

#include "core/DebugLog.h"
#include "project/ProjectPaths.h"

namespace {

// Compares the suffix case-insensitively, and "jpeg" maps to the same decoder as "jpg". Any other
// suffix gives an empty format, which OpenPicture reports as kWrongFormat.
QByteArray FormatOfExtension(const QString& fileName) {
  const QString suffix = QFileInfo(fileName).suffix().toLower();
  if (suffix == QLatin1String("png")) return "png";
  if (suffix == QLatin1String("bmp")) return "bmp";
  if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")) return "jpg";
  return {};
}

// The JPG decoder scales by 1/2, 1/4 or 1/8 while it decodes; what it holds is
// the smallest of these steps that still covers the size asked for.
constexpr int kDecoderSteps = 3;

// Each step halves both sides, rounding up. Example: a 4000×3000 JPG asked for at 600×400 gives
// step 1 = 2000×1500 and step 2 = 1000×750, while step 3 = 500×375 is narrower than 600, so the
// result is 1000×750. Non-scaling formats always return the full size.
QSize DecoderWorkSize(QSize fileSize, QSize scaled, bool canScale) {
  if (!canScale) return fileSize;
  QSize work = fileSize;
  for (int step = 1; step <= kDecoderSteps; ++step) {
    const QSize smaller((fileSize.width() + (1 << step) - 1) >> step, (fileSize.height() + (1 << step) - 1) >> step);
    if (smaller.width() < scaled.width() || smaller.height() < scaled.height()) break;
    work = smaller;
  }
  return work;
}

// An open reader of a picture file whose header was read.
struct TOpenPicture {
  QString Path;
  QSize FileSize;
  bool CanScale = false;
  std::unique_ptr<QImageReader> Reader;
};

// The checks run in order: resolved name, existence, file and readability, extension, the
// decoder's header, then the size bound. An empty resolved name counts as kMissing.
TPictureStatus OpenPicture(const std::string& fileName, TOpenPicture& open) {
  open.Path = QString::fromStdString(ResolvePictureName(fileName));
  const QFileInfo info(open.Path);
  if (open.Path.isEmpty() || !info.exists()) return TPictureStatus::kMissing;
  if (!info.isFile() || !info.isReadable()) return TPictureStatus::kUnreadable;
  const QByteArray format = FormatOfExtension(open.Path);
  if (format.isEmpty()) return TPictureStatus::kWrongFormat;
  open.Reader = std::make_unique<QImageReader>(open.Path, format);
  // With both detections off, a file is decoded only by the decoder its extension names, never by
  // one chosen from its content.
  open.Reader->setAutoDetectImageFormat(false);
  open.Reader->setDecideFormatFromContent(false);
  if (!open.Reader->canRead()) return TPictureStatus::kWrongFormat;
  // The size comes from the header alone; nothing is decoded yet.
  open.FileSize = open.Reader->size();
  if (!open.FileSize.isValid() || open.FileSize.isEmpty()) return TPictureStatus::kUnreadable;
  // Only the JPG decoder really decodes fewer pixels when asked for a smaller
  // picture; the others decode all of them and scale afterwards.
  open.CanScale = format == "jpg";
  // Even the smallest decode must stay within the bound.
  if (!PictureSizeAllowed(DecoderWorkSize(open.FileSize, QSize(1, 1), open.CanScale))) return TPictureStatus::kTooLarge;
  return TPictureStatus::kRead;
}

// The shared copies by file, file state and decoded size. An entry leaves
// when its last user lets go; it lives as long as the program, so that no
// picture outlives it at exit.
struct TPictureCache {
  // The cache holds weak pointers, so it keeps no picture alive on its own.
  std::map<QString, std::weak_ptr<const TDecodedPicture>> Entries;
  // The sum of the bytes of all copies still held, adjusted by each copy's deleter.
  std::size_t Bytes = 0;
  std::size_t Decodes = 0;
};

TPictureCache& Cache() {
  static auto* cache = new TPictureCache;
  return *cache;
}

// The key includes the modification time and the file size, so a changed file gets a new key and
// is decoded again. The old copy stays with its users until they let go.
QString CacheKey(const TOpenPicture& open, const QSize& scaled, const QRect& clip) {
  const QFileInfo info(open.Path);
  return QStringLiteral("%1|%2|%3|%4x%5|%6,%7,%8x%9")
      .arg(open.Path)
      .arg(info.lastModified().toMSecsSinceEpoch())
      .arg(info.size())
      .arg(scaled.width())
      .arg(scaled.height())
      .arg(clip.x())
      .arg(clip.y())
      .arg(clip.width())
      .arg(clip.height());
}

}  // namespace

// The pixel product is taken in 64 bits. Example: 8192×2048 is exactly 16 Mi pixels and is
// allowed, while 8192×2049 is refused.
bool PictureSizeAllowed(QSize size) {
  if (!size.isValid() || size.isEmpty()) return false;
  if (size.width() > kMaxPictureSide || size.height() > kMaxPictureSide) return false;
  return static_cast<qint64>(size.width()) * size.height() <= kMaxPicturePixels;
}

// An empty name stays empty, which OpenPicture then reports as kMissing. A name still relative
// after MakeAbsolute is resolved against the current directory.
std::string ResolvePictureName(const std::string& fileName) {
  if (fileName.empty()) return fileName;
  const std::string inProject = MakeAbsolute(fileName);
  const QString name = QString::fromStdString(inProject);
  if (QFileInfo(name).isAbsolute()) return inProject;
  return QDir::current().absoluteFilePath(name).toStdString();
}

TPictureStatus ReadPictureFile(const std::string& fileName, QImage& picture) {
  picture = QImage();
  TOpenPicture open;
  const TPictureStatus status = OpenPicture(fileName, open);
  if (status != TPictureStatus::kRead) return status;
  // A full decode is checked at full size. OpenPicture only checked the smallest JPG decode, so
  // this is the stricter bound.
  if (!PictureSizeAllowed(open.FileSize)) return TPictureStatus::kTooLarge;
  QImage read;
  // Counted as a decode even though the result never enters the cache.
  ++Cache().Decodes;
  if (!open.Reader->read(&read) || read.isNull()) return TPictureStatus::kUnreadable;
  picture = read;
  return TPictureStatus::kRead;
}

TPictureStatus MeasurePictureFile(const std::string& fileName, QSize& size) {
  TOpenPicture open;
  const TPictureStatus status = OpenPicture(fileName, open);
  // On any failure size is an invalid QSize.
  size = status == TPictureStatus::kRead ? open.FileSize : QSize();
  return status;
}

// Example: a 2000×1000 file shown at 600×250 gives cover = 0.3, and floor(−2·log2 0.3) = 3
// half-steps. The factor 2^−1.5 ≈ 0.354 then gives 708×354. A cover of 1 or more, or NaN, returns
// the file size. The cap of 60 half-steps limits tiny shown sizes.
QSize DecodeSizeFor(QSize fileSize, QSize shown) {
  if (fileSize.isEmpty()) return {};
  if (shown.isEmpty()) shown = QSize(1, 1);
  const double cover = std::max(static_cast<double>(shown.width()) / fileSize.width(),
                                static_cast<double>(shown.height()) / fileSize.height());
  if (!(cover < 1.0)) return fileSize;
  // Factors 1, 1/√2, 1/2, …: the smallest that still covers the shown size.
  const int halfSteps = std::min(static_cast<int>(std::floor(-2.0 * std::log2(cover))), 60);
  const double factor = std::exp2(-0.5 * halfSteps);
  return QSize(std::max(1, static_cast<int>(std::ceil(fileSize.width() * factor))),
               std::max(1, static_cast<int>(std::ceil(fileSize.height() * factor))));
}

TPictureStatus LoadSharedPicture(const std::string& fileName, const TPictureRequest& request, TPictureRef& picture) {
  picture.reset();
  TOpenPicture open;
  TPictureStatus status = OpenPicture(fileName, open);
  if (status != TPictureStatus::kRead) return status;
  QSize scaled = request.ScaledSize;
  if (scaled.isEmpty()) scaled = open.FileSize;
  // Drawn larger than it is: decoded at its own size, and only the part
  // asked for is enlarged.
  const bool enlarged = scaled.width() > open.FileSize.width() || scaled.height() > open.FileSize.height();
  // An empty request clip means the whole scaled picture; any other clip is cut to the scaled
  // picture.
  const QRect clip = request.Clip.isEmpty() ? QRect(QPoint(0, 0), scaled) : request.Clip & QRect(QPoint(0, 0), scaled);
  if (clip.isEmpty() || !PictureSizeAllowed(DecoderWorkSize(open.FileSize, scaled, open.CanScale)))
    return TPictureStatus::kTooLarge;

  TPictureCache& cache = Cache();
  const QString key = CacheKey(open, scaled, clip);
  // An entry whose weak pointer has expired but is not yet erased falls through to a new decode
  // and is overwritten below.
  if (const auto it = cache.Entries.find(key); it != cache.Entries.end())
    if (TPictureRef shared = it->second.lock()) {
      picture = std::move(shared);
      return TPictureStatus::kRead;
    }

  // An estimate at 4 bytes a pixel, made before decoding, so a picture that would exceed the
  // budget is refused without being decoded.
  const std::size_t bytes = static_cast<std::size_t>(clip.width()) * static_cast<std::size_t>(clip.height()) * 4;
  if (cache.Bytes + bytes > kPictureMemoryBudget) {
    DebugLog("Bildspeicher erschöpft:", cache.Bytes);
    return TPictureStatus::kNoMemory;
  }
  // An enlarged picture is read at its own size; scaling and clipping are left to the reader only
  // when shrinking.
  if (!enlarged && scaled != open.FileSize) open.Reader->setScaledSize(scaled);
  if (!enlarged && clip != QRect(QPoint(0, 0), scaled)) open.Reader->setScaledClipRect(clip);
  QImage read;
  ++cache.Decodes;
  if (!open.Reader->read(&read) || read.isNull()) return TPictureStatus::kUnreadable;
  if (enlarged) {
    // Maps the clip back onto the file. Example: file 100×50, scaled 400×200, clip
    // (200,100,100,50) gives fx = fy = 0.25 and source (50,25,25,13), which is then enlarged to
    // 100×50.
    const double fx = static_cast<double>(open.FileSize.width()) / scaled.width();
    const double fy = static_cast<double>(open.FileSize.height()) / scaled.height();
    const QRect source =
        QRectF(clip.x() * fx, clip.y() * fy, clip.width() * fx, clip.height() * fy).toAlignedRect() & read.rect();
    read = read.copy(source).scaled(clip.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  // The decoder's own steps may leave the size a little off.
  if (read.size() != clip.size()) read = read.scaled(clip.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

  // Checked again with the real byte count, which can differ from the estimate.
  const std::size_t held = static_cast<std::size_t>(read.sizeInBytes());
  if (cache.Bytes + held > kPictureMemoryBudget) {
    DebugLog("Bildspeicher erschöpft:", cache.Bytes);
    return TPictureStatus::kNoMemory;
  }
  auto* decoded = new TDecodedPicture{std::move(read), open.FileSize};
  cache.Bytes += held;
  // The deleter erases the entry only if it has expired. A newer copy stored under the same key
  // keeps its entry.
  TPictureRef shared(decoded, [key, held](const TDecodedPicture* gone) {
    TPictureCache& c = Cache();
    c.Bytes -= held;
    if (const auto it = c.Entries.find(key); it != c.Entries.end() && it->second.expired()) c.Entries.erase(it);
    delete gone;
  });
  cache.Entries[key] = shared;
  picture = std::move(shared);
  return TPictureStatus::kRead;
}

std::size_t PictureMemoryInUse() { return Cache().Bytes; }

std::size_t PicturesDecoded() { return Cache().Decodes; }

// kRead gives an empty string. The other texts are looked up under the "TOVPicture" context.
QString PictureStatusText(TPictureStatus status) {
  switch (status) {
    case TPictureStatus::kRead:
      return {};
    case TPictureStatus::kMissing:
      return QCoreApplication::translate("TOVPicture", "Datei nicht gefunden");
    case TPictureStatus::kWrongFormat:
      return QCoreApplication::translate("TOVPicture", "kein PNG-, BMP- oder JPG-Bild");
    case TPictureStatus::kTooLarge:
      return QCoreApplication::translate("TOVPicture", "Bild zu groß zum Dekodieren");
    case TPictureStatus::kUnreadable:
      return QCoreApplication::translate("TOVPicture", "Datei nicht lesbar");
    case TPictureStatus::kNoMemory:
      return QCoreApplication::translate("TOVPicture", "Bildspeicher erschöpft");
  }
  return {};
}
