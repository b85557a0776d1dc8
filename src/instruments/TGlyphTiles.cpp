#include "instruments/TGlyphTiles.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QRegion>
#include <QTextLayout>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// How many tile sets stay shared; beyond it the unused ones go.
constexpr std::size_t kMaxSets = 64;
// Sub-pixel positions are told apart to 1/4096 of a pixel: the toolkit's text
// positions are multiples of 1/64, and centring halves them.
constexpr double kFractionSteps = 4096.0;

// Characters that the toolkit draws as one glyph in visual order without
// looking at their neighbours: printable, not blank, no surrogate, no mark,
// and no direction that could reorder them.
bool SimpleCharacter(QChar c) {
  if (c.isSurrogate() || !c.isPrint() || c.isSpace() || c.isMark()) return false;
  switch (c.direction()) {
    case QChar::DirL:
    case QChar::DirEN:
    case QChar::DirES:
    case QChar::DirET:
    case QChar::DirCS:
    case QChar::DirON:
      return true;
    default:
      return false;
  }
}

// One line laid out by the toolkit, as QPainter::drawText lays it out.
QList<QGlyphRun> LayOut(const QString& text, const QFont& font, const QImage& device, double* ascent = nullptr,
                        double* descent = nullptr) {
  QTextLayout layout(text, font, &device);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  layout.endLayout();
  if (!line.isValid()) return {};
  if (ascent != nullptr) *ascent = line.ascent();
  if (descent != nullptr) *descent = line.descent();
  return layout.glyphRuns();
}

int DotsPerMeter(int dpi) { return static_cast<int>(std::lround(dpi * 100.0 / 2.54)); }

}  // namespace

std::shared_ptr<TGlyphTiles> TGlyphTiles::For(const TKey& key) {
  if (key.Text.alpha() != 255 || key.Back.alpha() != 255) return nullptr;
  if (key.Format != QImage::Format_RGB32 && key.Format != QImage::Format_ARGB32_Premultiplied) return nullptr;
  static std::vector<std::shared_ptr<TGlyphTiles>> sets;
  for (const auto& set : sets)
    if (set->FKey == key) return set;
  if (sets.size() >= kMaxSets) std::erase_if(sets, [](const auto& set) { return set.use_count() == 1; });
  auto set = std::make_shared<TGlyphTiles>(key);
  if (sets.size() < kMaxSets) sets.push_back(set);
  return set;
}

TGlyphTiles::TGlyphTiles(const TKey& key) : FKey(key), FDevice(1, 1, key.Format) {
  FDevice.setDotsPerMeterX(DotsPerMeter(key.DpiX));
  FDevice.setDotsPerMeterY(DotsPerMeter(key.DpiY));
  double ascent = 0.0;
  double descent = 0.0;
  const QList<QGlyphRun> runs = LayOut(QStringLiteral("0"), FKey.Font, FDevice, &ascent, &descent);
  if (runs.size() != 1) return;
  FRaw = runs.front().rawFont();
  FAscent = ascent;
  // drawText puts the first line at the leading rounded up to a whole pixel.
  FLineTop = std::ceil(QFontMetricsF(FKey.Font, &FDevice).leading());
  FLineHeight = FLineTop + ascent + descent;
  FUsable = true;
  FUsable = ProbeMatches(QStringLiteral("-0123456789")) && ProbeMatches(QStringLiteral("E,.%"));
}

bool TGlyphTiles::ProbeMatches(const QString& probe) {
  const QSize size(static_cast<int>(std::ceil(FRaw.pixelSize())) * (probe.size() + 2),
                   static_cast<int>(std::ceil(FLineHeight)) + 8);
  QImage expected(size, FKey.Format);
  expected.setDotsPerMeterX(FDevice.dotsPerMeterX());
  expected.setDotsPerMeterY(FDevice.dotsPerMeterY());
  expected.fill(FKey.Back);
  QImage drawn(size, FKey.Format);
  drawn.fill(Qt::transparent);
  const QRect rect(QPoint(0, 0), size);
  {
    QPainter painter(&expected);
    painter.setFont(FKey.Font);
    painter.setPen(FKey.Text);
    painter.drawText(rect, Qt::AlignRight | Qt::AlignVCenter, probe);
  }
  return Draw(drawn, QPoint(0, 0), rect, Qt::AlignRight | Qt::AlignVCenter, probe, rect) && drawn == expected;
}

const TGlyphTiles::TChar& TGlyphTiles::Char(char16_t c) {
  TChar& entry = c < FLatin.size() ? FLatin[c] : FOther[c];
  if (entry.Known) return entry;
  entry.Known = true;
  if (!SimpleCharacter(QChar(c))) return entry;
  const QList<QGlyphRun> runs = LayOut(QString(QChar(c)), FKey.Font, FDevice);
  // A glyph of another font (the toolkit's fallback) or of none at all is left
  // to drawText.
  if (runs.size() != 1 || runs.front().glyphIndexes().size() != 1 || runs.front().rawFont() != FRaw) return entry;
  entry.Glyph = runs.front().glyphIndexes().front();
  // The advance alone: drawText aligns a line by its advances, not by the ink
  // that the last glyph may carry beyond them (the line's natural width).
  entry.Advance = FRaw.advancesForGlyphIndexes(QList<quint32>{entry.Glyph}).value(0).x();
  entry.Drawable = entry.Glyph != 0;
  return entry;
}

bool TGlyphTiles::PairPlain(char16_t a, char16_t b) {
  if (a < 256 && b < 256) {
    if (FLatinPairs.empty()) FLatinPairs.resize(256 * 256);
    std::uint8_t& state = FLatinPairs[a * 256u + b];
    if (state == 0) state = CheckPair(a, b) ? kPlain : kShaped;
    return state == kPlain;
  }
  const std::uint32_t key = (static_cast<std::uint32_t>(a) << 16) | b;
  if (const auto found = FPairs.find(key); found != FPairs.end()) return found->second;
  if (FPairs.size() >= kMaxPairs) FPairs.clear();
  const bool plain = CheckPair(a, b);
  FPairs.emplace(key, plain);
  return plain;
}

bool TGlyphTiles::CheckPair(char16_t a, char16_t b) {
  const TChar& first = Char(a);
  const TChar& second = Char(b);
  const QList<QGlyphRun> runs = LayOut(QString(QChar(a)) + QChar(b), FKey.Font, FDevice);
  bool plain = runs.size() == 1 && runs.front().rawFont() == FRaw;
  if (plain) {
    const QList<quint32> glyphs = runs.front().glyphIndexes();
    const QList<QPointF> at = runs.front().positions();
    plain = glyphs.size() == 2 && at.size() == 2 && glyphs[0] == first.Glyph && glyphs[1] == second.Glyph &&
            at[1].x() - at[0].x() == first.Advance && at[1].y() == at[0].y();
  }
  return plain;
}

std::uint64_t TGlyphTiles::TileKey(std::uint32_t glyph, double fx, double fy) {
  return (static_cast<std::uint64_t>(glyph) << 24) |
         (static_cast<std::uint64_t>(std::lround(fx * kFractionSteps)) << 12) |
         static_cast<std::uint64_t>(std::lround(fy * kFractionSteps));
}

const TGlyphTiles::TTile& TGlyphTiles::Tile(std::uint64_t key, std::uint32_t glyph, double fx, double fy) {
  TRecent& recent = FRecent[(key ^ (key >> 24) ^ (key >> 12)) & (FRecent.size() - 1)];
  if (recent.Tile != nullptr && recent.Key == key) return *recent.Tile;
  if (const auto found = FTiles.find(key); found != FTiles.end()) {
    recent = {key, &found->second};
    return found->second;
  }
  TTile& tile = FTiles[key];
  recent = {key, &tile};
  // The glyph on the background with room all round, then cut to its ink.
  const int pad = static_cast<int>(std::ceil(FRaw.pixelSize())) + 4;
  QImage picture(3 * pad, 3 * pad, FKey.Format);
  picture.fill(FKey.Back);
  {
    QPainter painter(&picture);
    painter.setPen(FKey.Text);
    QGlyphRun run;
    run.setRawFont(FRaw);
    run.setGlyphIndexes({glyph});
    run.setPositions({QPointF(0, 0)});
    painter.drawGlyphRun(QPointF(pad + fx, 2 * pad + fy), run);
  }
  const QRgb back = picture.pixel(0, 0);
  int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
  for (int y = 0; y < picture.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    for (int x = 0; x < picture.width(); ++x) {
      if (row[x] == back) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right >= 0) {
    tile.Image = picture.copy(left, top, right - left + 1, bottom - top + 1);
    tile.Offset = QPoint(left - pad, top - 2 * pad);
  }
  return tile;
}

// Finds every glyph's picture and pixel place, or says why not.
bool TGlyphTiles::Layout(const QRect& rect, Qt::Alignment alignment, const QString& text, const QPoint& offset,
                         TLayout& layout) {
  if (!FUsable || (alignment & Qt::AlignVertical_Mask) != Qt::AlignVCenter) return false;
  if (FTiles.size() >= kMaxTiles) {  // before any tile of this text is placed
    FTiles.clear();
    FRecent.fill({});
    ++FGeneration;
  }
  FOffsets.clear();
  FGlyphs.clear();
  double width = 0.0;
  char16_t previous = 0;
  for (const QChar c : text) {
    const TChar& info = Char(c.unicode());
    if (!info.Drawable) return false;
    if (previous != 0 && !PairPlain(previous, c.unicode())) return false;
    FOffsets.push_back(width);
    FGlyphs.push_back(info.Glyph);
    width += info.Advance;
    previous = c.unicode();
  }
  double x = rect.x();
  switch (alignment & Qt::AlignHorizontal_Mask) {
    case Qt::AlignLeft:
      break;
    case Qt::AlignRight:
      x += rect.width() - width;
      break;
    case Qt::AlignHCenter:
      x += (rect.width() - width) / 2;
      break;
    default:
      return false;
  }
  const double baseline = rect.y() + (rect.height() - FLineHeight) / 2 + FLineTop + FAscent;
  // Positions left of or above the device's origin are left to drawText,
  // which rounds them its own way.
  if (x + offset.x() < 0 || baseline + offset.y() < 0) return false;
  const double row = std::floor(baseline);
  layout.Boxes.clear();
  layout.Generation = FGeneration;
  int lastRight = INT_MIN;
  for (std::size_t i = 0; i < FGlyphs.size(); ++i) {
    const double gx = x + FOffsets[i];
    const double column = std::floor(gx);
    const std::uint64_t key = TileKey(FGlyphs[i], gx - column, baseline - row);
    const TTile& tile = Tile(key, FGlyphs[i], gx - column, baseline - row);
    if (tile.Image.isNull()) continue;
    const QPoint at(static_cast<int>(column) + tile.Offset.x(), static_cast<int>(row) + tile.Offset.y());
    // Touching ink would need the two glyphs blended, not copied.
    if (at.x() <= lastRight) return false;
    lastRight = at.x() + tile.Image.width() - 1;
    layout.Boxes.push_back({key, QRect(at, tile.Image.size()), &tile.Image});
  }
  return true;
}

bool TGlyphTiles::Draw(QImage& target, const QPoint& offset, const QRect& rect, Qt::Alignment alignment,
                       const QString& text, const QRegion& area) {
  return Layout(rect, alignment, text, offset, FLayout) && Draw(target, offset, FLayout, rect, area);
}

// The background and the pictures go into the image by rows of pixels: they
// share the format, and every pixel is opaque.
bool TGlyphTiles::Draw(QImage& target, const QPoint& offset, const TLayout& layout, const QRect& rect,
                       const QRegion& area) {
  if (layout.Generation != FGeneration || target.format() != FKey.Format || target.devicePixelRatio() != 1.0)
    return false;
  uchar* const bits = target.bits();
  const qsizetype stride = target.bytesPerLine();
  const QRect bounds = target.rect().translated(-offset) & rect;
  auto row = [&](int y) { return reinterpret_cast<QRgb*>(bits + (y + offset.y()) * stride) + offset.x(); };
  const QRgb back = FKey.Back.rgba();
  for (const QRect& r : area) {
    const QRect part = r & bounds;
    if (part.isEmpty()) continue;
    for (int y = part.top(); y <= part.bottom(); ++y) std::fill_n(row(y) + part.left(), part.width(), back);
    for (const TGlyphBox& box : layout.Boxes) {
      const QRect ink = box.Ink & part;
      if (ink.isEmpty()) continue;
      const uchar* const from = box.Picture->constBits();
      const qsizetype fromStride = box.Picture->bytesPerLine();
      for (int y = ink.top(); y <= ink.bottom(); ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(from + (y - box.Ink.y()) * fromStride);
        std::copy_n(source + (ink.left() - box.Ink.x()), ink.width(), row(y) + ink.left());
      }
    }
  }
  return true;
}
