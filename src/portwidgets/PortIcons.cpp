/*
 * Draws the port icons once into one process-wide hash and hands them out by name. Register fills
 * the hash on its first call. Icon only looks up, so an icon asked for before Register comes back
 * as a null pixmap.
 */
#include "portwidgets/PortIcons.h"

#include <QHash>
#include <QPainter>

namespace {

QHash<QString, QPixmap>& Registry() {
  // A function-local static is built on first use, so the hash exists whatever order static
  // initialisers run in.
  static QHash<QString, QPixmap> icons;
  return icons;
}

// A rounded plug body in the kind's colour with its name in white.
QPixmap Draw(const QColor& body, const QString& caption) {
  QPixmap pixmap(PortIcons::kWidth, PortIcons::kHeight);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(body.darker(140));
  painter.setBrush(body);
  // The half-pixel offset and one-pixel-smaller size keep the antialiased outline inside the
  // pixmap rather than cut at its edges.
  painter.drawRoundedRect(QRectF(0.5, 0.5, PortIcons::kWidth - 1, PortIcons::kHeight - 1), 3, 3);
  QFont font = painter.font();
  font.setPixelSize(9);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(QRect(0, 0, PortIcons::kWidth, PortIcons::kHeight), Qt::AlignCenter, caption);
  return pixmap;
}

}  // namespace

namespace PortIcons {

void Register() {
  QHash<QString, QPixmap>& icons = Registry();
  // A non-empty hash means Register already ran; this makes later calls do nothing.
  if (!icons.isEmpty()) return;
  icons.insert(QStringLiteral("44x12_COM"), Draw(QColor(0x2E, 0x6C, 0xB5), QStringLiteral("COM")));
  icons.insert(QStringLiteral("44x12_UDP"), Draw(QColor(0x3A, 0x8F, 0x3A), QStringLiteral("UDP")));
  icons.insert(QStringLiteral("44x12_TCP"), Draw(QColor(0xB5, 0x6A, 0x2E), QStringLiteral("TCP")));
  icons.insert(QStringLiteral("44x12_MQTT"), Draw(QColor(0x66, 0x4D, 0xA8), QStringLiteral("MQTT")));
  icons.insert(QStringLiteral("44x12_REPLAY"), Draw(QColor(0x8A, 0x8A, 0x8A), QStringLiteral("\u25B6 REC")));
}

QPixmap Icon(const QString& name) { return Registry().value(name); }

}  // namespace PortIcons
