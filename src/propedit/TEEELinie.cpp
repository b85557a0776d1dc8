/*
 * Draws a one-pixel separator as a 350-wide child filled with kLineColor.
 */
#include "propedit/TEEELinie.h"

#include "services/ToolkitConversions.h"

TEEELinie::TEEELinie(TEEListing& listing) : TEEEintrag(listing, 1) {
  auto* line = new QWidget(this);
  line->setGeometry(10, 0, 350, 1);
  line->setAutoFillBackground(true);
  SetPaletteColor(line, QPalette::Window, ToQColor(kLineColor));
}
