/*
 * A text field and a check box that each write their own property at index 0, each through its own
 * commit.
 */
#include "propedit/TEEEZeichenUAuswahl.h"

#include <QCheckBox>
#include <QLineEdit>

// An empty checkCaption labels the box "Aktiv".
TEEEZeichenUAuswahl::TEEEZeichenUAuswahl(TEEListing& listing, std::string_view caption, std::string_view checkCaption,
                                         TFLAccessor<std::string> text, TFLAccessor<bool> checked)
    : TEEEintrag(listing),
      FText(std::move(text)),
      FChecked(std::move(checked)),
      FEdit(NewEdit(140, 7, 150, 20)),
      FCheck(NewCheck(checkCaption.empty() ? std::string_view(QT_TRANSLATE_NOOP("TEEEintrag", "Aktiv")) : checkCaption,
                      300, 9, 60, 20)) {
  MakeCaption(caption);
  connect(FEdit, &QLineEdit::editingFinished, this, &TEEEZeichenUAuswahl::CommitText);
  // clicked fires only on user action, not on setChecked, so LoadFrom's update of the box writes
  // nothing back.
  connect(FCheck, &QCheckBox::clicked, this, &TEEEZeichenUAuswahl::CommitCheck);
}

void TEEEZeichenUAuswahl::LoadFrom(const TFLObject& item) {
  std::string text;
  // Each control changes only when its accessor reads, so an unreadable property leaves the value
  // last shown.
  if (FText.Read(item, 0, text)) FEdit->setText(RowQString(text));
  bool checked = false;
  if (FChecked.Read(item, 0, checked)) FCheck->setChecked(checked);
}

void TEEEZeichenUAuswahl::CommitText() {
  if (TFLObject* item = Item()) WriteItem(FText, *item, 0, RowText(FEdit->text()));
}

void TEEEZeichenUAuswahl::CommitCheck() {
  if (TFLObject* item = Item()) WriteItem(FChecked, *item, 0, FCheck->isChecked());
}
