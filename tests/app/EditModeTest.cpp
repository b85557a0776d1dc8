// Edit mode on the program's own window: selection, dragging, the grid keys,
// deleting, restacking, copy and paste, and the channel table's marks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "WindowParts.h"
#include "app/TChTitel.h"
#include "app/TChannelSet.h"
#include "app/TChannelTable.h"
#include "app/TMainForm.h"
#include "app/TRunPage.h"
#include "app/TUndoControl.h"
#include "core/Conversions.h"
#include "instruments/TOVAnalogDisp.h"
#include "instruments/TOVButton.h"
#include "instruments/TOVNumericDisp.h"
#include "portwidgets/PortRegistry.h"
#include "project/TFileLoad.h"
#include "services/TUndoHistory.h"
#include "services/ToolkitConversions.h"
#include "workspace/EditGeometry.h"
#include "workspace/Recalculation.h"
#include "workspace/TCopyPaste.h"
#include "workspace/TEditComp.h"
#include "workspace/TEditMode.h"
#include "workspace/TEditPanel.h"
#include "workspace/TMarkFrame.h"
#include "workspace/TRunSheet.h"
#include "workspace/TSheet.h"
#include "workspace/TSheetBckgnd.h"
#include "workspace/TSizeHandle.h"
#include "workspace/TTabLeiste.h"

namespace {

// Saves and loads the sheets and their instruments, as the project commands do.
class TSheetsProject : public TFLProject {
 public:
  // Holds only a reference to the run sheet, so the run sheet must outlive this project object;
  // each test builds one on the stack while its form is alive.
  explicit TSheetsProject(TRunSheet& runSheet) : FRunSheet(runSheet) {}
  // No port sections are written or read, so a save through this project holds only the sheets and
  // their instruments.
  std::vector<TFLStoredObject> Ports() const override { return {}; }
  std::vector<const TFLObject*> Sheets() const override {
    // Copies the run sheet's list afresh on each call, so a save or load after ResetSheets sees
    // the sheets present at that moment.
    return {FRunSheet.SheetList().begin(), FRunSheet.SheetList().end()};
  }
  const TFLSet* SheetSet() const override { return FRunSheet.SheetSet(); }
  // Pairs each instrument with its own file set, in element-list order; the save writes that
  // order, and the restacking test reads it back to check that list order and file order agree.
  std::vector<TFLStoredObject> Instruments(const TFLObject& sheet) const override {
    std::vector<TFLStoredObject> list;
    // The static cast assumes every sheet handed in is a TSheet, which holds for the objects that
    // Sheets() returns.
    for (TOVElement* e : static_cast<const TSheet&>(sheet).ElementList()) list.push_back({e, e->FileSet()});
    return list;
  }
  void ClosePropertyEditor() override {}
  // Messages are dropped, so a failed save or load shows up only through the false result of
  // SaveAll or LoadAll.
  void ShowMessage(const std::string&) override {}

 private:
  TRunSheet& FRunSheet;
};

// std::getline splits on '\n' alone, so a "\r\n" text keeps its '\r' at the end of each line; the
// copy test adds "\r" to its expected position line for this reason. An empty text gives an empty
// vector, and a final newline adds no empty line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Each test gets a new main form, shown and exposed, with an empty first sheet and a record of
// every properties request made by the edit module.
struct EditModeFixture : ::testing::Test {
  std::unique_ptr<TMainForm> form;
  std::vector<std::string> propertiesShown;  // "" for a close

  void SetUp() override {
    form = std::make_unique<TMainForm>();
    // The section texts below write decimals as "250,5" and "2,5", and saved text is compared byte
    // for byte, so the separator must be the comma before any section is loaded or saved.
    SetDecimalSeparator(',');
    // A fixed window size keeps the visible sheet area the same from run to run, which the
    // first-free-spot placement and the free-area clicks at canvas points rely on.
    form->resize(954, 600);
    form->show();
    // Grabs, childAt and mapping to global coordinates need a window that is really on screen;
    // without this wait the pixel and hit tests could read an unpainted canvas.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // An empty first sheet.
    for (TOVElement* e : std::vector<TOVElement*>(Sheet()->ElementList())) TOVElement::DeleteElement(e);
    // A null element means the properties were closed and is recorded as "", so a test can tell a
    // single-mark click (the source string) from a multi-mark or drag ("").
    Edit()->OnShowProperties = [this](TOVElement* e) { propertiesShown.push_back(e ? e->Source() : ""); };
    // Empties the clipboard so that no paste in this test picks up data left by an earlier one.
    QApplication::clipboard()->clear();
  }
  // Destroys the form after each test, so the next SetUp starts from a new one.
  void TearDown() override { form.reset(); }

  TEditMode* Edit() const { return form->RunSheet()->EditModule(); }
  TChannelTable* ChannelTable() const { return Part<TChannelTable>(*form, "ChannelTable"); }
  TSheet* Sheet() const { return form->RunSheet()->CurrentSheet(); }
  QWidget* Canvas() const { return Sheet()->Canvas(); }
  // dynamic_cast yields null when the instrument's marker is not a TEditComp; the helpers below
  // use the result at once.
  static TEditComp* Comp(TOVElement* e) { return dynamic_cast<TEditComp*>(e->EditMarker()); }

  // Adds through the form, as the add button would, then moves the instrument and sets its source;
  // by default it is a numeric display reading "#5".
  TOVElement* Add(int x, int y, const std::string& source = "#5", int kind = TOVNumericDisp::kKindCode) {
    TOVElement* e = form->AddInstrument(kind);
    e->SetX(x);
    e->SetY(y);
    e->SetSource(source);
    return e;
  }

  // The pointer at a point of the sheet's canvas, over the given picture.
  void Press(TOVElement* e, QPoint at, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // QTest events take widget-local points, so the canvas point is mapped into the picture's
    // coordinates before the press.
    QTest::mousePress(Comp(e), button, modifiers, Comp(e)->mapFrom(Canvas(), at));
  }
  void MoveTo(TOVElement* e, QPoint at, Qt::MouseButton button = Qt::LeftButton,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    MoveOver(Comp(e), at, button, modifiers);
  }
  // A pointer move with the button held over a widget of the canvas.
  void MoveOver(QWidget* widget, QPoint at, Qt::MouseButton button = Qt::LeftButton,
                Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Built by hand so the event lists the button as held while naming no changed button, the way
    // a real drag reports each move; the global point follows from the same local point.
    const QPoint local = widget->mapFrom(Canvas(), at);
    QMouseEvent move(QEvent::MouseMove, local, widget->mapToGlobal(local), Qt::NoButton, button, modifiers);
    QApplication::sendEvent(widget, &move);
  }
  // Drags the resize handle of the single mark by delta.
  void DragHandle(EditGeometry::THandle which, QPoint delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Handles exist only while exactly one instrument is marked, so this asserts that state before
    // indexing the handle list.
    ASSERT_EQ(Edit()->SizeHandles().size(), std::size_t{EditGeometry::kHandleCount});
    TSizeHandle* handle = Edit()->SizeHandles()[which];
    // The handle's geometry is in canvas coordinates, so its centre is the canvas point where the
    // drag starts.
    const QPoint from = handle->geometry().center();
    QTest::mousePress(handle, Qt::LeftButton, modifiers, handle->mapFrom(Canvas(), from));
    // The move goes halfway first and then the whole way, so the handle sees two move events
    // before the release, as a real drag gives it.
    MoveOver(handle, from + delta / 2, Qt::LeftButton, modifiers);
    MoveOver(handle, from + delta, Qt::LeftButton, modifiers);
    QTest::mouseRelease(handle, Qt::LeftButton, modifiers, handle->mapFrom(Canvas(), from + delta));
  }
  void Release(TOVElement* e, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseRelease(Comp(e), button, Qt::NoModifier, Comp(e)->mapFrom(Canvas(), at));
  }
  void Click(TOVElement* e, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Press and release land on the same point, the instrument's centre, so the gesture stays
    // below the drag threshold and counts as a click.
    const QPoint at = e->geometry().center();
    Press(e, at, Qt::LeftButton, modifiers);
    Release(e, at);
  }
  std::vector<TOVElement*> Marked() const {
    std::vector<TOVElement*> list;
    // Built in mark order, index 0 first, so tests that compare whole vectors also check the order
    // in which instruments were marked.
    for (int i = 0; i < Edit()->QtyMarked(); ++i) list.push_back(Edit()->MarkedComp(i)->Element());
    return list;
  }
  // findChildren also finds hidden frames, so a count of zero means the frames were destroyed, not
  // just hidden.
  std::size_t FrameCount() const { return form->findChildren<TMarkFrame*>().size(); }
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Keys go to the sheet widget, where the edit module's shortcuts are handled.
    QTest::keyClick(Sheet(), static_cast<Qt::Key>(key), modifiers);
  }
  // Returns the first action whose text matches exactly, or nullptr when none does; callers
  // trigger the result straight away.
  QAction* MenuAction(QMenu* menu, const QString& text) {
    for (QAction* a : menu->actions())
      if (a->text() == text) return a;
    return nullptr;
  }
};

}  // namespace

TEST_F(EditModeFixture, ClickSelectsAloneAndOpensPropertiesCtrlClickAddsAndClosesThem) {
  TOVElement* a = Add(10, 10, "#1");
  TOVElement* b = Add(300, 10, "#2");
  // A plain click on the first instrument marks it alone and reports its source to the properties
  // callback.
  Click(a);
  EXPECT_EQ(Marked(), std::vector<TOVElement*>{a});
  ASSERT_FALSE(propertiesShown.empty());
  EXPECT_EQ(propertiesShown.back(), "#1");
  // With two instruments marked, the properties callback gets a null element, recorded as "".
  Click(b, Qt::ControlModifier);
  EXPECT_EQ(Marked(), (std::vector<TOVElement*>{a, b}));
  EXPECT_EQ(propertiesShown.back(), "");
  Click(a, Qt::ControlModifier);  // a marked picture stays marked
  EXPECT_EQ(Marked(), (std::vector<TOVElement*>{a, b}));
  Click(b);  // without Ctrl, a click selects alone
  EXPECT_EQ(Marked(), std::vector<TOVElement*>{b});
  // The plain click also removed a's frame, so a single frame is left.
  EXPECT_EQ(FrameCount(), 1u);
}

// Checks the threshold twice: the static predicate on the raw delta and a real press, move and
// release on an instrument.
TEST_F(EditModeFixture, FourPixelsAreAClickFivePixelsDrag) {
  struct Case {
    const char* name;
    QPoint delta;
    bool drags;
  };
  const Case cases[] = {
      {"4 right 4 down", {4, 4}, false}, {"4 left 4 up", {-4, -4}, false}, {"5 right", {5, 0}, true},
      {"5 left", {-5, 0}, true},         {"5 down", {0, 5}, true},         {"5 up", {0, -5}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // (4,4) lies about 5.7 pixels away in a straight line yet counts as a click, so the threshold
    // is not measured on that distance; a 5-pixel step along one axis already drags.
    EXPECT_EQ(TEditMode::PastDragThreshold(c.delta.x(), c.delta.y()), c.drags);
    // A new instrument per case at (100,100), deleted at the end of the loop, so no case starts
    // from another case's move.
    TOVElement* e = Add(100, 100);
    const QPoint start = e->geometry().center();
    // Cleared so that back() reflects only this gesture.
    propertiesShown.clear();
    Press(e, start);
    MoveTo(e, start + c.delta);
    Release(e, start + c.delta);
    // A drag moves by exactly the pointer's delta, e.g. "5 right" leaves the instrument at
    // (105,100); a click leaves it at (100,100).
    EXPECT_EQ(e->pos(), c.drags ? QPoint(100, 100) + c.delta : QPoint(100, 100));
    // A click opens the properties of the one marked instrument; a drag closes them.
    ASSERT_FALSE(propertiesShown.empty());
    EXPECT_EQ(propertiesShown.back(), c.drags ? "" : "#5");
    TOVElement::DeleteElement(e);
  }
}

TEST_F(EditModeFixture, DraggingThreeBy37PixelsMovesAllAndSurvivesSaveAndLoad) {
  TOVElement* a = Add(10, 20, "#1");
  TOVElement* b = Add(10, 100, "#2");
  TOVElement* c = Add(250, 200, "#3");
  Click(a);
  Click(b, Qt::ControlModifier);
  Click(c, Qt::ControlModifier);
  const QPoint start = b->geometry().center();
  // The press holds Ctrl on an instrument that is already marked, which keeps all three marked, as
  // in the first test, so the drag carries all three.
  Press(b, start, Qt::LeftButton, Qt::ControlModifier);
  MoveTo(b, start + QPoint(10, 0));  // the first step after the threshold takes the whole way
  // The first move, 10 pixels right, shifts a's picture from x 10 to 20 at once, while the
  // instrument itself has not moved yet.
  EXPECT_EQ(Comp(a)->pos(), QPoint(20, 20));
  EXPECT_EQ(a->pos(), QPoint(10, 20));  // the live instruments wait for the release
  // Mark frames are hidden while the pictures travel and come back after the release.
  EXPECT_FALSE(Edit()->MarkFrame(0)->isVisible());
  MoveTo(b, start + QPoint(37, 0));
  Release(b, start + QPoint(37, 0));
  // Every marked instrument moves by the same 37 pixels: 10 + 37 = 47 for a and b, and 250 + 37 =
  // 287 for c.
  EXPECT_EQ(a->pos(), QPoint(47, 20));
  EXPECT_EQ(b->pos(), QPoint(47, 100));
  EXPECT_EQ(c->pos(), QPoint(287, 200));
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(Edit()->MarkFrame(i)->isVisible());
    // Each frame is its picture's rectangle grown by 3 pixels on every side, the ring that the
    // marker test checks pixel by pixel.
    EXPECT_EQ(Edit()->MarkFrame(i)->geometry(), Edit()->MarkedComp(i)->geometry().adjusted(-3, -3, 3, 3));
  }

  // A save and reload in a temporary directory shows that the release updated the instruments
  // themselves, not just their pictures.
  QTemporaryDir dir;
  TSheetsProject project(*form->RunSheet());
  form->FileLoad().FileName = dir.filePath("drag.orvn").toStdString();
  ASSERT_TRUE(form->FileLoad().SaveAll(project));
  form->RunSheet()->ResetSheets();
  // ResetSheets leaves an empty current sheet, so every instrument after LoadAll comes from the
  // file.
  ASSERT_TRUE(Sheet()->ElementList().empty());
  ASSERT_TRUE(form->FileLoad().LoadAll(project));
  std::vector<QPoint> positions;
  for (TOVElement* e : Sheet()->ElementList()) positions.push_back(e->pos());
  // The loaded positions come back in saved order, which is the element-list order of a, b and c.
  EXPECT_EQ(positions, (std::vector<QPoint>{{47, 20}, {47, 100}, {287, 200}}));
}

TEST_F(EditModeFixture, DraggingFarOutsideKeepsWhatTheSetterAccepts) {
  TOVElement* e = Add(100, 100);
  const QPoint start = e->geometry().center();
  Press(e, start);
  // x = 100 + 20000 lies beyond kMaxCoordinate; y = 100 + 50 is within range.
  MoveTo(e, start + QPoint(20000, 50));
  Release(e, start + QPoint(20000, 50));
  // x beyond the largest coordinate is refused; y is taken.
  EXPECT_EQ(e->pos(), QPoint(100, 150));
  // After a refused x, the picture and its frame return to the instrument's real rectangle instead
  // of staying where the pointer left them.
  EXPECT_EQ(Comp(e)->geometry(), e->geometry());
  EXPECT_EQ(Edit()->MarkFrame(0)->geometry(), e->geometry().adjusted(-3, -3, 3, 3));
}

TEST_F(EditModeFixture, ArrowKeysMoveMarkedInstrumentsToTheNextGridLine) {
  struct Case {
    int key;
    int from1, from2, to1, to2;
  };
  // The pairs trace the grid: Right takes 25 to 30 and 40 to 50, Left takes 25 to 20 and 40 to 30,
  // so a position already on a line still moves one full step; Left from 0 and Up from 0 stay at
  // 0, and Up from 9 reaches 0.
  const Case cases[] = {
      {Qt::Key_Right, 25, 40, 30, 50}, {Qt::Key_Left, 25, 40, 20, 30}, {Qt::Key_Left, 0, 20, 0, 10},
      {Qt::Key_Down, 25, 40, 30, 50},  {Qt::Key_Up, 25, 40, 20, 30},   {Qt::Key_Up, 0, 9, 0, 0},
  };
  TOVElement* a = Add(0, 0);
  TOVElement* b = Add(300, 300);
  Click(a);
  Click(b, Qt::ControlModifier);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "key " << c.key << " from " << c.from1);
    const bool horizontal = c.key == Qt::Key_Left || c.key == Qt::Key_Right;
    // Only the axis under test is set, for both marked instruments, so each case starts from known
    // values on that axis.
    for (auto [e, v] : {std::pair{a, c.from1}, std::pair{b, c.from2}}) horizontal ? e->SetX(v) : e->SetY(v);
    Key(c.key);
    EXPECT_EQ(horizontal ? a->x() : a->y(), c.to1);
    EXPECT_EQ(horizontal ? b->x() : b->y(), c.to2);
    // The picture and b's frame follow a key move at once; no release is needed, unlike a mouse
    // drag.
    EXPECT_EQ(Comp(a)->geometry(), a->geometry());
    EXPECT_EQ(Edit()->MarkFrame(1)->geometry(), b->geometry().adjusted(-3, -3, 3, 3));
  }
  // A held key stops at the largest coordinate the setter takes.
  a->SetX(8970);
  // Repeated presses past the largest coordinate leave both the instrument and its picture exactly
  // at kMaxCoordinate, not at a refused x.
  for (int i = 0; i < 50; ++i) Key(Qt::Key_Right);
  EXPECT_EQ(a->x(), TOVElement::kMaxCoordinate);
  EXPECT_EQ(Comp(a)->x(), TOVElement::kMaxCoordinate);
}

TEST_F(EditModeFixture, DeleteRemovesOnlyMarkedInstrumentsOthersStillReceive) {
  auto* kept = static_cast<TOVNumericDisp*>(Add(10, 10, "#5"));
  TOVElement* doomed = Add(300, 10, "#5+1");
  // QPointer becomes null when the QObject it watches is destroyed, so it shows that the
  // instrument was deleted, not just taken off the sheet.
  QPointer<TOVElement> watch(doomed);

  // Nothing marked: the key passes on, nothing goes.
  EXPECT_FALSE(Edit()->EditKeyDown(Qt::Key_Delete, Qt::NoModifier));
  Key(Qt::Key_Delete);
  EXPECT_EQ(Sheet()->ElementList().size(), 2u);

  // Marks only doomed, so Delete must leave kept alone.
  Click(doomed);
  Key(Qt::Key_Delete);
  EXPECT_TRUE(watch.isNull());
  EXPECT_EQ(Sheet()->ElementList(), std::vector<TOVElement*>{kept});
  EXPECT_EQ(Edit()->QtyMarked(), 0);
  EXPECT_EQ(FrameCount(), 0u);
  // The edit panel's component list shrinks with the sheet's list, leaving one picture for the one
  // remaining instrument.
  EXPECT_EQ(Sheet()->EditPanel()->EditComponentsList().size(), 1u);

  form->ModeChange(TMainForm::kRun);
  // In run mode, channel 5's dependent list holds only kept; doomed, whose source also read
  // channel 5, was taken off it.
  const TKanal& channel = form->Terminal().Channel(5);
  EXPECT_EQ(channel.FDependents, (TPtrList<TChannelDependent>{kept}));
  // A simulated receive through the run page reaches the remaining display, whose caption then
  // reads 7, so deleting doomed did not disturb the channel's other dependents.
  Part<QLineEdit>(*form, "EditSimulateRecv")->setText("#5F7;");
  Part<TRunPage>(*form, "PageRun")->SimulateReceive();
  EXPECT_EQ(kept->ValueCaption(), "7");
}

TEST_F(EditModeFixture, EntfernenButtonDeletesTheMarkedInstruments) {
  TOVElement* a = Add(10, 10);
  Add(300, 10);
  Click(a);
  auto* button = form->findChild<QPushButton*>("ButtonDelete");
  ASSERT_NE(button, nullptr);
  // The delete button is enabled here, with one instrument marked.
  ASSERT_TRUE(button->isEnabled());
  button->click();
  // Only the marked instrument goes; the one at (300,10) stays.
  EXPECT_EQ(Sheet()->ElementList().size(), 1u);
}

TEST_F(EditModeFixture, NachHintenPutsTheInstrumentFirstInListAndFile) {
  TOVElement* a = Add(10, 10, "#1");
  TOVElement* b = Add(20, 20, "#2");
  TOVElement* c = Add(30, 30, "#3");
  Click(a);
  // a, b and c overlap; c was added last, and the point 2 pixels inside its lower right corner
  // lies on c alone.
  const QPoint at = c->geometry().bottomRight() - QPoint(2, 2);
  Press(c, at, Qt::RightButton);
  Release(c, at, Qt::RightButton);
  EXPECT_EQ(Marked(), std::vector<TOVElement*>{c});  // a right click marks alone
  // The edit module remembers which picture was right-clicked; the menu actions work on that one.
  EXPECT_EQ(Edit()->RightClickedComp(), Comp(c));
  QMenu* menu = Edit()->ElementMenu();
  EXPECT_TRUE(menu->isVisible());
  QStringList captions;
  for (QAction* action : menu->actions()) captions << (action->isSeparator() ? "-" : action->text());
  EXPECT_EQ(captions, (QStringList{"Nach Vorne", "Nach Hinten", "-", "Kopieren", "Einfügen"}));
  // The menu is hidden before its action is triggered, so no open popup remains after the test.
  menu->hide();
  MenuAction(menu, "Nach Hinten")->trigger();
  // c moves to the front of the element list, the bottom of the stack, and a and b keep their
  // order.
  EXPECT_EQ(Sheet()->ElementList(), (std::vector<TOVElement*>{c, a, b}));
  // The overlay still covers every instrument (away from the resize handles).
  EXPECT_EQ(Canvas()->childAt(c->geometry().bottomRight() - QPoint(8, 8)), Comp(c));

  // The saved file keeps the new order, so after a reload the sources read "#3", "#1", "#2".
  QTemporaryDir dir;
  TSheetsProject project(*form->RunSheet());
  form->FileLoad().FileName = dir.filePath("stack.orvn").toStdString();
  ASSERT_TRUE(form->FileLoad().SaveAll(project));
  form->RunSheet()->ResetSheets();
  ASSERT_TRUE(form->FileLoad().LoadAll(project));
  std::vector<std::string> sources;
  for (TOVElement* e : Sheet()->ElementList()) sources.push_back(e->Source());
  EXPECT_EQ(sources, (std::vector<std::string>{"#3", "#1", "#2"}));

  // "Nach Vorne" puts the first one back at the end.
  TOVElement* first = Sheet()->ElementList().front();
  Press(first, first->geometry().topLeft() + QPoint(2, 2), Qt::RightButton);
  Release(first, first->geometry().topLeft() + QPoint(2, 2), Qt::RightButton);
  Edit()->ElementMenu()->hide();
  MenuAction(Edit()->ElementMenu(), "Nach Vorne")->trigger();
  // The move to the front puts it last in the element list.
  EXPECT_EQ(Sheet()->ElementList().back(), first);
}

TEST_F(EditModeFixture, RightClickOnTheFreeAreaClearsAndOffersOnlyPaste) {
  TOVElement* a = Add(10, 10);
  Click(a);
  TEditPanel* panel = Sheet()->EditPanel();
  // (600,300) on the panel lies away from the only instrument at (10,10), so the right click hits
  // the free area.
  QTest::mousePress(panel, Qt::RightButton, Qt::NoModifier, QPoint(600, 300));
  QTest::mouseRelease(panel, Qt::RightButton, Qt::NoModifier, QPoint(600, 300));
  // The right click on the free area clears every mark and destroys their frames before the menu
  // opens.
  EXPECT_EQ(Edit()->QtyMarked(), 0);
  EXPECT_EQ(FrameCount(), 0u);
  QMenu* menu = Edit()->BackgroundMenu();
  EXPECT_TRUE(menu->isVisible());
  // Only the paste action is offered, since there is nothing to copy or restack.
  ASSERT_EQ(menu->actions().size(), 1);
  EXPECT_EQ(menu->actions().front()->text(), "Einfügen");
  menu->hide();
}

TEST_F(EditModeFixture, MarkerIsAThreePixelRingThatLetsThePointerThrough) {
  TOVElement* e = Add(40, 40);
  // The colour is given with blue in the high byte, so 0x0000FF shows as red and 0x00FF00 as
  // green, as the later colour checks confirm.
  e->SetBackColor(0x0000FF);  // red
  Click(e);
  // Lets pending paint and layout events run before the canvas is grabbed.
  QApplication::processEvents();
  ASSERT_EQ(FrameCount(), 1u);
  const QImage image = Canvas()->grab().toImage();
  const QColor mark = ToQColor(TMarkFrame::kMarkColor);
  const QRect r = e->geometry();
  // A quarter along the edges: away from the resize handles on the corners
  // and the middles of the edges.
  const int y = r.top() + r.height() / 4;
  const int x = r.left() + r.width() / 4;
  // The ring lies outside the picture: the pixels 2 and 3 away from an edge carry the mark colour,
  // and the one 4 away does not. r.bottom() is the last row of the picture, so bottom + 3 is the
  // third row below it.
  EXPECT_EQ(image.pixelColor(r.left() - 2, y), mark);
  EXPECT_EQ(image.pixelColor(x, r.top() - 3), mark);
  EXPECT_EQ(image.pixelColor(x, r.bottom() + 3), mark);
  EXPECT_NE(image.pixelColor(r.left() - 4, y), mark);
  EXPECT_NE(image.pixelColor(r.center()), mark);  // the picture shows through
  // One pixel outside the picture, under the ring, the hit test finds the edit panel, so the frame
  // takes no pointer events; one pixel inside, it finds the picture.
  EXPECT_EQ(Canvas()->childAt(r.left() - 1, y), Sheet()->EditPanel());
  EXPECT_EQ(Canvas()->childAt(r.left() + 1, y), Comp(e));
}

TEST_F(EditModeFixture, LeavingEditModeLeavesNoMarkerFrame) {
  TOVElement* a = Add(10, 10);
  TOVElement* b = Add(300, 10);
  Click(a);
  Click(b, Qt::ControlModifier);
  ASSERT_EQ(FrameCount(), 2u);
  // Going to run mode destroys the frames, clears the marks and hides the edit panel.
  form->ModeChange(TMainForm::kRun);
  EXPECT_EQ(FrameCount(), 0u);
  EXPECT_EQ(Edit()->QtyMarked(), 0);
  EXPECT_FALSE(Sheet()->EditPanel()->isVisible());
  // Back in edit mode the panel is shown again, but no old mark comes back.
  form->ModeChange(TMainForm::kEdit);
  EXPECT_TRUE(Sheet()->EditPanel()->isVisible());
  EXPECT_EQ(FrameCount(), 0u);
}

TEST_F(EditModeFixture, TheHundredAndFirstMarkIsRefused) {
  std::vector<TOVElement*> all;
  // 101 instruments on a grid of ten per row, 30 pixels apart.
  for (int i = 0; i < 101; ++i) all.push_back(Add((i % 10) * 30, (i / 10) * 30));
  // AddMarkFor marks each in turn; the 101st is refused once kMaxMarks is reached, which the frame
  // count shows is 100.
  for (TOVElement* e : all) Edit()->AddMarkFor(e);
  EXPECT_EQ(Edit()->QtyMarked(), TEditMode::kMaxMarks);
  EXPECT_EQ(FrameCount(), 100u);
  EXPECT_FALSE(Edit()->IsMarked(Comp(all.back())));
}

// The picture lies over its instrument and lets it show; a drag carries a
// picture of the instrument, which stays in place until the release.
TEST_F(EditModeFixture, PictureShowsTheInstrumentAndFollowsItsChanges) {
  TOVElement* e = Add(20, 20);
  e->SetBackColor(0x00FF00);  // green
  e->SetW(120);
  // Lets the colour and size changes reach the screen before the first grab.
  QApplication::processEvents();
  EXPECT_EQ(Comp(e)->geometry(), e->geometry());
  const QColor green(0, 255, 0);
  const QColor edit = ToQColor(TSheetBckgnd::kDefaultEditColor);
  // Grabs a single pixel of the canvas with all its children, so it shows what the user sees at
  // that point, whichever widget paints it.
  const auto shownAt = [&](QPoint at) { return Canvas()->grab(QRect(at, QSize(1, 1))).toImage().pixelColor(0, 0); };
  // A point inside the instrument, 8 pixels above its lower edge.
  const QPoint inside(e->x() + e->width() / 2, e->y() + e->height() - 8);
  EXPECT_EQ(shownAt(inside), green);
  e->SetBackColor(0x0000FF);  // red
  // The new colour shows through the picture without a drag or a mark.
  EXPECT_EQ(shownAt(inside), QColor(255, 0, 0));
  e->SetX(200);  // moved without a drag: the picture goes along
  EXPECT_EQ(Comp(e)->geometry(), e->geometry());

  const QPoint start = e->geometry().center();
  Press(e, start);
  // Drags the single instrument 150 pixels down without releasing the button.
  MoveTo(e, start + QPoint(0, 150));
  EXPECT_EQ(shownAt(start + QPoint(0, 150)), QColor(255, 0, 0));  // the picture on its way
  EXPECT_EQ(shownAt(start), QColor(255, 0, 0));                   // the instrument waits
  // Halfway between the two, neither covers the point, and the edit background colour shows.
  EXPECT_EQ(shownAt(start + QPoint(0, 75)), edit);
  Release(e, start + QPoint(0, 150));
  EXPECT_EQ(Comp(e)->geometry(), e->geometry());
  EXPECT_EQ(shownAt(start + QPoint(0, 150)), QColor(255, 0, 0));
  // After the release the instrument has moved under its picture, and its old place shows the
  // background.
  EXPECT_EQ(shownAt(start), edit);
}

// A dragged picture carries one copy of its instrument while it travels, as
// long as all copies stay within their bound (beyond it the instrument is
// rendered on every paint); a changed instrument takes its picture back and is
// copied afresh when it travels on, and the release lets every copy go.
TEST_F(EditModeFixture, DraggedPicturesCarryOneCopyWithinTheBound) {
  TOVElement* a = Add(20, 20);
  TOVElement* b = Add(240, 20);
  TOVElement* huge = Add(460, 20);
  // 4200 × 4000 = 16,800,000 pixels, more than all carried copies together may hold.
  huge->SetW(4200);
  huge->SetH(4000);                                              // more pixels than all copies together may hold
  for (TOVElement* e : {a, b, huge}) e->SetBackColor(0x00FF00);  // green
  QApplication::processEvents();
  const auto shownAt = [&](QPoint at) { return Canvas()->grab(QRect(at, QSize(1, 1))).toImage().pixelColor(0, 0); };
  Click(a);
  Click(b, Qt::ControlModifier);
  Click(huge, Qt::ControlModifier);
  const QPoint start = a->geometry().center();
  // Ctrl keeps all three marked on the press, so the drag carries all three pictures.
  Press(a, start, Qt::LeftButton, Qt::ControlModifier);
  MoveTo(a, start + QPoint(0, 40));
  MoveTo(a, start + QPoint(0, 60));
  // Lets the moves take effect before each picture's copy state is read.
  QApplication::processEvents();
  EXPECT_TRUE(Comp(a)->CarriesCopy());
  EXPECT_TRUE(Comp(b)->CarriesCopy());
  // huge would exceed the bound, so it carries no copy and its instrument is drawn on each paint
  // instead.
  EXPECT_FALSE(Comp(huge)->CarriesCopy());
  // The static count holds exactly the two carried copies, a's and b's width times height,
  // computed in 64 bits.
  EXPECT_EQ(TEditComp::CarriedPixels(), qint64{a->width()} * a->height() + qint64{b->width()} * b->height());
  const QPoint hugeInside = huge->geometry().topLeft() + QPoint(30, 90);
  EXPECT_EQ(shownAt(hugeInside), QColor(0, 255, 0));  // rendered afresh
  // Changing the carried instrument's colour drops its copy, and its picture returns to the
  // instrument's own rectangle.
  b->SetBackColor(0x0000FF);                          // red, while it is carried
  EXPECT_EQ(Comp(b)->geometry(), b->geometry());
  EXPECT_FALSE(Comp(b)->CarriesCopy());
  // The next move copies b afresh and puts its picture back where the drag has taken it, 80 pixels
  // down.
  MoveTo(a, start + QPoint(0, 80));
  QApplication::processEvents();
  // b's picture travels on with its new colour, where the drag has taken it.
  EXPECT_EQ(Comp(b)->geometry().topLeft(), b->geometry().topLeft() + QPoint(0, 80));
  EXPECT_EQ(shownAt(Comp(b)->geometry().center()), QColor(255, 0, 0));
  // At start + (0,80) the point shows a's green picture, which travels with the drag.
  EXPECT_EQ(shownAt(start + QPoint(0, 80)), QColor(0, 255, 0));
  Release(a, start + QPoint(0, 80));
  EXPECT_FALSE(Comp(a)->CarriesCopy());
  // The release frees every copy, and the static count returns to 0.
  EXPECT_EQ(TEditComp::CarriedPixels(), 0);
  // The instrument lands where its picture was, its centre moved by the full 80 pixels.
  EXPECT_EQ(a->geometry().center(), start + QPoint(0, 80));
}

// --- copy and paste ---

namespace {

// A section for every instrument kind with no entry at its default.
struct KindCase {
  const char* name;
  const char* section;
};
// Each section is written in the saver's own form, with the comma decimals set in SetUp, so a load
// followed by a save gives back exactly the same text.
const KindCase kKinds[] = {
    {"analog gauge",
     "OVANALOGDISP\r\ndenom \"Druck\"\r\nsource \"#7*2\"\r\nunit \"bar\"\r\nshowName true\r\nshowSource true\r\n"
     "showUnit true\r\nposition x=130 y=70\r\nsize x=160 y=90\r\nscaleLabeling false\r\ndecimal 1\r\n"
     "minScale -5\r\nmaxScale 250,5\r\nspacing 4\r\nsubspacing 3\r\nthickness 2,5\r\nsubThickness 1,5\r\n"
     "bckGndColor $00102030\r\nscaleBckGndColor $00405060\r\nneedleColor $00708090\r\n"
     "scaleColor $00A0B0C0\r\nframeColor $00D0E0F0\r\nframewidth 4\r\n"},
    {"numeric display",
     "OVNUMERICDISP\r\ndenom \"Temperatur\"\r\nsource \"#3+1\"\r\nunit \"°C\"\r\nposition x=140 y=60\r\n"
     "size x=220 y=60\r\nshowName true\r\nshowSource true\r\nshowUnit true\r\ndecimal 3\r\n"
     "fixedDecimal true\r\nfont name=\"Sans\" size=12 color=$00112233 style=bold,italic\r\nbckGndColor $00445566\r\n"
     "frameColor $00778899\r\nframewidth 2\r\n"},
};

}  // namespace

TEST_F(EditModeFixture, CopyAndPasteKeepsEverySettingOfEveryKind) {
  // Loops over the file-load set list, taking every instrument kind the loader knows.
  const TFLSetList& sets = form->FileLoad().SetList;
  std::size_t kinds = 0;
  for (std::size_t n = 0; n < sets.Count(); ++n) {
    const std::string name = sets[n].Name();
    // Sheets, panels and port sections are skipped, as they are not instruments and cannot be
    // marked or pasted.
    if (name == "OVSHEET" || name == "OVPANEL" || IsPortSection(sets[n])) continue;
    ++kinds;
    SCOPED_TRACE(name);
    // Every entry set for the kinds with a full case, the shared ones for the rest.
    std::string section = name +
                          "\r\ndenom \"Kopie\"\r\nsource \"#4\"\r\nposition x=90 y=40\r\n"
                          "size x=150 y=70\r\nframeColor $00123456\r\nframewidth 3\r\n";
    bool full = false;
    for (const KindCase& k : kKinds)
      if (std::string(k.section).rfind(name + "\r\n", 0) == 0) {
        section = k.section;
        full = true;
      }
    auto* original =
        dynamic_cast<TOVElement*>(form->FileLoad().LoadSetText(section, [](const TFLSet&) { return true; }));
    ASSERT_NE(original, nullptr);
    const std::string saved = form->FileLoad().SaveSetText(*original->FileSet(), *original);
    if (full) {
      // For a full case, the loader kept each entry and the saver wrote each back in the same
      // order and form.
      ASSERT_EQ(saved, section) << "the case sets every entry";
    }

    Click(original);
    // Ctrl+C puts the saved section text under both the MIME type and the format name, each equal
    // to what SaveSetText produced.
    Key(Qt::Key_C, Qt::ControlModifier);
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->data(TCopyPaste::kMimeType).toStdString(), saved);
    EXPECT_EQ(data->data(TCopyPaste::kFormatName).toStdString(), saved);

    // Hidden curve inputs of a multi time chart join the list with their owner.
    auto owners = [this] {
      std::vector<TOVElement*> list;
      for (TOVElement* e : Sheet()->ElementList())
        if (!e->IsSubElement()) list.push_back(e);
      return list;
    };
    // Counts only owners, so the curve inputs that a multi time chart brings along do not upset
    // the count.
    const std::size_t before = owners().size();
    Key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(owners().size(), before + 1);  // one new instrument, nothing more
    // The paste appends the new owner to the end of the list, so back() is the copy.
    TOVElement* copy = owners().back();
    // Offset from the original, and the selection.
    const QPoint place = original->pos() + QPoint(TCopyPaste::kPasteOffset, TCopyPaste::kPasteOffset);
    EXPECT_EQ(copy->pos(), place);
    EXPECT_EQ(Marked(), std::vector<TOVElement*>{copy});
    EXPECT_EQ(copy->KindCode(), original->KindCode());
    // Compared line by line: every entry must match the original's save, except the position line,
    // which must carry the offset place.
    const std::vector<std::string> a = Lines(saved);
    const std::vector<std::string> b = Lines(form->FileLoad().SaveSetText(*copy->FileSet(), *copy));
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (a[i].rfind("position ", 0) == 0)
        EXPECT_EQ(b[i], "position x=" + std::to_string(place.x()) + " y=" + std::to_string(place.y()) + "\r");
      else
        EXPECT_EQ(b[i], a[i]);
    }
    // Copy and original are deleted so the next kind starts with an empty sheet.
    TOVElement::DeleteElement(copy);
    TOVElement::DeleteElement(original);
  }
  // At least as many kinds were seen as there are full cases, so each full case had a kind to run
  // against.
  EXPECT_GE(kinds, std::size(kKinds));
}

// A single marked instrument shows eight handles; dragging one resizes the
// instrument on a 4-pixel grid (Shift: freely), within the size row's limits,
// and the whole drag is one undo step.
TEST_F(EditModeFixture, AHandleResizesTheSingleMarkOnTheGridAsOneUndoStep) {
  TOVElement* e = Add(40, 40);
  e->SetW(100);
  e->SetH(50);
  TOVElement* other = Add(300, 40);
  Click(e);
  ASSERT_EQ(Edit()->SizeHandles().size(), std::size_t{EditGeometry::kHandleCount});
  for (TSizeHandle* handle : Edit()->SizeHandles()) {
    EXPECT_TRUE(handle->isVisible());
    // Each handle's centre is the point EditGeometry computes for that handle on the instrument's
    // rectangle.
    EXPECT_EQ(handle->geometry().center(), EditGeometry::HandlePoint(e->geometry(), handle->Handle()));
    // Over the picture and its mark: the handle takes the pointer.
    EXPECT_EQ(Canvas()->childAt(handle->geometry().center()), handle);
  }
  Click(other, Qt::ControlModifier);
  // With two marks no handles exist, so a resize works only on a single mark.
  EXPECT_TRUE(Edit()->SizeHandles().empty()) << "two marked: no handles";
  // A plain click on e drops the other mark, and the handles come back.
  Click(e);
  ASSERT_EQ(Edit()->SizeHandles().size(), std::size_t{EditGeometry::kHandleCount});

  TUndoHistory& history = form->UndoControl().History();
  // Counted before the drags so each drag can be checked as exactly one undo step.
  const int steps = history.Count();
  const struct {
    const char* name;
    EditGeometry::THandle handle;
    QPoint delta;
    Qt::KeyboardModifiers modifiers;
    QRect bounds;
  } drags[] = {
      // Right edge 140 + 33 = 173, onto the grid at 172; bottom 90 + 18 = 108.
      {"bottom-right on the grid", EditGeometry::kBottomRight, {33, 18}, Qt::NoModifier, {40, 40, 132, 68}},
      {"left edge with Shift", EditGeometry::kLeft, {-7, 5}, Qt::ShiftModifier, {33, 40, 139, 68}},
      {"top edge past the bottom", EditGeometry::kTop, {0, 400}, Qt::NoModifier, {33, 100, 139, 8}},
  };
  for (const auto& d : drags) {
    SCOPED_TRACE(d.name);
    // Each drag starts from the bounds the previous one left.
    DragHandle(d.handle, d.delta, d.modifiers);
    EXPECT_EQ(e->geometry(), d.bounds);
    EXPECT_EQ(Comp(e)->geometry(), d.bounds) << "the picture follows";
    EXPECT_EQ(Marked(), std::vector<TOVElement*>{e});
    ASSERT_EQ(Edit()->SizeHandles().size(), std::size_t{EditGeometry::kHandleCount});
    // After each drag the handles sit on the new rectangle.
    EXPECT_EQ(Edit()->SizeHandles()[EditGeometry::kBottomRight]->geometry().center(),
              EditGeometry::HandlePoint(d.bounds, EditGeometry::kBottomRight));
  }
  // Three drags add three history entries, however many moves each drag reported.
  EXPECT_EQ(history.Count(), steps + 3) << "one step per drag";
  EXPECT_EQ(history.UndoText(), QString::fromUtf8("Größe ändern"));
  for (int i = 0; i < 3; ++i) history.Undo();
  // Three undos bring the rectangle back to (40,40,100,50); it is read through the sheet's list
  // rather than through e.
  EXPECT_EQ(Sheet()->ElementList().front()->geometry(), QRect(40, 40, 100, 50));
}

// A dragged instrument snaps to the edges and centres of the instruments in
// view, and a thin guide shows the line; Alt drags freely.
TEST_F(EditModeFixture, ADragSnapsToItsNeighboursWithAGuideUnlessAltIsHeld) {
  TOVElement* a = Add(100, 100);
  a->SetW(100);
  a->SetH(50);
  TOVElement* b = Add(300, 300);
  b->SetW(60);
  b->SetH(40);
  const struct {
    const char* name;
    Qt::KeyboardModifiers modifiers;
    QPoint place;  // where b lands
    bool guide;
  } cases[] = {
      // Dragged to x 103: 3 pixels from a's left edge.
      {"snaps", Qt::NoModifier, {100, 243}, true},
      {"Alt: freely", Qt::AltModifier, {103, 243}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    b->SetX(300);
    b->SetY(300);
    const QPoint grip = b->geometry().topLeft() + QPoint(10, 10);
    // Puts b's top-left at (103,243) at the end of the drag: 3 pixels right of a's left edge at
    // 100.
    const QPoint target = grip + QPoint(103 - 300, 243 - 300);
    Press(b, grip);
    // A first move of (-20,-10) passes the drag threshold before the pointer reaches the target.
    MoveTo(b, grip + QPoint(-20, -10), Qt::LeftButton, c.modifiers);
    MoveTo(b, target, Qt::LeftButton, c.modifiers);
    QWidget* guide = Edit()->VerticalGuide();
    EXPECT_EQ(guide != nullptr, c.guide);
    if (guide != nullptr) {
      // The guide is one pixel wide at x 100 and runs from a's top at 100 to b's bottom at 243 +
      // 40 = 283, a height of 183.
      EXPECT_EQ(guide->geometry(), QRect(100, 100, 1, 243 + 40 - 100)) << "from a's top to b's bottom";
      // The guide lets the pointer through, so it cannot catch the release.
      EXPECT_TRUE(guide->testAttribute(Qt::WA_TransparentForMouseEvents));
    }
    Release(b, target);
    // Without Alt, x snaps to 100 and y stays at 243; with Alt, b lands at 103.
    EXPECT_EQ(b->pos(), c.place);
    EXPECT_EQ(Edit()->VerticalGuide(), nullptr) << "no guide after the drop";
    EXPECT_EQ(Edit()->HorizontalGuide(), nullptr);
  }
  // Top edges 2 pixels apart meet as well, with a horizontal guide.
  const QPoint grip = b->geometry().topLeft() + QPoint(10, 10);
  // From b's last place, (103,243) after the Alt case, the drag aims at (400,102), 2 pixels below
  // a's top edge at 100.
  const QPoint target = grip + QPoint(400 - b->x(), 102 - b->y());
  Press(b, grip);
  MoveTo(b, target);
  ASSERT_NE(Edit()->HorizontalGuide(), nullptr);
  EXPECT_EQ(Edit()->HorizontalGuide()->geometry().top(), 100);
  Release(b, target);
  // y snaps to a's top at 100, while x stays at the free value 400.
  EXPECT_EQ(b->pos(), QPoint(400, 100));
}

// A new instrument lands in sight and on top of nothing: the first free spot
// of the sheet's visible area, also when the sheet is scrolled; with the add
// button's key it lands where the pointer stands.
TEST_F(EditModeFixture, NewInstrumentsTakeTheFirstFreeSpotOrThePointer) {
  auto* add = Part<QPushButton>(*form, "ButtonAdd1");
  std::vector<QRect> placed;
  for (int i = 0; i < 4; ++i) {
    // Each click on the add button puts one instrument at the end of the element list.
    QTest::mouseClick(add, Qt::LeftButton);
    const TOVElement* e = Sheet()->ElementList().back();
    SCOPED_TRACE(i);
    EXPECT_TRUE(Sheet()->VisibleArea().contains(e->geometry()));
    // No new instrument overlaps any earlier one.
    for (const QRect& other : placed) EXPECT_FALSE(other.intersects(e->geometry()));
    placed.push_back(e->geometry());
  }
  EXPECT_EQ(placed.front().topLeft(), QPoint(0, 0));
  EXPECT_EQ(placed[1].top(), 0) << "beside the first";

  // Scrolled to the far end of a large sheet.
  Add(1500, 1200);
  QCoreApplication::processEvents();
  Sheet()->horizontalScrollBar()->setValue(Sheet()->horizontalScrollBar()->maximum());
  Sheet()->verticalScrollBar()->setValue(Sheet()->verticalScrollBar()->maximum());
  QCoreApplication::processEvents();
  // Asserts that the view really scrolled, since otherwise this part of the test would prove
  // nothing.
  ASSERT_GT(Sheet()->VisibleArea().left(), 0);
  QTest::mouseClick(add, Qt::LeftButton);
  TOVElement* scrolled = Sheet()->ElementList().back();
  EXPECT_TRUE(Sheet()->VisibleArea().contains(scrolled->geometry()));
  // Index 4 is the instrument added at (1500,1200), after the four placed above; the new one
  // avoids it too.
  EXPECT_FALSE(scrolled->geometry().intersects(Sheet()->ElementList()[4]->geometry()));

  // The key: where the pointer stands over the sheet.
  Sheet()->horizontalScrollBar()->setValue(0);
  Sheet()->verticalScrollBar()->setValue(0);
  // Keys and QCursor need an active window, so the test waits for activation before moving the
  // pointer.
  QApplication::setActiveWindow(form.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  const QPoint pointer(230, 170);
  QCursor::setPos(Canvas()->mapToGlobal(pointer));
  // Some platforms ignore QCursor::setPos; the assertion stops the test there instead of testing a
  // pointer that never moved.
  ASSERT_EQ(QCursor::pos(), Canvas()->mapToGlobal(pointer)) << "the platform moves no pointer";
  EXPECT_EQ(add->toolTip(), QString::fromUtf8("An der ersten freien Stelle einfügen; F3: am Mauszeiger"));
  QTest::keyClick(Sheet(), Qt::Key_F3);
  // F3 puts the new instrument's top-left at the pointer, (230,170) in canvas coordinates, with
  // the view scrolled back to the origin.
  EXPECT_EQ(Sheet()->ElementList().back()->pos(), pointer);
  // Seven in all: four from clicks, the large one, the scrolled one and this one.
  EXPECT_EQ(Sheet()->ElementList().size(), 7u);
  // Elsewhere than over the sheet, the key takes the first free spot too.
  QCursor::setPos(add->mapToGlobal(QPoint(2, 2)));
  // With the pointer over the button rather than the sheet, F3 falls back to the first free spot
  // in view.
  QTest::keyClick(Sheet(), Qt::Key_F3);
  EXPECT_TRUE(Sheet()->VisibleArea().contains(Sheet()->ElementList().back()->geometry()));
  EXPECT_EQ(Sheet()->ElementList().size(), 8u);
}

// Ctrl+V puts each copy one offset further from the original, so that none
// hides another; a paste from a menu lands where the menu was opened. The
// pasted instrument is the selection, so that it can be moved at once.
TEST_F(EditModeFixture, PastesLandOffsetOrWhereTheMenuOpened) {
  TOVElement* e = Add(50, 50, "#9");
  Click(e);
  Key(Qt::Key_C, Qt::ControlModifier);
  Key(Qt::Key_V, Qt::ControlModifier);
  // The second paste lands one offset further than the first, not on top of it.
  Key(Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(Sheet()->ElementList().size(), 3u);
  for (std::size_t i = 1; i < 3; ++i) {
    SCOPED_TRACE(i);
    const int offset = static_cast<int>(i) * TCopyPaste::kPasteOffset;
    // The i-th paste lies i × kPasteOffset from the original's (50,50) along each axis.
    EXPECT_EQ(Sheet()->ElementList()[i]->pos(), QPoint(50 + offset, 50 + offset));
    EXPECT_EQ(Sheet()->ElementList()[i]->Source(), "#9");
  }
  EXPECT_EQ(Marked(), std::vector<TOVElement*>{Sheet()->ElementList()[2]});
  // The pasted one moves with the arrow keys straight away.
  Key(Qt::Key_Right);
  // With y unchanged at 90, the second paste sat at 50 + 2 × kPasteOffset = 90, and Right carried
  // x to the next grid line at 100.
  EXPECT_EQ(Sheet()->ElementList()[2]->pos(), QPoint(100, 90));

  // On the element menu of the original: at the pointer.
  const QPoint inside = e->geometry().topLeft() + QPoint(7, 9);
  Press(e, inside, Qt::RightButton);
  Release(e, inside, Qt::RightButton);
  ASSERT_TRUE(Edit()->ElementMenu()->isVisible());
  MenuAction(Edit()->ElementMenu(), "Einfügen")->trigger();
  Edit()->ElementMenu()->hide();
  ASSERT_EQ(Sheet()->ElementList().size(), 4u);
  // A paste from the element menu lands where the menu was opened, (7,9) inside the original,
  // rather than at an offset.
  EXPECT_EQ(Sheet()->ElementList()[3]->pos(), inside);
  EXPECT_EQ(Marked(), std::vector<TOVElement*>{Sheet()->ElementList()[3]});

  TSheet* first = Sheet();
  // A second sheet, made current, checks that a paste needs no mark and goes to the current sheet
  // only.
  form->RunSheet()->TabStrip()->AddTab();
  form->RunSheet()->TabStrip()->SelectTab(1);
  ASSERT_NE(Sheet(), first);
  // Nothing is marked on the new sheet: paste works all the same, here via the
  // background menu, where the free area was right-clicked.
  const QPoint free(230, 140);
  // The right click on the new sheet's free area opens the background menu at the canvas point
  // (230,140).
  QTest::mouseClick(Sheet()->EditPanel(), Qt::RightButton, {}, Sheet()->EditPanel()->mapFrom(Canvas(), free));
  ASSERT_TRUE(Edit()->BackgroundMenu()->isVisible());
  MenuAction(Edit()->BackgroundMenu(), "Einfügen")->trigger();
  Edit()->BackgroundMenu()->hide();
  ASSERT_EQ(Sheet()->ElementList().size(), 1u);
  EXPECT_EQ(Sheet()->ElementList().front()->Source(), "#9");
  EXPECT_EQ(Sheet()->ElementList().front()->pos(), free);
  // The first sheet keeps its four instruments; the paste touched only the current one.
  EXPECT_EQ(first->ElementList().size(), 4u);
}

TEST_F(EditModeFixture, PasteOfAnythingElseCreatesNothingOrOnlyWhatTheEngineTakes) {
  struct Case {
    const char* name;
    QString format;
    QByteArray payload;
    bool creates;
  };
  // Only the section format is pasted; data under other formats is ignored.
  const QString mime = TCopyPaste::kMimeType;
  // A valid section followed by 100 MB of entry lines.
  QByteArray huge(100 * 1024 * 1024, '\n');
  const QByteArray head = "OVNUMERICDISP\r\nsource \"#1\"\r\n";
  std::copy(head.begin(), head.end(), huge.begin());
  const Case cases[] = {
      {"text", "text/plain", "OVNUMERICDISP\r\nsource \"#1\"\r\n", false},
      {"empty", mime, "", false},
      {"three bytes", mime, "OVN", false},
      {"truncated header", mime, "OVNUMERI", false},
      {"unknown kind", mime, "OVROCKET\r\nsource \"#1\"\r\n", false},
      {"a sheet", mime, "OVSHEET\r\nname \"X\"\r\n", false},
      {"a port", mime, "OVCOMPORT\r\nport \"x\"\r\n", false},
      {"no header", mime, "source \"#1\"\r\nsize x=1 y=1\r\n", false},
      {"100 MB", mime, huge, false},
      {"binary", mime, QByteArray("\0\xff\x01OVNUMERICDISP", 17), false},
      {"out of range", mime, "OVNUMERICDISP\r\nsize x=99999 y=-5\r\ndecimal 999999999999\r\nframewidth x\r\n", true},
      {"cut entry", mime, "OVANALOGDISP\r\nsource \"#1", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // setMimeData hands the object to the clipboard, so it is not deleted here.
    auto* data = new QMimeData;
    data->setData(c.format, c.payload);
    QApplication::clipboard()->setMimeData(data);
    // No paste may add a sheet; the "a sheet" case checks this.
    const std::size_t sheets = form->RunSheet()->SheetList().size();
    const std::size_t before = Sheet()->ElementList().size();
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form->RunSheet()->SheetList().size(), sheets);
    EXPECT_EQ(Sheet()->ElementList().size(), before + (c.creates ? 1 : 0));
    if (c.creates) {
      TOVElement* e = Sheet()->ElementList().back();
      // Without an original to offset from, the pasted instrument lies at one offset from the
      // origin.
      EXPECT_EQ(e->pos(), QPoint(TCopyPaste::kPasteOffset, TCopyPaste::kPasteOffset));
      // The width stays within the largest coordinate despite x=99999, and the height is not
      // negative despite y=-5.
      EXPECT_LE(e->width(), TOVElement::kMaxCoordinate);
      EXPECT_GE(e->height(), 0);
    }
  }
}

// --- the channel table ---

TEST_F(EditModeFixture, ChannelTableListsChannelsSortedAndMarksTheirInstruments) {
  TOVElement* five1 = Add(10, 10, "#5");
  TOVElement* five2 = Add(10, 100, "#5*2");
  // One instrument reads two input channels, 12 and 3.
  TOVElement* other = Add(10, 200, "#12+#3");
  Add(300, 10, "#(");  // does not compile: no channels
  // A button, kind TOVButton, makes channel 7 an output channel.
  TOVElement* button7 = Add(300, 200, "#7", TOVButton::kKindCode);
  Click(other);
  auto* button = form->findChild<QPushButton*>("Button6");
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->isEnabled());
  // The button opens the channel table panel.
  button->click();
  TChannelTable* table = ChannelTable();
  EXPECT_TRUE(Part<QWidget>(*form, "PanelChannelArea")->isVisible());
  EXPECT_EQ(table->InputTitle()->Caption(), "Verwendete Eingangskanäle");
  EXPECT_EQ(table->OutputTitle()->Caption(), "Verwendete Ausgangskanäle");
  std::vector<QString> labels;
  std::vector<int> tops;
  for (TChannelSet* row : table->InputSets().Sets()) {
    labels.push_back(row->LabelText());
    tops.push_back(row->y());
  }
  // Rows are sorted by channel number, so #12 comes after #5, not between #1 and #3 as text order
  // would put it.
  EXPECT_EQ(labels, (std::vector<QString>{"#3", "#5", "#12"}));
  // Rows are 26 pixels apart, starting at 26 below the input title.
  EXPECT_EQ(tops, (std::vector<int>{26, 52, 78}));
  // The output title sits below the last input row: 78, plus a row height of 25, plus 2.
  EXPECT_EQ(table->OutputTitle()->y(), 78 + 25 + 2);
  ASSERT_EQ(table->OutputSets().Sets().size(), 1u);
  TChannelSet* seven = table->OutputSets().Sets()[0];
  EXPECT_EQ(seven->LabelText(), "#7");
  // The first output row is at 131, 26 below the output title at 105, with the same step as the
  // input rows.
  EXPECT_EQ(seven->y(), 78 + 25 + 28);
  QTest::mouseClick(seven, Qt::LeftButton);
  // Clicking an output row marks the instrument that writes that channel.
  EXPECT_EQ(Marked(), std::vector<TOVElement*>{button7});

  TChannelSet* five = table->InputSets().Sets()[1];
  // Clicking #5 highlights that row and marks both instruments that read channel 5.
  QTest::mouseClick(five, Qt::LeftButton);
  EXPECT_EQ(table->Highlighted(), five);
  EXPECT_EQ(five->Color(), TChannelSet::SelectColor);
  EXPECT_EQ(Marked(), (std::vector<TOVElement*>{five1, five2}));  // the previous mark went
  // Hovering over the highlighted row keeps its colour; another row lights up.
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(five, &enter);
  EXPECT_EQ(five->Color(), TChannelSet::SelectColor);
  TChannelSet* three = table->InputSets().Sets()[0];
  QApplication::sendEvent(three, &enter);
  EXPECT_EQ(three->Color(), TChannelSet::HoverColor);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(three, &leave);
  // Leaving a row that is not highlighted returns it to the plain colour.
  EXPECT_EQ(three->Color(), TChannelSet::kColor);

  // A click on an instrument hides the table.
  Click(five1);
  // A click on an instrument hides the channel table panel again.
  EXPECT_FALSE(Part<QWidget>(*form, "PanelChannelArea")->isVisible());
}

TEST_F(EditModeFixture, ChannelTableMarksOnlyOnTheCurrentSheet) {
  TOVElement* here = Add(10, 10, "#5");
  form->RunSheet()->TabStrip()->AddTab();
  form->RunSheet()->TabStrip()->SelectTab(1);
  // The same channel is used on the second sheet, which is then left.
  TOVElement* there = Add(10, 10, "#5");
  form->RunSheet()->TabStrip()->SelectTab(0);
  // Shows the table without the button, with the first sheet current.
  ChannelTable()->ShowTable();
  // One row for channel 5, even though two sheets use it.
  ASSERT_EQ(ChannelTable()->InputSets().Sets().size(), 1u);
  QTest::mouseClick(ChannelTable()->InputSets().Sets()[0], Qt::LeftButton);
  // Only the instrument on the current sheet is marked; the one on the second sheet is not.
  EXPECT_EQ(Marked(), std::vector<TOVElement*>{here});
  Key(Qt::Key_Delete);
  // Delete removes only the marked instrument, so the second sheet keeps its own.
  EXPECT_EQ(form->RunSheet()->SheetList()[1]->ElementList(), std::vector<TOVElement*>{there});
}
