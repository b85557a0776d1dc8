// Edit mode on the program's own window: selection, dragging, the grid keys,
// deleting, restacking, copy and paste, and the channel table's marks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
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
#include "core/Conversions.h"
#include "instruments/TOVAnalogDisp.h"
#include "instruments/TOVButton.h"
#include "instruments/TOVNumericDisp.h"
#include "portwidgets/PortRegistry.h"
#include "project/TFileLoad.h"
#include "services/ToolkitConversions.h"
#include "workspace/Recalculation.h"
#include "workspace/TCopyPaste.h"
#include "workspace/TEditComp.h"
#include "workspace/TEditMode.h"
#include "workspace/TEditPanel.h"
#include "workspace/TMarkFrame.h"
#include "workspace/TRunSheet.h"
#include "workspace/TSheet.h"
#include "workspace/TSheetBckgnd.h"
#include "workspace/TTabLeiste.h"

namespace {

// Saves and loads the sheets and their instruments, as the project commands do.
class TSheetsProject : public TFLProject {
 public:
  explicit TSheetsProject(TRunSheet& runSheet) : FRunSheet(runSheet) {}
  std::vector<TFLStoredObject> Ports() const override { return {}; }
  std::vector<const TFLObject*> Sheets() const override {
    return {FRunSheet.SheetList().begin(), FRunSheet.SheetList().end()};
  }
  const TFLSet* SheetSet() const override { return FRunSheet.SheetSet(); }
  std::vector<TFLStoredObject> Instruments(const TFLObject& sheet) const override {
    std::vector<TFLStoredObject> list;
    for (TOVElement* e : static_cast<const TSheet&>(sheet).ElementList()) list.push_back({e, e->FileSet()});
    return list;
  }
  void ClosePropertyEditor() override {}
  void ShowMessage(const std::string&) override {}

 private:
  TRunSheet& FRunSheet;
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct EditModeFixture : ::testing::Test {
  std::unique_ptr<TMainForm> form;
  std::vector<std::string> propertiesShown;  // "" for a close

  void SetUp() override {
    form = std::make_unique<TMainForm>();
    SetDecimalSeparator(',');
    form->resize(954, 600);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // An empty first sheet.
    for (TOVElement* e : std::vector<TOVElement*>(Sheet()->ElementList())) TOVElement::DeleteElement(e);
    Edit()->OnShowProperties = [this](TOVElement* e) { propertiesShown.push_back(e ? e->Source() : ""); };
    QApplication::clipboard()->clear();
  }
  void TearDown() override { form.reset(); }

  TEditMode* Edit() const { return form->RunSheet()->EditModule(); }
  TChannelTable* ChannelTable() const { return Part<TChannelTable>(*form, "ChannelTable"); }
  TSheet* Sheet() const { return form->RunSheet()->CurrentSheet(); }
  QWidget* Canvas() const { return Sheet()->Canvas(); }
  static TEditComp* Comp(TOVElement* e) { return dynamic_cast<TEditComp*>(e->EditMarker()); }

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
    QTest::mousePress(Comp(e), button, modifiers, Comp(e)->mapFrom(Canvas(), at));
  }
  void MoveTo(TOVElement* e, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    TEditComp* comp = Comp(e);
    const QPoint local = comp->mapFrom(Canvas(), at);
    QMouseEvent move(QEvent::MouseMove, local, comp->mapToGlobal(local), Qt::NoButton, button, Qt::NoModifier);
    QApplication::sendEvent(comp, &move);
  }
  void Release(TOVElement* e, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseRelease(Comp(e), button, Qt::NoModifier, Comp(e)->mapFrom(Canvas(), at));
  }
  void Click(TOVElement* e, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const QPoint at = e->geometry().center();
    Press(e, at, Qt::LeftButton, modifiers);
    Release(e, at);
  }
  std::vector<TOVElement*> Marked() const {
    std::vector<TOVElement*> list;
    for (int i = 0; i < Edit()->QtyMarked(); ++i) list.push_back(Edit()->MarkedComp(i)->Element());
    return list;
  }
  std::size_t FrameCount() const { return form->findChildren<TMarkFrame*>().size(); }
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(Sheet(), static_cast<Qt::Key>(key), modifiers);
  }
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
  Click(a);
  EXPECT_EQ(Marked(), std::vector<TOVElement*>{a});
  ASSERT_FALSE(propertiesShown.empty());
  EXPECT_EQ(propertiesShown.back(), "#1");
  Click(b, Qt::ControlModifier);
  EXPECT_EQ(Marked(), (std::vector<TOVElement*>{a, b}));
  EXPECT_EQ(propertiesShown.back(), "");
  Click(a, Qt::ControlModifier);  // a marked picture stays marked
  EXPECT_EQ(Marked(), (std::vector<TOVElement*>{a, b}));
  Click(b);  // without Ctrl, a click selects alone
  EXPECT_EQ(Marked(), std::vector<TOVElement*>{b});
  EXPECT_EQ(FrameCount(), 1u);
}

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
    EXPECT_EQ(TEditMode::PastDragThreshold(c.delta.x(), c.delta.y()), c.drags);
    TOVElement* e = Add(100, 100);
    const QPoint start = e->geometry().center();
    propertiesShown.clear();
    Press(e, start);
    MoveTo(e, start + c.delta);
    Release(e, start + c.delta);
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
  Press(b, start, Qt::LeftButton, Qt::ControlModifier);
  MoveTo(b, start + QPoint(10, 0));  // the first step after the threshold takes the whole way
  EXPECT_EQ(Comp(a)->pos(), QPoint(20, 20));
  EXPECT_EQ(a->pos(), QPoint(10, 20));  // the live instruments wait for the release
  EXPECT_FALSE(Edit()->MarkFrame(0)->isVisible());
  MoveTo(b, start + QPoint(37, 0));
  Release(b, start + QPoint(37, 0));
  EXPECT_EQ(a->pos(), QPoint(47, 20));
  EXPECT_EQ(b->pos(), QPoint(47, 100));
  EXPECT_EQ(c->pos(), QPoint(287, 200));
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(Edit()->MarkFrame(i)->isVisible());
    EXPECT_EQ(Edit()->MarkFrame(i)->geometry(), Edit()->MarkedComp(i)->geometry().adjusted(-3, -3, 3, 3));
  }

  QTemporaryDir dir;
  TSheetsProject project(*form->RunSheet());
  form->FileLoad().FileName = dir.filePath("drag.orvn").toStdString();
  ASSERT_TRUE(form->FileLoad().SaveAll(project));
  form->RunSheet()->ResetSheets();
  ASSERT_TRUE(Sheet()->ElementList().empty());
  ASSERT_TRUE(form->FileLoad().LoadAll(project));
  std::vector<QPoint> positions;
  for (TOVElement* e : Sheet()->ElementList()) positions.push_back(e->pos());
  EXPECT_EQ(positions, (std::vector<QPoint>{{47, 20}, {47, 100}, {287, 200}}));
}

TEST_F(EditModeFixture, DraggingFarOutsideKeepsWhatTheSetterAccepts) {
  TOVElement* e = Add(100, 100);
  const QPoint start = e->geometry().center();
  Press(e, start);
  MoveTo(e, start + QPoint(20000, 50));
  Release(e, start + QPoint(20000, 50));
  // x beyond the largest coordinate is refused; y is taken.
  EXPECT_EQ(e->pos(), QPoint(100, 150));
  EXPECT_EQ(Comp(e)->geometry(), e->geometry());
  EXPECT_EQ(Edit()->MarkFrame(0)->geometry(), e->geometry().adjusted(-3, -3, 3, 3));
}

TEST_F(EditModeFixture, ArrowKeysMoveMarkedInstrumentsToTheNextGridLine) {
  struct Case {
    int key;
    int from1, from2, to1, to2;
  };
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
    for (auto [e, v] : {std::pair{a, c.from1}, std::pair{b, c.from2}}) horizontal ? e->SetX(v) : e->SetY(v);
    Key(c.key);
    EXPECT_EQ(horizontal ? a->x() : a->y(), c.to1);
    EXPECT_EQ(horizontal ? b->x() : b->y(), c.to2);
    EXPECT_EQ(Comp(a)->geometry(), a->geometry());
    EXPECT_EQ(Edit()->MarkFrame(1)->geometry(), b->geometry().adjusted(-3, -3, 3, 3));
  }
  // A held key stops at the largest coordinate the setter takes.
  a->SetX(8970);
  for (int i = 0; i < 50; ++i) Key(Qt::Key_Right);
  EXPECT_EQ(a->x(), TOVElement::kMaxCoordinate);
  EXPECT_EQ(Comp(a)->x(), TOVElement::kMaxCoordinate);
}

TEST_F(EditModeFixture, DeleteRemovesOnlyMarkedInstrumentsOthersStillReceive) {
  auto* kept = static_cast<TOVNumericDisp*>(Add(10, 10, "#5"));
  TOVElement* doomed = Add(300, 10, "#5+1");
  QPointer<TOVElement> watch(doomed);

  // Nothing marked: the key passes on, nothing goes.
  EXPECT_FALSE(Edit()->EditKeyDown(Qt::Key_Delete, Qt::NoModifier));
  Key(Qt::Key_Delete);
  EXPECT_EQ(Sheet()->ElementList().size(), 2u);

  Click(doomed);
  Key(Qt::Key_Delete);
  EXPECT_TRUE(watch.isNull());
  EXPECT_EQ(Sheet()->ElementList(), std::vector<TOVElement*>{kept});
  EXPECT_EQ(Edit()->QtyMarked(), 0);
  EXPECT_EQ(FrameCount(), 0u);
  EXPECT_EQ(Sheet()->EditPanel()->EditComponentsList().size(), 1u);

  form->ModeChange(TMainForm::kRun);
  const TKanal& channel = form->Terminal().Channel(5);
  EXPECT_EQ(channel.FDependents, (TPtrList<TChannelDependent>{kept}));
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
  ASSERT_TRUE(button->isEnabled());
  button->click();
  EXPECT_EQ(Sheet()->ElementList().size(), 1u);
}

TEST_F(EditModeFixture, NachHintenPutsTheInstrumentFirstInListAndFile) {
  TOVElement* a = Add(10, 10, "#1");
  TOVElement* b = Add(20, 20, "#2");
  TOVElement* c = Add(30, 30, "#3");
  Click(a);
  const QPoint at = c->geometry().bottomRight() - QPoint(2, 2);
  Press(c, at, Qt::RightButton);
  Release(c, at, Qt::RightButton);
  EXPECT_EQ(Marked(), std::vector<TOVElement*>{c});  // a right click marks alone
  EXPECT_EQ(Edit()->RightClickedComp(), Comp(c));
  QMenu* menu = Edit()->ElementMenu();
  EXPECT_TRUE(menu->isVisible());
  QStringList captions;
  for (QAction* action : menu->actions()) captions << (action->isSeparator() ? "-" : action->text());
  EXPECT_EQ(captions, (QStringList{"Nach Vorne", "Nach Hinten", "-", "Kopieren", "Einfügen"}));
  menu->hide();
  MenuAction(menu, "Nach Hinten")->trigger();
  EXPECT_EQ(Sheet()->ElementList(), (std::vector<TOVElement*>{c, a, b}));
  // The overlay still covers every instrument.
  EXPECT_EQ(Canvas()->childAt(c->geometry().bottomRight() - QPoint(2, 2)), Comp(c));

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
  EXPECT_EQ(Sheet()->ElementList().back(), first);
}

TEST_F(EditModeFixture, RightClickOnTheFreeAreaClearsAndOffersOnlyPaste) {
  TOVElement* a = Add(10, 10);
  Click(a);
  TEditPanel* panel = Sheet()->EditPanel();
  QTest::mousePress(panel, Qt::RightButton, Qt::NoModifier, QPoint(600, 300));
  QTest::mouseRelease(panel, Qt::RightButton, Qt::NoModifier, QPoint(600, 300));
  EXPECT_EQ(Edit()->QtyMarked(), 0);
  EXPECT_EQ(FrameCount(), 0u);
  QMenu* menu = Edit()->BackgroundMenu();
  EXPECT_TRUE(menu->isVisible());
  ASSERT_EQ(menu->actions().size(), 1);
  EXPECT_EQ(menu->actions().front()->text(), "Einfügen");
  menu->hide();
}

TEST_F(EditModeFixture, MarkerIsAThreePixelRingThatLetsThePointerThrough) {
  TOVElement* e = Add(40, 40);
  e->SetBackColor(0x0000FF);  // red
  Click(e);
  QApplication::processEvents();
  ASSERT_EQ(FrameCount(), 1u);
  const QImage image = Canvas()->grab().toImage();
  const QColor mark = ToQColor(TMarkFrame::kMarkColor);
  const QRect r = e->geometry();
  EXPECT_EQ(image.pixelColor(r.left() - 2, r.center().y()), mark);
  EXPECT_EQ(image.pixelColor(r.center().x(), r.top() - 3), mark);
  EXPECT_EQ(image.pixelColor(r.right() + 3, r.bottom() + 3), mark);
  EXPECT_NE(image.pixelColor(r.left() - 4, r.center().y()), mark);
  EXPECT_NE(image.pixelColor(r.center()), mark);  // the picture shows through
  EXPECT_EQ(Canvas()->childAt(r.left() - 1, r.center().y()), Sheet()->EditPanel());
  EXPECT_EQ(Canvas()->childAt(r.left() + 1, r.center().y()), Comp(e));
}

TEST_F(EditModeFixture, LeavingEditModeLeavesNoMarkerFrame) {
  TOVElement* a = Add(10, 10);
  TOVElement* b = Add(300, 10);
  Click(a);
  Click(b, Qt::ControlModifier);
  ASSERT_EQ(FrameCount(), 2u);
  form->ModeChange(TMainForm::kRun);
  EXPECT_EQ(FrameCount(), 0u);
  EXPECT_EQ(Edit()->QtyMarked(), 0);
  EXPECT_FALSE(Sheet()->EditPanel()->isVisible());
  form->ModeChange(TMainForm::kEdit);
  EXPECT_TRUE(Sheet()->EditPanel()->isVisible());
  EXPECT_EQ(FrameCount(), 0u);
}

TEST_F(EditModeFixture, TheHundredAndFirstMarkIsRefused) {
  std::vector<TOVElement*> all;
  for (int i = 0; i < 101; ++i) all.push_back(Add((i % 10) * 30, (i / 10) * 30));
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
  QApplication::processEvents();
  EXPECT_EQ(Comp(e)->geometry(), e->geometry());
  const QColor green(0, 255, 0);
  const QColor edit = ToQColor(TSheetBckgnd::kDefaultEditColor);
  const auto shownAt = [&](QPoint at) { return Canvas()->grab(QRect(at, QSize(1, 1))).toImage().pixelColor(0, 0); };
  const QPoint inside(e->x() + e->width() / 2, e->y() + e->height() - 8);
  EXPECT_EQ(shownAt(inside), green);
  e->SetBackColor(0x0000FF);  // red
  EXPECT_EQ(shownAt(inside), QColor(255, 0, 0));
  e->SetX(200);  // moved without a drag: the picture goes along
  EXPECT_EQ(Comp(e)->geometry(), e->geometry());

  const QPoint start = e->geometry().center();
  Press(e, start);
  MoveTo(e, start + QPoint(0, 150));
  EXPECT_EQ(shownAt(start + QPoint(0, 150)), QColor(255, 0, 0));  // the picture on its way
  EXPECT_EQ(shownAt(start), QColor(255, 0, 0));                   // the instrument waits
  EXPECT_EQ(shownAt(start + QPoint(0, 75)), edit);
  Release(e, start + QPoint(0, 150));
  EXPECT_EQ(Comp(e)->geometry(), e->geometry());
  EXPECT_EQ(shownAt(start + QPoint(0, 150)), QColor(255, 0, 0));
  EXPECT_EQ(shownAt(start), edit);
}

// --- copy and paste ---

namespace {

// A section for every instrument kind with no entry at its default.
struct KindCase {
  const char* name;
  const char* section;
};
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
  const TFLSetList& sets = form->FileLoad().SetList;
  std::size_t kinds = 0;
  for (std::size_t n = 0; n < sets.Count(); ++n) {
    const std::string name = sets[n].Name();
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
      ASSERT_EQ(saved, section) << "the case sets every entry";
    }

    Click(original);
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
    const std::size_t before = owners().size();
    Key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(owners().size(), before + 1);  // one new instrument, nothing more
    TOVElement* copy = owners().back();
    EXPECT_EQ(copy->pos(), QPoint(0, 0));
    EXPECT_EQ(copy->KindCode(), original->KindCode());
    const std::vector<std::string> a = Lines(saved);
    const std::vector<std::string> b = Lines(form->FileLoad().SaveSetText(*copy->FileSet(), *copy));
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (a[i].rfind("position ", 0) == 0)
        EXPECT_EQ(b[i], "position x=0 y=0\r");
      else
        EXPECT_EQ(b[i], a[i]);
    }
    TOVElement::DeleteElement(copy);
    TOVElement::DeleteElement(original);
  }
  EXPECT_GE(kinds, std::size(kKinds));
}

TEST_F(EditModeFixture, PasteTwiceAndOnAnotherSheet) {
  TOVElement* e = Add(50, 50, "#9");
  Click(e);
  Key(Qt::Key_C, Qt::ControlModifier);
  Key(Qt::Key_V, Qt::ControlModifier);
  Key(Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(Sheet()->ElementList().size(), 3u);
  for (std::size_t i = 1; i < 3; ++i) {
    EXPECT_EQ(Sheet()->ElementList()[i]->pos(), QPoint(0, 0));
    EXPECT_EQ(Sheet()->ElementList()[i]->Source(), "#9");
  }
  TSheet* first = Sheet();
  form->RunSheet()->TabStrip()->AddTab();
  form->RunSheet()->TabStrip()->SelectTab(1);
  ASSERT_NE(Sheet(), first);
  // Nothing is marked on the new sheet: paste works all the same, here via the
  // background menu.
  MenuAction(Edit()->BackgroundMenu(), "Einfügen")->trigger();
  ASSERT_EQ(Sheet()->ElementList().size(), 1u);
  EXPECT_EQ(Sheet()->ElementList().front()->Source(), "#9");
  EXPECT_EQ(first->ElementList().size(), 3u);
}

TEST_F(EditModeFixture, PasteOfAnythingElseCreatesNothingOrOnlyWhatTheEngineTakes) {
  struct Case {
    const char* name;
    QString format;
    QByteArray payload;
    bool creates;
  };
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
    auto* data = new QMimeData;
    data->setData(c.format, c.payload);
    QApplication::clipboard()->setMimeData(data);
    const std::size_t sheets = form->RunSheet()->SheetList().size();
    const std::size_t before = Sheet()->ElementList().size();
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form->RunSheet()->SheetList().size(), sheets);
    EXPECT_EQ(Sheet()->ElementList().size(), before + (c.creates ? 1 : 0));
    if (c.creates) {
      TOVElement* e = Sheet()->ElementList().back();
      EXPECT_EQ(e->pos(), QPoint(0, 0));
      EXPECT_LE(e->width(), TOVElement::kMaxCoordinate);
      EXPECT_GE(e->height(), 0);
    }
  }
}

// --- the channel table ---

TEST_F(EditModeFixture, ChannelTableListsChannelsSortedAndMarksTheirInstruments) {
  TOVElement* five1 = Add(10, 10, "#5");
  TOVElement* five2 = Add(10, 100, "#5*2");
  TOVElement* other = Add(10, 200, "#12+#3");
  Add(300, 10, "#(");  // does not compile: no channels
  TOVElement* button7 = Add(300, 200, "#7", TOVButton::kKindCode);
  Click(other);
  auto* button = form->findChild<QPushButton*>("Button6");
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->isEnabled());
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
  EXPECT_EQ(labels, (std::vector<QString>{"#3", "#5", "#12"}));
  EXPECT_EQ(tops, (std::vector<int>{26, 52, 78}));
  EXPECT_EQ(table->OutputTitle()->y(), 78 + 25 + 2);
  ASSERT_EQ(table->OutputSets().Sets().size(), 1u);
  TChannelSet* seven = table->OutputSets().Sets()[0];
  EXPECT_EQ(seven->LabelText(), "#7");
  EXPECT_EQ(seven->y(), 78 + 25 + 28);
  QTest::mouseClick(seven, Qt::LeftButton);
  EXPECT_EQ(Marked(), std::vector<TOVElement*>{button7});

  TChannelSet* five = table->InputSets().Sets()[1];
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
  EXPECT_EQ(three->Color(), TChannelSet::kColor);

  // A click on an instrument hides the table.
  Click(five1);
  EXPECT_FALSE(Part<QWidget>(*form, "PanelChannelArea")->isVisible());
}

TEST_F(EditModeFixture, ChannelTableMarksOnlyOnTheCurrentSheet) {
  TOVElement* here = Add(10, 10, "#5");
  form->RunSheet()->TabStrip()->AddTab();
  form->RunSheet()->TabStrip()->SelectTab(1);
  TOVElement* there = Add(10, 10, "#5");
  form->RunSheet()->TabStrip()->SelectTab(0);
  ChannelTable()->ShowTable();
  ASSERT_EQ(ChannelTable()->InputSets().Sets().size(), 1u);
  QTest::mouseClick(ChannelTable()->InputSets().Sets()[0], Qt::LeftButton);
  EXPECT_EQ(Marked(), std::vector<TOVElement*>{here});
  Key(Qt::Key_Delete);
  EXPECT_EQ(form->RunSheet()->SheetList()[1]->ElementList(), std::vector<TOVElement*>{there});
}
