/*
 * A single text row whose LoadFrom and Commit pass Index to the accessor, so one class can serve
 * any member of an indexed family.
 */
#include "propedit/TEEEZeichenfeld.h"

#include <QLineEdit>

TEEEZeichenfeld::TEEEZeichenfeld(TEEListing& listing, std::string_view caption, TFLAccessor<std::string> text)
    : TEEEintrag(listing), FText(std::move(text)), FEdit(NewEdit(140, 7, 220, 20)) {
  // An empty caption is shown as "Zeichenfeld".
  MakeCaption(caption.empty() ? std::string_view(QT_TRANSLATE_NOOP("TEEEintrag", "Zeichenfeld")) : caption);
  connect(FEdit, &QLineEdit::editingFinished, this, &TEEEZeichenfeld::Commit);
}

void TEEEZeichenfeld::LoadFrom(const TFLObject& item) {
  std::string text;
  if (FText.Read(item, Index, text)) FEdit->setText(RowQString(text));
}

void TEEEZeichenfeld::Commit() {
  if (TFLObject* item = Item()) WriteItem(FText, *item, Index, RowText(FEdit->text()));
}
