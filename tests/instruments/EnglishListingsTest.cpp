// The property listings of the instrument kinds and their add buttons, built
// in English through the compiled catalogue and in German without it.
#include <gtest/gtest.h>

#include <QWidget>

#include "../support/EnglishTexts.h"
#include "instruments/InstrumentRegistry.h"
#include "instruments/TInstrumentKind.h"
#include "propedit/TEEListing.h"
#include "propedit/TPropertyEditor.h"

// In English no row caption, choice, check box, title or description of any
// kind's listing is German; in German the same walk finds the catalogue's
// German texts, so the walk sees the texts the English one found translated.
TEST(EnglishListings, EveryInstrumentKindsListingSpeaksTheLanguage) {
  const QSet<QString> german = GermanSourceTexts();
  ASSERT_GT(german.size(), 100) << "the catalogue " << ORVANA_EN_TS;
  InBothLanguages([&german](bool english) {
    QWidget editorPanel;
    auto* editor = new TPropertyEditor(&editorPanel);  // the panel owns it
    DeclareInstrumentListings(*editor);
    for (const TInstrumentKind* kind : InstrumentKinds()) {
      SCOPED_TRACE(kind->SectionKey);
      const TEEListing* listing = *kind->ListingSlot;
      ASSERT_NE(listing, nullptr);
      ExpectLanguage(english, ShownTexts(listing->Panel()) << AddButtonText(*kind), german, 4);
    }
  });
}
