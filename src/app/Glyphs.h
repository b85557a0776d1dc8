#pragma once

#include <QPixmap>

// The small pictures the program draws itself: the five tool-row icons and
// the glyphs of the two simulate buttons. Background is the transparent
// colour given.
namespace Glyphs {

QPixmap NewProject(int size, const QColor& background);
QPixmap OpenProject(int size, const QColor& background);
QPixmap SaveProjectAs(int size, const QColor& background);
QPixmap SaveProject(int size, const QColor& background);
QPixmap About(int size, const QColor& background);
// "eingang": an arrow into a box; "ausgang4": an arrow out of a box.
QPixmap Receive(int size, const QColor& background);
QPixmap Send(int size, const QColor& background);

}  // namespace Glyphs
