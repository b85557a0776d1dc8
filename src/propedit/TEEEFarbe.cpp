/*
 * A colour row whose text field, swatch and dialog button all edit one colour property at Index.
 * LoadFrom, CommitText and RunDialog each set text, swatch and FDialogColor together, so the
 * dialog opens with the colour last shown.
 */
#include "propedit/TEEEFarbe.h"

#include <QLineEdit>
#include <QToolButton>

#include "propedit/RowConversions.h"
#include "propedit/TColorSwatch.h"
#include "propedit/TPropertyEditor.h"
#include "services/ToolkitConversions.h"

TEEEFarbe::TEEEFarbe(TEEListing& listing, std::string_view caption, TFLAccessor<std::uint32_t> color)
    : TEEEintrag(listing),
      FColor(std::move(color)),
      FEdit(NewEdit(140, 7, 90, 20, kNumberCapacity)),
      FSwatch(new TColorSwatch(this)),
      FButton(NewArrowButton(332, 7)) {
  MakeCaption(caption);
  FSwatch->setGeometry(235, 8, 92, 26);
  connect(FEdit, &QLineEdit::editingFinished, this, &TEEEFarbe::CommitText);
  // An invalid text left on losing the focus is replaced by the object's colour, so the field does
  // not keep a colour that was never written.
  WhenFocusLeaves(FEdit, [this] {
    std::uint32_t color = 0;
    if (TFLObject* item = Item(); item != nullptr && !TRowColor::FromText(RowText(FEdit->text()), color))
      LoadFrom(*item);
  });
  connect(FSwatch, &TColorSwatch::Clicked, this, &TEEEFarbe::RunDialog);
  connect(FButton, &QToolButton::clicked, this, &TEEEFarbe::RunDialog);
}

void TEEEFarbe::LoadFrom(const TFLObject& item) {
  std::uint32_t color = 0;
  if (!FColor.Read(item, Index, color)) return;
  FEdit->setText(RowQString(TRowColor::ToText(color)));
  FSwatch->SetFill(ToQColor(color));
  FDialogColor = color;
}

void TEEEFarbe::CommitText() {
  std::uint32_t color = 0;
  // Text that does not convert leaves swatch, dialog colour and object as they were.
  if (!TRowColor::FromText(RowText(FEdit->text()), color)) return;
  FSwatch->SetFill(ToQColor(color));
  FDialogColor = color;
  if (TFLObject* item = Item()) WriteItem(FColor, *item, Index, color);
}

void TEEEFarbe::RunDialog() {
  std::uint32_t color = FDialogColor;
  const auto& pick = Editor().Dialogs().PickColor;
  // A missing picker or a cancelled dialog changes nothing.
  if (!pick || !pick(this, color)) return;
  FDialogColor = color;
  FSwatch->SetFill(ToQColor(color));
  FEdit->setText(RowQString(TRowColor::ToText(color)));
  if (TFLObject* item = Item()) WriteItem(FColor, *item, Index, color);
}
