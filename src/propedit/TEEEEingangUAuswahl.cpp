/*
 * Extends the text-and-check row with an "=" label, the input row colour and, through an optional
 * third accessor, a tooltip and a field colour that report the formula's last compile.
 */
#include "propedit/TEEEEingangUAuswahl.h"

#include <QLineEdit>

#include "core/CompileStateColors.h"
#include "services/ToolkitConversions.h"

TEEEEingangUAuswahl::TEEEEingangUAuswahl(TEEListing& listing, TFLAccessor<std::string> formula, TFLAccessor<bool> show,
                                         TFLAccessor<std::string> compileError)
    : TEEEZeichenUAuswahl(listing, QT_TRANSLATE_NOOP("TEEEintrag", "Eingang"),
                          QT_TRANSLATE_NOOP("TEEEintrag", "Zeigen"), std::move(formula), std::move(show)),
      FCompileError(std::move(compileError)) {
  NewLabel("=", 128, 10, 8, 20, kMaxCaption);
  SetRowColor(kInputRowColor);
}

void TEEEEingangUAuswahl::LoadFrom(const TFLObject& item) {
  TEEEZeichenUAuswahl::LoadFrom(item);
  std::string error;
  // Without an error accessor the read fails, so the row acts like its base and tooltip and colour
  // stay as they were.
  if (!FCompileError.Read(item, 0, error)) return;
  FEdit->setToolTip(RowQString(error));
  // The formula is compiled as soon as it is set: its field shows the compile
  // state in the colours of the instruments' frames.
  const std::uint32_t color = FEdit->text().trimmed().isEmpty() ? CompileStateColors::kEmpty
                              : error.empty()                   ? CompileStateColors::kCompiled
                                                                : CompileStateColors::kError;
  // A field holding only spaces counts as empty and gets the empty colour, whatever the error text
  // says.
  SetPaletteColor(FEdit, QPalette::Base, ToQColor(color));
}
