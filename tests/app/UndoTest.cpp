// Undo and redo on the program's own window, with the demo project loaded:
// every kind of change the user makes to the panel is one step, and undoing
// it brings back exactly the bytes a save wrote before it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUdpSocket>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../support/ScratchFolder.h"
#include "WindowParts.h"
#include "app/TFileHandling.h"
#include "app/TMainForm.h"
#include "app/TUndoControl.h"
#include "core/Conversions.h"
#include "instruments/TOVElement.h"
#include "instruments/TOVNumericDisp.h"
#include "ports/TOVPort.h"
#include "ports/TPortList.h"
#include "ports/TReplayPort.h"
#include "ports/TUDPPort.h"
#include "portwidgets/TInterfaceSheet.h"
#include "portwidgets/TPortBox.h"
#include "portwidgets/TPortPage.h"
#include "portwidgets/TReplayPage.h"
#include "project/TFileLoad.h"
#include "propedit/TEEEAuswahlbox.h"
#include "propedit/TEEEDateiauswahl.h"
#include "propedit/TEEEEingangUAuswahl.h"
#include "propedit/TEEEFarbe.h"
#include "propedit/TEEEFont.h"
#include "propedit/TEEEPaarFeld.h"
#include "propedit/TEEEintrag.h"
#include "propedit/TEEListing.h"
#include "propedit/TPropertyEditor.h"
#include "services/TUndoHistory.h"
#include "workspace/EditGeometry.h"
#include "workspace/TEditComp.h"
#include "workspace/TEditMode.h"
#include "workspace/TPanelUndo.h"
#include "workspace/TRunSheet.h"
#include "workspace/TSheet.h"
#include "workspace/TSizeHandle.h"
#include "workspace/TTabBar.h"
#include "workspace/TTabLeiste.h"

namespace {

// Each test starts from a fresh main window with a scratch copy of the demo project opened and
// checked to save back to its own bytes; the helpers below drive that window through mouse, key
// and menu events.
struct UndoTest : ::testing::Test {
  // A copy of the demo folder: the demo's recorder writes beside the project
  // while connected, and the source tree is no place for that.
  ScratchFolder folder{"orvana-undo-demo"};
  // Created in SetUp only after the demo files are copied, and reset in TearDown so the window is
  // gone before the fixture and its scratch folder are destroyed.
  std::unique_ptr<TMainForm> form;

  QString DemoFile() const { return QString::fromStdString((folder.Path() / "demo.orvn").string()); }

  // The order matters: files first, then the window, the separator, showing and exposure, and only
  // then opening, so the project loads into a laid-out window.
  void SetUp() override {
    // With an empty path, `folder.Path() / name` would be a bare relative name, and the copies
    // would land in the working directory.
    ASSERT_FALSE(folder.Path().empty());
    // The source folder is the one holding the file named by ORVANA_DEMO_PROJECT; only its direct
    // entries are visited, and .csv files are skipped.
    const std::filesystem::path examples = std::filesystem::path(ORVANA_DEMO_PROJECT).parent_path();
    for (const auto& entry : std::filesystem::directory_iterator(examples))
      if (entry.path().extension() != ".csv")
        std::filesystem::copy(entry.path(), folder.Path() / entry.path().filename());
    form = std::make_unique<TMainForm>();
    // The separator the demo project was written with.
    SetDecimalSeparator('.');
    form->resize(1200, 760);
    form->show();
    // Waits for exposure so the geometry the click helpers read is laid out before the first
    // event.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->FileHandling().OpenFile(DemoFile());
    // Later tests rely on two sheets, using tab indexes 0 and 1.
    ASSERT_EQ(form->RunSheet()->SheetList().size(), 2u);
    // Loaded whole: the demo was written by the project engine itself.
    QFile file(DemoFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Saved() must reproduce the file byte for byte; every later "back to before" comparison rests
    // on this round trip.
    ASSERT_EQ(Saved(), file.readAll().toStdString());
    ASSERT_FALSE(form->FileHandling().Modified());
    // An empty clipboard means the paste action can only insert what the test itself copied.
    QApplication::clipboard()->clear();
  }
  void TearDown() override { form.reset(); }

  // The project serialized as text; string equality with an earlier result is how these tests
  // measure state.
  std::string Saved() const { return form->FileLoad().SaveToText(form->FileHandling().Project()); }
  TUndoHistory& History() const { return form->UndoControl().History(); }
  TEditMode* Edit() const { return form->RunSheet()->EditModule(); }
  TSheet* Sheet() const { return form->RunSheet()->CurrentSheet(); }
  TTabLeiste* Strip() const { return form->RunSheet()->TabStrip(); }
  // Switches the mode tab bar; the tests use kEdit, kInterface and kRun.
  void Mode(int mode) const { form->ModeBar()->SetTabIndex(mode); }
  template <class T>
  T* Named(const char* name) const {
    // A recursive search by object name that yields nullptr if no child of type T has that name.
    return form->findChild<T*>(QString::fromLatin1(name));
  }
  QAbstractButton* UndoButton() const { return Named<QAbstractButton>("ButtonUndo"); }
  QAbstractButton* RedoButton() const { return Named<QAbstractButton>("ButtonRedo"); }

  // The instrument of the current sheet with this name.
  TOVElement* Element(const std::string& name) const {
    // Only top-level instruments are matched and the first one wins; if none matches, a non-fatal
    // failure is recorded and nullptr is returned.
    for (TOVElement* e : Sheet()->ElementList())
      if (!e->IsSubElement() && e->Name() == name) return e;
    ADD_FAILURE() << "no instrument " << name;
    return nullptr;
  }
  // The editing overlay of an element, found through its edit marker; nullptr if the marker is not
  // a TEditComp.
  static TEditComp* Comp(TOVElement* e) { return dynamic_cast<TEditComp*>(e->EditMarker()); }
  // Element geometry is in canvas coordinates, but events go to the overlay, so points are mapped
  // into the overlay's own frame.
  QPoint On(TOVElement* e, QPoint canvasPoint) const { return Comp(e)->mapFrom(Sheet()->Canvas(), canvasPoint); }
  // Press and release at the element's centre; with Ctrl the element joins the current marking
  // instead of replacing it.
  void Click(TOVElement* e, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
    const QPoint at = On(e, e->geometry().center());
    QTest::mousePress(Comp(e), Qt::LeftButton, modifiers, at);
    QTest::mouseRelease(Comp(e), Qt::LeftButton, modifiers, at);
  }
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
    // Keys go to the current sheet widget, the receiver of edit-mode keys such as Delete, arrows
    // and Ctrl+C or Ctrl+V.
    QTest::keyClick(Sheet(), static_cast<Qt::Key>(key), modifiers);
  }
  // Right-clicks the picture and picks an item of the element menu.
  void ElementMenu(TOVElement* e, const QString& item) const {
    const QPoint at = On(e, e->geometry().center());
    QTest::mousePress(Comp(e), Qt::RightButton, {}, at);
    QTest::mouseRelease(Comp(e), Qt::RightButton, {}, at);
    // The right-click is expected to prepare the element menu; the item is then triggered
    // directly, so no popup loop has to run.
    Pick(Edit()->ElementMenu(), item);
  }
  // Matches action text exactly, triggers the first match and hides the menu; if no item matches,
  // a failure is recorded and nothing runs.
  static void Pick(QMenu* menu, const QString& item) {
    for (QAction* action : menu->actions())
      if (action->text() == item) {
        action->trigger();
        menu->hide();
        return;
      }
    ADD_FAILURE() << "no menu item " << item.toStdString();
  }
  void TabMenu(int tab, const QString& item) const {
    // The point (10,10) lies inside the tab widget's own frame.
    QTest::mouseClick(Strip()->Tab(tab), Qt::RightButton, {}, QPoint(10, 10));
    Pick(Strip()->ContextMenu(), item);
  }

  // The row of the shown listing with this caption.
  template <class Row>
  Row* PropertyRow(const QString& caption) const {
    // Searches the listing the property editor shows now, so ShowProperties or a click must come
    // first; with Row = TEEEintrag, any row type matches.
    const TEEListing* listing = form->PropertyEditor().CurrentListing();
    for (TEEEintrag* row : listing->Rows())
      if (auto* r = dynamic_cast<Row*>(row); r != nullptr && r->Caption() != nullptr && r->Caption()->text() == caption)
        return r;
    ADD_FAILURE() << "no row " << caption.toStdString();
    return nullptr;
  }
  // Focus and select-all make the typed text replace the old value, and Return commits it once,
  // which the tests count as one step.
  static void Type(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
  }
};

// One user change: a trace name, the mode to enter before it, the step text the history should
// report, and the UI events that make the change.
struct Action {
  const char* name;
  int mode;
  QString step;  // as the undo button's tooltip names it
  std::function<void(UndoTest&)> act;
};

// All actions share one window; each ends undone back to its "before", so every action starts from
// the loaded demo state.
TEST_F(UndoTest, EveryKindOfChangeIsOneStepThatUndoesAndRedoesToTheSavedBytes) {
  using T = UndoTest;
  const auto edit = TMainForm::kEdit;
  const auto ports = TMainForm::kInterface;
  // Mixes element, sheet, property and port changes, each expected to produce exactly one history
  // step.
  const std::vector<Action> actions = {
      {"add an instrument", edit, "Instrument hinzufügen",
       [](T& t) { QTest::mouseClick(t.Named<QPushButton>("ButtonAdd7"), Qt::LeftButton); }},
      {"paste a copy", edit, "Einfügen",
       [](T& t) {
         t.Click(t.Element("Zähler"));
         t.Key(Qt::Key_C, Qt::ControlModifier);
         // Copy and then paste is expected to add only the paste as a step, since copying leaves
         // the project unchanged.
         t.Key(Qt::Key_V, Qt::ControlModifier);
       }},
      {"delete three marked", edit, "3 Instrumente entfernen",
       [](T& t) {
         t.Click(t.Element("Rampe"));
         t.Click(t.Element("Ampel"), Qt::ControlModifier);
         t.Click(t.Element("Verlauf"), Qt::ControlModifier);
         // Three Ctrl-marked elements removed by one Delete make one step whose text carries the
         // count.
         t.Key(Qt::Key_Delete);
       }},
      {"a drag over 200 moves", edit, "2 Instrumente verschieben",
       [](T& t) {
         TOVElement* led = t.Element("Sinus positiv");
         t.Click(t.Element("Meldung"));
         t.Click(led, Qt::ControlModifier);
         TEditComp* comp = T::Comp(led);
         QWidget* canvas = t.Sheet()->Canvas();
         const QPoint start = led->geometry().center();
         // The press keeps Ctrl held, so the already-marked element stays marked and both are
         // dragged together.
         QTest::mousePress(comp, Qt::LeftButton, Qt::ControlModifier, comp->mapFrom(canvas, start));
         // The offset grows to (i/4, i/5); at i = 200 that is (50,40), the same point the release
         // uses, so the 200 moves still make one step.
         for (int i = 1; i <= 200; ++i) {
           const QPoint at = comp->mapFrom(canvas, start + QPoint(i / 4, i / 5));
           // A hand-built move event carries the held left button in its buttons state, as a real
           // drag does.
           QMouseEvent move(QEvent::MouseMove, at, comp->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
           QApplication::sendEvent(comp, &move);
         }
         QTest::mouseRelease(comp, Qt::LeftButton, {}, comp->mapFrom(canvas, start + QPoint(50, 40)));
       }},
      {"a resize by its handle", edit, "Größe ändern",
       [](T& t) {
         t.Click(t.Element("Rampe"));
         // Exactly one element is marked here, so the full set of EditGeometry::kHandleCount
         // handles is expected.
         ASSERT_EQ(t.Edit()->SizeHandles().size(), std::size_t{EditGeometry::kHandleCount});
         TSizeHandle* handle = t.Edit()->SizeHandles()[EditGeometry::kBottomRight];
         const QPoint from = handle->rect().center();
         QTest::mousePress(handle, Qt::LeftButton, {}, from);
         // At i = 30 the offset is (30,15), which matches the release point.
         for (int i = 1; i <= 30; ++i) {
           const QPoint at = from + QPoint(i, i / 2);
           QMouseEvent move(QEvent::MouseMove, at, handle->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                            Qt::NoModifier);
           QApplication::sendEvent(handle, &move);
         }
         QTest::mouseRelease(handle, Qt::LeftButton, {}, from + QPoint(30, 15));
       }},
      {"arrow keys in a row", edit, "2 Instrumente verschieben",
       [](T& t) {
         t.Click(t.Element("Rampe"));
         t.Click(t.Element("Zähler"), Qt::ControlModifier);
         // Five arrow-key nudges of two marked elements are expected to merge into a single move
         // step.
         for (int key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Down}) t.Key(key);
       }},
      {"to the front", edit, "Nach Vorne", [](T& t) { t.ElementMenu(t.Element("Sinus"), "Nach Vorne"); }},
      {"to the back", edit, "Nach Hinten", [](T& t) { t.ElementMenu(t.Element("Verlauf"), "Nach Hinten"); }},
      {"resize in the editor", edit, "Eigenschaft ändern",
       [](T& t) {
         t.form->ShowProperties(t.Element("Rampe"));
         // Edit(0) is the first field of the pair row; one Return commits one property change.
         T::Type(t.PropertyRow<TEEEIntPaar>("Abmaße")->Edit(0), "321");
       }},
      {"a formula", edit, "Eigenschaft ändern",
       [](T& t) {
         TOVElement* e = t.Element("Zähler");
         t.form->ShowProperties(e);
         // This walks the element's own listing and types into every formula row it finds, not
         // only the first.
         for (TEEEintrag* row : e->GetListing()->Rows())
           if (auto* formula = dynamic_cast<TEEEEingangUAuswahl*>(row))
             T::Type(formula->findChild<QLineEdit*>(), "#3*2+1");
       }},
      {"a count that shows rows", edit, "Eigenschaft ändern",
       [](T& t) {
         t.form->ShowProperties(t.Element("Sinus positiv"));
         T::Type(t.PropertyRow<TEEEintrag>("Anzahl Farben")->findChild<QLineEdit*>(), "6");
       }},
      {"a font", edit, "Eigenschaft ändern",
       [](T& t) {
         // The font dialog hook is replaced, so no modal dialog opens; it stays installed for the
         // rest of this test.
         t.form->PropertyEditor().Dialogs().PickFont = [](QWidget*, TFontDesc& font) {
           font.Name = "Serif";
           font.Size = 17;
           return true;
         };
         t.form->ShowProperties(t.Element("Meldung"));
         QTest::mouseClick(t.PropertyRow<TEEEFont>("Schriftart")->Button(), Qt::LeftButton);
       }},
      {"a colour", edit, "Eigenschaft ändern",
       [](T& t) {
         t.form->ShowProperties(t.Element("Sinus"));
         T::Type(t.PropertyRow<TEEEFarbe>("Zeigerfarbe")->Edit(), "$00123456");
       }},
      {"a file name", edit, "Eigenschaft ändern",
       [](T& t) {
         t.form->ShowProperties(t.Element("Ampel"));
         TEEListing* listing = t.form->PropertyEditor().CurrentListing();
         for (TEEEintrag* row : listing->Rows())
           if (auto* file = dynamic_cast<TEEEDateiauswahl*>(row); file != nullptr && !file->isHidden()) {
             T::Type(file->Edit(), "anderes.png");
             break;
           }
       }},
      {"a new sheet", edit, "Blatt hinzufügen", [](T& t) { t.TabMenu(0, "Neues Blatt"); }},
      {"delete the first sheet", edit, "Blatt löschen", [](T& t) { t.TabMenu(0, "Blatt Löschen"); }},
      {"rename a sheet", edit, "Blatt umbenennen",
       [](T& t) {
         t.TabMenu(1, "Umbenennen");
         QTest::keyClicks(t.Strip()->RenameField(), "Bedienung neu");
         QTest::keyClick(t.Strip()->RenameField(), Qt::Key_Return);
       }},
      {"move a sheet", edit, "Blatt verschieben", [](T& t) { t.TabMenu(1, "Nach Links"); }},
      {"the background", edit, "Hintergrund ändern",
       [](T& t) {
         // The click is expected to put the listing that holds this colour row into the property
         // panel.
         QTest::mouseClick(t.Named<QPushButton>("Button7"), Qt::LeftButton);
         T::Type(t.PropertyRow<TEEEFarbe>("Ausführen")->Edit(), "$00335577");
       }},
      {"add a port", ports, "Schnittstelle hinzufügen",
       [](T& t) { QTest::mouseClick(t.Named<QPushButton>("BitBtnCom"), Qt::LeftButton); }},
      {"remove a port", ports, "Schnittstelle entfernen",
       [](T& t) {
         TInterfaceSheet* sheet = Part<TInterfaceSheet>(*t.form, "InterfaceSheet");
         // A click at (3,3) inside a port box marks that box, so the removal and the settings page
         // apply to it.
         QTest::mouseClick(sheet->PortBoxes().front(), Qt::LeftButton, {}, QPoint(3, 3));
         QTest::mouseClick(t.Named<QPushButton>("BitBtnEntf"), Qt::LeftButton);
       }},
      {"a port setting", ports, "Schnittstelle einstellen",
       [](T& t) {
         TInterfaceSheet* sheet = Part<TInterfaceSheet>(*t.form, "InterfaceSheet");
         QTest::mouseClick(sheet->PortBoxes().front(), Qt::LeftButton, {}, QPoint(3, 3));
         T::Type(t.Named<QLineEdit>("EditUDPLocalPort"), "15099");
       }},
  };

  for (const Action& a : actions) {
    SCOPED_TRACE(a.name);
    // Each action runs in its own mode, and the snapshots are taken in that mode.
    Mode(a.mode);
    const std::string before = Saved();
    const int index = History().Index();
    a.act(*this);
    const std::string after = Saved();
    // An action that leaves the bytes unchanged would make the undo checks below pass on nothing.
    ASSERT_NE(after, before) << "the action changed nothing";
    ASSERT_EQ(History().Index(), index + 1) << "one action, one step";
    EXPECT_EQ(History().UndoText(), a.step);
    // The buttons are checked in edit mode, whatever mode the action ran in.
    Mode(TMainForm::kEdit);
    EXPECT_EQ(UndoButton()->toolTip(), QStringLiteral("Rückgängig: ") + a.step);
    ASSERT_TRUE(UndoButton()->isEnabled());
    QTest::mouseClick(UndoButton(), Qt::LeftButton);
    EXPECT_EQ(Saved(), before);
    EXPECT_EQ(RedoButton()->toolTip(), QStringLiteral("Wiederholen: ") + a.step);
    QTest::mouseClick(RedoButton(), Qt::LeftButton);
    EXPECT_EQ(Saved(), after);
    // After redo and a second undo, "before" must come back byte for byte each time.
    QTest::mouseClick(UndoButton(), Qt::LeftButton);
    EXPECT_EQ(Saved(), before);
    // Every earlier action ended undone, so "before" equals the loaded bytes and the project must
    // count as unmodified.
    EXPECT_FALSE(form->FileHandling().Modified()) << "back at the loaded state";
  }
  // Every step undone: the buttons say so.
  while (History().CanUndo()) History().Undo();
  EXPECT_FALSE(UndoButton()->isEnabled());
  EXPECT_TRUE(RedoButton()->isEnabled());
}

// An edit on a port's settings page is one step like any other, whatever the
// port's kind, and the page shows the port again when a step is replayed.
TEST_F(UndoTest, APortSettingOfEveryKindIsOneStepAndThePageFollowsTheReplay) {
  Mode(TMainForm::kInterface);
  // A new MQTT port is appended, and its box is the last one.
  QTest::mouseClick(Named<QPushButton>("BitBtnMQTT"), Qt::LeftButton);
  TInterfaceSheet* sheet = Part<TInterfaceSheet>(*form, "InterfaceSheet");
  QTest::mouseClick(sheet->PortBoxes().back(), Qt::LeftButton, {}, QPoint(3, 3));
  QLineEdit* host = Named<QLineEdit>("EditMQTTHost");
  ASSERT_NE(host, nullptr);
  // The page shows the new port's default host before any edit.
  ASSERT_EQ(host->text(), "127.0.0.1");
  const std::string added = Saved();
  const int index = History().Index();
  Type(host, "broker.lab");
  const std::string edited = Saved();
  ASSERT_NE(edited, added);
  ASSERT_EQ(History().Index(), index + 1) << "one edit, one step";
  EXPECT_EQ(History().UndoText(), QStringLiteral("Schnittstelle einstellen"));
  QTest::mouseClick(UndoButton(), Qt::LeftButton);
  EXPECT_EQ(Saved(), added);
  // Undo must update the page field as well as the saved text.
  EXPECT_EQ(host->text(), "127.0.0.1");
  QTest::mouseClick(RedoButton(), Qt::LeftButton);
  EXPECT_EQ(Saved(), edited);
  EXPECT_EQ(host->text(), "broker.lab");
}

// "Keine Daten nach" is one step like the other settings. Off, its key is
// left out of the port's section, so replaying a step back to off must not
// keep the value the port had.
TEST_F(UndoTest, TheSilenceSettingIsOneStepBackToOffAndOn) {
  Mode(TMainForm::kInterface);
  QTest::mouseClick(Named<QPushButton>("BitBtnUDP"), Qt::LeftButton);
  TInterfaceSheet* sheet = Part<TInterfaceSheet>(*form, "InterfaceSheet");
  QTest::mouseClick(sheet->PortBoxes().back(), Qt::LeftButton, {}, QPoint(3, 3));
  TOVPort* port = sheet->PortBoxes().back()->Port();
  // The spin box comes from the settings page of this port's kind.
  QSpinBox* silence = sheet->Page(port->KindCode())->SpinSilence();
  ASSERT_EQ(silence->value(), TOVPort::kNewPortSilence);
  // Select-all, then typed digits, then Return commits each value as one edit.
  const auto set = [&](const char* seconds) {
    silence->selectAll();
    QTest::keyClicks(silence, QString::fromLatin1(seconds));
    QTest::keyClick(silence, Qt::Key_Return);
  };
  const std::string added = Saved();
  const int index = History().Index();
  set("0");
  const std::string off = Saved();
  ASSERT_EQ(History().Index(), index + 1) << "one edit, one step";
  // Off means zero, and then the key is left out of the saved text entirely.
  EXPECT_EQ(off.find("silence"), std::string::npos);
  set("9");
  const std::string nine = Saved();
  // Saved lines end in CRLF, so the key and its value are searched as a whole line.
  ASSERT_NE(nine.find("silence 9\r\n"), std::string::npos);

  QTest::mouseClick(UndoButton(), Qt::LeftButton);
  EXPECT_EQ(Saved(), off);
  // Replaying back to off must reset both the port and the spin box to 0, not keep 9.
  EXPECT_EQ(port->Silence(), 0);
  EXPECT_EQ(silence->value(), 0);
  QTest::mouseClick(UndoButton(), Qt::LeftButton);
  EXPECT_EQ(Saved(), added);
  // A second undo goes back to the new port's default silence.
  EXPECT_EQ(silence->value(), TOVPort::kNewPortSilence);
  QTest::mouseClick(RedoButton(), Qt::LeftButton);
  // Two redos replay both edits, first to off and then to 9.
  QTest::mouseClick(RedoButton(), Qt::LeftButton);
  EXPECT_EQ(Saved(), nine);
  EXPECT_EQ(silence->value(), 9);
}

// A port that comes back from its section (an undone removal, an opened
// project) shows its own settings in its box, not the defaults of a new port
// of its kind.
TEST_F(UndoTest, APortReadFromItsSectionShowsItsOwnSettingsInItsBox) {
  Mode(TMainForm::kInterface);
  TInterfaceSheet* sheet = Part<TInterfaceSheet>(*form, "InterfaceSheet");
  // Returns the label text only while there is exactly one box, so an extra box or no box at all
  // fails the comparison.
  const auto info = [sheet] {
    return sheet->PortBoxes().size() == 1 ? sheet->PortBoxes().front()->InfoLabel()->text().toStdString()
                                          : std::string();
  };
  const std::string demo = "127.0.0.1 /15005 | 127.0.0.1 /15006 |";
  ASSERT_EQ(info(), demo);
  QTest::mouseClick(sheet->PortBoxes().front(), Qt::LeftButton, {}, QPoint(3, 3));
  // Removes the demo's only port, which was marked by the click before.
  QTest::mouseClick(Named<QPushButton>("BitBtnEntf"), Qt::LeftButton);
  ASSERT_TRUE(sheet->PortBoxes().empty());
  QTest::mouseClick(UndoButton(), Qt::LeftButton);
  EXPECT_EQ(info(), demo);
  QTest::mouseClick(RedoButton(), Qt::LeftButton);
  // A redo followed by an undo rebuilds the box once more from its section.
  QTest::mouseClick(UndoButton(), Qt::LeftButton);
  EXPECT_EQ(info(), demo);

  form->FileHandling().OpenFile(DemoFile());
  // Opening a file is followed by a new switch to the interface page before the label is read.
  Mode(TMainForm::kInterface);
  EXPECT_EQ(info(), demo);
}

// The settings every kind shares and the replay port's own are steps too: a
// capture file typed on the replay port's page goes back to none on undo.
TEST_F(UndoTest, TheCaptureAndTheReplaySettingsAreStepsOfTheirPage) {
  Mode(TMainForm::kInterface);
  QTest::mouseClick(Named<QPushButton>("BitBtnReplay"), Qt::LeftButton);
  TInterfaceSheet* sheet = Part<TInterfaceSheet>(*form, "InterfaceSheet");
  QTest::mouseClick(sheet->PortBoxes().back(), Qt::LeftButton, {}, QPoint(3, 3));
  // The page for the replay kind; the next check confirms it is the one the notebook shows.
  auto* page = static_cast<TReplayPage*>(sheet->Page(TReplayPort::kKindCode));
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(sheet->Notebook()->currentWidget(), page);
  auto* port = static_cast<TReplayPort*>(page->Port());
  const std::string added = Saved();
  // The capture file is typed first, then the file and the speed: three commits that must take
  // three undos.
  Type(page->EditCapture(), "runs/again.cap");
  EXPECT_EQ(port->CaptureFile(), "runs/again.cap");
  Type(page->EditFile(), "runs/first.cap");
  // Typed with a comma, yet the check below expects 0.5.
  Type(page->EditSpeed(), "0,5");
  EXPECT_EQ(port->File(), "runs/first.cap");
  EXPECT_EQ(port->Speed(), 0.5);
  const std::string edited = Saved();
  // The speed's decimal separator is the system's.
  EXPECT_NE(edited.find("OVREPLAYPORT\r\nfile \"runs/first.cap\"\r\nspeed 0"), std::string::npos) << edited;
  EXPECT_NE(edited.find("loop false\r\nreconnect true\r\ncapture \"runs/again.cap\"\r\n"), std::string::npos) << edited;
  for (int step = 0; step < 3; ++step) QTest::mouseClick(UndoButton(), Qt::LeftButton);
  EXPECT_EQ(Saved(), added);
  // Undo must clear both the port's capture file and the page field.
  EXPECT_EQ(port->CaptureFile(), "");
  EXPECT_EQ(page->EditCapture()->text(), "");
  for (int step = 0; step < 3; ++step) QTest::mouseClick(RedoButton(), Qt::LeftButton);
  EXPECT_EQ(Saved(), edited);
  EXPECT_EQ(page->EditCapture()->text(), "runs/again.cap");
}

// A step replays on the sheet it belongs to, whichever is visible: undone on
// the interface page, where no sheet shows, it leaves the visible tab alone;
// in edit mode the user is taken to the sheet to see what came back.
TEST_F(UndoTest, AnUndoOnAnotherSheetChangesThatSheetAndShowsItOnlyWhereTheUserSeesIt) {
  const std::string loaded = Saved();
  Click(Element("Rampe"));
  // The step belongs to sheet 0; the user then moves to sheet 1.
  Key(Qt::Key_Delete);
  const std::string deleted = Saved();
  ASSERT_NE(deleted, loaded);
  Strip()->SelectTab(1);
  ASSERT_EQ(form->RunSheet()->CurrentIndex(), 1);

  Mode(TMainForm::kInterface);
  // Undo on the interface page restores the bytes but must not switch the current sheet.
  form->UndoControl().Undo();
  EXPECT_EQ(Saved(), loaded);
  EXPECT_EQ(form->RunSheet()->CurrentIndex(), 1) << "no sheet shows on the interface page";
  form->UndoControl().Redo();
  EXPECT_EQ(Saved(), deleted);
  EXPECT_EQ(form->RunSheet()->CurrentIndex(), 1);

  Mode(TMainForm::kEdit);
  // In edit mode the same undo switches to sheet 0 and leaves the restored element marked.
  form->UndoControl().Undo();
  EXPECT_EQ(Saved(), loaded);
  ASSERT_EQ(form->RunSheet()->CurrentIndex(), 0) << "the user sees what came back";
  EXPECT_EQ(Edit()->QtyMarked(), 1);
}

TEST_F(UndoTest, TheShortcutsActInEditModeAndOnTheInterfacePageButNotInRunMode) {
  form->activateWindow();
  // Keyboard shortcuts reach the window only when it is active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  const std::string loaded = Saved();
  Click(Element("Rampe"));
  Key(Qt::Key_Delete);
  const std::string deleted = Saved();
  ASSERT_NE(deleted, loaded);

  QTest::keySequence(form.get(), QKeySequence(Qt::CTRL | Qt::Key_Z));
  EXPECT_EQ(Saved(), loaded);
  QTest::keySequence(form.get(), QKeySequence(Qt::CTRL | Qt::Key_Y));
  EXPECT_EQ(Saved(), deleted);
  QTest::keySequence(form.get(), QKeySequence(Qt::CTRL | Qt::Key_Z));
  // Ctrl+Shift+Z redoes just as Ctrl+Y does, so the pair ends on the deleted state.
  QTest::keySequence(form.get(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
  EXPECT_EQ(Saved(), deleted);

  Mode(TMainForm::kRun);
  // In run mode the shortcut must leave the bytes alone.
  QTest::keySequence(form.get(), QKeySequence(Qt::CTRL | Qt::Key_Z));
  EXPECT_EQ(Saved(), deleted) << "run mode does not change the panel";
  Mode(TMainForm::kInterface);
  QTest::keySequence(form.get(), QKeySequence(Qt::CTRL | Qt::Key_Z));
  EXPECT_EQ(Saved(), loaded);
}

TEST_F(UndoTest, UndoingBackToTheSavedStateLeavesThePanelUnmodified) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The first save gives a saved state with the nudge that follows still in front of it.
  ASSERT_TRUE(form->FileHandling().SaveFileAs(dir.filePath(QStringLiteral("p.orvn"))));
  TOVElement* ramp = Element("Rampe");
  Click(ramp);
  Key(Qt::Key_Right);
  // This save marks the state after one nudge as the saved point.
  ASSERT_TRUE(form->FileHandling().SaveFileAs(dir.filePath(QStringLiteral("p.orvn"))));
  const std::string saved = Saved();
  // Nudges after a save do not merge into the step before it.
  Key(Qt::Key_Right);
  Key(Qt::Key_Right);
  EXPECT_TRUE(form->FileHandling().Modified());
  History().Undo();
  EXPECT_EQ(Saved(), saved);
  EXPECT_FALSE(form->FileHandling().Modified());
  History().Redo();
  EXPECT_TRUE(form->FileHandling().Modified());
  // The second undo steps before the saved point, so the project is modified again.
  History().Undo();
  History().Undo();
  EXPECT_TRUE(form->FileHandling().Modified()) << "before the save";

  // A new project and an opened one start without history.
  EXPECT_TRUE(History().CanUndo() || History().CanRedo());
  // Opening clears the history on both sides, and the undo button with it.
  form->FileHandling().OpenFile(dir.filePath(QStringLiteral("p.orvn")));
  EXPECT_FALSE(History().CanUndo());
  EXPECT_FALSE(History().CanRedo());
  EXPECT_FALSE(UndoButton()->isEnabled());
  QTest::mouseClick(Named<QPushButton>("ButtonAdd1"), Qt::LeftButton);
  ASSERT_TRUE(History().CanUndo());
  // A reset project starts without history, just as an opened one does.
  form->FileHandling().ResetProject();
  EXPECT_FALSE(History().CanUndo());
}

TEST_F(UndoTest, TheHistoryKeepsTheLastStepsWithinItsBoundsAndDropsTheOldest) {
  QPushButton* add = Named<QPushButton>("ButtonAdd1");
  const std::size_t loaded = Sheet()->ElementList().size();
  // Five more steps than the cap; the count must stay at kMaxSteps.
  for (int i = 0; i < TUndoHistory::kMaxSteps + 5; ++i) QTest::mouseClick(add, Qt::LeftButton);
  EXPECT_EQ(History().Count(), TUndoHistory::kMaxSteps);
  while (History().CanUndo()) History().Undo();
  // Only kMaxSteps additions can be undone, so the five oldest additions remain.
  EXPECT_EQ(Sheet()->ElementList().size(), loaded + 5) << "the five oldest steps were dropped";

  // A byte budget below two steps keeps the newest step alone.
  History().Clear();
  Click(Element("Rampe"));
  Key(Qt::Key_Delete);
  // Bytes() after one delete step measures the size of a single step.
  const std::size_t oneStep = History().Bytes();
  EXPECT_GT(oneStep, 0u);
  // If one step takes 1000 bytes, the budget is 1500, which is below two such steps, so adding a
  // second step drops the first.
  History().SetLimits(TUndoHistory::kMaxSteps, oneStep + oneStep / 2);
  Click(Element("Zähler"));
  Key(Qt::Key_Delete);
  EXPECT_EQ(History().Count(), 1);
  // The surviving step is the newest one, the second delete.
  EXPECT_EQ(History().UndoText(), QStringLiteral("Instrument entfernen"));
  History().Undo();
  EXPECT_FALSE(History().CanUndo());
}

TEST_F(UndoTest, AnUndoneDeleteReceivesFramesAgainInTheNextRun) {
  // The demo's UDP port listens on a free local port.
  QUdpSocket probe;
  // Binding to port 0 lets the system choose a free port; the probe is then closed so the UDP port
  // can take it.
  ASSERT_TRUE(probe.bind(QHostAddress::LocalHost, 0));
  const quint16 local = probe.localPort();
  probe.close();
  auto* port = dynamic_cast<TUDPPort*>(form->Ports().At(0));
  ASSERT_NE(port, nullptr);
  port->SetLocalPort(std::to_string(local));

  Click(Element("Rampe"));
  Key(Qt::Key_Delete);
  History().Undo();
  // The element is looked up again after the undo, from the sheet as it is now.
  auto* display = dynamic_cast<TOVNumericDisp*>(Element("Rampe"));
  ASSERT_NE(display, nullptr);

  Mode(TMainForm::kRun);
  form->TerminalConnect();
  ASSERT_TRUE(form->Connected());
  QUdpSocket device;
  ASSERT_TRUE(device.bind(QHostAddress::LocalHost, 0));
  // The port takes datagrams of its configured remote address only.
  const QByteArray frame("#2F42,5;");
  // qWaitFor reruns the lambda, which sends the frame again on each poll until the display shows
  // the value or 5000 ms pass.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        device.writeDatagram(frame, QHostAddress::LocalHost, local);
        return display->ValueCaption().startsWith(QStringLiteral("42.5"));
      },
      5000));
  // Disconnects before the test ends, so the port releases its socket.
  form->TerminalDisconnect();
}

}  // namespace
