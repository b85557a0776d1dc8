#include <gtest/gtest.h>

#include <QWidget>

#include <set>
#include <string>

#include "../support/TestInstrumentHost.h"
#include "instruments/InstrumentRegistry.h"
#include "instruments/TInstrumentKind.h"
#include "instruments/TOVAnalogDisp.h"
#include "instruments/TOVButton.h"
#include "instruments/TOVElement.h"
#include "instruments/TOVFileRec.h"
#include "instruments/TOVMultiTimeChart.h"
#include "instruments/TOVNumericDisp.h"
#include "instruments/TOVPicture.h"
#include "instruments/TOVRemoteLabel.h"
#include "instruments/TOVStringSend.h"
#include "instruments/TOVSwitch.h"
#include "instruments/TOVTimeChart.h"
#include "instruments/TOVled.h"
#include "project/TFLSet.h"
#include "project/TFileLoad.h"
#include "propedit/TPropertyEditor.h"

// The add buttons of the edit page, in their order.
TEST(InstrumentRegistry, KindsInAddButtonOrder) {
  const struct {
    const char* caption;
    std::int32_t code;
  } buttons[] = {{"+ Analoganzeige", TOVAnalogDisp::kKindCode},
                 {"+ Digitalanzeige", TOVNumericDisp::kKindCode},
                 {"+ Zeitdiagramm", TOVTimeChart::kKindCode},
                 {"+ Mehrfachzeitdia", TOVMultiTimeChart::kKindCode},
                 {"+ Fernanzeige", TOVRemoteLabel::kKindCode},
                 {"+ Zeichenausgabe", TOVStringSend::kKindCode},
                 {"+ Taster", TOVButton::kKindCode},
                 {"+ LED", TOVled::kKindCode},
                 {"+ Schalter", TOVSwitch::kKindCode},
                 {"+ Dateischreiber", TOVFileRec::kKindCode},
                 {"+ Bildanzeige", TOVPicture::kKindCode}};
  const auto kinds = AddButtonKinds();
  ASSERT_EQ(kinds.size(), std::size(buttons));
  ASSERT_EQ(InstrumentKinds().size(), std::size(buttons));
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    SCOPED_TRACE(buttons[i].caption);
    EXPECT_STREQ(kinds[i]->AddCaption, buttons[i].caption);
    EXPECT_EQ(kinds[i]->KindCode, buttons[i].code);
    EXPECT_EQ(FindInstrumentKind(buttons[i].code), kinds[i]);
  }
  EXPECT_EQ(FindInstrumentKind(0), nullptr);
  EXPECT_EQ(FindInstrumentKind(12), nullptr);
}

// Every record creates an instrument of its own kind, which takes the section
// the record declared and shows the listing the record declared; no two
// records share a code, a section key or a listing.
TEST(InstrumentRegistry, EveryRecordFitsItsClass) {
  // Lives to the end of the program: the classes keep pointers into it.
  static TFileLoad engine;
  DeclareInstrumentSections(engine, [](int) -> TFLObject* { return nullptr; });
  QWidget editorPanel;
  auto* editor = new TPropertyEditor(&editorPanel);  // the panel owns it
  DeclareInstrumentListings(*editor);
  TestInstrumentHost panel;
  QWidget canvas;
  std::set<std::int32_t> codes;
  std::set<std::string> keys;
  std::set<const TEEListing*> listings;
  for (const TInstrumentKind* kind : InstrumentKinds()) {
    SCOPED_TRACE(kind->SectionKey);
    EXPECT_TRUE(codes.insert(kind->KindCode).second);
    EXPECT_TRUE(keys.insert(kind->SectionKey).second);
    ASSERT_NE(*kind->ListingSlot, nullptr);
    EXPECT_TRUE(listings.insert(*kind->ListingSlot).second);
    TOVElement* element = kind->Create(&canvas, panel);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->KindCode(), kind->KindCode);
    ASSERT_NE(element->FileSet(), nullptr);
    EXPECT_EQ(element->FileSet()->Name(), kind->SectionKey);
    EXPECT_EQ(element->GetListing(), *kind->ListingSlot);
    TOVElement::DeleteElement(element);
  }
}
