#pragma once

#include "core/TFontDesc.h"
#include "project/TFLAccessor.h"
#include "propedit/TEEEintrag.h"

class TColorSwatch;

// A font: name and size fields, a colour swatch and a button for the font
// dialog. The row keeps a working copy of the font; every change writes the
// whole font to the object.
class TEEEFont : public TEEEintrag {
  Q_OBJECT

 public:
  // The toolkit's "default colour" value; such a font shows a black swatch.
  static constexpr std::uint32_t kDefaultColor = 0x20000000;

  TEEEFont(TEEListing& listing, std::string_view caption, TFLAccessor<TFontDesc> font);
  void LoadFrom(const TFLObject& item) override;

  QLineEdit* NameEdit() const { return FNameEdit; }
  QLineEdit* SizeEdit() const { return FSizeEdit; }
  TColorSwatch* Swatch() const { return FSwatch; }
  QToolButton* Button() const { return FButton; }
  const TFontDesc& WorkingFont() const { return FFont; }

 private:
  void CommitText();
  void RunFontDialog();
  void RunColorDialog();
  void ShowFont();

  TFLAccessor<TFontDesc> FFontAccess;
  TFontDesc FFont;
  std::uint32_t FLastColor = 0;  // the colour dialog opens with the colour last chosen in it
  QLineEdit* FNameEdit;
  QLineEdit* FSizeEdit;
  TColorSwatch* FSwatch;
  QToolButton* FButton;
};
