#include <gtest/gtest.h>

#include <algorithm>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <mutex>
#include <thread>

#include "WindowParts.h"
#include "app/TConnection.h"
#include "app/TConsoleSheet.h"
#include "app/TFormAbout.h"
#include "app/TIconButton.h"
#include "app/TMainForm.h"
#include "app/TRunPage.h"
#include "app/TStatusDisplay.h"
#include "app/TStatusShape.h"
#include "app/TTerminalSheet.h"
#include "core/Conversions.h"
#include "core/TStreamAssembler.h"
#include "instruments/TAnalogDisp.h"
#include "instruments/TFrameShape.h"
#include "instruments/TOVAnalogDisp.h"
#include "instruments/TOVButton.h"
#include "instruments/TOVNumericDisp.h"
#include "instruments/TOVPicture.h"
#include "instruments/TOVRemoteLabel.h"
#include "instruments/TOVStringSend.h"
#include "instruments/TOVSwitch.h"
#include "instruments/TOVled.h"
#include "ports/TBlockSerial.h"
#include "ports/TComPort.h"
#include "ports/TOVPort.h"
#include "ports/TPortList.h"
#include "portwidgets/TComPage.h"
#include "portwidgets/TInterfaceSheet.h"
#include "project/TFileLoad.h"
#include "services/TAnim.h"
#include "services/ToolkitConversions.h"
#include "workspace/Recalculation.h"
#include "workspace/TRunSheet.h"
#include "workspace/TSheet.h"
#include "workspace/TTabBar.h"
#include "workspace/TTabLeiste.h"

namespace {

// The colour of the newest indicator bar on a simulate panel.
QColor NewestIndicator(QWidget* panel) {
  const auto anims = panel->findChildren<TAnim*>();
  if (anims.isEmpty() || anims.back()->Shape() == nullptr) return {};
  return anims.back()->Shape()->palette().color(QPalette::Window);
}

// The window as the program starts it, with a German decimal separator.
struct MainFormFixture : ::testing::Test {
  std::unique_ptr<TMainForm> form;

  void SetUp() override {
    form = std::make_unique<TMainForm>();
    SetDecimalSeparator(',');
  }
  void TearDown() override { form.reset(); }

  // The window's parts, found by their object names.
  TRunPage* RunPage() const { return Part<TRunPage>(*form, "PageRun"); }
  QStackedWidget* Notebook() const { return Part<QStackedWidget>(*form, "Notebook1"); }
  QLabel* StatusLabel() const { return Part<QLabel>(*form, "StatusLabel"); }
  TStatusShape* ConnectStatus() const { return Part<TStatusShape>(*form, "ConnectStatus3"); }
  TStatusShape* Alive() const { return Part<TStatusShape>(*form, "Alive"); }
  QLineEdit* EditSimulateRecv() const { return Part<QLineEdit>(*form, "EditSimulateRecv"); }
  QLineEdit* EditSimulateSend() const { return Part<QLineEdit>(*form, "EditSimulateSend"); }
  QWidget* PanelRecvSimu() const { return Part<QWidget>(*form, "PanelRecvSimu"); }
  QCheckBox* CheckBoxCompileState() const { return Part<QCheckBox>(*form, "CheckBoxCompileState"); }
  QTimer* RefreshTimer() const { return Part<QTimer>(*form, "RefreshTimer"); }
  QTimer* WaitLoop() const { return Part<QTimer>(*form, "WaitLoop"); }
  TFormAbout* FormAbout() const { return Part<TFormAbout>(*form, "FormAbout"); }
  TInterfaceSheet* InterfaceSheet() const { return Part<TInterfaceSheet>(*form, "InterfaceSheet"); }
  TTerminalSheet* TerminalSheet() const { return Part<TTerminalSheet>(*form, "TerminalSheet"); }
  TConsoleSheet* ConsoleSheet() const { return Part<TConsoleSheet>(*form, "ConsoleSheet"); }
  TSheet* Sheet(int i) const { return form->RunSheet()->SheetList()[static_cast<std::size_t>(i)]; }
  template <class T>
  T* First() const {
    for (TOVElement* e : Sheet(0)->ElementList())
      if (auto* t = dynamic_cast<T*>(e)) return t;
    return nullptr;
  }
  void Receive(const QString& frame) {
    EditSimulateRecv()->setText(frame);
    QTest::keyClick(EditSimulateRecv(), Qt::Key_Return);
  }
  // Takes the only port away, so that connecting needs no device.
  void RemovePorts() { form->Ports().Clear(); }
  // Right-clicks a sheet tab and picks an item of its context menu, as the
  // user does (the window must be shown).
  void TabCommand(int tab, const QString& item) {
    TTabLeiste* strip = form->RunSheet()->TabStrip();
    QTest::mouseClick(strip->Tab(tab), Qt::RightButton, {}, QPoint(40, 10));
    QMenu* menu = strip->ContextMenu();
    ASSERT_TRUE(menu->isVisible());
    for (QAction* action : menu->actions())
      if (action->text() == item) action->trigger();
    menu->hide();
  }
};

}  // namespace

TEST_F(MainFormFixture, StartsInEditModeWithTheStartPanel) {
  EXPECT_EQ(form->ModeBar()->TabIndex(), TMainForm::kEdit);
  EXPECT_EQ(Notebook()->currentIndex(), TMainForm::kEdit);
  EXPECT_TRUE(form->RunSheet()->EditMode());
  ASSERT_EQ(form->RunSheet()->SheetList().size(), 1u);
  EXPECT_EQ(form->RunSheet()->SheetName(0), "Blatt 1");
  EXPECT_EQ(StatusLabel()->text(), "Getrennt");
  EXPECT_FALSE(Alive()->isVisibleTo(form.get()));
  ASSERT_EQ(form->Ports().Count(), 1u);
  // Named after a serial device of this system, or the usual USB adapter.
  const std::string port = static_cast<TComPort*>(form->Ports().At(0))->PortName();
  EXPECT_TRUE(port == "/dev/ttyUSB0" || TBlockSerial::SerialPortNames().find(port) != std::string::npos) << port;
  // The sections in registration order: sheet, ports, panel, then the instrument kinds.
  const TFLSetList& sets = form->FileLoad().SetList;
  const std::vector<std::string> names = {
      "OVSHEET",      "OVCOMPORT",     "OVUDPPORT",   "OVMQTTPORT",       "OVREPLAYPORT", "OVPANEL",
      "OVANALOGDISP", "OVNUMERICDISP", "OVTIMECHART", "OVMULTITIMECHART", "OVFILEREC",    "OVREMOTELABEL",
      "OVSTRINGSEND", "OVBUTTON",      "OVLED",       "OVPICTURE",        "OVSWITCH"};
  ASSERT_EQ(sets.Count(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(sets[i].Name(), names[i]);

  // The six start instruments in creation order, each at its place with its formula.
  struct Expected {
    std::int32_t kind;
    QRect geometry;
    const char* source;
  };
  const Expected panel[] = {
      {TOVButton::kKindCode, {50, 110, 100, 80}, "#13"},   {TOVAnalogDisp::kKindCode, {50, 50, 100, 40}, "#5"},
      {TOVNumericDisp::kKindCode, {50, 0, 200, 50}, "#5"}, {TOVRemoteLabel::kKindCode, {200, 50, 200, 40}, "#7"},
      {TOVStringSend::kKindCode, {270, 5, 130, 40}, "#9"}, {TOVSwitch::kKindCode, {50, 250, 200, 40}, ""},
  };
  const auto& elements = Sheet(0)->ElementList();
  ASSERT_EQ(elements.size(), std::size(panel));
  for (std::size_t i = 0; i < elements.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(elements[i]->KindCode(), panel[i].kind);
    EXPECT_EQ(elements[i]->geometry(), panel[i].geometry);
    EXPECT_EQ(elements[i]->Source(), panel[i].source);
    EXPECT_TRUE(elements[i]->isVisibleTo(Sheet(0)->Canvas()));
  }
  auto* gauge = First<TOVAnalogDisp>();
  EXPECT_EQ(gauge->Spacing(), 3);
  EXPECT_EQ(gauge->SubSpacing(), 2);
  EXPECT_DOUBLE_EQ(gauge->Gauge()->GaugeValue(), 30);
  EXPECT_EQ(First<TOVRemoteLabel>()->Label()->text(), "leer");
  // Setting the formula rebuilt the button's caption from the (hidden) name and formula.
  EXPECT_EQ(First<TOVButton>()->Button()->text(), "");
  // Every add button creates its instrument.
  for (int i = 0; i < 11; ++i) {
    auto* add = form->findChild<QPushButton*>(QStringLiteral("ButtonAdd%1").arg(i));
    ASSERT_NE(add, nullptr);
    EXPECT_TRUE(add->isEnabled()) << add->text().toStdString();
  }
}

// Each add button puts one instrument of its kind on the current sheet.
TEST_F(MainFormFixture, AddButtonsCreateTheirInstruments) {
  const std::pair<int, std::int32_t> buttons[] = {{4, TOVRemoteLabel::kKindCode}, {5, TOVStringSend::kKindCode},
                                                  {6, TOVButton::kKindCode},      {7, TOVled::kKindCode},
                                                  {8, TOVSwitch::kKindCode},      {10, TOVPicture::kKindCode}};
  for (const auto& [index, kind] : buttons) {
    SCOPED_TRACE(index);
    const std::size_t before = Sheet(0)->ElementList().size();
    form->findChild<QPushButton*>(QStringLiteral("ButtonAdd%1").arg(index))->click();
    ASSERT_EQ(Sheet(0)->ElementList().size(), before + 1);
    EXPECT_EQ(Sheet(0)->ElementList().back()->KindCode(), kind);
  }
}

// A text frame reaches the start panel's remote label on the next display
// cycle; a number on its channel leaves it unchanged.
TEST_F(MainFormFixture, RemoteLabelShowsTextFramesOnly) {
  auto* label = First<TOVRemoteLabel>();
  form->ModeBar()->SetTabIndex(TMainForm::kRun);
  Receive("#7SEins;");
  EXPECT_EQ(label->Label()->text(), "Eins");
  Receive("#7F12;");
  EXPECT_EQ(label->Label()->text(), "Eins");
  RunPage()->ValReset();
  EXPECT_EQ(label->Label()->text(), "leer");
}

TEST_F(MainFormFixture, SimulatedFrameReachesTheStartPanel) {
  auto* display = First<TOVNumericDisp>();
  auto* gauge = First<TOVAnalogDisp>();
  display->SetSource("#5+1");
  form->ModeBar()->SetTabIndex(TMainForm::kRun);
  EXPECT_FALSE(form->RunSheet()->EditMode());
  Receive("#5F12,3;");
  EXPECT_EQ(display->ValueCaption(), "13,3");
  // The gauge (100 x 40, frame 6: an 88-pixel scale from 11 to 77) puts its
  // needle at 11 + round(66 * 0.123) = 19.
  const QImage image = gauge->Gauge()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  int first = -1, last = -1;
  for (int x = 0; x < image.width(); ++x)
    if (image.pixel(x, 1) == qRgb(255, 0, 0)) {
      if (first < 0) first = x;
      last = x;
    }
  EXPECT_EQ((first + last) / 2, 19);
  // The receive indicator slides green for a forwarded frame.
  EXPECT_EQ(NewestIndicator(PanelRecvSimu()), TAnim::KindColor(1));
}

TEST_F(MainFormFixture, BadSimulatedInputIsHarmless) {
  form->ModeBar()->SetTabIndex(TMainForm::kRun);
  const QString inputs[] = {"",
                            "#",
                            ";;;",
                            "#5F;",
                            QString(100000, '#'),
                            QString::fromUtf8("#5SÄÖÜ\xF0\x9F\x98\x80;"),
                            "#5F1e999;",
                            QString("#5S") + QChar(0) + ";"};
  for (const QString& input : inputs) Receive(input);
  EXPECT_DOUBLE_EQ(form->Terminal().Value(5), 0);             // no number frame was valid
  EXPECT_EQ(form->Terminal().Text(5), std::string(1, '\0'));  // texts are kept byte for byte
  Receive("#5F7;");
  EXPECT_EQ(First<TOVNumericDisp>()->ValueCaption(), "7");
  EditSimulateSend()->setText(QString(100000, 'x'));
  QTest::keyClick(EditSimulateSend(), Qt::Key_Return);  // not connected: nothing sent
}

TEST_F(MainFormFixture, TwentyFramesWithinOneTickRepaintOnce) {
  auto* gauge = First<TOVAnalogDisp>();
  form->ModeBar()->SetTabIndex(TMainForm::kRun);
  struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) ++paints;
      return false;
    }
  } counter;
  gauge->Gauge()->installEventFilter(&counter);
  form->show();
  QApplication::processEvents();
  counter.paints = 0;
  {
    std::lock_guard<std::mutex> lock(form->Terminal().DecoderLock());
    for (int i = 1; i <= 20; ++i) form->Terminal().DecodeCommand("#5F" + std::to_string(i) + ";");
  }
  QApplication::processEvents();
  EXPECT_EQ(counter.paints, 0);  // decoding draws nothing
  form->RefreshChanged();
  QApplication::processEvents();
  EXPECT_EQ(counter.paints, 1);
  EXPECT_DOUBLE_EQ(gauge->Gauge()->GaugeValue(), 20);
  gauge->Gauge()->removeEventFilter(&counter);
}

TEST_F(MainFormFixture, ConnectWithoutPortsAndWithAMissingDevice) {
  // The start-up port names a device that is not there: connecting fails as
  // a whole.
  static_cast<TComPort*>(form->Ports().At(0))->SetPortName("/dev/orvana-no-such-tty");
  form->ModeBar()->SetTabIndex(TMainForm::kRun);
  form->TerminalConnect();
  EXPECT_FALSE(form->Connected());
  EXPECT_EQ(StatusLabel()->text(), "Getrennt");
  EXPECT_EQ(ConnectStatus()->Brush(), ToQColor(TStatusDisplay::kDisconnectedColor));

  RemovePorts();
  form->TerminalConnect();
  EXPECT_TRUE(form->Connected());
  EXPECT_EQ(StatusLabel()->text(), "Verbunden");
  EXPECT_EQ(ConnectStatus()->Brush(), ToQColor(TStatusDisplay::kConnectedColor));
  EXPECT_TRUE(Alive()->isVisibleTo(form.get()));
  EXPECT_TRUE(RefreshTimer()->isActive());
  EXPECT_EQ(RefreshTimer()->interval(), 400);
  form->RefreshChanged();
  EXPECT_EQ(Alive()->Brush(), QColor(Qt::white));
  form->RefreshChanged();
  EXPECT_EQ(Alive()->Brush(), QColor(Qt::black));

  // While connected the display cycle brings frames to the screen.
  {
    std::lock_guard<std::mutex> lock(form->Terminal().DecoderLock());
    form->Terminal().DecodeCommand("#5F4,5;");
  }
  QTRY_COMPARE_WITH_TIMEOUT(First<TOVNumericDisp>()->ValueCaption(), QString("4,5"), 2000);

  form->ModeBar()->SetTabIndex(TMainForm::kEdit);  // edit mode disconnects
  EXPECT_FALSE(form->Connected());
  EXPECT_EQ(StatusLabel()->text(), "Getrennt");
  EXPECT_FALSE(RefreshTimer()->isActive());
  EXPECT_FALSE(Alive()->isVisibleTo(form.get()));
}

// While connected the wait loop runs quickly on a timer of its own only while
// a view that shows what arrives is on screen; over the panel its rounds ride
// on the display cycle, which wakes the CPU anyway, and a view shown
// meanwhile gets the quick rounds from the next round.
TEST_F(MainFormFixture, TheWaitLoopIsQuickOnlyWhileAViewShowsWhatArrives) {
  form->show();
  RemovePorts();
  form->ModeBar()->SetTabIndex(TMainForm::kRun);
  form->TerminalConnect();
  ASSERT_TRUE(form->Connected());
  EXPECT_FALSE(WaitLoop()->isActive());
  ASSERT_TRUE(RefreshTimer()->isActive());
  for (int mode : {TMainForm::kTerminal, TMainForm::kRun, TMainForm::kConsole, TMainForm::kRun, TMainForm::kInterface,
                   TMainForm::kRun}) {
    form->ModeBar()->SetTabIndex(mode);
    ASSERT_TRUE(form->Connected()) << mode;
    const bool quick = mode != TMainForm::kRun;
    QTRY_COMPARE_WITH_TIMEOUT(WaitLoop()->isActive(), quick, 2000);
    if (quick) EXPECT_EQ(WaitLoop()->interval(), TConnection::kWaitLoopInterval) << mode;
  }
  // A frame on channel 0 reaches a console shown after a quiet round.
  form->ModeBar()->SetTabIndex(TMainForm::kConsole);
  Part<QCheckBox>(*form, "CheckBox2")->setChecked(true);
  {
    std::lock_guard<std::mutex> lock(form->Terminal().DecoderLock());
    form->Terminal().DecodeCommand("#0SEins;");
  }
  QTRY_VERIFY_WITH_TIMEOUT(ConsoleSheet()->Memo()->toPlainText().contains("Eins"), 2000);
  form->TerminalDisconnect();
  EXPECT_FALSE(WaitLoop()->isActive());
}

// "Anzeigetakt" beside "Werte löschen" sets the display cycle from 16 to 400
// ms; the "Alive" blink keeps its 400 ms at every cycle.
TEST_F(MainFormFixture, TheDisplayCycleIsSetOnTheRunPageAndTheBlinkKeepsItsTime) {
  auto* reset = form->findChild<QPushButton*>(QStringLiteral("ButtonValReset"));
  auto* cycle = form->findChild<QSpinBox*>(QStringLiteral("SpinDisplayCycle"));
  ASSERT_NE(reset, nullptr);
  ASSERT_NE(cycle, nullptr);
  form->ModeBar()->SetTabIndex(TMainForm::kRun);
  form->show();
  QApplication::processEvents();
  EXPECT_EQ(cycle->parentWidget(), reset->parentWidget());
  EXPECT_TRUE(cycle->isVisible());
  EXPECT_GT(cycle->x(), reset->x());
  bool labelled = false;
  for (QLabel* label : cycle->parentWidget()->findChildren<QLabel*>())
    labelled |= label->text() == QString("Anzeigetakt") && label->buddy() == cycle;
  EXPECT_TRUE(labelled);
  EXPECT_EQ(cycle->value(), 400);
  EXPECT_EQ(RefreshTimer()->interval(), 400);

  struct Case {
    int typed;
    int interval;
  };
  for (const Case c : {Case{16, 16}, Case{100, 100}, Case{5, 16}, Case{1000, 400}, Case{16, 16}}) {
    SCOPED_TRACE(c.typed);
    cycle->setValue(c.typed);
    EXPECT_EQ(RefreshTimer()->interval(), c.interval);
    EXPECT_EQ(form->DisplayCycle().Interval(), c.interval);
    EXPECT_EQ(cycle->value(), c.interval);
  }

  RemovePorts();
  form->TerminalConnect();
  ASSERT_TRUE(form->Connected());
  EXPECT_TRUE(RefreshTimer()->isActive());
  EXPECT_EQ(RefreshTimer()->interval(), 16);
  // A value reaches the screen on the next 16 ms cycle.
  {
    std::lock_guard<std::mutex> lock(form->Terminal().DecoderLock());
    form->Terminal().DecodeCommand("#5F7,25;");
  }
  QTRY_COMPARE_WITH_TIMEOUT(First<TOVNumericDisp>()->ValueCaption(), QString("7,25"), 2000);
  // 400 ms of 16 ms cycles per blink: it changes on the 25th and 50th cycle
  // counted from the start of the cycle.
  form->DisplayCycle().Start();
  RefreshTimer()->stop();
  std::vector<int> blinks;
  QColor shown = Alive()->Brush();
  for (int i = 1; i <= 60; ++i) {
    form->RefreshChanged();
    if (Alive()->Brush() != shown) blinks.push_back(i);
    shown = Alive()->Brush();
  }
  EXPECT_EQ(blinks, (std::vector<int>{25, 50}));
  form->TerminalDisconnect();
  // Changed while disconnected, it applies to the next connection.
  cycle->setValue(250);
  form->TerminalConnect();
  EXPECT_EQ(RefreshTimer()->interval(), 250);
  EXPECT_TRUE(RefreshTimer()->isActive());
}

TEST_F(MainFormFixture, SheetsRecalculateInSheetOrder) {
  form->RunSheet()->TabStrip()->AddTab();
  form->RunSheet()->TabStrip()->SelectTab(1);
  auto* second = static_cast<TOVNumericDisp*>(form->AddInstrument(TOVNumericDisp::kKindCode));
  second->SetSource("#5*#5");
  form->RunSheet()->TabStrip()->SelectTab(0);
  auto* first = First<TOVNumericDisp>();
  form->ModeBar()->SetTabIndex(TMainForm::kRun);
  const auto& dependents = form->Terminal().Channel(5).FDependents;
  // The gauge and the display of sheet 1, then the display of sheet 2;
  // second reads channel 5 twice and is registered once.
  ASSERT_EQ(dependents.size(), 3u);
  EXPECT_EQ(dependents[1], first);
  EXPECT_EQ(dependents[2], second);
  Receive("#5F3;");
  EXPECT_EQ(second->ValueCaption(), "9");
}

TEST_F(MainFormFixture, CompileStateAndValueReset) {
  auto* display = First<TOVNumericDisp>();
  auto* gauge = First<TOVAnalogDisp>();
  gauge->SetSource("5+");
  CheckBoxCompileState()->setChecked(true);  // edit mode: not shown yet
  EXPECT_FALSE(RunPage()->CompileStateShown());
  form->ModeBar()->SetTabIndex(TMainForm::kRun);
  EXPECT_TRUE(RunPage()->CompileStateShown());
  EXPECT_EQ(display->Frame()->PenColor(), ToQColor(TOVElement::kCompiledColor));
  EXPECT_EQ(gauge->Frame()->PenColor(), ToQColor(TOVElement::kErrorColor));
  CheckBoxCompileState()->setChecked(false);
  EXPECT_EQ(display->Frame()->PenColor(), ToQColor(TOVElement::kDefaultFrameColor));

  Receive("#5F8;");
  EXPECT_EQ(display->ValueCaption(), "8");
  RunPage()->ValReset();
  EXPECT_EQ(display->ValueCaption(), "0");
  EXPECT_DOUBLE_EQ(form->Terminal().Value(5), 8);  // channels keep their values
}

TEST_F(MainFormFixture, TabStripRulesMoveTheSheets) {
  form->show();
  TTabLeiste* strip = form->RunSheet()->TabStrip();
  auto command = [this](int tab, const QString& item) { TabCommand(tab, item); };
  command(0, "Neues Blatt");
  command(0, "Neues Blatt");
  ASSERT_EQ(form->RunSheet()->SheetList().size(), 3u);
  TSheet* first = Sheet(0);
  TSheet* middle = Sheet(1);
  TSheet* last = Sheet(2);

  // Moving a tab moves its sheet.
  command(0, "Nach Rechts");
  EXPECT_EQ(Sheet(0), middle);
  EXPECT_EQ(Sheet(1), first);
  command(1, "Nach Links");
  EXPECT_EQ(Sheet(0), first);

  // Deleting the active middle tab selects the first one; the middle sheet
  // dies with its instruments.
  strip->SelectTab(1);
  EXPECT_EQ(form->RunSheet()->CurrentSheet(), middle);
  QPointer<TOVElement> doomed(form->AddInstrument(TOVNumericDisp::kKindCode));
  command(1, "Blatt Löschen");
  ASSERT_EQ(form->RunSheet()->SheetList().size(), 2u);
  EXPECT_EQ(form->RunSheet()->CurrentSheet(), first);
  EXPECT_TRUE(first->isVisible());
  EXPECT_TRUE(doomed.isNull());
  EXPECT_EQ(Sheet(1), last);

  // The last remaining sheet cannot be deleted.
  command(1, "Blatt Löschen");
  command(0, "Blatt Löschen");
  EXPECT_EQ(form->RunSheet()->SheetList().size(), 1u);
  EXPECT_EQ(form->RunSheet()->CurrentSheet(), Sheet(0));
}

TEST_F(MainFormFixture, SheetFunctionSelectsThroughTheGuiThread) {
  form->RunSheet()->TabStrip()->AddTab();
  form->RunSheet()->TabStrip()->AddTab();
  TRunSheet* runSheet = form->RunSheet();
  // Asked from a receive thread, the answer comes at once; the tab strip
  // changes when the GUI thread gets to the queued call.
  int answer = 0;
  std::thread worker([&] {
    std::lock_guard<std::mutex> lock(form->Terminal().DecoderLock());
    answer = runSheet->SelectSheet(2);
  });
  worker.join();
  EXPECT_EQ(answer, 2);
  EXPECT_EQ(runSheet->CurrentIndex(), 0);
  QApplication::processEvents();
  EXPECT_EQ(runSheet->CurrentIndex(), 1);
  EXPECT_EQ(runSheet->SelectSheet(5), 2);
  EXPECT_EQ(runSheet->SelectSheet(0), 2);
}

TEST_F(MainFormFixture, ModesShowTheirPageAndSheet) {
  form->show();
  struct Row {
    int mode;
    QWidget* shown;
  };
  const Row rows[] = {{TMainForm::kConsole, ConsoleSheet()},
                      {TMainForm::kTerminal, TerminalSheet()},
                      {TMainForm::kInterface, InterfaceSheet()},
                      {TMainForm::kRun, form->RunSheet()},
                      {TMainForm::kEdit, form->RunSheet()}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.mode);
    form->ModeBar()->SetTabIndex(r.mode);
    EXPECT_EQ(Notebook()->currentIndex(), r.mode);
    for (QWidget* sheet :
         std::initializer_list<QWidget*>{form->RunSheet(), ConsoleSheet(), TerminalSheet(), InterfaceSheet()})
      EXPECT_EQ(sheet->isVisible(), sheet == r.shown);
  }
}

// "Serielle" names its port after the first serial device the interface page
// lists, a USB adapter first and a built-in UART never, and /dev/ttyUSB0 when
// there is none.
TEST_F(MainFormFixture, ANewSerialPortIsNamedAfterTheDevicesPresent) {
  RemovePorts();
  const struct {
    const char* present;
    const char* name;
  } cases[] = {
      {"/dev/ttyS0,/dev/ttyUSB2", "/dev/ttyUSB2"}, {"/dev/ttyS0,/dev/ttyAMA0", "/dev/ttyAMA0"}, {"", "/dev/ttyUSB0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.present);
    const std::string present = c.present;
    static_cast<TComPage*>(InterfaceSheet()->Page(TComPage::kKind.KindCode))->SetPortNameSource([present] {
      return present;
    });
    form->ModeBar()->SetTabIndex(TMainForm::kInterface);
    auto* add = Part<QPushButton>(*form, "BitBtnCom");
    QTest::mouseClick(add, Qt::LeftButton);
    auto* port = dynamic_cast<TComPort*>(form->Ports().At(form->Ports().Count() - 1));
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port->PortName(), c.name);
  }
}

TEST_F(MainFormFixture, AboutWindowOpensAndCloses) {
  form->show();
  auto* about = form->findChild<TIconButton*>("IconButton5");
  ASSERT_NE(about, nullptr);
  QTest::mouseClick(about, Qt::LeftButton);
  ASSERT_TRUE(FormAbout()->isVisible());
  EXPECT_EQ(FormAbout()->windowTitle(), QString::fromUtf8("Über Orvana"));
  bool versionShown = false;
  QString all;
  for (QLabel* label : FormAbout()->findChildren<QLabel*>()) {
    versionShown = versionShown || label->text().contains("V0.40");
    all += label->text() + '\n';
  }
  EXPECT_TRUE(versionShown);
  // It names the three kinds of connection and the libraries of the third.
  EXPECT_TRUE(all.contains(QString::fromUtf8("serieller Schnittstelle, UDP und MQTT"))) << all.toStdString();
  EXPECT_TRUE(all.contains("libmosquitto")) << all.toStdString();
  EXPECT_TRUE(all.contains("QtKeychain")) << all.toStdString();
  auto* close = FormAbout()->findChild<QPushButton*>("ButtonClose");
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->text(), QString::fromUtf8("Schließen"));
  QTest::mouseClick(close, Qt::LeftButton);
  EXPECT_FALSE(FormAbout()->isVisible());
}

TEST_F(MainFormFixture, DeletingASheetInRunModeLeavesTheOtherInstrumentsRegistered) {
  form->show();
  auto* start = First<TOVNumericDisp>();
  start->SetSource("#5+1");
  TTabLeiste* strip = form->RunSheet()->TabStrip();
  strip->AddTab();
  strip->SelectTab(1);
  QPointer<TOVElement> second(form->AddInstrument(TOVNumericDisp::kKindCode));
  second->SetSource("#5");
  form->ModeBar()->SetTabIndex(TMainForm::kRun);
  ASSERT_EQ(form->Terminal().Channel(5).FDependents.size(), 3u);

  TabCommand(1, QString::fromUtf8("Blatt Löschen"));
  ASSERT_EQ(form->RunSheet()->SheetList().size(), 1u);
  EXPECT_TRUE(second.isNull());
  // Only the deleted display left channel 5; the start panel still reads it.
  EXPECT_EQ(form->Terminal().Channel(5).FDependents.size(), 2u);

  Receive("#5F12,3;");
  EXPECT_EQ(start->ValueCaption(), "13,3");
  EXPECT_EQ(NewestIndicator(PanelRecvSimu()), TAnim::KindColor(1));
}

TEST_F(MainFormFixture, DeletingASheetWhileAThreadDecodesIsSafe) {
  form->show();
  auto* start = First<TOVNumericDisp>();
  TTabLeiste* strip = form->RunSheet()->TabStrip();
  strip->AddTab();
  strip->SelectTab(1);
  QPointer<TOVElement> doomed(form->AddInstrument(TOVNumericDisp::kKindCode));
  doomed->SetSource("#5");
  QPointer<TOVElement> gauge(form->AddInstrument(TOVAnalogDisp::kKindCode));
  gauge->SetSource("#5*2");
  form->ModeBar()->SetTabIndex(TMainForm::kRun);

  // A worker decodes a burst through a stream assembler, as a receive thread
  // does, while the GUI thread deletes the sheet whose instruments read #5.
  constexpr int kFrames = 20000;
  std::atomic<bool> started{false};
  std::thread worker([&] {
    TStreamAssembler assembler(form->Terminal(), nullptr, nullptr);
    for (int i = 1; i <= kFrames; ++i) {
      const std::string frame = "#5F" + std::to_string(i) + ";";
      for (char c : frame) assembler.Push(c);
      if (i == 100) started = true;
    }
  });
  while (!started) std::this_thread::yield();
  TabCommand(1, QString::fromUtf8("Blatt Löschen"));
  worker.join();
  EXPECT_TRUE(doomed.isNull());
  EXPECT_TRUE(gauge.isNull());
  form->RefreshChanged();
  EXPECT_EQ(start->ValueCaption(), QString::number(kFrames));
}

TEST_F(MainFormFixture, DuplicateCopiesEveryEntryOntoTheCurrentSheet) {
  form->RunSheet()->TabStrip()->AddTab();
  for (int kind :
       {TOVNumericDisp::kKindCode, TOVAnalogDisp::kKindCode, TOVRemoteLabel::kKindCode, TOVStringSend::kKindCode,
        TOVButton::kKindCode, TOVled::kKindCode, TOVPicture::kKindCode, TOVSwitch::kKindCode}) {
    SCOPED_TRACE(kind);
    form->RunSheet()->TabStrip()->SelectTab(0);
    TOVElement* original = form->AddInstrument(kind);
    original->SetName("Druck");
    original->SetSource("#7*3");
    original->SetFrameWidth(2);
    original->SetFrameColor(0x123456);
    original->setGeometry(120, 80, 140, 50);
    // Indexed entries beyond their defaults: they follow the count entry.
    if (auto* led = dynamic_cast<TOVled*>(original)) {
      led->SetColorCount(3);
      led->SetLightColor(3, 0x0A0B0C);
    }
    if (auto* bar = dynamic_cast<TOVSwitch*>(original)) {
      bar->SetSwitchQty(4);
      bar->SetCaption(3, "Auto");
      bar->SetMode(TOVSwitch::kDipSwitch);
    }
    if (auto* sender = dynamic_cast<TOVStringSend*>(original)) sender->SetEditText("Hallo");
    form->RunSheet()->TabStrip()->SelectTab(1);
    TSheet* current = form->RunSheet()->CurrentSheet();
    TOVElement* copy = original->Duplicate();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->KindCode(), kind);
    EXPECT_EQ(copy->parentWidget(), current->Canvas());
    EXPECT_EQ(current->ElementList().back(), copy);
    EXPECT_TRUE(copy->isVisibleTo(current->Canvas()));
    EXPECT_EQ(copy->pos(), QPoint(0, 0));
    // Every entry but the position is equal.
    const TFLSet* set = original->FileSet();
    ASSERT_NE(set, nullptr);
    for (const auto& entry : set->Entries()) {
      std::string a, b;
      entry->Save(*original, a);
      entry->Save(*copy, b);
      if (entry->Name() == "position") {
        EXPECT_EQ(b, "x=0 y=0");
      } else {
        EXPECT_EQ(a, b) << entry->Name();
      }
    }
  }
}

TEST_F(MainFormFixture, AddButtonsCreateTheChartsAndTheRecorder) {
  const struct {
    const char* button;
    int kind;
    std::size_t listed;  // the instrument and its hidden curve inputs
  } cases[] = {{"ButtonAdd2", 3, 1}, {"ButtonAdd3", 4, 4}, {"ButtonAdd9", 10, 1}};
  const std::vector<TOVElement*>& list = form->RunSheet()->CurrentSheet()->ElementList();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    auto* button = form->findChild<QPushButton*>(QString::fromLatin1(c.button));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());
    const std::size_t before = list.size();
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(list.size(), before + c.listed);
    EXPECT_EQ(list[before]->KindCode(), c.kind);
    for (std::size_t i = before + 1; i < list.size(); ++i) EXPECT_TRUE(list[i]->IsSubElement());
  }
}
