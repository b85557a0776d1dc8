#pragma once

#include "project/TFLAccessor.h"
#include "propedit/TEEEintrag.h"

class TColorSwatch;

// A colour: its "$00BBGGRR" text, a swatch and a button for the colour
// dialog. A text that is no number writes nothing; it stays as typed after Return and
// gives way to the current colour when the field loses the focus.
class TEEEFarbe : public TEEEintrag {
  Q_OBJECT

 public:
  TEEEFarbe(TEEListing& listing, std::string_view caption, TFLAccessor<std::uint32_t> color);
  void LoadFrom(const TFLObject& item) override;

  QLineEdit* Edit() const { return FEdit; }
  TColorSwatch* Swatch() const { return FSwatch; }
  QToolButton* Button() const { return FButton; }
  // The colour the dialog opens with.
  std::uint32_t DialogColor() const { return FDialogColor; }

 private:
  void CommitText();
  void RunDialog();

  TFLAccessor<std::uint32_t> FColor;
  QLineEdit* FEdit;
  TColorSwatch* FSwatch;
  QToolButton* FButton;
  std::uint32_t FDialogColor = 0;
};
