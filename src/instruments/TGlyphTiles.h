#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRawFont>
#include <QRectF>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class QRegion;

// Pictures of single glyphs of one font in one colour on one opaque
// background, each cut to its ink. A text that changes on every display cycle
// is then drawn by copying a few rows of pixels into the device's image,
// where QPainter::drawText lays the text out, shapes it and blends every
// glyph again: a numeric display's repaint spent most of its time there.
//
// A text is drawn this way only where the pixels are those drawText gives:
// every character is a glyph of the font itself (no fallback font, no
// right-to-left, combining, blank or control characters), every adjacent pair
// lies as its two glyphs lie alone (no kerning or ligature; each pair is
// checked once against the toolkit's own layout), no two glyphs' ink
// rectangles meet, and no glyph lies left of or above the device's origin.
// Otherwise Draw draws nothing and says so, and the caller draws the text as
// usual. A new set of tiles also compares probe texts drawn both ways; a
// difference retires it.
//
// GUI thread only. Memory is bounded: at most kMaxTiles pictures per set, and
// shared sets are dropped once no label uses them.
class TGlyphTiles {
 public:
  static constexpr std::size_t kMaxTiles = 2048;
  static constexpr std::size_t kMaxPairs = 16384;

  // What the tiles are drawn for: the font as the widget has it, the text and
  // background colours, and the device's pixel format and resolution.
  struct TKey {
    QFont Font;
    QColor Text;
    QColor Back;
    QImage::Format Format = QImage::Format_RGB32;
    int DpiX = 96;
    int DpiY = 96;
    bool operator==(const TKey&) const = default;
  };

  // The shared tiles for a key; nullptr where they cannot serve: a colour
  // that is not opaque, or a device format other than QImage::Format_RGB32
  // and Format_ARGB32_Premultiplied.
  static std::shared_ptr<TGlyphTiles> For(const TKey& key);

  explicit TGlyphTiles(const TKey& key);
  TGlyphTiles(const TGlyphTiles&) = delete;
  TGlyphTiles& operator=(const TGlyphTiles&) = delete;

  // One glyph's picture where a text puts it: which picture (glyph and
  // sub-pixel position), the rectangle of its ink, and the picture itself.
  struct TGlyphBox {
    std::uint64_t Tile = 0;
    QRect Ink;
    const QImage* Picture = nullptr;
    bool operator==(const TGlyphBox& other) const { return Tile == other.Tile && Ink == other.Ink; }
  };
  // A text laid out: its glyphs' boxes, whose pictures live as long as the
  // set's generation stays.
  struct TLayout {
    std::vector<TGlyphBox> Boxes;
    std::uint64_t Generation = 0;
  };

  // Lays text out as QPainter::drawText(rect, alignment, text) draws it with
  // this font (alignment: Qt::AlignVCenter with AlignLeft, AlignRight or
  // AlignHCenter) into a device on which rect's coordinates lie at offset;
  // false when the tiles cannot draw it.
  bool Layout(const QRect& rect, Qt::Alignment alignment, const QString& text, const QPoint& offset, TLayout& layout);
  // Fills area (within rect) of the target with the background colour and
  // writes there the pixels of the laid out text, coordinates moved by
  // offset, and returns true; false (nothing written) for a layout of an
  // earlier generation, a target of another format or with more than one
  // device pixel per pixel.
  bool Draw(QImage& target, const QPoint& offset, const TLayout& layout, const QRect& rect, const QRegion& area);
  // Both in one.
  bool Draw(QImage& target, const QPoint& offset, const QRect& rect, Qt::Alignment alignment, const QString& text,
            const QRegion& area);

  const TKey& Key() const { return FKey; }
  // Whether the probe text came out exactly as drawText draws it.
  bool Usable() const { return FUsable; }
  std::size_t TileCount() const { return FTiles.size(); }

 private:
  struct TChar {
    bool Known = false;
    bool Drawable = false;
    std::uint32_t Glyph = 0;
    double Advance = 0.0;
  };
  struct TTile {
    QImage Image;   // null for a glyph without ink
    QPoint Offset;  // of the ink's top left from the glyph's pixel origin
  };
  static std::uint64_t TileKey(std::uint32_t glyph, double fx, double fy);
  // The picture for a key, made when first asked for.
  const TTile& Tile(std::uint64_t key, std::uint32_t glyph, double fx, double fy);

  const TChar& Char(char16_t c);
  bool PairPlain(char16_t a, char16_t b);
  bool CheckPair(char16_t a, char16_t b);

  bool ProbeMatches(const QString& probe);

  TKey FKey;
  QImage FDevice;  // carries the resolution for layouts and the probe
  QRawFont FRaw;
  double FAscent = 0.0;
  double FLineHeight = 0.0;  // as the toolkit's text drawing stacks one line
  double FLineTop = 0.0;
  bool FUsable = false;
  std::array<TChar, 256> FLatin{};
  std::unordered_map<char16_t, TChar> FOther;
  // Pairs of Latin-1 characters by index a * 256 + b (0 not checked yet,
  // kPlain, kShaped), the rest by key a << 16 | b.
  static constexpr std::uint8_t kPlain = 1;
  static constexpr std::uint8_t kShaped = 2;
  std::vector<std::uint8_t> FLatinPairs;
  std::unordered_map<std::uint32_t, bool> FPairs;
  std::unordered_map<std::uint64_t, TTile> FTiles;
  // The pictures asked for last, by a few bits of their key: a text that
  // changes on every cycle asks for the same few pictures again and again.
  struct TRecent {
    std::uint64_t Key = 0;
    const TTile* Tile = nullptr;
  };
  std::array<TRecent, 256> FRecent{};
  std::uint64_t FGeneration = 1;  // counts the emptyings of FTiles
  // Kept between calls, so that drawing a text allocates nothing.
  std::vector<double> FOffsets;
  std::vector<std::uint32_t> FGlyphs;
  TLayout FLayout;
};
