#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEvent>
#include <QScreen>
#include <QTemporaryDir>

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>

#include "../support/TestInstrumentHost.h"
#include "instruments/InstrumentRegistry.h"
#include "instruments/TOVNumericDisp.h"
#include "project/TFileLoad.h"
#include "propedit/TPropertyEditor.h"
#include "services/ToolkitConversions.h"
#include "workspace/TEditComp.h"
#include "workspace/TEditPanel.h"
#include "workspace/TRunSheet.h"
#include "workspace/TSheet.h"
#include "workspace/TSheetBckgnd.h"
#include "workspace/TTabLeiste.h"

TEST(TSheetBckgnd, DrawnSizes) {
  struct Row {
    const char* name;
    int mode;
    int w;
    int h;
    QSize expected;
  };
  const QSize picture(400, 200);
  const Row rows[] = {
      {"fixed width", TSheetBckgnd::kFixWidth, 300, 999, QSize(300, 150)},
      {"fixed height", TSheetBckgnd::kFixHeight, 999, 100, QSize(200, 100)},
      {"original", TSheetBckgnd::kOriginal, 10, 10, QSize(400, 200)},
      {"stretch", TSheetBckgnd::kStretch, 123, 45, QSize(123, 45)},
      {"ties to even", TSheetBckgnd::kFixWidth, 5, 0, QSize(5, 2)},  // 2.5 rounds to 2
      {"negative", TSheetBckgnd::kStretch, -5, 10, QSize(0, 10)},
      {"negative fixed width", TSheetBckgnd::kFixWidth, -2000000000, 0, QSize(0, 0)},
      {"negative fixed height", TSheetBckgnd::kFixHeight, 0, -2000000000, QSize(0, 0)},
      {"lowest fixed width", TSheetBckgnd::kFixWidth, std::numeric_limits<int>::min(), 0, QSize(0, 0)},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(TSheetBckgnd::DrawnSize(picture, r.mode, r.w, r.h), r.expected);
  }
  // A very flat picture cannot ask for a bitmap beyond the size limit.
  EXPECT_EQ(TSheetBckgnd::DrawnSize(QSize(1, 1000), TSheetBckgnd::kFixHeight, 0, 9000), QSize(9, 9000));
  EXPECT_EQ(TSheetBckgnd::DrawnSize(QSize(1000, 1), TSheetBckgnd::kFixWidth, 9000, 0), QSize(9000, 9));
  EXPECT_EQ(TSheetBckgnd::DrawnSize(QSize(1, 100000), TSheetBckgnd::kFixWidth, 9000, 0).height(), 9000);
}

TEST(TSheetBckgnd, PictureIsLoadedSizedAndPaintedAtTheTopLeft) {
  QTemporaryDir dir;
  QImage picture(400, 200, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  const QString file = dir.filePath("bild.png");
  ASSERT_TRUE(picture.save(file));

  QWidget host;
  TSheet sheet(&host);
  sheet.setGeometry(0, 0, 250, 120);
  sheet.show();
  TSheetBckgnd& background = sheet.Background();
  background.SetPicWidth(300);
  background.SetPicFile(file.toStdString());
  EXPECT_EQ(QSize(background.DrawWidth(), background.DrawHeight()), QSize(300, 150));
  background.SetPicWidth(9001);  // ignored
  EXPECT_EQ(background.PicWidth(), 300);
  background.SetPicMode(TSheetBckgnd::kFixHeight);
  background.SetPicHeight(100);
  EXPECT_EQ(QSize(background.DrawWidth(), background.DrawHeight()), QSize(200, 100));

  const QImage shown = sheet.grab().toImage();
  EXPECT_EQ(shown.pixelColor(5, 5), QColor(Qt::blue));
  EXPECT_EQ(shown.pixelColor(210, 5), ToQColor(TSheetBckgnd::kDefaultRunColor));  // beside the picture
  EXPECT_EQ(shown.pixelColor(5, 110), ToQColor(TSheetBckgnd::kDefaultRunColor));  // below it

  background.SetPicFile((dir.filePath("fehlt.png")).toStdString());
  EXPECT_TRUE(background.PictureSize().isEmpty());
  EXPECT_TRUE(background.Bitmap().isNull());
  sheet.SetEditMode(true);
  EXPECT_EQ(sheet.grab().toImage().pixelColor(5, 5), ToQColor(TSheetBckgnd::kDefaultEditColor));
}

TEST(TRunSheet, ProjectSectionsRebuildTheSheets) {
  QTemporaryDir dir;
  QWidget host;
  host.resize(600, 400);
  TestInstrumentHost panel;
  QWidget editorPanel;
  TPropertyEditor editor(&editorPanel);
  TRunSheet runSheet(&host, editor, panel);
  runSheet.resize(600, 400);
  TFileLoad engine;
  runSheet.DeclareSection(engine);
  DeclareInstrumentSections(engine, [&](int kind) -> TFLObject* {
    if (kind != TOVNumericDisp::kKindCode) return nullptr;
    auto* display = new TOVNumericDisp(runSheet.CurrentSheet()->Canvas(), panel);
    runSheet.CurrentSheet()->AddElement(display);
    return display;
  });

  struct NoWalk : TFLProject {
    std::vector<TFLStoredObject> Ports() const override { return {}; }
    std::vector<const TFLObject*> Sheets() const override { return {}; }
    const TFLSet* SheetSet() const override { return nullptr; }
    std::vector<TFLStoredObject> Instruments(const TFLObject&) const override { return {}; }
    void ClosePropertyEditor() override {}
    void ShowMessage(const std::string&) override {}
  } walk;

  engine.FileName = dir.filePath("drei.orvn").toStdString();
  std::ofstream(engine.FileName) << "OVSHEET\r\nname \"Erstes\"\r\nbckColor $00112233\r\n"
                                    "OVNUMERICDISP\r\nsource \"#5\"\r\nposition x=40 y=-24\r\n"
                                    "OVSHEETX\r\nname \"Zweites\"\r\npicMode Stretch\r\n"
                                    "OVSHEET\r\nname \"Drittes\"\r\n";
  ASSERT_TRUE(engine.LoadAll(walk));
  ASSERT_EQ(runSheet.SheetList().size(), 3u);
  EXPECT_EQ(runSheet.SheetName(0), "Erstes");
  EXPECT_EQ(runSheet.SheetName(1), "Zweites");
  EXPECT_EQ(runSheet.SheetName(2), "Drittes");
  EXPECT_EQ(runSheet.SheetList()[0]->Background().RunColor(), 0x00112233u);
  EXPECT_EQ(runSheet.SheetList()[1]->Background().PicModeOf(), TSheetBckgnd::kStretch);
  ASSERT_EQ(runSheet.SheetList()[0]->ElementList().size(), 1u);
  EXPECT_EQ(runSheet.SheetList()[0]->ElementList()[0]->pos(), QPoint(40, -24));
  EXPECT_EQ(runSheet.CurrentSheet(), runSheet.SheetList()[2]);  // the last sheet read is current

  runSheet.ResetSheets();
  ASSERT_EQ(runSheet.SheetList().size(), 1u);
  EXPECT_TRUE(runSheet.SheetList()[0]->ElementList().empty());
  EXPECT_EQ(runSheet.SheetName(0), "Blatt 1");
  EXPECT_EQ(runSheet.SheetList()[0]->Background().RunColor(), TSheetBckgnd::kDefaultRunColor);
  EXPECT_TRUE(runSheet.ReuseFirstSheet());
}

TEST(TSheet, ScrollAreaReachesInstrumentsMovedAfterTheyWereAdded) {
  QWidget host;
  TestInstrumentHost panel;
  TSheet sheet(&host);
  sheet.setGeometry(0, 0, 200, 100);
  sheet.show();
  host.show();
  auto* display = new TOVNumericDisp(sheet.Canvas(), panel);
  sheet.AddElement(display);
  display->show();
  EXPECT_EQ(sheet.Canvas()->minimumSize(), QSize(200, 50));
  // A project file sets the position after the instrument was created.
  display->SetX(500);
  display->SetY(400);
  EXPECT_EQ(sheet.Canvas()->minimumSize(), QSize(700, 450));
}

// The background is decoded at its drawn size, and of that only the part a
// window on the desktop can show.
TEST(TSheetBckgnd, APictureKeepsOnlyWhatTheSheetCanShow) {
  QTemporaryDir dir;
  QImage picture(400, 200, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  const QString file = dir.filePath("wide.png");
  ASSERT_TRUE(picture.save(file));
  QWidget host;
  TSheet sheet(&host);
  sheet.setGeometry(0, 0, 250, 120);
  sheet.show();
  TSheetBckgnd& background = sheet.Background();
  background.SetPicWidth(9000);
  background.SetPicFile(file.toStdString());
  EXPECT_EQ(QSize(background.DrawWidth(), background.DrawHeight()), QSize(9000, 4500));
  EXPECT_EQ(background.PictureSize(), QSize(400, 200));
  const QSize desktop = QGuiApplication::primaryScreen()->virtualSize();
  EXPECT_EQ(background.Bitmap().size(), QSize(9000, 4500).boundedTo(desktop));
  EXPECT_EQ(sheet.grab().toImage().pixelColor(200, 100), QColor(Qt::blue));
}

namespace {

// Notes the paint events instruments receive and the largest area painted.
struct PaintWatch : QObject {
  int paints = 0;
  qint64 largest = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++paints;
      const QRect r = static_cast<QPaintEvent*>(event)->rect();
      largest = std::max(largest, static_cast<qint64>(r.width()) * r.height());
    }
    return false;
  }
};

}  // namespace

// Instruments added in run mode are not painted for edit mode, and the scroll
// extent follows their moves at once and shrinks within one event-loop round.
TEST(TSheet, AddingInstrumentsTakesNoPicturesAndTheExtentFollows) {
  QWidget host;
  host.resize(300, 200);
  TestInstrumentHost panel;
  TSheet sheet(&host);
  sheet.setGeometry(0, 0, 300, 200);
  PaintWatch watch;
  std::vector<TOVNumericDisp*> displays;
  for (int i = 0; i < 50; ++i) {
    auto* display = new TOVNumericDisp(sheet.Canvas(), panel);
    display->installEventFilter(&watch);
    sheet.AddElement(display);
    display->SetX(i * 10);
    displays.push_back(display);
  }
  QApplication::processEvents();
  EXPECT_EQ(watch.paints, 0);  // the sheet is not shown: nothing to paint
  // Shown, the instruments' moves arrive.
  sheet.show();
  host.show();
  for (TOVNumericDisp* display : displays) display->show();
  QApplication::processEvents();
  EXPECT_EQ(sheet.Canvas()->minimumSize(), QSize(490 + 200, 50));
  displays.back()->SetX(0);
  displays.back()->SetH(500);
  EXPECT_EQ(sheet.Canvas()->minimumSize(), QSize(690, 500));  // grows at once
  QApplication::processEvents();
  EXPECT_EQ(sheet.Canvas()->minimumSize(), QSize(480 + 200, 500));  // shrinks a round later
}

// Edit mode over huge instruments paints only what the sheet shows: no full
// picture of any instrument is taken.
TEST(TSheet, EditModeOverHugeInstrumentsPaintsOnlyTheVisiblePart) {
  QWidget host;
  host.resize(300, 200);
  TestInstrumentHost panel;
  TSheet sheet(&host);
  sheet.setGeometry(0, 0, 300, 200);
  sheet.show();
  host.show();
  PaintWatch watch;
  for (int i = 0; i < 8; ++i) {
    auto* display = new TOVNumericDisp(sheet.Canvas(), panel);
    display->installEventFilter(&watch);
    sheet.AddElement(display);
    display->SetBackColor(0x00FF00);  // green
    display->SetW(9000);
    display->SetH(9000);
    display->show();
  }
  QApplication::processEvents();
  sheet.SetEditMode(true);
  QApplication::processEvents();
  EXPECT_LE(watch.largest, qint64{300} * 200);
  ASSERT_EQ(sheet.EditPanel()->EditComponentsList().size(), 8u);
  EXPECT_EQ(sheet.grab(QRect(20, 20, 10, 10)).toImage().pixelColor(5, 5), QColor(0, 255, 0));
}

namespace {

// A sheet of 400 x 300 on a window of its own, in edit or run mode; not shown
// yet.
struct HostedSheet {
  TestInstrumentHost panel;
  QWidget host;
  TSheet* sheet = new TSheet(&host);
  explicit HostedSheet(bool edit) {
    host.resize(400, 300);
    sheet->setGeometry(0, 0, 400, 300);
    sheet->SetEditMode(edit);
  }
};

}  // namespace

// A sheet read while hidden makes its instruments' edit-mode pictures when it
// first shows the overlay, on top of the instruments and in list order; a
// restacking needs them all and makes them first.
TEST(TSheet, PicturesAreMadeWhenTheOverlayFirstShows) {
  HostedSheet hosted(true);
  TestInstrumentHost& panel = hosted.panel;
  QWidget& host = hosted.host;
  TSheet* sheet = hosted.sheet;
  std::vector<TOVElement*> added;
  for (int i = 0; i < 3; ++i) {
    auto* display = new TOVNumericDisp(sheet->Canvas(), panel);
    display->setGeometry(10 + 20 * i, 10 + 20 * i, 200, 50);
    sheet->AddElement(display);
    added.push_back(display);
  }
  EXPECT_TRUE(sheet->EditPanel()->EditComponentsList().empty());
  for (TOVElement* e : added) EXPECT_EQ(e->EditMarker(), nullptr);

  host.show();
  sheet->show();
  ASSERT_EQ(sheet->EditPanel()->EditComponentsList().size(), 3u);
  const QObjectList& stacked = sheet->EditPanel()->children();
  std::vector<const QObject*> order;
  for (const QObject* child : stacked)
    for (TOVElement* e : added)
      if (child == e->EditMarker()) order.push_back(child);
  ASSERT_EQ(order.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    auto* comp = dynamic_cast<TEditComp*>(added[i]->EditMarker());
    ASSERT_NE(comp, nullptr);
    EXPECT_EQ(order[i], comp);
    EXPECT_EQ(comp->geometry(), added[i]->geometry());
  }
  // Added while the overlay shows: its picture at once, on top.
  auto* late = new TOVNumericDisp(sheet->Canvas(), panel);
  sheet->AddElement(late);
  ASSERT_NE(late->EditMarker(), nullptr);
  EXPECT_EQ(sheet->EditPanel()->children().back(), dynamic_cast<QObject*>(late->EditMarker()));

  // A sheet in run mode makes none unless asked; pictures made late among
  // older ones take their places in the list order.
  auto* other = new TSheet(&host);
  other->show();
  auto* a = new TOVNumericDisp(other->Canvas(), panel);
  other->AddElement(a);
  EXPECT_EQ(a->EditMarker(), nullptr);
  other->MakePictures();
  ASSERT_NE(a->EditMarker(), nullptr);
  auto* b = new TOVNumericDisp(other->Canvas(), panel);
  other->AddElement(b);
  EXPECT_EQ(b->EditMarker(), nullptr);
  other->MoveElement(b, 0);
  EXPECT_EQ(other->ElementList(), (std::vector<TOVElement*>{b, a}));
  other->MakePictures();
  const auto at = [&](TOVElement* e) {
    const QObjectList& pictures = other->EditPanel()->children();
    return std::find(pictures.begin(), pictures.end(), dynamic_cast<QObject*>(e->EditMarker())) - pictures.begin();
  };
  EXPECT_LT(at(b), at(a));
  other->MoveElement(a, 0);
  EXPECT_LT(at(a), at(b));
}

// What the window shows of a numeric display after each new value, on a
// sheet in run mode, is what the display painted afresh shows: a new value
// repaints the display's value on the screen itself, not only in the widget.
TEST(TSheet, ANewValueReachesTheScreen) {
  HostedSheet hosted(false);
  TestInstrumentHost& panel = hosted.panel;
  QWidget& host = hosted.host;
  TSheet* sheet = hosted.sheet;
  auto* display = new TOVNumericDisp(sheet->Canvas(), panel);
  display->setGeometry(10, 10, 200, 50);
  sheet->AddElement(display);
  auto* above = new TOVNumericDisp(sheet->Canvas(), panel);  // covers the right end of the value
  above->setGeometry(180, 30, 100, 50);
  sheet->AddElement(above);
  host.show();
  sheet->show();
  QApplication::processEvents();
  for (const double value : {12.0, 345.0, 6.0, 98765.4}) {
    SCOPED_TRACE(value);
    display->SetValue(value);
    display->UpdateView();
    QApplication::processEvents();
    const QImage window = host.screen()->grabWindow(host.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage fresh = host.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(window.copy(display->geometry().translated(sheet->Canvas()->mapTo(&host, QPoint()))),
              fresh.copy(display->geometry().translated(sheet->Canvas()->mapTo(&host, QPoint()))));
  }
}
