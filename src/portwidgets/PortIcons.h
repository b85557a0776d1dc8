#pragma once

#include <QPixmap>
#include <QString>

// The 44 x 12 pixel port icons "44x12_COM", "44x12_UDP", "44x12_TCP", "44x12_MQTT" and "44x12_REPLAY",
// drawn by the program and registered under their names once at start-up.
namespace PortIcons {

inline constexpr int kWidth = 44;
inline constexpr int kHeight = 12;

// Draws and registers the icons; later calls do nothing.
void Register();
// The icon registered under the name; a null pixmap for an unknown name.
QPixmap Icon(const QString& name);

}  // namespace PortIcons
