#pragma once

#include <QPixmap>

// The small downward arrow on the dialog buttons of the colour, font and file
// rows. Drawn once and kept in the pixmap cache under the name "arrow".
QPixmap ArrowGlyph();
