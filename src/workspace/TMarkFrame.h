#pragma once

#include <QWidget>

#include <cstdint>

// The marker of one selected picture: a ring of kRing pixels in the marker
// colour around the picture's bounds. Inside the ring it is transparent, and
// it lets the pointer through everywhere, so it never catches a click meant
// for the picture or the overlay.
class TMarkFrame : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kRing = 3;
  static constexpr std::uint32_t kMarkColor = 0xCFC45A;

  explicit TMarkFrame(QWidget* parent);

  // Lies around the given picture bounds, grown by the ring on every side.
  void PlaceAround(const QRect& bounds);
  static QRect FrameBounds(const QRect& bounds) { return bounds.adjusted(-kRing, -kRing, kRing, kRing); }

 protected:
  void paintEvent(QPaintEvent* event) override;
};
