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

#include <functional>
#include <memory>

#include "WindowParts.h"
#include "app/TFileHandling.h"
#include "app/TMainForm.h"
#include "core/Conversions.h"
#include "instruments/TOVAnalogDisp.h"
#include "instruments/TOVButton.h"
#include "instruments/TOVFileRec.h"
#include "instruments/TOVMultiTimeChart.h"
#include "instruments/TOVNumericDisp.h"
#include "instruments/TOVPicture.h"
#include "instruments/TOVRemoteLabel.h"
#include "instruments/TOVStringSend.h"
#include "instruments/TOVSwitch.h"
#include "instruments/TOVTimeChart.h"
#include "instruments/TOVled.h"
#include "propedit/TEEEAusgangUAuswahl.h"
#include "propedit/TEEEAuswahlFeld.h"
#include "propedit/TEEEAuswahlbox.h"
#include "propedit/TEEEBeschreibung.h"
#include "propedit/TEEEBildDatei.h"
#include "propedit/TEEEDateiauswahl.h"
#include "propedit/TEEEDoppelFeld.h"
#include "propedit/TEEEEinfachFeld.h"
#include "propedit/TEEEEingang.h"
#include "propedit/TEEEEingangUAuswahl.h"
#include "propedit/TEEEFarbe.h"
#include "propedit/TEEEFont.h"
#include "propedit/TEEELinie.h"
#include "propedit/TEEEPaarFeld.h"
#include "propedit/TEEETitel.h"
#include "propedit/TEEEZeichenUAuswahl.h"
#include "propedit/TEEEZeichenfeld.h"
#include "propedit/TEEListing.h"
#include "propedit/TPropertyEditor.h"
#include "services/ToolkitConversions.h"
#include "workspace/Recalculation.h"
#include "workspace/TEditComp.h"
#include "workspace/TRunSheet.h"
#include "workspace/TSheet.h"
#include "workspace/TTabLeiste.h"

namespace {

// A fresh TMainForm is built for every test and destroyed after it. The listings reached through
// the static sListing members are not per-form, so row pointers taken from them refer to one
// shared set of widgets that every instrument of a kind is loaded into.
struct PropertyPanelTest : ::testing::Test {
  // Owned here so TearDown can destroy the window and all its children before the next test builds
  // its own form.
  std::unique_ptr<TMainForm> form;

  // The form is built with no folder argument, then the decimal separator is set to ','. Because
  // it is set after construction, that setting is the one in force while the test runs.
  void SetUp() override {
    form = std::make_unique<TMainForm>();
    SetDecimalSeparator(',');
  }
  // Resetting here destroys the form inside the test's own scope, so its widgets are gone before
  // gtest moves on to the next test.
  void TearDown() override { form.reset(); }

  // The sheet the run-sheet shows now. First, Describe's callers and the background test all read
  // or edit this one sheet.
  TSheet* Sheet() const { return form->RunSheet()->CurrentSheet(); }
  // Returns the first element in list order whose dynamic type is T or derives from it, or nullptr
  // if there is none. Tests that dereference First<TOVNumericDisp>() or First<TOVAnalogDisp>()
  // without a check rely on the new form's sheet already holding such an instrument.
  template <class T>
  T* First() const {
    for (TOVElement* e : Sheet()->ElementList())
      if (auto* t = dynamic_cast<T*>(e)) return t;
    return nullptr;
  }
  // Indexes Rows() without a bounds check. The indices the tests use follow the row order pinned
  // down by the listing tests. For example, numeric listing rows 0 to 3 are Titel, Linie, Name,
  // Eingang, so index 3 is the formula row.
  static TEEEintrag* RowAt(const TEEListing* listing, std::size_t i) { return listing->Rows()[i]; }
  // selectAll makes the typed keys replace the old content. Return then commits the field the way
  // a user would. With an empty text no key is typed and the selection stays, which is why the
  // formula test clears the field first.
  static void Type(QLineEdit* edit, const QString& text) {
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
  }
};

// One row as "kind: captions", the captions being the row's labels and check
// boxes in order (a description shows its first words instead).
std::string Describe(TEEEintrag* row) {
  // Stays "?" for a row of none of the listed classes, so an unknown row still shows up in the
  // comparison instead of being dropped.
  std::string kind = "?";
  // The first matching cast names the row. If one listed row class derived from another that is
  // checked later, the earlier check would claim it. Linie and Beschreibung return at once: Linie
  // carries no captions, and Beschreibung gives its height and the first 20 characters of its
  // memo, e.g. "Beschreibung 140: Zeigt Zahlenwert num".
  if (dynamic_cast<TEEETitel*>(row))
    kind = "Titel";
  else if (dynamic_cast<TEEELinie*>(row))
    return "Linie";
  else if (auto* d = dynamic_cast<TEEEBeschreibung*>(row))
    return "Beschreibung " + std::to_string(row->height()) + ": " + d->Memo()->toPlainText().left(20).toStdString();
  else if (dynamic_cast<TEEEEingangUAuswahl*>(row))
    kind = "EingangUAuswahl";
  else if (dynamic_cast<TEEEAusgangUAuswahl*>(row))
    kind = "AusgangUAuswahl";
  else if (dynamic_cast<TEEEEingang*>(row))
    kind = "Eingang";
  else if (dynamic_cast<TEEEZeichenfeld*>(row))
    kind = "Zeichenfeld";
  else if (dynamic_cast<TEEEZeichenUAuswahl*>(row))
    kind = "ZeichenUAuswahl";
  else if (dynamic_cast<TEEEIntPaar*>(row))
    kind = "IntPaar";
  else if (dynamic_cast<TEEERealPaar*>(row))
    kind = "RealPaar";
  else if (dynamic_cast<TEEEIntFeld*>(row))
    kind = "IntFeld";
  else if (dynamic_cast<TEEERealFeld*>(row))
    kind = "RealFeld";
  else if (dynamic_cast<TEEEIntDoppel*>(row))
    kind = "IntDoppel";
  else if (dynamic_cast<TEEERealDoppel*>(row))
    kind = "RealDoppel";
  else if (dynamic_cast<TEEEFarbe*>(row))
    kind = "Farbe";
  else if (dynamic_cast<TEEEFont*>(row))
    kind = "Font";
  else if (dynamic_cast<TEEEAuswahlFeld*>(row))
    kind = "AuswahlFeld";
  else if (dynamic_cast<TEEEBildDatei*>(row))
    kind = "BildDatei";
  else if (dynamic_cast<TEEEDateiauswahl*>(row))
    kind = "Dateiauswahl";
  else if (dynamic_cast<TEEEAuswahlbox*>(row))
    kind = "Auswahlbox";
  // The captions follow the kind: the row's own Caption first, then the other labels' texts and,
  // in brackets, the check boxes' texts. For example, a name row gives "ZeichenUAuswahl: Name
  // [Zeigen]".
  std::string text = kind + ":";
  // Guards rows that have no Caption label.
  if (row->Caption() != nullptr) text += " " + row->Caption()->text().toStdString();
  // children() yields only direct QObject children, in the order they were added, and that order
  // becomes the order of the captions. The Caption is skipped so it does not appear twice.
  for (QObject* child : row->children()) {
    if (child == row->Caption()) continue;
    if (auto* label = qobject_cast<QLabel*>(child)) text += " " + label->text().toStdString();
    if (auto* check = qobject_cast<QCheckBox*>(child)) text += " [" + check->text().toStdString() + "]";
  }
  return text;
}

// One string per row, in listing order. The whole vector is compared at once, so a missing, extra
// or reordered row fails just as a wrong caption does.
std::vector<std::string> DescribeAll(const TEEListing* listing) {
  std::vector<std::string> rows;
  for (TEEEintrag* row : listing->Rows()) rows.push_back(Describe(row));
  return rows;
}

// Pins the numeric display, analog display and sheet background listings row by row. The row
// indices used by later tests depend on these orders.
TEST_F(PropertyPanelTest, EachKindShowsItsListingRowByRow) {
  // Numeric display: the formula row is index 3, position 6, size 7 and decimals 9. Those are the
  // indices the other tests hand to RowAt.
  const std::vector<std::string> numeric = {"Titel: Numerische Digitalanzeige",
                                            "Linie",
                                            "ZeichenUAuswahl: Name [Zeigen]",
                                            "EingangUAuswahl: Eingang [Zeigen] =",
                                            "ZeichenUAuswahl: Einheit [Zeigen]",
                                            "Linie",
                                            "IntPaar: Position X = Y =",
                                            "IntPaar: Abmaße Breite Höhe",
                                            "Linie",
                                            "IntFeld: Nachkommastellen",
                                            "AuswahlFeld: Feste Kommastellen [Aktiv]",
                                            "Linie",
                                            "Font: Schriftart",
                                            "Farbe: Hintergrundfarbe",
                                            "Farbe: Rahmenfarbe",
                                            "IntFeld: Rahmenbreite",
                                            "Linie",
                                            "Beschreibung 140: Zeigt Zahlenwert num",
                                            "Linie"};
  // Analog display: its formula row is also index 3, which the tooltip test reads for the second
  // instrument.
  const std::vector<std::string> gauge = {"Titel: Analoganzeige horizontal",
                                          "Linie",
                                          "ZeichenUAuswahl: Name [Zeigen]",
                                          "EingangUAuswahl: Eingang [Zeigen] =",
                                          "ZeichenUAuswahl: Einheit [Zeigen]",
                                          "Linie",
                                          "AuswahlFeld: Skalenbeschriftung [Zeigen]",
                                          "IntFeld: Nachkommastellen",
                                          "Linie",
                                          "IntPaar: Position X = Y =",
                                          "IntPaar: Abmaße Breite Höhe",
                                          "Linie",
                                          "RealPaar: Skalenbereich Min Max",
                                          "Linie",
                                          "IntDoppel: Teilung Feinteilung",
                                          "RealDoppel: Skalenstärke Fein",
                                          "Linie",
                                          "Farbe: Zeigerfarbe",
                                          "Farbe: Skalenfarbe",
                                          "Farbe: Hintergrundfarbe",
                                          "Farbe: Skalenhintergrund",
                                          "Farbe: Rahmenfarbe",
                                          "IntFeld: Rahmenbreite",
                                          "Linie",
                                          "Beschreibung 140: Zeigt Zahlenwert, de",
                                          "Linie"};
  // Background: colours at 2 and 3, mode 5, size 6, picture file 7, description 9. The background
  // test uses exactly these.
  const std::vector<std::string> background = {"Titel: Blatthintergrund",
                                               "Linie",
                                               "Farbe: Ausführen",
                                               "Farbe: Bearbeiten",
                                               "Linie",
                                               "Auswahlbox: Bildmodus",
                                               "IntPaar: Abmaße Breite Höhe",
                                               "BildDatei: Bilddatei",
                                               "Linie",
                                               "Beschreibung 80: Hintergrundfarben un",
                                               "Linie"};
  // The instruments' listings are reached through GetListing on an instrument. The background has
  // no instrument and is read through its static sListing.
  EXPECT_EQ(DescribeAll(First<TOVNumericDisp>()->GetListing()), numeric);
  EXPECT_EQ(DescribeAll(First<TOVAnalogDisp>()->GetListing()), gauge);
  EXPECT_EQ(DescribeAll(TSheetBckgnd::sListing), background);

  // The help texts keep their two lines; the formula row has its own colour.
  auto* help = static_cast<TEEEBeschreibung*>(RowAt(TSheetBckgnd::sListing, 9));
  // Splitting at '\n' gives one piece more than there are line breaks, so 2 means exactly one
  // break survived in the help text.
  EXPECT_EQ(help->Memo()->toPlainText().split(QLatin1Char('\n')).size(), 2);
  TEEEintrag* formula = RowAt(TOVNumericDisp::sListing, 3);
  // The formula row must paint its own background, and in kInputRowColor, so it stands out from
  // the plain rows.
  EXPECT_TRUE(formula->autoFillBackground());
  EXPECT_EQ(formula->palette().color(QPalette::Window), ToQColor(TEEEintrag::kInputRowColor));
}

// Checks the panel's geometry, that rows write into the instrument, and each way of closing the
// panel.
TEST_F(PropertyPanelTest, ShowPropertiesOpensThePanelBesideTheSheetsAndEveryChangeOfModeClosesIt) {
  // A fixed 1000-pixel width makes the expected widths below exact numbers.
  form->resize(1000, 600);
  auto* display = First<TOVNumericDisp>();
  form->ShowProperties(display);
  ASSERT_TRUE(form->PropertyEditor().IsOpen());
  EXPECT_EQ(form->PropertyEditor().CurrentItem(), display);
  // geometry().right() is x + width - 1, so 999 means the panel ends on the last pixel column of
  // the 1000-wide window.
  EXPECT_EQ(Part<QWidget>(*form, "PanelProperties")->geometry().right(), 999);
  EXPECT_EQ(Part<QWidget>(*form, "PanelProperties")->width(), TPropertyEditor::kPanelWidth);
  // The panel and the sheets split the width: the sheets' parent gets what the panel leaves.
  EXPECT_EQ(form->RunSheet()->parentWidget()->width(), 1000 - TPropertyEditor::kPanelWidth);

  // Rows write into the instrument.
  auto* position = static_cast<TEEEIntPaar*>(RowAt(TOVNumericDisp::sListing, 6));
  // Edit(0) is the X field of the position pair. Committing 120 is expected to move the instrument
  // to x = 120.
  Type(position->Edit(0), "120");
  EXPECT_EQ(display->x(), 120);
  auto* formula = static_cast<TEEEEingangUAuswahl*>(RowAt(TOVNumericDisp::sListing, 3));
  // The formula row takes the text as the instrument's source exactly as typed.
  Type(formula->Edit(), "#7*2");
  EXPECT_EQ(display->Source(), "#7*2");

  // Switching to run mode must close the panel and give the sheets the whole 1000 pixels back.
  form->ModeChange(TMainForm::kRun);
  EXPECT_FALSE(form->PropertyEditor().IsOpen());
  EXPECT_EQ(form->RunSheet()->parentWidget()->width(), 1000);
  form->ModeChange(TMainForm::kEdit);
  // Each kind has its own listing panel. Opening the analog display must hide the numeric
  // listing's panel instead of stacking both.
  form->ShowProperties(First<TOVAnalogDisp>());
  EXPECT_TRUE(TOVNumericDisp::sListing->Panel()->isHidden());
  // nullptr is taken as "show nothing" and closes the editor.
  form->ShowProperties(nullptr);
  EXPECT_FALSE(form->PropertyEditor().IsOpen());
}

// The name field holds "weg" typed but not committed, and has the focus, when the instrument is
// deleted. Closing the editor moves the focus away, and that must not commit the text into the
// deleted instrument.
TEST_F(PropertyPanelTest, DeletingTheShownInstrumentClosesTheEditorWithoutWritingIntoIt) {
  form->show();
  // Without an active, focused window, setFocus would not take and the hasFocus assertion below
  // would fail.
  QApplication::setActiveWindow(form.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  auto* display = First<TOVNumericDisp>();
  form->ShowProperties(display);
  auto* name = static_cast<TEEEZeichenUAuswahl*>(RowAt(TOVNumericDisp::sListing, 2));
  name->Edit()->setFocus();
  ASSERT_TRUE(name->Edit()->hasFocus());
  QTest::keyClicks(name->Edit(), "weg");
  // A QPointer turns null once its QObject is destroyed. watch being null right after the call
  // shows the instrument was destroyed within DeleteElement itself.
  QPointer<TOVNumericDisp> watch(display);
  TOVElement::DeleteElement(display);
  EXPECT_TRUE(watch.isNull());
  EXPECT_FALSE(form->PropertyEditor().IsOpen());
  // The editor must drop the pointer as well as close, or a later open could still reach the
  // destroyed instrument.
  EXPECT_EQ(form->PropertyEditor().CurrentItem(), nullptr);
  // The other instrument still opens and loads.
  form->ShowProperties(First<TOVAnalogDisp>());
  EXPECT_TRUE(form->PropertyEditor().IsOpen());
}

// The compile runs in the switch to run mode. The failure message is then read from the formula
// field's tooltip after the panel is reopened in edit mode.
TEST_F(PropertyPanelTest, TheFormulaFieldTellsWhyTheLastCompileFailed) {
  struct Case {
    const char* formula;
    const char* tooltip;
  };
  // A valid formula and an empty one both leave an empty tooltip. The expected messages are
  // compared character for character, including the double space in the lexer message.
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
    // Labels each failure with the formula that caused it.
    SCOPED_TRACE(c.formula);
    display->SetSource(c.formula);
    // Each round sets the source directly, so the field is filled only by the reopen, not by
    // typing.
    form->ModeChange(TMainForm::kRun);  // the compile pass
    // Back in edit mode, ShowProperties is allowed again and reloads the rows, tooltip included.
    form->ModeChange(TMainForm::kEdit);
    form->ShowProperties(display);
    EXPECT_EQ(row->Edit()->toolTip().toStdString(), c.tooltip);
  }
  // A failed compile of one instrument says nothing about another.
  form->ShowProperties(First<TOVAnalogDisp>());
  // The numeric display's last case is empty, so this checks that the analog display's own formula
  // row, also index 3, carries no tooltip.
  EXPECT_EQ(static_cast<TEEEEingangUAuswahl*>(RowAt(TOVAnalogDisp::sListing, 3))->Edit()->toolTip(), "");
}

// Opens the sheet background through the form's button and edits colours, picture, picture mode
// and size.
TEST_F(PropertyPanelTest, TheBackgroundButtonEditsTheCurrentSheet) {
  // A real 400×200 PNG in a temporary folder gives the picture-size computations known numbers.
  // The folder is removed when dir goes out of scope.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString picture = dir.filePath(QStringLiteral("bild.png"));
  QImage image(400, 200, QImage::Format_RGB32);
  image.fill(Qt::blue);
  ASSERT_TRUE(image.save(picture));

  // The button is found by its object name and must be enabled in the mode a new form starts in.
  auto* button = form->findChild<QPushButton*>(QStringLiteral("Button7"));
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->isEnabled());
  QTest::mouseClick(button, Qt::LeftButton);
  ASSERT_TRUE(form->PropertyEditor().IsOpen());
  // The item shown is the sheet itself, not an instrument.
  EXPECT_EQ(form->PropertyEditor().CurrentItem(), Sheet());
  TSheetBckgnd& background = Sheet()->Background();
  const TEEListing* l = TSheetBckgnd::sListing;

  // Colours are typed as '$' and eight hex digits. "$000000FF" is expected to store 0xFF as the
  // run colour.
  Type(static_cast<TEEEFarbe*>(RowAt(l, 2))->Edit(), "$000000FF");
  EXPECT_EQ(background.RunColor(), 0xFFu);
  Type(static_cast<TEEEFarbe*>(RowAt(l, 3))->Edit(), "$0000FF00");
  EXPECT_EQ(background.EditColor(), 0xFF00u);
  // The edit colour also tints the tab strip. 0xFF00 is expected to show there as QColor(0, 255,
  // 0).
  EXPECT_EQ(form->RunSheet()->TabStrip()->StripColor(), QColor(0, 0xFF, 0));

  Type(static_cast<TEEEBildDatei*>(RowAt(l, 7))->Edit(), picture);
  // Committing the file name loads the picture, and its size is then read back as 400×200.
  EXPECT_EQ(background.PictureSize(), QSize(400, 200));

  // The size fields follow the mode: which is typed, which is computed.
  auto* mode = static_cast<TEEEAuswahlbox*>(RowAt(l, 5))->Box();
  auto* size = static_cast<TEEEIntPaar*>(RowAt(l, 6));
  struct ModeCase {
    int mode;
    bool widthEnabled, heightEnabled;
    const char* width;
    const char* height;
  };
  // Starts from kStretch with 300×100 typed, so each mode below derives its numbers from those.
  mode->setCurrentIndex(TSheetBckgnd::kStretch);
  emit mode->activated(TSheetBckgnd::kStretch);
  Type(size->Edit(0), "300");
  Type(size->Edit(1), "100");
  // Worked numbers for a 400×200 picture. FixWidth keeps width 300 and computes the height as 300
  // × 200 / 400 = 150. FixHeight keeps height 100 and computes the width as 100 × 400 / 200 = 200.
  // Original shows the picture's own 400×200 with both fields locked. Stretch shows the typed 300
  // and 100 again with both fields open.
  const ModeCase modes[] = {
      {TSheetBckgnd::kFixWidth, true, false, "300", "150"},
      {TSheetBckgnd::kFixHeight, false, true, "200", "100"},
      {TSheetBckgnd::kOriginal, false, false, "400", "200"},
      {TSheetBckgnd::kStretch, true, true, "300", "100"},
  };
  for (const ModeCase& m : modes) {
    SCOPED_TRACE(m.mode);
    // setCurrentIndex alone emits no activated signal, so the signal a user's choice would send is
    // emitted by hand.
    mode->setCurrentIndex(m.mode);
    emit mode->activated(m.mode);
    EXPECT_EQ(background.PicModeOf(), m.mode);
    EXPECT_EQ(size->Edit(0)->isEnabled(), m.widthEnabled);
    EXPECT_EQ(size->Edit(1)->isEnabled(), m.heightEnabled);
    EXPECT_EQ(size->Edit(0)->text(), m.width);
    EXPECT_EQ(size->Edit(1)->text(), m.height);
  }
  // 9001 is refused and the width stays 300, while 9000 is taken. That fixes 9000 as the largest
  // accepted width.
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

// What a row shows: its first text field, else its check box, else its
// choice box's index.
QString Shown(TEEEintrag* row) {
  if (auto* edit = row->findChild<QLineEdit*>()) return edit->text();
  if (auto* check = row->findChild<QCheckBox*>()) return check->isChecked() ? "1" : "0";
  if (auto* box = row->findChild<QComboBox*>()) return QString::number(box->currentIndex());
  return {};
}

// Builds kind + ": " + caption + i + ")" for each i from 'from' to 'to' inclusive. For example,
// ("Farbe", "Leuchtfarbe (=", 1, 10) gives ten rows, from "Farbe: Leuchtfarbe (=1)" to "Farbe:
// Leuchtfarbe (=10)". It is empty when from > to.
std::vector<std::string> Repeat(const std::string& kind, const std::string& caption, int from, int to) {
  std::vector<std::string> rows;
  for (int i = from; i <= to; ++i) rows.push_back(kind + ": " + caption + std::to_string(i) + ")");
  return rows;
}

// Concatenates the fragments in the order given, so the expected lists below read top to bottom
// like the panel.
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> rows;
  for (const auto& part : parts) rows.insert(rows.end(), part.begin(), part.end());
  return rows;
}

// Adds one instrument of each newer kind, opens it, and compares its listing row by row. It also
// requires each kind to use a listing no other kind uses.
TEST_F(PropertyPanelTest, EveryNewerKindOpensItsOwnListingRowByRow) {
  // Fragments several kinds share. head follows the title, place comes after the signal rows,
  // frame comes before the help text, and axes is common to both chart kinds.
  const std::vector<std::string> head = {"Linie", "ZeichenUAuswahl: Name [Zeigen]"};
  const std::vector<std::string> place = {"Linie", "IntPaar: Position X = Y =", "IntPaar: Abmaße Breite Höhe", "Linie"};
  const std::vector<std::string> frame = {"Farbe: Rahmenfarbe", "IntFeld: Rahmenbreite", "Linie"};
  const std::vector<std::string> axes = {"RealFeld: Abtastperiode/Sek",
                                         "Linie",
                                         "RealPaar: Zeitskala X Min Max",
                                         "RealPaar: Werteskala Y Min Max",
                                         "Linie",
                                         "IntPaar: Skalenteilung Zeit X Wert Y",
                                         "Linie",
                                         "Farbe: Hintergrundfarbe",
                                         "Farbe: Kurvenhintergrund"};
  const std::string input = "EingangUAuswahl: Eingang [Zeigen] =";
  const std::string output = "AusgangUAuswahl: Signalausgang [Zeigen] =>";
  struct Case {
    std::int32_t kind;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {TOVRemoteLabel::kKindCode,
       Join({{"Titel: Fernanzeige", "Linie", "Zeichenfeld: Name", "Eingang: Signaleingang ="},
             place,
             {"Font: Schriftart", "Farbe: Hintergrundfarbe"},
             frame,
             {"Beschreibung 100: Zeigt Zeichenfolge (", "Linie"}})},
      {TOVled::kKindCode, Join({{"Titel: LED-Anzeige"},
                                head,
                                {input},
                                place,
                                {"IntFeld: Anzahl Farben", "Farbe: Nachtfarbe (=0)"},
                                Repeat("Farbe", "Leuchtfarbe (=", 1, 10),
                                {"Linie", "Font: Schriftart"},
                                frame,
                                {"Beschreibung 200: Einzelne LED. Die An", "Linie"}})},
      {TOVPicture::kKindCode, Join({{"Titel: Bildanzeige"},
                                    head,
                                    {input, "Linie", "Auswahlbox: Bildmodus"},
                                    place,
                                    {"IntFeld: Anzahl Bilder"},
                                    Repeat("BildDatei", "Bilddatei (=", 1, 10),
                                    {"Linie", "RealFeld: Anfangswert", "Linie", "Font: Schriftart"},
                                    frame,
                                    {"Beschreibung 220: Bildanzeige für die ", "Linie"}})},
      {TOVTimeChart::kKindCode, Join({{"Titel: Zeitdiagramm"},
                                      head,
                                      {input, "ZeichenUAuswahl: Einheit [Zeigen]"},
                                      place,
                                      axes,
                                      {"Farbe: Farbe Messkurve"},
                                      frame,
                                      {"Beschreibung 180: Zeichnet Zahlenwerte", "Linie"}})},
      {TOVMultiTimeChart::kKindCode,
       Join({{"Titel: Mehrfach-Zeitdiagramm"},
             head,
             {"EingangUAuswahl: Eingang Kanal 1 [Aktiv] =", "EingangUAuswahl: Eingang Kanal 2 [Aktiv] =",
              "EingangUAuswahl: Eingang Kanal 3 [Aktiv] =", "EingangUAuswahl: Eingang Kanal 4 [Aktiv] =",
              "ZeichenUAuswahl: Einheit [Zeigen]"},
             place,
             axes,
             {"Farbe: Farbe Messkurve 1", "Farbe: Farbe Messkurve 2", "Farbe: Farbe Messkurve 3",
              "Farbe: Farbe Messkurve 4"},
             frame,
             {"Beschreibung 160: Aufzeichnung in glei", "Linie"}})},
      {TOVStringSend::kKindCode, Join({{"Titel: Zeichenausgabe"},
                                       head,
                                       {output},
                                       place,
                                       {"Font: Schriftart", "Farbe: Hintergrundfarbe", "Farbe: Farbe Schriftfeld"},
                                       frame,
                                       {"Beschreibung 120: Sendet beliebige im ", "Linie"}})},
      {TOVButton::kKindCode, Join({{"Titel: Taster"},
                                   head,
                                   {output},
                                   place,
                                   {"AuswahlFeld: Ein-Aus-Signal [Aktiv]", "Linie", "Font: Schriftart"},
                                   frame,
                                   {"Beschreibung 140: Sendet beim Drücken ", "Linie"}})},
      {TOVSwitch::kKindCode, Join({{"Titel: Schalterleiste"},
                                   head,
                                   {output, "Linie", "Auswahlbox: Ausrichtung", "Auswahlbox: Modus"},
                                   place,
                                   {"IntFeld: Schaltflächen"},
                                   Repeat("Zeichenfeld", "Beschriftung (=", 0, 9),
                                   {"Linie", "Font: Schriftart", "Farbe: Hintergrundfarbe"},
                                   frame,
                                   {"Beschreibung 450: Schalterleiste mit 1", "Linie"}})},
      {TOVFileRec::kKindCode,
       Join({{"Titel: Dateirekorder"},
             head,
             {input},
             place,
             {"Dateiauswahl: Dateiname", "Linie", "AuswahlFeld: Nummerierung [Aufzeichnen]",
              "AuswahlFeld: Zeitstempel [Aufzeichnen]", "Linie", "AuswahlFeld: Dateiformat [csv-kompatibel]", "Linie",
              "Beschreibung 220: Schreibt eingehende ", "Linie"}})},
  };
  // The editor's Message callback is swapped for one that only records. Any message shown while
  // opening a listing then fails the test instead of opening a window. The saved callbacks are put
  // back after the loop.
  std::vector<QString> messages;
  const TPropertyEditor::TDialogs saved = form->PropertyEditor().Dialogs();
  form->PropertyEditor().Dialogs().Message = [&](QWidget*, const QString& m) { messages.push_back(m); };
  std::vector<const TEEListing*> seen;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    TOVElement* e = form->AddInstrument(c.kind);
    ASSERT_NE(e, nullptr);
    form->ShowProperties(e);
    ASSERT_NE(form->PropertyEditor().CurrentListing(), nullptr);
    // The editor must show the instrument's own listing object, not merely one with the same rows.
    EXPECT_EQ(form->PropertyEditor().CurrentListing(), e->GetListing());
    EXPECT_EQ(DescribeAll(e->GetListing()), c.rows);
    // A listing seen for an earlier kind must not come back for a later one.
    EXPECT_TRUE(std::find(seen.begin(), seen.end(), e->GetListing()) == seen.end());
    seen.push_back(e->GetListing());
  }
  form->PropertyEditor().Dialogs() = saved;
  // gtest evaluates the streamed text only when the expectation fails, so front() is called only
  // when messages is not empty.
  EXPECT_TRUE(messages.empty()) << messages.front().toStdString();

  // The help texts keep their lines, whether split by CR LF or a lone CR.
  const std::pair<const TEEListing*, int> help[] = {{TOVRemoteLabel::sListing, 2},
                                                    {TOVled::sListing, 1},
                                                    {TOVPicture::sListing, 2},
                                                    {TOVSwitch::sListing, 4},
                                                    {TOVFileRec::sListing, 2}};
  for (const auto& [listing, lines] : help) {
    // Rows().size() - 2 picks the description, since every one of these listings ends with a
    // description and then a Linie, as the expected rows show.
    auto* memo = static_cast<TEEEBeschreibung*>(RowAt(listing, listing->Rows().size() - 2))->Memo();
    EXPECT_EQ(memo->toPlainText().split(QLatin1Char('\n')).size(), lines) << memo->toPlainText().toStdString();
  }
  // Row 3 of the remote label is its "Eingang" row, which must wear the same input colour as a
  // formula row.
  const TEEEintrag* remoteInput = RowAt(TOVRemoteLabel::sListing, 3);
  EXPECT_EQ(remoteInput->palette().color(QPalette::Window), ToQColor(TEEEintrag::kInputRowColor));
}

// For each case: set a value through the instrument's setter, open the editor, check the row shows
// it, change it by typing or a click, then read what the instrument stores.
TEST_F(PropertyPanelTest, RowsLoadFromTheInstrumentAndWriteBack) {
  struct Case {
    const char* what;
    std::int32_t kind;
    std::size_t row;
    std::function<void(TOVElement*)> set;
    QString shown;
    const char* typed;  // nullptr: the row's check box is clicked
    std::function<std::string(TOVElement*)> stored;
    std::string expected;
  };
  // Row indices follow the listings above. LED row 12 is light colour 3 (rows 10 to 19 are colours
  // 1 to 10), and switch row 13 is caption 1 (row 12 is caption 0). Picture count 12 is expected
  // to be clamped to 10, the number of picture file rows. The two check-box cases flip the stored
  // flag: "1" becomes "0" and "0" becomes "1".
  const Case cases[] = {
      {"remote label name", TOVRemoteLabel::kKindCode, 2, [](TOVElement* e) { e->SetName("Fern"); }, "Fern", "Nah",
       [](TOVElement* e) { return e->Name(); }, "Nah"},
      {"LED light colour 3", TOVled::kKindCode, 12,
       [](TOVElement* e) {
         auto* led = static_cast<TOVled*>(e);
         led->SetColorCount(3);
         led->SetLightColor(3, 0x123456);
       },
       "$00123456", "$00ABCDEF", [](TOVElement* e) { return std::to_string(static_cast<TOVled*>(e)->LightColor(3)); },
       std::to_string(0xABCDEF)},
      {"picture count, clamped", TOVPicture::kKindCode, 10,
       [](TOVElement* e) { static_cast<TOVPicture*>(e)->SetPictureCount(3); }, "3", "12",
       [](TOVElement* e) { return std::to_string(static_cast<TOVPicture*>(e)->PictureCount()); }, "10"},
      {"time chart intervals", TOVTimeChart::kKindCode, 14,
       [](TOVElement* e) { static_cast<TOVTimeChart*>(e)->SetTimeIntervals(4); }, "4", "6",
       [](TOVElement* e) { return std::to_string(static_cast<TOVTimeChart*>(e)->TimeIntervals()); }, "6"},
      {"multi chart curve 2", TOVMultiTimeChart::kKindCode, 4,
       [](TOVElement* e) { static_cast<TOVMultiTimeChart*>(e)->SetCurveFormula(1, "#3"); }, "#3", "#4*2",
       [](TOVElement* e) { return static_cast<TOVMultiTimeChart*>(e)->CurveFormula(1); }, "#4*2"},
      {"sender field colour", TOVStringSend::kKindCode, 10,
       [](TOVElement* e) { static_cast<TOVStringSend*>(e)->SetEditColor(0x112233); }, "$00112233", "$00445566",
       [](TOVElement* e) { return std::to_string(static_cast<TOVStringSend*>(e)->EditColor()); },
       std::to_string(0x445566)},
      {"button on-off signal", TOVButton::kKindCode, 8,
       [](TOVElement* e) { static_cast<TOVButton*>(e)->SetDoubleNotify(true); }, "1", nullptr,
       [](TOVElement* e) { return std::to_string(static_cast<TOVButton*>(e)->DoubleNotify()); }, "0"},
      {"switch caption 1", TOVSwitch::kKindCode, 13,
       [](TOVElement* e) { static_cast<TOVSwitch*>(e)->SetCaption(1, "B"); }, "B", "Zwei",
       [](TOVElement* e) { return static_cast<TOVSwitch*>(e)->Caption(1); }, "Zwei"},
      {"recorder csv", TOVFileRec::kKindCode, 13, [](TOVElement* e) { static_cast<TOVFileRec*>(e)->SetCsv(false); },
       "0", nullptr, [](TOVElement* e) { return std::to_string(static_cast<TOVFileRec*>(e)->Csv()); }, "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TOVElement* e = form->AddInstrument(c.kind);
    ASSERT_NE(e, nullptr);
    c.set(e);
    form->ShowProperties(e);
    TEEEintrag* row = RowAt(e->GetListing(), c.row);
    // The loaded value must show before anything is changed, which separates loading from writing
    // back.
    EXPECT_EQ(Shown(row), c.shown);
    // typed == nullptr marks the check-box cases.
    if (c.typed != nullptr)
      Type(row->findChild<QLineEdit*>(), QString::fromUtf8(c.typed));
    else
      QTest::mouseClick(row->findChild<QCheckBox*>(), Qt::LeftButton, {}, QPoint(5, 5));
    // Compared as strings, so numbers, colours and formulas share one check.
    EXPECT_EQ(c.stored(e), c.expected);
  }
}

// For each kind with indexed rows, the count field decides how many of them show. The rows below
// close up with no gap, and each instrument keeps its own count.
TEST_F(PropertyPanelTest, CountsShowJustTheirIndexedRowsStackedWithoutGaps) {
  struct Case {
    std::int32_t kind;
    std::size_t countRow, firstIndexed;
    int max;
  };
  const Case cases[] = {{TOVled::kKindCode, 8, TOVled::kFirstColorRow, TOVled::kMaxColors},
                        {TOVPicture::kKindCode, 10, TOVPicture::kFirstFileRow, TOVPicture::kMaxPictures},
                        {TOVSwitch::kKindCode, 11, TOVSwitch::kFirstCaptionRow, TOVSwitch::kMaxSwitches}};
  // The form is shown so the rows are laid out and y() and height() are their places in the panel.
  form->show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    TOVElement* first = form->AddInstrument(c.kind);
    TOVElement* second = form->AddInstrument(c.kind);
    form->ShowProperties(first);
    const TEEListing* l = first->GetListing();
    auto* count = static_cast<TEEEIntFeld*>(RowAt(l, c.countRow));
    auto expectShown = [&](int n) {
      // Indexed row i must be hidden exactly when i >= n, so n rows show, counted from the first.
      for (int i = 0; i < c.max; ++i)
        EXPECT_EQ(RowAt(l, c.firstIndexed + static_cast<std::size_t>(i))->isHidden(), i >= n)
            << "count " << n << ", row " << i;
      // The row after the indexed ones sits right below the last shown one.
      TEEEintrag* last = RowAt(l, c.firstIndexed + static_cast<std::size_t>(n - 1));
      // The row just past all max indexed rows must start at the bottom of the last shown one. For
      // n = 2, that is rows[first+1].y + height.
      EXPECT_EQ(RowAt(l, c.firstIndexed + static_cast<std::size_t>(c.max))->y(), last->y() + last->height());
    };
    // Typed "0" is expected to give 1 shown row, so the count never drops below one. The list ends
    // at 2 so the second-instrument check below can tell the counts apart.
    for (const auto& [typed, n] : {std::pair{"4", 4}, std::pair{"10", 10}, std::pair{"0", 1}, std::pair{"2", 2}}) {
      Type(count->Edit(), typed);
      expectShown(n);
    }
    // The listing is shared: another instrument shows its own count.
    form->ShowProperties(second);
    // A freshly added instrument shows its own default: 2 for a switch bar, 1 for an LED or a
    // picture display.
    EXPECT_EQ(count->Edit()->text().toInt(), c.kind == TOVSwitch::kKindCode ? 2 : 1);
    // The shown rows follow the count the field now holds.
    expectShown(count->Edit()->text().toInt());
    form->ShowProperties(first);
    // Back on the first instrument, its own count of 2 comes back, untouched by the second one.
    expectShown(2);
  }
}

// The size row's two edits are enabled according to the picture display's view mode. In every mode
// the edits show the display's actual width and height.
TEST_F(PropertyPanelTest, ThePictureSizeRowLetsEditOnlyWhatTheViewModeLeavesFree) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString picture = dir.filePath(QStringLiteral("bild.png"));
  QImage image(400, 200, QImage::Format_RGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(picture));

  auto* display = static_cast<TOVPicture*>(form->AddInstrument(TOVPicture::kKindCode));
  // A picture in slot 1 lets the modes compute a size from a real 400×200 image.
  display->SetFileName(1, picture.toStdString());
  form->ShowProperties(display);
  const TEEListing* l = TOVPicture::sListing;
  // Mode is row 5 and size row 8, as the picture display's listing order shows.
  auto* mode = static_cast<TEEEAuswahlbox*>(RowAt(l, 5))->Box();
  auto* size = static_cast<TEEEIntPaar*>(RowAt(l, 8));
  struct ModeCase {
    int mode;
    bool widthEnabled, heightEnabled;
  };
  const ModeCase modes[] = {{TOVPicture::kFit, true, true},        {TOVPicture::kStretch, true, true},
                            {TOVPicture::kFixWidth, true, false},  {TOVPicture::kFixHeight, false, true},
                            {TOVPicture::kOriginal, false, false}, {TOVPicture::kFixWidth, true, false}};
  for (const ModeCase& m : modes) {
    SCOPED_TRACE(m.mode);
    mode->setCurrentIndex(m.mode);
    emit mode->activated(m.mode);
    // The combo's index is the view-mode value itself.
    EXPECT_EQ(display->ViewMode(), m.mode);
    EXPECT_EQ(size->Edit(0)->isEnabled(), m.widthEnabled);
    EXPECT_EQ(size->Edit(1)->isEnabled(), m.heightEnabled);
    EXPECT_EQ(size->Edit(0)->text().toInt(), display->width());
    EXPECT_EQ(size->Edit(1)->text().toInt(), display->height());
  }
  Type(size->Edit(0), "300");
  EXPECT_EQ(display->width(), 300);
  // Reopening sets the edits up for the shown instrument's mode.
  auto* other = form->AddInstrument(TOVPicture::kKindCode);
  static_cast<TOVPicture*>(other)->SetViewMode(TOVPicture::kOriginal);
  form->ShowProperties(other);
  EXPECT_FALSE(size->Edit(0)->isEnabled());
  form->ShowProperties(display);
  EXPECT_TRUE(size->Edit(0)->isEnabled());
  EXPECT_FALSE(size->Edit(1)->isEnabled());
}

}  // namespace

// The shown instrument changes by keys, a drag, a setter and an undo of a
// setter: its rows show each change as soon as the event is handled.
TEST_F(PropertyPanelTest, TheRowsFollowEveryChangeOfTheShownInstrument) {
  // The window is sized, shown and exposed so mouse events on the edit marker reach a laid-out
  // widget.
  form->resize(1000, 600);
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  auto* display = First<TOVNumericDisp>();
  // The instrument's edit marker must be a TEditComp, since the clicks and the drag below go to
  // it.
  auto* comp = dynamic_cast<TEditComp*>(display->EditMarker());
  ASSERT_NE(comp, nullptr);
  QTest::mouseClick(comp, Qt::LeftButton, Qt::NoModifier, comp->rect().center());  // opens the editor
  ASSERT_EQ(form->PropertyEditor().CurrentItem(), display);
  auto* position = static_cast<TEEEIntPaar*>(RowAt(TOVNumericDisp::sListing, 6));
  auto* size = static_cast<TEEEIntPaar*>(RowAt(TOVNumericDisp::sListing, 7));
  // processEvents first lets any queued updates reach the rows before their texts are read.
  auto shows = [&](TEEEIntPaar* row, int a, int b) {
    QCoreApplication::processEvents();
    EXPECT_EQ(row->Edit(0)->text(), QString::number(a));
    EXPECT_EQ(row->Edit(1)->text(), QString::number(b));
  };

  // Arrow keys sent to the sheet move the selected instrument. The assertion requires a position
  // other than (50, 0) afterwards.
  QTest::keyClick(Sheet(), Qt::Key_Right);
  QTest::keyClick(Sheet(), Qt::Key_Down);
  ASSERT_NE(display->pos(), QPoint(50, 0));
  shows(position, display->x(), display->y());

  const QPoint from = comp->rect().center();
  // The move is a hand-built QMouseEvent with the left button held, so the marker sees a drag
  // between the press and the release.
  QTest::mousePress(comp, Qt::LeftButton, Qt::NoModifier, from);
  QMouseEvent move(QEvent::MouseMove, from + QPoint(40, 30), comp->mapToGlobal(from + QPoint(40, 30)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(comp, &move);
  const QPoint before = display->pos();
  QTest::mouseRelease(comp, Qt::LeftButton, Qt::NoModifier, from + QPoint(40, 30));
  // The drag must actually have moved the instrument, or the check after the click would prove
  // nothing.
  ASSERT_NE(display->pos(), before);
  // A drag closes the editor; a click opens it on the new place.
  QTest::mouseClick(comp, Qt::LeftButton, Qt::NoModifier, comp->rect().center());
  ASSERT_TRUE(form->PropertyEditor().IsOpen());
  shows(position, display->x(), display->y());

  // Setter calls with no user event in between must still reach the size row. Setting the width
  // back to 100 checks that a return to the old value is shown too.
  display->SetW(123);
  display->SetH(45);
  shows(size, 123, 45);
  display->SetW(100);  // back again
  shows(size, 100, 45);
}

// An LED, picture display or switch bar in the editor keeps its own indexed
// rows while another instrument of its kind is pasted or saved for the
// "modified?" question.
TEST_F(PropertyPanelTest, OnlyTheShownInstrumentDecidesItsIndexedRows) {
  // The shown instrument has 3 indexed rows and a second one of the same kind has 7. Saving all
  // instruments and duplicating the other one must not make the shared listing show 7.
  struct Case {
    std::int32_t kind;
    std::size_t firstIndexed;
    int max;
    std::function<void(TOVElement*, int)> setCount;
  };
  const Case cases[] = {
      {TOVled::kKindCode, TOVled::kFirstColorRow, TOVled::kMaxColors,
       [](TOVElement* e, int n) { static_cast<TOVled*>(e)->SetColorCount(n); }},
      {TOVPicture::kKindCode, TOVPicture::kFirstFileRow, TOVPicture::kMaxPictures,
       [](TOVElement* e, int n) { static_cast<TOVPicture*>(e)->SetPictureCount(n); }},
      {TOVSwitch::kKindCode, TOVSwitch::kFirstCaptionRow, TOVSwitch::kMaxSwitches,
       [](TOVElement* e, int n) { static_cast<TOVSwitch*>(e)->SetSwitchQty(n); }},
  };
  form->show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    TOVElement* shown = form->AddInstrument(c.kind);
    TOVElement* other = form->AddInstrument(c.kind);
    c.setCount(shown, 3);
    c.setCount(other, 7);
    form->ShowProperties(shown);
    const TEEListing* l = shown->GetListing();
    // Counts the visible indexed rows after pending events have run, so a queued update from the
    // save or the paste would be counted.
    auto visibleRows = [&] {
      QCoreApplication::processEvents();
      int n = 0;
      for (int i = 0; i < c.max; ++i) n += RowAt(l, c.firstIndexed + static_cast<std::size_t>(i))->isHidden() ? 0 : 1;
      return n;
    };
    ASSERT_EQ(visibleRows(), 3);
    form->FileHandling().Modified();  // saves every instrument into a text
    EXPECT_EQ(visibleRows(), 3) << "after the modified check";
    TOVElement* pasted = other->Duplicate();  // as a paste creates it
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(visibleRows(), 3) << "after a paste";
    // The duplicate is deleted at once, so it does not stay in the sheet while the next kind is
    // tested.
    TOVElement::DeleteElement(pasted);
  }
}

// A formula committed in the editor is compiled at once: its field shows the
// compile state in the frames' colours and the message in its tooltip, with
// no mode change in between.
TEST_F(PropertyPanelTest, AFormulaIsCompiledWhenItIsCommitted) {
  // Each case pairs the expected colour of the field's Base role with the expected tooltip. An
  // error, a good compile and an empty formula each get their own colour.
  struct Case {
    const char* formula;
    std::uint32_t color;
    const char* tooltip;
  };
  const Case cases[] = {
      {"5+", TOVElement::kErrorColor, "Parser: Statement incomplete"},
      {"#5*2", TOVElement::kCompiledColor, ""},
      {"1+#1000", TOVElement::kErrorColor, "Lexer: Highest allowed Channel number #999 (Position 3)"},
      {"", TOVElement::kEmptyColor, ""},
  };
  auto* display = First<TOVNumericDisp>();
  form->ShowProperties(display);
  auto* row = static_cast<TEEEEingangUAuswahl*>(RowAt(TOVNumericDisp::sListing, 3));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula);
    row->Edit()->selectAll();
    // Backspace empties the field first. Type on its own would type nothing for "" and would leave
    // the old formula selected but in place.
    QTest::keyClick(row->Edit(), Qt::Key_Backspace);
    Type(row->Edit(), QString::fromUtf8(c.formula));
    // Lets the compile's effects on colour and tooltip arrive before they are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(row->Edit()->toolTip().toStdString(), c.tooltip);
    EXPECT_EQ(row->Edit()->palette().color(QPalette::Base), ToQColor(c.color));
  }
}

// A number field left with a text it refuses shows the current value again.
TEST_F(PropertyPanelTest, ARefusedNumberGivesWayToTheCurrentValueWhenTheFieldLosesTheFocus) {
  // Focus can only move inside an active window, and this test rests on a field losing it.
  form->show();
  QApplication::setActiveWindow(form.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  auto* display = First<TOVNumericDisp>();
  form->ShowProperties(display);
  auto* size = static_cast<TEEEIntPaar*>(RowAt(TOVNumericDisp::sListing, 7));
  auto* decimals = static_cast<TEEEIntFeld*>(RowAt(TOVNumericDisp::sListing, 9));
  auto* formula = static_cast<TEEEEingangUAuswahl*>(RowAt(TOVNumericDisp::sListing, 3));
  const QString width = QString::number(display->width());
  const QString places = decimals->Edit()->text();
  // Both the size pair's width field and the decimals field must refuse "abc". Return leaves "abc"
  // in place, and only the focus moving to the formula field brings the old value back.
  for (QLineEdit* edit : {size->Edit(0), decimals->Edit()}) {
    edit->setFocus();
    ASSERT_TRUE(edit->hasFocus());
    edit->selectAll();
    QTest::keyClicks(edit, "abc");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(edit->text(), "abc");  // Return leaves it to be corrected
    formula->Edit()->setFocus();     // the field loses the focus
    ASSERT_FALSE(edit->hasFocus());
  }
  // Both fields show their values from before the test again, and the display's width is
  // unchanged.
  EXPECT_EQ(size->Edit(0)->text(), width);
  EXPECT_EQ(decimals->Edit()->text(), places);
  EXPECT_EQ(QString::number(display->width()), width);
}

// With this system's fonts no caption of any listing is clipped: every label
// and check box is at least as wide as its text needs ("Aufzeichnen", "=>").
TEST_F(PropertyPanelTest, NoCaptionOfAnyListingIsClipped) {
  // A shown form gives the caption widgets their real widths from the layout.
  form->show();
  int checked = 0;
  for (const auto& listing : form->PropertyEditor().Listings())
    for (TEEEintrag* row : listing->Rows())
      for (QWidget* child : row->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const bool caption = qobject_cast<QLabel*>(child) != nullptr || qobject_cast<QCheckBox*>(child) != nullptr;
        if (!caption) continue;
        const QString text = qobject_cast<QLabel*>(child) != nullptr ? qobject_cast<QLabel*>(child)->text()
                                                                     : qobject_cast<QCheckBox*>(child)->text();
        SCOPED_TRACE(text.toStdString());
        // sizeHint().width() is the width the text needs in the current font. A narrower widget
        // would clip its caption.
        EXPECT_GE(child->width(), child->sizeHint().width());
        ++checked;
      }
  // More than 100 captions must have been checked, so an empty Listings() or empty rows cannot
  // pass this unnoticed.
  EXPECT_GT(checked, 100);
}
