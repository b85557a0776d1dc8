#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QtEndian>

#include <limits>

#include "SectionTestSupport.h"
#include "instruments/PictureFile.h"
#include "instruments/TPictureImage.h"

namespace {

struct PictureFixture : ::testing::Test {
  SectionEngine sections;
  TOVPicture* picture = static_cast<TOVPicture*>(sections.Create(TOVPicture::kKindCode));

  PictureFixture() {
    sections.sheet.show();
    picture->show();
  }

  // A picture file of one colour in the test's folder.
  std::string Write(const char* name, QSize size, QColor color = Qt::red) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    const QString path = sections.dir.filePath(QString::fromLatin1(name));
    EXPECT_TRUE(image.save(path));
    return path.toStdString();
  }
  std::string WriteBytes(const char* name, const QByteArray& bytes) {
    const QString path = sections.dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path.toStdString();
  }
};

std::uint32_t Crc32(const QByteArray& data) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (char c : data) {
    crc ^= static_cast<std::uint8_t>(c);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

QByteArray Chunk(const char* type, const QByteArray& data) {
  QByteArray body(type);
  body += data;
  QByteArray chunk(4, '\0');
  qToBigEndian<quint32>(static_cast<quint32>(data.size()), chunk.data());
  chunk += body;
  QByteArray crc(4, '\0');
  qToBigEndian<quint32>(Crc32(body), crc.data());
  return chunk + crc;
}

// An 8-bit RGBA PNG of the given size whose pixel data is cut short: a few
// dozen bytes that announce width × height × 4 bytes of pixels.
QByteArray PngHeader(quint32 width, quint32 height) {
  QByteArray ihdr(13, '\0');
  qToBigEndian<quint32>(width, ihdr.data());
  qToBigEndian<quint32>(height, ihdr.data() + 4);
  ihdr[8] = 8;  // bit depth
  ihdr[9] = 6;  // RGBA
  return QByteArray("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", ihdr) + Chunk("IDAT", QByteArray("\x78\x9c", 2)) +
         Chunk("IEND", {});
}

}  // namespace

// Default instrument 200 × 200, frame 6: modes 2, 3 and 4 take the picture's
// proportions or size.
TEST_F(PictureFixture, ViewModesSizeTheInstrument) {
  struct Row {
    const char* name;
    int mode;
    QSize picture;
    QSize expected;
  };
  const Row rows[] = {
      {"wide.png", TOVPicture::kFixWidth, {400, 100}, {200, 59}},
      {"wide.bmp", TOVPicture::kFixHeight, {400, 100}, {764, 200}},
      {"small.jpg", TOVPicture::kOriginal, {64, 48}, {76, 60}},
      {"tall.png", TOVPicture::kStretch, {100, 400}, {200, 200}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    auto* p = static_cast<TOVPicture*>(sections.Create(TOVPicture::kKindCode));
    p->show();
    p->SetViewMode(r.mode);
    p->SetFileName(1, Write(r.name, r.picture));
    EXPECT_EQ(p->size(), r.expected);
    EXPECT_EQ(p->Container()->geometry(), QRect(QPoint(6, 6), r.expected - QSize(12, 12)));
    EXPECT_EQ(p->Image(1)->size(), p->Container()->size());
  }
}

TEST_F(PictureFixture, FitCoversTheContainerAndIsCut) {
  picture->SetViewMode(TOVPicture::kFit);
  picture->SetFileName(1, Write("wide.png", {400, 100}));
  EXPECT_EQ(picture->size(), QSize(200, 200));
  EXPECT_EQ(picture->Image(1)->size(), QSize(752, 188));  // round(188 × 4) wide, cut on the right
}

TEST_F(PictureFixture, ValueSelectsThePicture) {
  picture->SetViewMode(TOVPicture::kStretch);
  picture->SetPictureCount(2);
  picture->SetFileName(1, Write("one.png", {10, 10}, Qt::red));
  picture->SetFileName(2, Write("two.png", {10, 10}, Qt::blue));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Row {
    double value;
    int current;
  };
  const Row rows[] = {{0.5, 1}, {1.5, 2}, {1, 1}, {7, 2}, {nan, 2}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.value);
    picture->SetValue(r.value);
    picture->UpdateView();
    EXPECT_EQ(picture->Current(), r.current);
    EXPECT_TRUE(picture->Image(r.current)->isVisible());
    EXPECT_FALSE(picture->Image(3 - r.current)->isVisible());
  }
  // The shown picture is painted across the container.
  const QImage shown = picture->grab().toImage();
  EXPECT_EQ(shown.pixelColor(100, 100), QColor(Qt::blue));

  // 0 hides the instrument in run mode and shows picture 1 in edit mode.
  picture->SetValue(0);
  picture->UpdateView();
  EXPECT_TRUE(picture->isHidden());
  picture->SetValue(2);
  picture->UpdateView();
  EXPECT_FALSE(picture->isHidden());
  EXPECT_FALSE(picture->HideInRun());
  sections.panel.FEditMode = true;
  picture->SetValue(-std::numeric_limits<double>::infinity());
  picture->UpdateView();
  EXPECT_FALSE(picture->isHidden());
  EXPECT_EQ(picture->Current(), 1);

  // Initial value 2: a reset shows picture 2.
  picture->SetInitValue(2);
  picture->Reset();
  EXPECT_EQ(picture->Current(), 2);
}

TEST_F(PictureFixture, SavesTheFilesOfItsCountAndLoadsThemInModeOrder) {
  picture->SetPictureCount(12);
  EXPECT_EQ(picture->PictureCount(), 10);
  picture->SetPictureCount(3);
  picture->SetViewMode(TOVPicture::kFixWidth);
  const std::string wide = Write("wide.png", {400, 100});
  picture->SetFileName(1, wide);
  picture->SetFileName(2, "b.png");
  picture->SetFileName(4, "d.png");
  const std::string text = sections.Save(*picture);
  EXPECT_NE(text.find("viewMode fixWidth\n"), std::string::npos) << text;
  EXPECT_NE(text.find("picFile1 \"" + wide + "\"\n"), std::string::npos) << text;
  EXPECT_NE(text.find("picFile3 \"\"\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("picFile4"), std::string::npos) << text;

  TOVPicture* loaded = sections.Load<TOVPicture>(text);
  ASSERT_NE(loaded, nullptr);
  loaded->show();
  EXPECT_EQ(loaded->size(), QSize(200, 59));
  EXPECT_EQ(loaded->FileName(2), "b.png");
}

// Bad files are refused without a message; the image stays empty and the
// instrument keeps its size.
TEST_F(PictureFixture, BadFilesAreRefused) {
  struct Row {
    const char* name;
    std::string path;
    TPictureStatus status;
  };
  const Row rows[] = {
      {"missing", sections.dir.filePath("none.png").toStdString(), TPictureStatus::kMissing},
      {"empty name", "", TPictureStatus::kMissing},
      {"folder", sections.dir.path().toStdString(), TPictureStatus::kUnreadable},
      {"text as png", WriteBytes("text.png", "no picture at all"), TPictureStatus::kWrongFormat},
      {"unknown kind", WriteBytes("kind.gif", "GIF89a"), TPictureStatus::kWrongFormat},
      {"cut png", WriteBytes("cut.png", PngHeader(64, 64)), TPictureStatus::kUnreadable},
      {"huge png", WriteBytes("huge.png", PngHeader(20000, 20000)), TPictureStatus::kTooLarge},
      {"wide png", WriteBytes("wide.png", PngHeader(kMaxPictureSide + 1, 1)), TPictureStatus::kTooLarge},
  };
  // The huge picture is measured from its header, so the bound refuses it.
  EXPECT_EQ(QImageReader(QString::fromStdString(rows[6].path)).size(), QSize(20000, 20000));
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    QImage image;
    EXPECT_EQ(ReadPictureFile(r.path, image), r.status);
    EXPECT_TRUE(image.isNull());
    picture->SetFileName(1, r.path);
    EXPECT_FALSE(picture->Image(1)->HasPicture());
    EXPECT_EQ(picture->size(), QSize(200, 200));
  }
}

TEST(PictureFile, SizeBound) {
  EXPECT_TRUE(PictureSizeAllowed({kMaxPictureSide, 2048}));
  EXPECT_TRUE(PictureSizeAllowed({4096, 4096}));
  EXPECT_FALSE(PictureSizeAllowed({4097, 4096}));
  EXPECT_FALSE(PictureSizeAllowed({1, kMaxPictureSide + 1}));
  EXPECT_FALSE(PictureSizeAllowed({0, 10}));
  EXPECT_FALSE(PictureSizeAllowed({-1, -1}));
}

// Ten pictures of one wide file, in two small displays: decoded once, at
// about the size shown (never less), and painted.
TEST_F(PictureFixture, PicturesAreSharedAndDecodedAtTheSizeShown) {
  const std::string wide = Write("shared.png", {8192, 2048}, Qt::blue);
  const std::size_t before = PictureMemoryInUse();
  auto* other = static_cast<TOVPicture*>(sections.Create(TOVPicture::kKindCode));
  other->show();
  for (TOVPicture* p : {picture, other}) {
    p->SetViewMode(TOVPicture::kStretch);
    p->SetPictureCount(TOVPicture::kMaxPictures);
    for (int i = 1; i <= TOVPicture::kMaxPictures; ++i) p->SetFileName(i, wide);
  }
  const QImage& decoded = picture->Image(1)->Decoded();
  for (TOVPicture* p : {picture, other})
    for (int i = 1; i <= TOVPicture::kMaxPictures; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(&p->Image(i)->Decoded(), &decoded);  // one copy for all
      EXPECT_EQ(p->Image(i)->PictureSize(), QSize(8192, 2048));
    }
  const QSize shown = picture->Container()->size();
  EXPECT_GE(decoded.width(), shown.width());
  EXPECT_GE(decoded.height(), shown.height());
  EXPECT_LE(decoded.width(), 2 * 8192 * shown.height() / 2048);  // within a step of √2 per side
  EXPECT_EQ(PictureMemoryInUse() - before, static_cast<std::size_t>(decoded.sizeInBytes()));
  EXPECT_EQ(picture->grab().toImage().pixelColor(100, 100), QColor(Qt::blue));
  // Growing past the decoded size decodes afresh for the new size.
  picture->SetViewMode(TOVPicture::kOriginal);
  picture->grab();
  EXPECT_EQ(picture->Image(1)->Decoded().size(), QSize(8192, 2048));
}

// Ten pictures of one file set one after the other, as a project file sets
// them: the file is decoded once in every view mode (with "Feste Höhe" once
// more when the display takes the first picture's proportions), and not for
// the ways of drawing a picture passes through while its display is set up.
TEST_F(PictureFixture, TenPicturesOfOneFileAreDecodedOnce) {
  const std::string wide = Write("once.png", {4096, 1024}, Qt::red);
  const struct {
    std::int32_t mode;
    const char* name;
    std::size_t decodes;
  } cases[] = {{TOVPicture::kFit, "Einpassen", 1},
               {TOVPicture::kStretch, "Strecken", 1},
               {TOVPicture::kFixWidth, "Feste Breite", 1},
               {TOVPicture::kFixHeight, "Feste Höhe", 2},
               {TOVPicture::kOriginal, "Originalgröße", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* display = static_cast<TOVPicture*>(sections.Create(TOVPicture::kKindCode));
    display->show();
    display->SetViewMode(c.mode);
    display->SetPictureCount(TOVPicture::kMaxPictures);
    const std::size_t before = PicturesDecoded();
    for (int i = 1; i <= TOVPicture::kMaxPictures; ++i) display->SetFileName(i, wide);
    display->grab();
    EXPECT_EQ(PicturesDecoded() - before, c.decodes);
    EXPECT_EQ(display->grab().toImage().pixelColor(display->width() / 4, 12), QColor(Qt::red));
    TOVElement::DeleteElement(display);
  }
}

// An ordinary camera picture is shown whatever its size (the JPG decoder
// scales while decoding); what no decoder can bound is refused with the
// reason in the tooltip.
TEST_F(PictureFixture, PhotosOfAnySizeShowAndRefusalsSayWhy) {
  picture->SetViewMode(TOVPicture::kFixWidth);
  picture->SetPictureCount(2);
  picture->SetFileName(1, Write("camera.jpg", {6000, 4000}, Qt::green));
  ASSERT_TRUE(picture->Image(1)->HasPicture());
  EXPECT_EQ(picture->size(), QSize(200, 137));
  EXPECT_LE(picture->Image(1)->Decoded().width(), 3 * 188);  // not 6000
  EXPECT_EQ(picture->toolTip(), QString());

  const std::string huge = WriteBytes("huge.png", PngHeader(20000, 20000));
  picture->SetFileName(2, huge);
  EXPECT_FALSE(picture->Image(2)->HasPicture());
  EXPECT_EQ(picture->toolTip(),
            QStringLiteral("Bild 2 (%1): Bild zu groß zum Dekodieren").arg(QString::fromStdString(huge)));
  picture->SetPictureCount(1);  // only the pictures of the count are named
  EXPECT_EQ(picture->toolTip(), QString());
}
