// The property editor on a small editable object of its own: every row
// kind's commit rules, Relayout after a count change, Show/Hide and the
// dialogs of the colour, font and file rows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QToolButton>

#include <array>
#include <functional>
#include <memory>

#include "../support/SeparatorScope.h"
#include "project/ProjectPaths.h"
#include "project/TFLObject.h"
#include "propedit/ArrowGlyph.h"
#include "propedit/TColorSwatch.h"
#include "propedit/TEEEAuswahlFeld.h"
#include "propedit/TEEEAuswahlbox.h"
#include "propedit/TEEEBildDatei.h"
#include "propedit/TEEEDateiauswahl.h"
#include "propedit/TEEEDoppelFeld.h"
#include "propedit/TEEEEinfachFeld.h"
#include "propedit/TEEEEingang.h"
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

namespace {

// An editable object with one property per row kind and an indexed family of
// ten colours, of which Count are in use (as an LED's colours). It tells the
// editor that shows it when its count changed, as an instrument announces its
// changes.
struct TProbe : TFLObject {
  // The upper bound SetLimited enforces; typing "70" stores and shows 50.
  static constexpr std::int32_t kMaxLimited = 50;

  std::string Text = "alt";
  std::string Name = "Name";
  bool ShowName = false;
  std::int32_t Limited = 7;  // its setter clamps, so the row shows the object's value
  double Real = 1.5;
  std::int32_t PairX = 1, PairY = 2;
  double RealX = 1.5, RealY = 2.5;
  std::int32_t Major = 4, Minor = 5;
  double Thick = 3.0, Thin = 2.0;
  // Shown in its field as "$00112233", as the colour cases below expect.
  std::uint32_t Color = 0x112233;
  TFontDesc Font;
  std::int32_t Choice = 0;
  bool Flag = false;
  std::string File = "alt.dat";
  std::string Input = "#1";
  // The braces zero all ten colours.
  std::array<std::uint32_t, 10> Colors{};
  std::int32_t Count = 10;

  std::string GetText() const { return Text; }
  void SetText(const std::string& t) { Text = t; }
  std::int32_t GetLimited() const { return Limited; }
  void SetLimited(std::int32_t v) { Limited = std::min(v, kMaxLimited); }
  // Colour indexes run from 1 to 10 and map to Colors[index - 1]; each colour row sets its own
  // Index to match.
  std::uint32_t ColorAt(std::int32_t index) const { return Colors[static_cast<std::size_t>(index - 1)]; }
  void SetColorAt(std::int32_t index, std::uint32_t c) { Colors[static_cast<std::size_t>(index - 1)] = c; }
  std::int32_t GetCount() const { return Count; }
  void SetCount(std::int32_t n) {
    // Clamped to 1..10, then the editor is told so it can show or hide the colour rows; with no
    // editor attached the notice is skipped.
    Count = std::clamp(n, 1, 10);
    if (Editor != nullptr) Editor->ItemChanged(this);
  }
  TPropertyEditor* Editor = nullptr;
};

// Row positions in the probe's listing.
enum Row {
  // These must follow the order of the Add calls in Declare, because RowAt indexes the listing's
  // rows by them; colour i sits at kFirstColor + i - 1.
  kTitle,
  kLine,
  kZeichen,
  kName,
  kLimited,
  kReal,
  kIntPair,
  kRealPair,
  kIntDouble,
  kRealDouble,
  kColor,
  kFont,
  kChoice,
  kFlag,
  kFile,
  kPicture,
  kInput,
  kCount,
  kFirstColor
};

template <class V>
TFLAccessor<V> Field(V TProbe::*member) {
  return Bind<V, TProbe>([member](const TProbe& p) { return p.*member; },
                         [member](TProbe& p, const V& v) { p.*member = v; });
}

struct PropertyEditorTest : ::testing::Test {
  // NewListing fills these slots through the reference it is given, and destroying the editor sets
  // them back to null, as the last test checks.
  static inline TEEListing* sListing = nullptr;
  static inline TEEListing* sOtherListing = nullptr;
  QWidget host;
  // Held by pointer so a test can destroy the editor on purpose.
  std::unique_ptr<TPropertyEditor> editor = std::make_unique<TPropertyEditor>(&host);
  TProbe probe;
  // Sets a decimal comma for the test's lifetime, so "2.25" is stored and shown as "2,25".
  SeparatorScope comma{','};

  void SetUp() override {
    host.resize(TPropertyEditor::kPanelWidth, 600);
    // Attached before Show so a count change typed into the editor reaches ItemChanged.
    probe.Editor = editor.get();
    Declare();
    editor->Show(sListing, &probe);
  }

  void Declare() {
    TEEListing* l = editor->NewListing(sListing);
    ASSERT_NE(l, nullptr);
    l->Add<TEEETitel>("Probe");
    l->Add<TEEELinie>();
    l->Add<TEEEZeichenfeld>("Text", Bind<std::string>(&TProbe::GetText, &TProbe::SetText));
    l->Add<TEEEZeichenUAuswahl>("Name", "Zeigen", Field(&TProbe::Name), Field(&TProbe::ShowName));
    l->Add<TEEEIntFeld>("Begrenzt", Bind<std::int32_t>(&TProbe::GetLimited, &TProbe::SetLimited));
    l->Add<TEEERealFeld>("Reell", Field(&TProbe::Real));
    l->Add<TEEEIntPaar>("Position", "X =", "Y =", Field(&TProbe::PairX), Field(&TProbe::PairY));
    l->Add<TEEERealPaar>("Bereich", "Min", "Max", Field(&TProbe::RealX), Field(&TProbe::RealY));
    l->Add<TEEEIntDoppel>("Teilung", "Feinteilung", Field(&TProbe::Major), Field(&TProbe::Minor));
    l->Add<TEEERealDoppel>("Stärke", "Fein", Field(&TProbe::Thick), Field(&TProbe::Thin));
    l->Add<TEEEFarbe>("Farbe", Field(&TProbe::Color));
    l->Add<TEEEFont>("Schriftart", Field(&TProbe::Font));
    l->Add<TEEEAuswahlbox>("Modus", std::vector<std::string>{"Eins", "Zwei", "Drei"}, Field(&TProbe::Choice));
    l->Add<TEEEAuswahlFeld>("Schalter", "", Field(&TProbe::Flag));
    l->Add<TEEEDateiauswahl>("Datei", Field(&TProbe::File));
    l->Add<TEEEBildDatei>("Bild", Field(&TProbe::File));
    l->Add<TEEEEingang>(Field(&TProbe::Input));
    l->Add<TEEEIntFeld>("Anzahl", Bind<std::int32_t>(&TProbe::GetCount, &TProbe::SetCount));
    // All ten rows share one accessor and differ only by Index. SetActiveFor decides per object
    // whether a row is in use, so a Count of 3 keeps colours 1 to 3.
    for (int i = 1; i <= 10; ++i) {
      auto& row =
          l->Add<TEEEFarbe>("Farbe " + std::to_string(i), Bind<std::uint32_t>(&TProbe::ColorAt, &TProbe::SetColorAt));
      row.Index = i;
      row.SetActiveFor([i](const TFLObject& item) { return i <= static_cast<const TProbe&>(item).Count; });
    }
    // A second listing, used to check switching between listings.
    TEEListing* other = editor->NewListing(sOtherListing);
    ASSERT_NE(other, nullptr);
    other->Add<TEEETitel>("Andere");
    other->Add<TEEEZeichenfeld>("Text", Field(&TProbe::Text));
  }

  TEEEintrag* RowAt(int row) const { return sListing->Rows()[static_cast<std::size_t>(row)]; }
  QLineEdit* EditAt(int row, int k = 0) const {
    // Only the row's own fields, in the order they were created, so k picks the first or the
    // second field.
    const auto edits = RowAt(row)->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly);
    return edits[k];
  }
  // Types a text into a field as the user does and ends with Return.
  static void Type(QLineEdit* edit, const QString& text) {
    // Selecting all first makes the typed text replace the old one; Return commits it.
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
  }
};

// --- commit rules of every row kind ---

struct CommitCase {
  const char* name;
  int row;
  int edit;  // which field of the row the text goes into
  const char* input;
  std::function<std::string(const TProbe&)> stored;  // the property the row writes, as text
  const char* expectStored;
  const char* expectShown;  // the field's text afterwards
};

// Formats like the editor, so expected numbers use the same decimal mark.
std::string Num(double v) { return NumberText(v); }

TEST_F(PropertyEditorTest, EveryRowKindWritesValidTextAndKeepsTheValueOnInvalidText) {
  const auto text = [](const TProbe& p) { return p.Text; };
  const auto name = [](const TProbe& p) { return p.Name; };
  const auto limited = [](const TProbe& p) { return std::to_string(p.Limited); };
  const auto real = [](const TProbe& p) { return Num(p.Real); };
  const auto pairX = [](const TProbe& p) { return std::to_string(p.PairX); };
  const auto pairY = [](const TProbe& p) { return std::to_string(p.PairY); };
  const auto realY = [](const TProbe& p) { return Num(p.RealY); };
  const auto major = [](const TProbe& p) { return std::to_string(p.Major) + "/" + std::to_string(p.Minor); };
  const auto thick = [](const TProbe& p) { return Num(p.Thick) + "/" + Num(p.Thin); };
  const auto color = [](const TProbe& p) { return IntToHexText(p.Color); };
  const auto font = [](const TProbe& p) { return p.Font.Name + "/" + std::to_string(p.Font.Size); };
  const auto file = [](const TProbe& p) { return p.File; };
  const auto input = [](const TProbe& p) { return p.Input; };
  const CommitCase cases[] = {
      {"text field", kZeichen, 0, "neu", text, "neu", "neu"},
      {"text with check", kName, 0, "Temp", name, "Temp", "Temp"},
      {"int field", kLimited, 0, "12", limited, "12", "12"},
      {"int field shows the clamped value", kLimited, 0, "70", limited, "50", "50"},
      {"int field refuses a sign", kLimited, 0, "-3", limited, "7", "-3"},
      {"int field refuses a suffix", kLimited, 0, "12a", limited, "7", "12a"},
      {"real field reads a point", kReal, 0, "2.25", real, "2,25", "2,25"},
      {"real field refuses two marks", kReal, 0, "1,2,3", real, "1,5", "1,2,3"},
      {"int pair first", kIntPair, 0, "40", pairX, "40", "40"},
      {"int pair refuses hex", kIntPair, 1, "$10", pairY, "2", "$10"},
      {"real pair reloads", kRealPair, 1, "0.5", realY, "0,5", "0,5"},
      {"real pair keeps its value", kRealPair, 1, "1,2,3", realY, "2,5", "1,2,3"},
      {"int double writes the valid one", kIntDouble, 0, "9", major, "9/5", "9"},
      {"int double refuses both", kIntDouble, 0, "x", major, "4/5", "x"},
      {"real double", kRealDouble, 1, "0,75", thick, "3/0,75", "0,75"},
      {"colour", kColor, 0, "$000000FF", color, "$000000FF", "$000000FF"},
      {"colour in decimal", kColor, 0, "255", color, "$000000FF", "255"},
      {"colour that is none", kColor, 0, "rot", color, "$00112233", "rot"},
      {"font name", kFont, 0, "Serif", font, "Serif/10", "Serif"},
      {"font size", kFont, 1, "14", font, "Sans Serif/14", "14"},
      {"font size invalid resets the field", kFont, 1, "gross", font, "Sans Serif/10", "10"},
      {"file", kFile, 0, "mess.dat", file, "mess.dat", "mess.dat"},
      {"picture file", kPicture, 0, "bild.png", file, "bild.png", "bild.png"},
      {"input channel", kInput, 0, "#12", input, "#12", "#12"},
  };
  for (const CommitCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh probe per case, reattached and shown again so every field reloads its defaults.
    probe = TProbe();
    probe.Editor = editor.get();
    editor->Show(sListing, &probe);
    QLineEdit* edit = EditAt(c.row, c.edit);
    Type(edit, QString::fromUtf8(c.input));
    EXPECT_EQ(c.stored(probe), c.expectStored);
    EXPECT_EQ(edit->text().toStdString(), c.expectShown);
  }
}

TEST_F(PropertyEditorTest, CheckBoxesAndTheSelectionBoxWriteWhenTheUserChangesThem) {
  auto* nameRow = static_cast<TEEEZeichenUAuswahl*>(RowAt(kName));
  // A click writes at once, with no Return needed.
  QTest::mouseClick(nameRow->Check(), Qt::LeftButton);
  EXPECT_TRUE(probe.ShowName);
  auto* flagRow = static_cast<TEEEAuswahlFeld*>(RowAt(kFlag));
  // A check box given an empty label shows "Aktiv".
  EXPECT_EQ(flagRow->Check()->text(), "Aktiv");
  QTest::mouseClick(flagRow->Check(), Qt::LeftButton);
  EXPECT_TRUE(probe.Flag);
  auto* box = static_cast<TEEEAuswahlbox*>(RowAt(kChoice))->Box();
  // Down moves the selection from 0 to 1, which is written immediately.
  QTest::keyClick(box, Qt::Key_Down);
  EXPECT_EQ(probe.Choice, 1);
  // Loading sets the controls without writing anything back.
  probe.Choice = 2;
  probe.Flag = false;
  // Refresh copies the object's values into the controls; Choice staying 2 shows that setting the
  // controls did not write back.
  editor->Refresh();
  EXPECT_EQ(box->currentIndex(), 2);
  EXPECT_FALSE(flagRow->Check()->isChecked());
  EXPECT_EQ(probe.Choice, 2);
}

TEST_F(PropertyEditorTest, IntPairCommitsTheSecondFieldWhileTheFirstKeepsItsInvalidText) {
  // "-5" is invalid in the first field, and committing the second field writes only its own value.
  Type(EditAt(kIntPair, 0), "-5");
  Type(EditAt(kIntPair, 1), "33");
  EXPECT_EQ(probe.PairX, 1);
  EXPECT_EQ(probe.PairY, 33);
  EXPECT_EQ(EditAt(kIntPair, 0)->text(), "-5");
}

TEST_F(PropertyEditorTest, APasteOfAHundredThousandCharactersIsCutToTheFieldsCapacity) {
  // insert puts all 100000 characters in at once instead of typing them one by one.
  const QString huge(100000, QLatin1Char('x'));
  struct Field {
    int row;
    int capacity;
  };
  for (const Field f : {Field{kZeichen, TEEEintrag::kTextCapacity}, Field{kLimited, TEEEintrag::kNumberCapacity},
                        Field{kFile, TEEEDateiauswahl::kPathCapacity}}) {
    SCOPED_TRACE(f.row);
    QLineEdit* edit = EditAt(f.row);
    edit->selectAll();
    edit->insert(huge);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(edit->text().size(), f.capacity);
  }
  EXPECT_EQ(probe.Text, std::string(TEEEintrag::kTextCapacity, 'x'));
  // The cut text of x's is still no number, so Limited keeps 7.
  EXPECT_EQ(probe.Limited, 7);
}

// --- layout ---

TEST_F(PropertyEditorTest, RowsTakeTheirPlacesAndRelayoutStacksTheVisibleRowsAfterACountChange) {
  // A line row is one pixel high; every other row 40.
  EXPECT_EQ(RowAt(kLine)->geometry(), QRect(0, 40, TEEEintrag::kRowWidth, 1));
  // The title takes 0 to 40 and the line row one pixel, so the next row starts at 41.
  EXPECT_EQ(RowAt(kZeichen)->y(), 41);
  // 28 rows in all, one of them a line: 1 + 40 * 27 = 1081, counting the colour rows not yet in
  // use as well.
  EXPECT_EQ(sListing->NextRowTop(), 1 + 40 * (static_cast<int>(sListing->Rows().size()) - 1));

  const int countTop = RowAt(kCount)->y();
  // Down, to the minimum, to the maximum and back to the middle, so rows are both hidden and shown
  // again.
  for (int count : {3, 1, 10, 6}) {
    SCOPED_TRACE(count);
    Type(EditAt(kCount), QString::number(count));
    ASSERT_EQ(probe.Count, count);
    int top = 0;
    int shown = 0;
    for (TEEEintrag* row : sListing->Rows()) {
      if (row->isHidden()) continue;
      EXPECT_EQ(row->y(), top);
      top += row->height();
      ++shown;
    }
    // For a count of 3: 18 rows before the colours plus 3 colour rows gives 21 visible.
    EXPECT_EQ(shown, kFirstColor + count);
    // Every row above the colours stays visible, so colour i sits 40 * i below the count row;
    // colour 3 is at countTop + 120.
    EXPECT_EQ(RowAt(kFirstColor + count - 1)->y(), countTop + 40 * count);
    EXPECT_EQ(sListing->Content()->height(), top);
  }
}

// Which rows of a family the editor lists is each object's own: two objects of
// one listing with different counts show different rows, whichever came first.
TEST_F(PropertyEditorTest, EachObjectListsTheRowsOfItsOwnCount) {
  const auto shown = [this] {
    int n = 0;
    for (TEEEintrag* row : sListing->Rows()) n += row->isHidden() ? 0 : 1;
    return n;
  };
  TProbe few;
  few.Count = 3;
  TProbe many;
  many.Count = 8;
  // Returning to the smaller object checks that rows shown for the larger one are hidden again.
  for (TProbe* p : {&few, &many, &few}) {
    SCOPED_TRACE(p->Count);
    editor->Show(sListing, p);
    EXPECT_EQ(shown(), kFirstColor + p->Count);
    EXPECT_FALSE(RowAt(kFirstColor + p->Count - 1)->isHidden());
    // At a count of 10 there is no row after the last colour to check.
    if (p->Count < 10) EXPECT_TRUE(RowAt(kFirstColor + p->Count)->isHidden());
  }
}

// --- Show, Hide and the hosts ---

TEST_F(PropertyEditorTest, ShowingAnotherListingHidesThePreviousOneAndTheSameListingReloads) {
  EXPECT_TRUE(editor->IsOpen());
  EXPECT_FALSE(sListing->Panel()->isHidden());
  TProbe second;
  second.Text = "zweites";
  // Showing the same listing with another object reloads the fields and makes that object current.
  editor->Show(sListing, &second);
  EXPECT_EQ(EditAt(kZeichen)->text(), "zweites");
  EXPECT_EQ(editor->CurrentItem(), &second);

  // Another listing hides the previous listing's panel.
  editor->Show(sOtherListing, &probe);
  EXPECT_TRUE(sListing->Panel()->isHidden());
  EXPECT_FALSE(sOtherListing->Panel()->isHidden());
  editor->Hide();
  EXPECT_FALSE(editor->IsOpen());
  // Hide also hides the host widget.
  EXPECT_TRUE(host.isHidden());
}

TEST_F(PropertyEditorTest, AMissingListingShowsTheMessageAndLeavesTheEditorOpenAndEmpty) {
  QString shown;
  // The dialog hooks are replaceable, so the message is captured instead of opening a modal box.
  editor->Dialogs().Message = [&shown](QWidget*, const QString& message) { shown = message; };
  editor->Show(nullptr, &probe);
  EXPECT_EQ(shown, "EEList nicht initialisiert! Fehlender Aufruf von EEInit in uInit?");
  EXPECT_TRUE(editor->IsOpen());
  EXPECT_TRUE(sListing->Panel()->isHidden());
  editor->Refresh();  // nothing to load, nothing to crash
  editor->Relayout();
}

TEST_F(PropertyEditorTest, ClosingTheEditorCommitsTheFieldThatStillHasTheFocus) {
  // Focus is only kept by a widget in an active window, which the commit on Hide relies on.
  host.show();
  QApplication::setActiveWindow(&host);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
  QLineEdit* edit = EditAt(kZeichen);
  edit->setFocus();
  ASSERT_TRUE(edit->hasFocus());
  edit->selectAll();
  QTest::keyClicks(edit, "getippt");
  // Typing without Return has not committed anything yet.
  EXPECT_EQ(probe.Text, "alt");
  // Closing commits the field that still has the focus.
  editor->Hide();
  EXPECT_EQ(probe.Text, "getippt");
}

TEST_F(PropertyEditorTest, AnObjectThatGoesAwayWhileShownIsNeitherWrittenNorKept) {
  host.show();
  QApplication::setActiveWindow(&host);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
  auto doomed = std::make_unique<TProbe>();
  editor->Show(sListing, doomed.get());
  QLineEdit* edit = EditAt(kZeichen);
  edit->setFocus();
  QTest::keyClicks(edit, "zu spaet");
  // Forget is called while the object still exists: the typed text is dropped, the editor closes
  // and lets go of the object.
  editor->Forget(doomed.get());
  EXPECT_EQ(doomed->Text, "alt");
  EXPECT_EQ(editor->CurrentItem(), nullptr);
  EXPECT_FALSE(editor->IsOpen());
}

// --- dialogs ---

TEST_F(PropertyEditorTest, ColourRowTakesAConfirmedDialogColourOnly) {
  auto* row = static_cast<TEEEFarbe*>(RowAt(kColor));
  std::uint32_t offered = 0;
  bool confirm = false;
  // The hook gets the current colour by reference and changes it only when confirming.
  editor->Dialogs().PickColor = [&](QWidget*, std::uint32_t& c) {
    offered = c;
    if (confirm) c = 0x00FF00;
    return confirm;
  };
  // The button carries the program's own downward arrow.
  const QImage arrow = ArrowGlyph().toImage();
  // A corner pixel is clear, a pixel inside the arrow nearly opaque, and one below its tip clear
  // again.
  EXPECT_EQ(qAlpha(arrow.pixel(1, 1)), 0);
  EXPECT_GT(qAlpha(arrow.pixel(8, 6)), 200);
  EXPECT_EQ(qAlpha(arrow.pixel(8, 13)), 0);
  EXPECT_FALSE(row->Button()->icon().isNull());

  QTest::mouseClick(row->Button(), Qt::LeftButton);
  // The dialog is offered the stored colour, and a cancel changes neither the object nor the
  // field.
  EXPECT_EQ(offered, 0x112233u);
  EXPECT_EQ(probe.Color, 0x112233u);
  EXPECT_EQ(row->Edit()->text(), "$00112233");

  confirm = true;
  // A click on the swatch opens the same dialog as the button.
  QTest::mouseClick(row->Swatch(), Qt::LeftButton);
  EXPECT_EQ(probe.Color, 0x00FF00u);
  // 0x00FF00 shows as "$0000FF00" and fills the swatch green.
  EXPECT_EQ(row->Edit()->text(), "$0000FF00");
  EXPECT_EQ(row->Swatch()->Fill(), QColor(0, 0xFF, 0));

  // A typed colour turns the swatch and is what the dialog offers next.
  Type(row->Edit(), "$000000FF");
  // The lowest byte is taken as red: typing $000000FF, value 0xFF, paints the swatch red.
  EXPECT_EQ(row->Swatch()->Fill(), QColor(Qt::red));
  QTest::mouseClick(row->Button(), Qt::LeftButton);
  EXPECT_EQ(offered, 0xFFu);
}

TEST_F(PropertyEditorTest, FontRowShowsTheDefaultColourBlackAndIgnoresACancelledDialog) {
  auto* row = static_cast<TEEEFont*>(RowAt(kFont));
  // Name, size, colour and bold; the default colour is drawn as black.
  probe.Font = TFontDesc{"Mono", 12, TEEEFont::kDefaultColor, true};
  editor->Refresh();
  EXPECT_EQ(row->Swatch()->Fill(), QColor(Qt::black));
  EXPECT_EQ(row->SizeEdit()->text(), "12");

  bool confirm = false;
  editor->Dialogs().PickFont = [&](QWidget*, TFontDesc& f) {
    f.Name = "";
    f.Size = 20;
    return confirm;
  };
  // A cancelled dialog is ignored, even though the hook changed its copy to size 20.
  QTest::mouseClick(row->Button(), Qt::LeftButton);
  EXPECT_EQ(probe.Font.Size, 12);
  confirm = true;
  QTest::mouseClick(row->Button(), Qt::LeftButton);
  // A confirmed empty name is stored as "default"; Bold, which the hook did not touch, stays true.
  EXPECT_EQ(probe.Font.Name, "default");
  EXPECT_EQ(probe.Font.Size, 20);
  EXPECT_TRUE(probe.Font.Bold);
  EXPECT_EQ(row->NameEdit()->text(), "default");

  editor->Dialogs().PickColor = [](QWidget*, std::uint32_t& c) {
    c = 0x0000FF;
    return true;
  };
  // The font row's swatch picks the font's colour and leaves the size alone.
  QTest::mouseClick(row->Swatch(), Qt::LeftButton);
  EXPECT_EQ(probe.Font.Color, 0x0000FFu);
  EXPECT_EQ(probe.Font.Size, 20);
}

TEST_F(PropertyEditorTest, APickedFileInsideTheProjectFolderIsStoredByItsNameAlone) {
  const std::string folder = QDir::tempPath().toStdString() + "/projekt";
  // The project folder is global state, cleared at the end so other tests do not see it.
  SetProjectDir(folder + "/");
  struct Pick {
    int row;
    std::string chosen;
    std::string stored;
    bool mustExist;
  };
  // Only a file directly in the project folder is shortened to its name; one in a subfolder or
  // elsewhere keeps its full path. The picture row asks for an existing file under its own title.
  const Pick picks[] = {
      {kPicture, folder + "/bild.png", "bild.png", true},
      {kPicture, "/anderswo/bild.png", "/anderswo/bild.png", true},
      {kFile, folder + "/unter/mess.dat", folder + "/unter/mess.dat", false},
  };
  for (const Pick& p : picks) {
    SCOPED_TRACE(p.chosen);
    TPropertyEditor::TFileRequest asked;
    editor->Dialogs().PickFile = [&](QWidget*, const TPropertyEditor::TFileRequest& r, std::string& f) {
      asked = r;
      f = p.chosen;
      return true;
    };
    auto* row = static_cast<TEEEDateiauswahl*>(RowAt(p.row));
    QTest::mouseClick(row->Button(), Qt::LeftButton);
    EXPECT_EQ(probe.File, p.stored);
    EXPECT_EQ(row->Edit()->text().toStdString(), p.stored);
    EXPECT_EQ(asked.Directory.toStdString(), folder + "/");
    EXPECT_EQ(asked.MustExist, p.mustExist);
    EXPECT_EQ(asked.Title, p.mustExist ? QStringLiteral("Bilddatei auswählen") : QStringLiteral("Dateiname"));
  }
  // A cancelled file dialog leaves the stored name as it was.
  editor->Dialogs().PickFile = [](QWidget*, const TPropertyEditor::TFileRequest&, std::string&) { return false; };
  QTest::mouseClick(static_cast<TEEEDateiauswahl*>(RowAt(kFile))->Button(), Qt::LeftButton);
  EXPECT_EQ(probe.File, folder + "/unter/mess.dat");
  SetProjectDir("");
}

TEST_F(PropertyEditorTest, TheRegistryHoldsAHundredListingsAndRefusesMore) {
  std::vector<TEEListing*> places(TPropertyEditor::kMaxListings);
  // The fixture has already made two listings, so the loop fills only the rest of the limit and
  // the last slot stays null.
  int made = static_cast<int>(editor->Listings().size());
  for (TEEListing*& slot : places)
    if (editor->NewListing(slot) != nullptr) ++made;
  EXPECT_EQ(made, TPropertyEditor::kMaxListings);
  EXPECT_EQ(places.back(), nullptr);
  // Destroying the editor clears every slot it filled, the fixture's listing included.
  editor.reset();
  EXPECT_EQ(places.front(), nullptr);
  EXPECT_EQ(sListing, nullptr);
}

}  // namespace
