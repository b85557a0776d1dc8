/*
 * A row for one text property: LoadFrom fills the field from the object at index 0, and ending an
 * edit writes the whole text back as one commit.
 */
#include "propedit/TEEEEingang.h"

#include <QLineEdit>

TEEEEingang::TEEEEingang(TEEListing& listing, TFLAccessor<std::string> text)
    : TEEEintrag(listing), FText(std::move(text)), FEdit(NewEdit(140, 7, 220, 20)) {
  MakeCaption(QT_TRANSLATE_NOOP("TEEEintrag", "Signaleingang"));
  NewLabel("=", 128, 10, 8, 20, kMaxCaption);
  SetRowColor(kInputRowColor);
  connect(FEdit, &QLineEdit::editingFinished, this, &TEEEEingang::Commit);
}

void TEEEEingang::LoadFrom(const TFLObject& item) {
  std::string text;
  if (FText.Read(item, 0, text)) FEdit->setText(RowQString(text));
}

void TEEEEingang::Commit() {
  // Nothing is written once the edited object is gone.
  if (TFLObject* item = Item()) WriteItem(FText, *item, 0, RowText(FEdit->text()));
}
