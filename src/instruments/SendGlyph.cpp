/*
 * Draws the 120-pixel button picture as two filled chevrons on a flat background, and rescales
 * pictures by area averaging. ScaleByAreaAverage builds a weight table for each axis with Spans.
 * It averages along each row into a buffer of doubles, then averages that buffer down each column,
 * rounding only at the end. TransparentGlyph runs that scale to a square, then clears every pixel
 * whose colour, alpha ignored, equals the given one.
 */
#include "instruments/SendGlyph.h"

#include <QPainter>
#include <QPolygon>

#include <array>
#include <cmath>
#include <vector>

namespace {

// One chevron ">" with its left edge at x: 48 wide, 16 thick along the rows,
// covering rows 31 to 89 (59 rows) with the point on row 60.
QPolygon Chevron(int x) {
  constexpr int top = 31, bottom = 90, middle = 60;
  // The six corners run around the outline in order: top-left, top of the inner edge, the point,
  // bottom of the inner edge, bottom-left, and the notch 32 to the right of x on the middle row.
  return QPolygon({QPoint(x, top), QPoint(x + 16, top), QPoint(x + 48, middle), QPoint(x + 16, bottom),
                   QPoint(x, bottom), QPoint(x + 32, middle)});
}

// Weights of the source cells covered by each target cell of a 1-D resample
// from n source cells to m target cells.
struct Span {
  int first = 0;
  std::vector<double> weights;
};

// Target cell t covers the source interval [t·scale, (t+1)·scale). Each source cell it overlaps
// gets its overlap divided by scale, so a target cell's weights add up to 1. Example n=5, m=2:
// scale is 2.5, so cell 0 gets 0.4, 0.4, 0.2 from source cells 0 to 2, and cell 1 gets 0.2, 0.4,
// 0.4 from cells 2 to 4. Enlarging with n=2, m=4 gives each target a single weight of 1.
std::vector<Span> Spans(int n, int m) {
  std::vector<Span> spans(static_cast<std::size_t>(m));
  const double scale = static_cast<double>(n) / m;
  for (int t = 0; t < m; ++t) {
    const double from = t * scale;
    const double to = (t + 1) * scale;
    Span& span = spans[static_cast<std::size_t>(t)];
    span.first = static_cast<int>(std::floor(from));
    // s < n stops the walk at the last source cell if the floating-point end overshoots n.
    for (int s = span.first; s < n && s < to; ++s) {
      const double covered = std::min<double>(s + 1, to) - std::max<double>(s, from);
      span.weights.push_back(covered / scale);
    }
  }
  return spans;
}

using Pixel = std::array<double, 4>;  // a, r, g, b

}  // namespace

QImage Ausgang4Picture() {
  QImage picture(kAusgang4Size, kAusgang4Size, QImage::Format_RGB888);
  picture.fill(QColor::fromRgb(kAusgang4Background));
  QPainter painter(&picture);
  // With no pen, only the brush fills the polygons, so no outline widens them.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgb(kAusgang4Chevron));
  painter.drawPolygon(Chevron(18));
  painter.drawPolygon(Chevron(54));  // columns 19 to 100 are covered: 82 in all
  return picture;
}

QImage ScaleByAreaAverage(const QImage& source, int width, int height) {
  if (source.isNull() || width <= 0 || height <= 0) return {};
  // In ARGB32 every scanline can be read as QRgb values; the channels are averaged one by one, not
  // premultiplied by alpha.
  const QImage src = source.convertToFormat(QImage::Format_ARGB32);
  const int sw = src.width(), sh = src.height();

  // Along the rows first: sh rows of width pixels.
  const std::vector<Span> across = Spans(sw, width);
  // The intermediate sums stay in doubles, so each channel is rounded only once, in the second
  // pass.
  std::vector<Pixel> rows(static_cast<std::size_t>(sh) * static_cast<std::size_t>(width));
  for (int y = 0; y < sh; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
    for (int x = 0; x < width; ++x) {
      Pixel sum{};
      const Span& span = across[static_cast<std::size_t>(x)];
      for (std::size_t k = 0; k < span.weights.size(); ++k) {
        const QRgb p = line[span.first + static_cast<int>(k)];
        const double w = span.weights[k];
        sum[0] += w * qAlpha(p);
        sum[1] += w * qRed(p);
        sum[2] += w * qGreen(p);
        sum[3] += w * qBlue(p);
      }
      rows[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] = sum;
    }
  }
  // Then along the columns.
  const std::vector<Span> down = Spans(sh, height);
  QImage result(width, height, QImage::Format_ARGB32);
  // Rounded float sums can land just outside 0 to 255; the clamp keeps every channel a byte.
  auto channel = [](double v) { return std::clamp(static_cast<int>(std::lround(v)), 0, 255); };
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
    const Span& span = down[static_cast<std::size_t>(y)];
    for (int x = 0; x < width; ++x) {
      Pixel sum{};
      for (std::size_t k = 0; k < span.weights.size(); ++k) {
        const Pixel& p =
            rows[static_cast<std::size_t>(span.first + static_cast<int>(k)) * static_cast<std::size_t>(width) +
                 static_cast<std::size_t>(x)];
        for (std::size_t c = 0; c < 4; ++c) sum[c] += span.weights[k] * p[c];
      }
      // Pixel holds alpha first, so sums 1 to 3 are red, green and blue, and sum 0 is the alpha
      // handed to qRgba.
      line[x] = qRgba(channel(sum[1]), channel(sum[2]), channel(sum[3]), channel(sum[0]));
    }
  }
  return result;
}

QImage TransparentGlyph(const QImage& source, int side, QRgb transparent) {
  QImage glyph = ScaleByAreaAverage(source, side, side);
  for (int y = 0; y < glyph.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(glyph.scanLine(y));
    // Both sides get full alpha before the comparison, so a pixel matches on its RGB alone;
    // averaged edge pixels of another colour keep their colour and alpha.
    for (int x = 0; x < glyph.width(); ++x)
      if ((line[x] | 0xFF000000u) == (transparent | 0xFF000000u)) line[x] = 0;
  }
  return glyph;
}
