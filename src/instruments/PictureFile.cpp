#include "instruments/PictureFile.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

#include "project/ProjectPaths.h"

namespace {

QByteArray FormatOfExtension(const QString& fileName) {
  const QString suffix = QFileInfo(fileName).suffix().toLower();
  if (suffix == QLatin1String("png")) return "png";
  if (suffix == QLatin1String("bmp")) return "bmp";
  if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")) return "jpg";
  return {};
}

}  // namespace

bool PictureSizeAllowed(QSize size) {
  if (!size.isValid() || size.isEmpty()) return false;
  if (size.width() > kMaxPictureSide || size.height() > kMaxPictureSide) return false;
  return static_cast<qint64>(size.width()) * size.height() <= kMaxPicturePixels;
}

std::string ResolvePictureName(const std::string& fileName) {
  if (fileName.empty()) return fileName;
  const std::string inProject = MakeAbsolute(fileName);
  const QString name = QString::fromStdString(inProject);
  if (QFileInfo(name).isAbsolute()) return inProject;
  return QDir::current().absoluteFilePath(name).toStdString();
}

TPictureStatus ReadPictureFile(const std::string& fileName, QImage& picture) {
  picture = QImage();
  const QString path = QString::fromStdString(ResolvePictureName(fileName));
  const QFileInfo info(path);
  if (path.isEmpty() || !info.exists()) return TPictureStatus::kMissing;
  if (!info.isFile() || !info.isReadable()) return TPictureStatus::kUnreadable;
  const QByteArray format = FormatOfExtension(path);
  if (format.isEmpty()) return TPictureStatus::kWrongFormat;

  QImageReader reader(path, format);
  reader.setAutoDetectImageFormat(false);
  reader.setDecideFormatFromContent(false);
  if (!reader.canRead()) return TPictureStatus::kWrongFormat;
  const QSize size = reader.size();
  if (!size.isValid()) return TPictureStatus::kUnreadable;
  if (!PictureSizeAllowed(size)) return TPictureStatus::kTooLarge;
  QImage read;
  if (!reader.read(&read) || read.isNull()) return TPictureStatus::kUnreadable;
  picture = read;
  return TPictureStatus::kRead;
}
