// The property editor inside the main window: the listings of the instrument
// kinds and of the sheet background, the formula field's compile message and
// the opening and closing of the panel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "Conversions.h"
#include "Recalculation.h"
#include "TEEEAuswahlFeld.h"
#include "TEEEAuswahlbox.h"
#include "TEEEBeschreibung.h"
#include "TEEEBildDatei.h"
#include "TEEEDoppelFeld.h"
#include "TEEEEinfachFeld.h"
#include "TEEEEingangUAuswahl.h"
#include "TEEEFarbe.h"
#include "TEEEFont.h"
#include "TEEELinie.h"
#include "TEEEPaarFeld.h"
#include "TEEETitel.h"
#include "TEEEZeichenUAuswahl.h"
#include "TEEListing.h"
#include "TMainForm.h"
#include "TOVAnalogDisp.h"
#include "TOVNumericDisp.h"
#include "TPropertyEditor.h"
#include "TRunSheet.h"
#include "TSheet.h"
#include "TTabLeiste.h"
#include "ToolkitConversions.h"

namespace {

struct PropertyPanelTest : ::testing::Test {
  std::unique_ptr<TMainForm> form;

  void SetUp() override {
    form = std::make_unique<TMainForm>();
    SetDecimalSeparator(',');
  }
  void TearDown() override { form.reset(); }

  TSheet* Sheet() const { return form->RunSheet()->CurrentSheet(); }
  template <class T>
  T* First() const {
    for (TOVElement* e : Sheet()->ElementList())
      if (auto* t = dynamic_cast<T*>(e)) return t;
    return nullptr;
  }
  static TEEEintrag* RowAt(const TEEListing* listing, std::size_t i) { return listing->Rows()[i]; }
  static void Type(QLineEdit* edit, const QString& text) {
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
  }
};

// One row as "kind: captions", the captions being the row's labels and check
// boxes in order (a description shows its first words instead).
std::string Describe(TEEEintrag* row) {
  std::string kind = "?";
  if (dynamic_cast<TEEETitel*>(row)) kind = "Titel";
  else if (dynamic_cast<TEEELinie*>(row)) return "Linie";
  else if (auto* d = dynamic_cast<TEEEBeschreibung*>(row))
    return "Beschreibung " + std::to_string(row->height()) + ": " + d->Memo()->toPlainText().left(20).toStdString();
  else if (dynamic_cast<TEEEEingangUAuswahl*>(row)) kind = "EingangUAuswahl";
  else if (dynamic_cast<TEEEZeichenUAuswahl*>(row)) kind = "ZeichenUAuswahl";
  else if (dynamic_cast<TEEEIntPaar*>(row)) kind = "IntPaar";
  else if (dynamic_cast<TEEERealPaar*>(row)) kind = "RealPaar";
  else if (dynamic_cast<TEEEIntFeld*>(row)) kind = "IntFeld";
  else if (dynamic_cast<TEEEIntDoppel*>(row)) kind = "IntDoppel";
  else if (dynamic_cast<TEEERealDoppel*>(row)) kind = "RealDoppel";
  else if (dynamic_cast<TEEEFarbe*>(row)) kind = "Farbe";
  else if (dynamic_cast<TEEEFont*>(row)) kind = "Font";
  else if (dynamic_cast<TEEEAuswahlFeld*>(row)) kind = "AuswahlFeld";
  else if (dynamic_cast<TEEEBildDatei*>(row)) kind = "BildDatei";
  else if (dynamic_cast<TEEEAuswahlbox*>(row)) kind = "Auswahlbox";
  std::string text = kind + ":";
  if (row->Caption() != nullptr) text += " " + row->Caption()->text().toStdString();
  for (QObject* child : row->children()) {
    if (child == row->Caption()) continue;
    if (auto* label = qobject_cast<QLabel*>(child)) text += " " + label->text().toStdString();
    if (auto* check = qobject_cast<QCheckBox*>(child)) text += " [" + check->text().toStdString() + "]";
  }
  return text;
}

std::vector<std::string> DescribeAll(const TEEListing* listing) {
  std::vector<std::string> rows;
  for (TEEEintrag* row : listing->Rows()) rows.push_back(Describe(row));
  return rows;
}

TEST_F(PropertyPanelTest, EachKindShowsItsListingRowByRow) {
  const std::vector<std::string> numeric = {
      "Titel: Numerische Digitalanzeige", "Linie",
      "ZeichenUAuswahl: Name [Zeigen]", "EingangUAuswahl: Eingang [Zeigen] =",
      "ZeichenUAuswahl: Einheit [Zeigen]", "Linie",
      "IntPaar: Position X = Y =", "IntPaar: Abmaße Breite Höhe", "Linie",
      "IntFeld: Nachkommastellen", "AuswahlFeld: Feste Kommastellen [Aktiv]", "Linie",
      "Font: Schriftart", "Farbe: Hintergrundfarbe", "Farbe: Rahmenfarbe", "IntFeld: Rahmenbreite", "Linie",
      "Beschreibung 140: Zeigt Zahlenwert num", "Linie"};
  const std::vector<std::string> gauge = {
      "Titel: Analoganzeige horizontal", "Linie",
      "ZeichenUAuswahl: Name [Zeigen]", "EingangUAuswahl: Eingang [Zeigen] =",
      "ZeichenUAuswahl: Einheit [Zeigen]", "Linie",
      "AuswahlFeld: Skalenbeschriftung [Zeigen]", "IntFeld: Nachkommastellen", "Linie",
      "IntPaar: Position X = Y =", "IntPaar: Abmaße Breite Höhe", "Linie",
      "RealPaar: Skalenbereich Min Max", "Linie",
      "IntDoppel: Teilung Feinteilung", "RealDoppel: Skalenstärke Fein", "Linie",
      "Farbe: Zeigerfarbe", "Farbe: Skalenfarbe", "Farbe: Hintergrundfarbe", "Farbe: Skalenhintergrund",
      "Farbe: Rahmenfarbe", "IntFeld: Rahmenbreite", "Linie",
      "Beschreibung 140: Zeigt Zahlenwert, de", "Linie"};
  const std::vector<std::string> background = {
      "Titel: Blatthintergrund", "Linie", "Farbe: Ausführen", "Farbe: Bearbeiten", "Linie",
      "Auswahlbox: Bildmodus", "IntPaar: Abmaße Breite Höhe", "BildDatei: Bilddatei", "Linie",
      "Beschreibung 80: Hintergrundfarben un", "Linie"};
  EXPECT_EQ(DescribeAll(First<TOVNumericDisp>()->GetListing()), numeric);
  EXPECT_EQ(DescribeAll(First<TOVAnalogDisp>()->GetListing()), gauge);
  EXPECT_EQ(DescribeAll(TSheetBckgnd::sListing), background);

  // The help texts keep their two lines; the formula row has its own colour.
  auto* help = static_cast<TEEEBeschreibung*>(RowAt(TSheetBckgnd::sListing, 9));
  EXPECT_EQ(help->Memo()->toPlainText().split(QLatin1Char('\n')).size(), 2);
  TEEEintrag* formula = RowAt(TOVNumericDisp::sListing, 3);
  EXPECT_TRUE(formula->autoFillBackground());
  EXPECT_EQ(formula->palette().color(QPalette::Window), ToQColor(TEEEintrag::kInputRowColor));
}

TEST_F(PropertyPanelTest, ShowPropertiesOpensThePanelBesideTheSheetsAndEveryChangeOfModeClosesIt) {
  form->resize(1000, 600);
  auto* display = First<TOVNumericDisp>();
  form->ShowProperties(display);
  ASSERT_TRUE(TPropertyEditor::IsOpen());
  EXPECT_EQ(TPropertyEditor::CurrentItem(), display);
  EXPECT_EQ(form->PanelProperties()->geometry().right(), 999);
  EXPECT_EQ(form->PanelProperties()->width(), TPropertyEditor::kPanelWidth);
  EXPECT_EQ(form->RunSheet()->parentWidget()->width(), 1000 - TPropertyEditor::kPanelWidth);

  // Rows write into the instrument.
  auto* position = static_cast<TEEEIntPaar*>(RowAt(TOVNumericDisp::sListing, 6));
  Type(position->Edit(0), "120");
  EXPECT_EQ(display->x(), 120);
  auto* formula = static_cast<TEEEEingangUAuswahl*>(RowAt(TOVNumericDisp::sListing, 3));
  Type(formula->Edit(), "#7*2");
  EXPECT_EQ(display->Source(), "#7*2");

  form->ModeChange(TMainForm::kRun);
  EXPECT_FALSE(TPropertyEditor::IsOpen());
  EXPECT_EQ(form->RunSheet()->parentWidget()->width(), 1000);
  form->ModeChange(TMainForm::kEdit);
  form->ShowProperties(First<TOVAnalogDisp>());
  EXPECT_TRUE(TOVNumericDisp::sListing->Panel()->isHidden());
  form->ShowProperties(nullptr);
  EXPECT_FALSE(TPropertyEditor::IsOpen());
}

TEST_F(PropertyPanelTest, DeletingTheShownInstrumentClosesTheEditorWithoutWritingIntoIt) {
  form->show();
  QApplication::setActiveWindow(form.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  auto* display = First<TOVNumericDisp>();
  form->ShowProperties(display);
  auto* name = static_cast<TEEEZeichenUAuswahl*>(RowAt(TOVNumericDisp::sListing, 2));
  name->Edit()->setFocus();
  ASSERT_TRUE(name->Edit()->hasFocus());
  QTest::keyClicks(name->Edit(), "weg");
  QPointer<TOVNumericDisp> watch(display);
  TOVElement::DeleteElement(display);
  EXPECT_TRUE(watch.isNull());
  EXPECT_FALSE(TPropertyEditor::IsOpen());
  EXPECT_EQ(TPropertyEditor::CurrentItem(), nullptr);
  // The other instrument still opens and loads.
  form->ShowProperties(First<TOVAnalogDisp>());
  EXPECT_TRUE(TPropertyEditor::IsOpen());
}

TEST_F(PropertyPanelTest, TheFormulaFieldTellsWhyTheLastCompileFailed) {
  struct Case {
    const char* formula;
    const char* tooltip;
  };
  const Case cases[] = {
      {"#5+1", ""},
      {"5+", "Parser: Statement incomplete"},
      {"1+#1000", "Lexer: Highest allowed Channel number #999 (Position 3)"},
      {"#5 ?", "Lexer: Unclassifiable statement,  (Position 4)"},
      {"", ""},
  };
  auto* display = First<TOVNumericDisp>();
  auto* row = static_cast<TEEEEingangUAuswahl*>(RowAt(TOVNumericDisp::sListing, 3));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula);
    display->SetSource(c.formula);
    form->ModeChange(TMainForm::kRun);  // the compile pass
    form->ModeChange(TMainForm::kEdit);
    form->ShowProperties(display);
    EXPECT_EQ(row->Edit()->toolTip().toStdString(), c.tooltip);
  }
  // A failed compile of one instrument says nothing about another.
  form->ShowProperties(First<TOVAnalogDisp>());
  EXPECT_EQ(static_cast<TEEEEingangUAuswahl*>(RowAt(TOVAnalogDisp::sListing, 3))->Edit()->toolTip(), "");
}

TEST_F(PropertyPanelTest, TheBackgroundButtonEditsTheCurrentSheet) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString picture = dir.filePath(QStringLiteral("bild.png"));
  QImage image(400, 200, QImage::Format_RGB32);
  image.fill(Qt::blue);
  ASSERT_TRUE(image.save(picture));

  auto* button = form->findChild<QPushButton*>(QStringLiteral("Button7"));
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->isEnabled());
  QTest::mouseClick(button, Qt::LeftButton);
  ASSERT_TRUE(TPropertyEditor::IsOpen());
  EXPECT_EQ(TPropertyEditor::CurrentItem(), Sheet());
  TSheetBckgnd& background = Sheet()->Background();
  const TEEListing* l = TSheetBckgnd::sListing;

  Type(static_cast<TEEEFarbe*>(RowAt(l, 2))->Edit(), "$000000FF");
  EXPECT_EQ(background.RunColor(), 0xFFu);
  Type(static_cast<TEEEFarbe*>(RowAt(l, 3))->Edit(), "$0000FF00");
  EXPECT_EQ(background.EditColor(), 0xFF00u);
  EXPECT_EQ(form->RunSheet()->TabStrip()->StripColor(), QColor(0, 0xFF, 0));

  Type(static_cast<TEEEBildDatei*>(RowAt(l, 7))->Edit(), picture);
  EXPECT_EQ(background.Picture().size(), QSize(400, 200));

  // The size fields follow the mode: which is typed, which is computed.
  auto* mode = static_cast<TEEEAuswahlbox*>(RowAt(l, 5))->Box();
  auto* size = static_cast<TEEEIntPaar*>(RowAt(l, 6));
  struct ModeCase {
    int mode;
    bool widthEnabled, heightEnabled;
    const char* width;
    const char* height;
  };
  mode->setCurrentIndex(TSheetBckgnd::kStretch);
  emit mode->activated(TSheetBckgnd::kStretch);
  Type(size->Edit(0), "300");
  Type(size->Edit(1), "100");
  const ModeCase modes[] = {
      {TSheetBckgnd::kFixWidth, true, false, "300", "150"},
      {TSheetBckgnd::kFixHeight, false, true, "200", "100"},
      {TSheetBckgnd::kOriginal, false, false, "400", "200"},
      {TSheetBckgnd::kStretch, true, true, "300", "100"},
  };
  for (const ModeCase& m : modes) {
    SCOPED_TRACE(m.mode);
    mode->setCurrentIndex(m.mode);
    emit mode->activated(m.mode);
    EXPECT_EQ(background.PicModeOf(), m.mode);
    EXPECT_EQ(size->Edit(0)->isEnabled(), m.widthEnabled);
    EXPECT_EQ(size->Edit(1)->isEnabled(), m.heightEnabled);
    EXPECT_EQ(size->Edit(0)->text(), m.width);
    EXPECT_EQ(size->Edit(1)->text(), m.height);
  }
  Type(size->Edit(0), "9001");
  EXPECT_EQ(background.PicWidth(), 300);
  Type(size->Edit(0), "9000");
  EXPECT_EQ(background.PicWidth(), 9000);

  // Showing it again loads what the sheet holds.
  form->ShowProperties(nullptr);
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(static_cast<TEEEFarbe*>(RowAt(l, 2))->Edit()->text(), "$000000FF");
  EXPECT_EQ(mode->currentIndex(), TSheetBckgnd::kStretch);
}

}  // namespace
