#pragma once

#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

#include "instruments/TGlyphTiles.h"

// A one-line plain text that changes on every display cycle, such as a
// numeric display's value, painted as a QLabel without frame, margin and
// indent paints it; for a screen reader it is a static text named by its
// text.
//
// Lying wholly on one background colour, it paints that colour beneath its
// text itself, so it counts as opaque and a new text repaints the label alone
// instead of everything beneath it. It draws the text from glyph tiles
// (TGlyphTiles) wherever they give the pixels QLabel gives, and then a new
// text repaints only the glyphs that changed; every other text is drawn as
// QLabel draws it.
class TValueLabel : public QWidget {
  Q_OBJECT

 public:
  TValueLabel(const QString& text, QWidget* parent);

  const QString& Text() const { return FText; }
  void SetText(const QString& text);
  Qt::Alignment Alignment() const { return FAlignment; }
  void SetAlignment(Qt::Alignment alignment);
  // The colour beneath the label. An opaque one is painted by the label; with
  // any other the label is transparent and paints only its text.
  void SetBackground(const QColor& color);
  // Whether the last paint drew the text from glyph tiles.
  bool PaintedFromTiles() const { return FFromTiles; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  bool PaintFromTiles(const QRegion& area);
  void PaintAsLabel(QPainter& painter);
  // What a new text changes on the screen: the glyphs that differ from those
  // painted last, or the whole label.
  QRect ChangedArea();
  bool LayOut(const QPoint& offset);

  QString FText;
  std::uint64_t FTextSerial = 0;  // counts the texts set
  Qt::Alignment FAlignment = Qt::AlignLeft | Qt::AlignVCenter;
  QColor FBackground;
  std::shared_ptr<TGlyphTiles> FTiles;
  bool FFromTiles = false;
  // The glyphs of the last paint from tiles, and where the label lay on the
  // device then.
  std::vector<TGlyphTiles::TGlyphBox> FPainted;
  QPoint FPaintedOffset;
  // The last layout of a new text, which the paint takes over when nothing it
  // was made for has changed since.
  TGlyphTiles::TLayout FLaidOut;
  bool FLaidOutValid = false;
  std::uint64_t FLaidOutSerial = 0;
  QRect FLaidOutRect;
  QPoint FLaidOutOffset;
  std::shared_ptr<TGlyphTiles> FLaidOutTiles;  // held, so its pictures outlive the layout
};
