/*
 * Builds a fixed-size heading row, filled in kColor, with a bold caption inset 10 pixels from the
 * left.
 */
#include "app/TChTitel.h"

#include "services/ToolkitConversions.h"

TChTitel::TChTitel(QWidget* parent, const QString& caption) : QWidget(parent) {
  setGeometry(0, 0, kWidth, kHeight);
  setAutoFillBackground(true);
  SetPaletteColor(this, QPalette::Window, ToQColor(kColor));
  FLabel = new QLabel(caption, this);
  FLabel->setGeometry(10, 2, 350, 20);
  QFont font = FLabel->font();
  font.setBold(true);
  FLabel->setFont(font);
}
