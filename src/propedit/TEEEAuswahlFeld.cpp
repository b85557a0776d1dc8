/*
 * A row that shows one bool of the item in a check box: LoadFrom reads it, and each click writes
 * it back.
 */
#include "propedit/TEEEAuswahlFeld.h"

#include <QCheckBox>

TEEEAuswahlFeld::TEEEAuswahlFeld(TEEListing& listing, std::string_view caption, std::string_view checkCaption,
                                 TFLAccessor<bool> checked)
    : TEEEintrag(listing),
      FChecked(std::move(checked)),
      FCheck(NewCheck(checkCaption.empty() ? std::string_view(QT_TRANSLATE_NOOP("TEEEintrag", "Aktiv")) : checkCaption,
                      145, 9, 60, 20)) {
  // Empty captions fall back to the translated defaults Zeichenfeld and Aktiv.
  MakeCaption(caption.empty() ? std::string_view(QT_TRANSLATE_NOOP("TEEEintrag", "Zeichenfeld")) : caption);
  // clicked fires only on user clicks, not on setChecked in LoadFrom, so loading writes nothing
  // back.
  connect(FCheck, &QCheckBox::clicked, this, &TEEEAuswahlFeld::Commit);
}

void TEEEAuswahlFeld::LoadFrom(const TFLObject& item) {
  bool checked = false;
  // A failed read leaves the box as it was.
  if (FChecked.Read(item, 0, checked)) FCheck->setChecked(checked);
}

void TEEEAuswahlFeld::Commit() {
  if (TFLObject* item = Item()) WriteItem(FChecked, *item, 0, FCheck->isChecked());
}
