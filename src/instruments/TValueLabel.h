#pragma once

#include <QLabel>

#include <memory>

class TGlyphTiles;

// A label for a text that changes on every display cycle, such as a numeric
// display's value. Lying wholly on one background colour, it paints that
// colour beneath its text itself, so it counts as opaque and a new text
// repaints the label alone instead of everything beneath it. It draws the
// text from glyph tiles (TGlyphTiles) wherever they give the pixels QLabel
// gives, and as QLabel does everywhere else.
class TValueLabel : public QLabel {
 public:
  using QLabel::QLabel;

  // The colour beneath the label. An opaque one is painted by the label; with
  // any other the label is transparent and paints as QLabel does.
  void SetBackground(const QColor& color);
  // Whether the last paint drew the text from glyph tiles.
  bool PaintedFromTiles() const { return FFromTiles; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  bool PaintFromTiles(QPainter& painter);

  QColor FBackground;
  std::shared_ptr<TGlyphTiles> FTiles;
  bool FFromTiles = false;
};
