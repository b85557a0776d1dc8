/*
 * A font row that edits a whole TFontDesc through a working copy, FFont. LoadFrom replaces the
 * copy and shows it; the text fields, the font dialog and the swatch each change part of the copy
 * and then write all of it, so name, size and colour are stored together.
 */
#include "propedit/TEEEFont.h"

#include <QLineEdit>
#include <QToolButton>

#include "propedit/RowConversions.h"
#include "propedit/TColorSwatch.h"
#include "propedit/TPropertyEditor.h"
#include "services/ToolkitConversions.h"

TEEEFont::TEEEFont(TEEListing& listing, std::string_view caption, TFLAccessor<TFontDesc> font)
    : TEEEintrag(listing),
      FFontAccess(std::move(font)),
      FNameEdit(NewEdit(140, 7, 90, 20)),
      FSizeEdit(NewEdit(235, 7, 35, 20, kNumberCapacity)),
      FSwatch(new TColorSwatch(this)),
      FButton(NewArrowButton(332, 7)) {
  MakeCaption(caption);
  FSwatch->setGeometry(275, 8, 52, 26);
  connect(FNameEdit, &QLineEdit::editingFinished, this, &TEEEFont::CommitText);
  connect(FSizeEdit, &QLineEdit::editingFinished, this, &TEEEFont::CommitText);
  connect(FButton, &QToolButton::clicked, this, &TEEEFont::RunFontDialog);
  connect(FSwatch, &TColorSwatch::Clicked, this, &TEEEFont::RunColorDialog);
}

void TEEEFont::ShowFont() {
  FNameEdit->setText(RowQString(FFont.Name));
  FSizeEdit->setText(RowQString(TRowInt::ToText(FFont.Size)));
  // A font with the toolkit's default colour shows black rather than the colour of that raw value.
  FSwatch->SetFill(FFont.Color == kDefaultColor ? QColor(Qt::black) : ToQColor(FFont.Color));
}

void TEEEFont::LoadFrom(const TFLObject& item) {
  TFontDesc font;
  if (!FFontAccess.Read(item, 0, font)) return;
  FFont = font;
  ShowFont();
}

void TEEEFont::CommitText() {
  FFont.Name = RowText(FNameEdit->text());
  std::int32_t size = 0;
  // An invalid size keeps the last good size and puts it back in the field, while the name is
  // still taken and written.
  if (TRowInt::FromText(RowText(FSizeEdit->text()), size))
    FFont.Size = size;
  else
    FSizeEdit->setText(RowQString(TRowInt::ToText(FFont.Size)));
  if (TFLObject* item = Item()) WriteItem(FFontAccess, *item, 0, FFont);
}

void TEEEFont::RunFontDialog() {
  TFontDesc font = FFont;
  const auto& pick = Editor().Dialogs().PickFont;
  if (!pick || !pick(this, font)) return;
  // An empty name from the dialog is stored as "default".
  if (font.Name.empty()) font.Name = "default";
  FFont = font;
  ShowFont();
  if (TFLObject* item = Item()) WriteItem(FFontAccess, *item, 0, FFont);
}

void TEEEFont::RunColorDialog() {
  // The dialog starts from the colour last picked here (0 at first), not from the font's colour.
  std::uint32_t color = FLastColor;
  const auto& pick = Editor().Dialogs().PickColor;
  if (!pick || !pick(this, color)) return;
  FLastColor = color;
  FFont.Color = color;
  FSwatch->SetFill(ToQColor(color));
  if (TFLObject* item = Item()) WriteItem(FFontAccess, *item, 0, FFont);
}
