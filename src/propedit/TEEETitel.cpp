/*
 * Makes a title row from one caption label whose font is set to bold.
 */
#include "propedit/TEEETitel.h"

#include <QLabel>

TEEETitel::TEEETitel(TEEListing& listing, std::string_view title) : TEEEintrag(listing) {
  QLabel* label = NewLabel(title, 10, 10, 200, 20, kMaxCaption);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
}
