#include <gtest/gtest.h>

#include <cmath>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QToolButton>
#include <QUdpSocket>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include "../support/ChildProcess.h"
#include "PortTestSupport.h"
#include "PseudoTerminal.h"
#include "WindowParts.h"
#include "app/TConnection.h"
#include "app/TInterfacePage.h"
#include "app/TMainForm.h"
#include "app/TStatusShape.h"
#include "app/TTerminalSheet.h"
#include "app/TUndoControl.h"
#include "core/Conversions.h"
#include "instruments/TChartSeries.h"
#include "instruments/TChartWidget.h"
#include "instruments/TOVFileRec.h"
#include "instruments/TOVNumericDisp.h"
#include "instruments/TOVTimeChart.h"
#include "ports/TComPort.h"
#include "ports/TOVPort.h"
#include "ports/TPortList.h"
#include "ports/TUDPPort.h"
#include "portwidgets/TInterfaceSheet.h"
#include "portwidgets/TPortBox.h"
#include "portwidgets/TPortPage.h"
#include "services/TUndoHistory.h"
#include "workspace/TPanelUndo.h"
#include "workspace/TRunSheet.h"
#include "workspace/TSheet.h"
#include "workspace/TTabBar.h"
#include "workspace/TTabElement.h"

using namespace std::chrono_literals;

namespace {

// The real main window with one serial port on the interface page that points
// at a pseudo-terminal; the test plays the device on the other side.
class MainFormPortsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(FLine.IsOpen());
    FForm = std::make_unique<TMainForm>();
    SetDecimalSeparator(',');
    FForm->show();
    FForm->Ports().Clear();
    FForm->ModeBar()->SetTabIndex(TMainForm::kInterface);
    Click<QPushButton>("BitBtnCom");
    ASSERT_EQ(FForm->Ports().Count(), 1u);
    TInterfaceSheet* sheet = InterfaceSheet();
    QTest::mouseClick(sheet->PortBoxes().front(), Qt::LeftButton, {}, QPoint(3, 3));
    QLineEdit* name = FForm->findChild<QComboBox*>(QStringLiteral("ComboBoxPort"))->lineEdit();
    name->selectAll();
    QTest::keyClicks(name, QString::fromStdString(FLine.DevicePath()));
    QTest::keyClick(name, Qt::Key_Return);
    ASSERT_EQ(Port()->PortName(), FLine.DevicePath());
  }
  void TearDown() override { FForm.reset(); }

  TComPort* Port() const { return static_cast<TComPort*>(FForm->Ports().At(0)); }
  TInterfaceSheet* InterfaceSheet() const { return Part<TInterfaceSheet>(*FForm, "InterfaceSheet"); }
  QLabel* StatusLabel() const { return Part<QLabel>(*FForm, "StatusLabel"); }
  // The one non-modal box for port messages; null while none is open.
  QMessageBox* PortMessage() const { return FForm->findChild<QMessageBox*>(QStringLiteral("PortMessage")); }
  // The named control on the page that is shown now.
  template <class T>
  T* Control(const char* name) const {
    return Part<QStackedWidget>(*FForm, "Notebook1")->currentWidget()->findChild<T*>(QString::fromLatin1(name));
  }
  template <class T>
  void Click(const char* name) {
    T* control = Control<T>(name);
    ASSERT_NE(control, nullptr) << name;
    QTest::mouseClick(control, Qt::LeftButton);
  }
  // With the terminal active, a second serial port on device, after the first.
  void AddSecondPortWithTheTerminalOn(const PseudoTerminal& device) {
    FForm->ModeBar()->SetTabIndex(TMainForm::kTerminal);
    Control<QCheckBox>("CheckBox1")->click();
    FForm->ModeBar()->SetTabIndex(TMainForm::kInterface);
    Click<QPushButton>("BitBtnCom");
    ASSERT_EQ(FForm->Ports().Count(), 2u);
    static_cast<TComPort*>(FForm->Ports().At(1))->SetPortName(device.DevicePath());
  }
  TOVNumericDisp* Display() const {
    for (TOVElement* e : FForm->RunSheet()->CurrentSheet()->ElementList())
      if (auto* d = dynamic_cast<TOVNumericDisp*>(e)) return d;
    return nullptr;
  }

  PseudoTerminal FLine;
  std::unique_ptr<TMainForm> FForm;
};

TEST_F(MainFormPortsTest, FramesTravelBothWaysThroughTheWindow) {
  FForm->ModeBar()->SetTabIndex(TMainForm::kTerminal);
  Control<QCheckBox>("CheckBox1")->click();
  Click<QPushButton>("ButtonConnect");
  ASSERT_EQ(StatusLabel()->text(), "Verbunden");
  ASSERT_TRUE(FLine.Write("noise #5F12,3;#9F1;"));
  TTerminalSheet* terminal = Part<TTerminalSheet>(*FForm, "TerminalSheet");
  ASSERT_TRUE(WaitUntil([&] { return terminal->CommandList()->rowCount() == 2; }));
  EXPECT_EQ(terminal->CommandList()->item(0, 0)->text(), "1 | '#5F12,3;'");
  EXPECT_EQ(terminal->CommandList()->item(0, 1)->text(), "x") << "the numeric display reads channel 5";
  EXPECT_EQ(terminal->CommandList()->item(1, 1)->text(), "");
  EXPECT_TRUE(WaitUntil([&] { return terminal->Memo()->toPlainText() == "noise #5F12,3;#9F1;"; }));

  FForm->ModeBar()->SetTabIndex(TMainForm::kRun);
  ASSERT_TRUE(WaitUntil([&] { return Display()->ValueCaption() == "12,3"; }));
  Part<QLineEdit>(*FForm, "EditSimulateSend")->setText(QStringLiteral("#25STest;"));
  Click<QToolButton>("BitBtnSendSimu");
  EXPECT_EQ(FLine.Read(9, 2s), "#25STest;");
  Click<QPushButton>("ButtonDisconnect");
  EXPECT_EQ(StatusLabel()->text(), "Getrennt");
}

TEST_F(MainFormPortsTest, RemovingAConnectedPortDisconnectsFirst) {
  FForm->ModeBar()->SetTabIndex(TMainForm::kRun);
  Click<QPushButton>("ButtonConnect");
  ASSERT_EQ(StatusLabel()->text(), "Verbunden");
  FForm->ModeBar()->SetTabIndex(TMainForm::kInterface);
  QTest::mouseClick(InterfaceSheet()->PortBoxes().front(), Qt::LeftButton, {}, QPoint(3, 3));
  Click<QPushButton>("BitBtnEntf");
  EXPECT_TRUE(FForm->Ports().Empty());
  EXPECT_EQ(StatusLabel()->text(), "Getrennt");
  EXPECT_FALSE(FForm->Connected());
  // The device was closed: a new port opens it again at once.
  Click<QPushButton>("BitBtnCom");
  Port()->SetPortName(FLine.DevicePath());
  FForm->ModeBar()->SetTabIndex(TMainForm::kRun);
  Click<QPushButton>("ButtonConnect");
  EXPECT_EQ(StatusLabel()->text(), "Verbunden");
  ASSERT_TRUE(FLine.Write("#5F7;"));
  EXPECT_TRUE(WaitUntil([&] { return FForm->Terminal().Value(5) == 7.0; }));
}

// The descriptor through which this process has the device open.
int DeviceDescriptor(const std::string& path) {
  const QDir fds(QStringLiteral("/proc/self/fd"));
  for (const QString& entry : fds.entryList(QDir::System | QDir::NoDotAndDotDot)) {
    if (QFileInfo(fds.filePath(entry)).symLinkTarget().toStdString() == path) return entry.toInt();
  }
  return -1;
}

TEST_F(MainFormPortsTest, AReadErrorIsShownWithoutHoldingUpADisconnect) {
  FForm->ModeBar()->SetTabIndex(TMainForm::kRun);
  Click<QPushButton>("ButtonConnect");
  ASSERT_EQ(StatusLabel()->text(), "Verbunden");
  // The line breaks under the port: its descriptor now refuses every read.
  QTemporaryFile broken;
  ASSERT_TRUE(broken.open());
  const int writeOnly = ::open(broken.fileName().toLocal8Bit().constData(), O_WRONLY);
  const int device = DeviceDescriptor(FLine.DevicePath());
  ASSERT_GE(device, 0);
  ASSERT_GE(::dup2(writeOnly, device), 0);
  ::close(writeOnly);
  ASSERT_TRUE(WaitUntil([&] { return PortMessage() != nullptr && PortMessage()->isVisible(); }));
  EXPECT_TRUE(PortMessage()->text().startsWith("LastError:")) << PortMessage()->text().toStdString();
  EXPECT_FALSE(PortMessage()->isModal());
  // The box stays open while the user disconnects, and only one is ever open.
  Click<QPushButton>("ButtonDisconnect");
  EXPECT_EQ(StatusLabel()->text(), "Getrennt");
  EXPECT_TRUE(PortMessage()->isVisible());
  EXPECT_EQ(FForm->findChildren<QMessageBox*>().size(), 1);
}

TEST_F(MainFormPortsTest, AFailedConnectSaysWhyOnce) {
  Port()->SetPortName("/dev/orvana-no-such-tty");
  FForm->ModeBar()->SetTabIndex(TMainForm::kRun);
  Click<QPushButton>("ButtonConnect");
  EXPECT_EQ(StatusLabel()->text(), "Getrennt");
  ASSERT_NE(PortMessage(), nullptr);
  EXPECT_TRUE(PortMessage()->text().contains("gibt es nicht"));
  Click<QPushButton>("ButtonConnect");
  EXPECT_EQ(FForm->findChildren<QMessageBox*>().size(), 1);
}

// The status display shows its whole caption at every window size, or, where
// the row is too narrow, its first whole characters and "…" with the full
// text in the tooltip; it stays clear of the mode bar's tabs and the About
// button.
TEST_F(MainFormPortsTest, TheStatusDisplayShowsItsWholeCaptionAtEverySize) {
  FForm->ModeBar()->SetTabIndex(TMainForm::kRun);
  Click<QPushButton>("ButtonConnect");
  ASSERT_EQ(StatusLabel()->text(), "Verbunden");
  FLine.CloseMaster();  // the adapter is pulled: the port waits for it
  const QString waiting = QStringLiteral("Warte auf Gerät …");
  ASSERT_TRUE(WaitUntil([&] { return Part<TStatusShape>(*FForm, "ConnectStatus3")->Brush() == QColor(Qt::yellow); }));
  auto* shape = Part<TStatusShape>(*FForm, "ConnectStatus3");
  const auto inWindow = [&](const QWidget* w) { return QRect(w->mapTo(FForm.get(), QPoint(0, 0)), w->size()); };
  const struct {
    QSize size;
    bool whole;
  } sizes[] = {{QSize(954, 463), true}, {QSize(1380, 860), true}, {FForm->minimumSize(), false}};
  for (const auto& s : sizes) {
    SCOPED_TRACE(testing::Message() << s.size.width() << "x" << s.size.height());
    FForm->resize(s.size);
    QCoreApplication::processEvents();
    const QString shown = StatusLabel()->text();
    EXPECT_LE(StatusLabel()->fontMetrics().horizontalAdvance(shown), StatusLabel()->contentsRect().width());
    EXPECT_TRUE(shape->rect().contains(StatusLabel()->geometry()));
    if (s.whole) {
      EXPECT_EQ(shown, waiting);
    } else if (shown != waiting) {
      ASSERT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
      EXPECT_TRUE(waiting.startsWith(shown.chopped(1).trimmed())) << "whole characters: " << shown.toStdString();
      EXPECT_TRUE(shape->toolTip().contains(QStringLiteral("Warte auf Gerät")));
    }
    auto* modeBar = Part<TTabBar>(*FForm, "ModeBar");
    const QRect lastTab = inWindow(modeBar->Element(modeBar->TabCount() - 1));
    EXPECT_LT(lastTab.right(), inWindow(shape).left());
    EXPECT_LT(inWindow(shape).right(), inWindow(Part<QWidget>(*FForm, "IconButton5")).left());
  }
  Click<QPushButton>("ButtonDisconnect");
  EXPECT_EQ(StatusLabel()->text(), "Getrennt");
}

// orvana-sim on a pseudo-terminal behind a fixed name, replaying a script
// that sends one value on channel 5 every 20 ms.
class Simulator {
 public:
  Simulator(const QString& link, const QString& script)
      : FProcess(ORVANA_SIM_PROGRAM,
                 {"--pty", "--link", link.toStdString(), "--no-echo", "--script", script.toStdString(), "--loop"},
                 ChildProcess::TOutput::Inherit) {}
  // Started and serving the link.
  bool Ready(const QString& link) {
    return FProcess.Started() &&
           WaitUntil([&] { return QFileInfo(link).symLinkTarget().startsWith(QStringLiteral("/dev/pts/")); });
  }
  void Kill() { FProcess.Kill(); }  // no goodbye: the line just hangs up

 private:
  ChildProcess FProcess;
};

QString WriteScript(const QTemporaryDir& dir, const QString& name, int value) {
  QFile file(dir.filePath(name));
  if (!file.open(QIODevice::WriteOnly)) return QString();
  file.write(QStringLiteral("#5F%1;\nwait 20\n").arg(value).toLatin1());
  return file.fileName();
}

TEST_F(MainFormPortsTest, ADeviceThatComesBackIsReceivedAgainWithoutAClick) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString link = dir.filePath(QStringLiteral("board"));
  auto first = std::make_unique<Simulator>(link, WriteScript(dir, QStringLiteral("first.txt"), 11));
  ASSERT_TRUE(first->Ready(link));
  Port()->SetPortName(link.toStdString());
  ASSERT_TRUE(Port()->Reconnect()) << "a new port keeps its connection";

  // A recorder and a time chart on channel 5 beside the start panel's display.
  FForm->ModeBar()->SetTabIndex(TMainForm::kEdit);
  auto* recorder = static_cast<TOVFileRec*>(FForm->AddInstrument(TOVFileRec::kKindCode));
  recorder->SetSource("#5");
  recorder->ChooseFileName(dir.filePath(QStringLiteral("record.dat")).toStdString());
  auto* chart = static_cast<TOVTimeChart*>(FForm->AddInstrument(TOVTimeChart::kKindCode));
  chart->SetSource("#5");
  FForm->ModeBar()->SetTabIndex(TMainForm::kRun);
  Click<QPushButton>("ButtonConnect");
  ASSERT_EQ(Part<QLabel>(*FForm, "StatusLabel")->text(), "Verbunden");
  ASSERT_TRUE(WaitUntil([&] { return Display()->ValueCaption() == "11"; }));
  ASSERT_TRUE(WaitUntil([&] { return chart->Chart()->Points(0).Count() > 2; }));

  first->Kill();
  ASSERT_TRUE(WaitUntil([&] { return Part<QLabel>(*FForm, "StatusLabel")->text() == "Warte auf Gerät …"; }));
  EXPECT_EQ(Part<TStatusShape>(*FForm, "ConnectStatus3")->Brush(), QColor(Qt::yellow));
  EXPECT_TRUE(
      Part<TStatusShape>(*FForm, "ConnectStatus3")->toolTip().startsWith("Warte auf Gerät \u201E" + link + "\u201C ("))
      << Part<TStatusShape>(*FForm, "ConnectStatus3")->toolTip().toStdString();
  EXPECT_TRUE(FForm->Connected());
  EXPECT_TRUE(recorder->FileOpen());
  EXPECT_EQ(Display()->ValueCaption(), "11") << "instruments keep their values";
  // The chart runs on and shows the gap: samples without a value.
  const auto lastIsGap = [&] {
    const TChartSeries& points = chart->Chart()->Points(0);
    return points.Count() > 0 && std::isnan(points.At(points.Count() - 1).Y);
  };
  ASSERT_TRUE(WaitUntil(lastIsGap));
  const std::size_t pointsBefore = chart->Chart()->Points(0).Count();
  const TChartSeries::TPoint firstPoint = chart->Chart()->Points(0).At(0);

  Simulator second(link, WriteScript(dir, QStringLiteral("second.txt"), 22));
  ASSERT_TRUE(second.Ready(link));
  ASSERT_TRUE(WaitUntil([&] { return Display()->ValueCaption() == "22"; }));
  // The display cycle and the wait loop's round that shows the port states
  // run on timers of their own: wait for the round.
  EXPECT_TRUE(WaitUntil([&] { return Part<QLabel>(*FForm, "StatusLabel")->text() == "Verbunden"; }))
      << Part<QLabel>(*FForm, "StatusLabel")->text().toStdString();
  EXPECT_EQ(Part<TStatusShape>(*FForm, "ConnectStatus3")->Brush(), QColor(Qt::green));
  EXPECT_EQ(Port()->Reconnections(), 1u);
  EXPECT_EQ(PortMessage(), nullptr) << "the user need not act, so no message box opened";
  QLabel* line = Part<TTerminalSheet>(*FForm, "TerminalSheet")->StatusLine();
  EXPECT_TRUE(WaitUntil([&] { return line->text().contains("Wiederverbindungen: 1"); })) << line->text().toStdString();
  FForm->ModeBar()->SetTabIndex(TMainForm::kInterface);
  ASSERT_TRUE(WaitUntil([&] {
    return Part<TInterfaceSheet>(*FForm, "InterfaceSheet")->PortBoxes().front()->StateLabel()->text() ==
           "Wiederverbindungen: 1";
  }));
  ASSERT_TRUE(WaitUntil([&] {
    const TChartSeries& points = chart->Chart()->Points(0);
    return points.Count() > pointsBefore && points.At(points.Count() - 1).Y == 22.0;
  })) << "the curve goes on with the returned device's values";
  EXPECT_EQ(chart->Chart()->Points(0).At(0).X, firstPoint.X) << "the chart keeps its earlier points";
  EXPECT_EQ(chart->Chart()->Points(0).At(0).Y, firstPoint.Y);

  FForm->ModeBar()->SetTabIndex(TMainForm::kRun);
  Click<QPushButton>("ButtonDisconnect");
  QFile file(dir.filePath(QStringLiteral("record.dat")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  // A date line, values of the first device, a second date line where the
  // device came back, values of the second; numbering runs on.
  ASSERT_GE(lines.size(), 4);
  int dateLines = 0;
  int number = 0;
  QString lastValue;
  for (const QString& line : lines) {
    if (line.startsWith(QStringLiteral("--- "))) {
      ++dateLines;
      if (dateLines == 2) EXPECT_EQ(lastValue, "11") << "the second date line follows the first device's values";
      continue;
    }
    const QStringList fields = line.split(QLatin1Char(' '));
    ASSERT_EQ(fields.size(), 2) << line.toStdString();
    EXPECT_EQ(fields[0].toInt(), ++number);
    EXPECT_EQ(fields[1], dateLines == 1 ? "11" : "22") << line.toStdString();
    lastValue = fields[1];
  }
  EXPECT_EQ(dateLines, 2);
  EXPECT_EQ(lastValue, "22");
}

}  // namespace

// The terminal's status line speaks of dropped UDP datagrams only while a UDP
// port exists.
TEST_F(MainFormPortsTest, TheTerminalCountsDroppedDatagramsOnlyWithAUdpPort) {
  QLabel* line = Part<TTerminalSheet>(*FForm, "TerminalSheet")->StatusLine();
  FForm->ModeBar()->SetTabIndex(TMainForm::kTerminal);
  EXPECT_EQ(line->text(), "Wiederverbindungen: 0");
  Click<QPushButton>("ButtonConnect");
  ASSERT_TRUE(FForm->Connected());
  QTest::qWait(3 * TConnection::kWaitLoopInterval);  // rounds of the wait loop
  EXPECT_EQ(line->text(), "Wiederverbindungen: 0");
  Click<QPushButton>("ButtonDisconnect");

  FForm->ModeBar()->SetTabIndex(TMainForm::kInterface);
  Click<QPushButton>("BitBtnUDP");
  ASSERT_EQ(FForm->Ports().Count(), 2u);
  FForm->ModeBar()->SetTabIndex(TMainForm::kTerminal);
  EXPECT_EQ(line->text(), "Verworfene UDP-Datagramme fremder Absender: 0 | Wiederverbindungen: 0");
  FForm->ModeBar()->SetTabIndex(TMainForm::kInterface);
  TInterfaceSheet* sheet = InterfaceSheet();
  QTest::mouseClick(sheet->PortBoxes().back(), Qt::LeftButton, {}, QPoint(3, 3));
  Click<QPushButton>("BitBtnEntf");
  ASSERT_EQ(FForm->Ports().Count(), 1u);
  FForm->ModeBar()->SetTabIndex(TMainForm::kTerminal);
  EXPECT_EQ(line->text(), "Wiederverbindungen: 0");
}

// With the terminal active, the first port goes away so that another one is
// first: the terminal shows what the new first port receives.
TEST_F(MainFormPortsTest, TheTerminalListensToWhicheverPortIsFirst) {
  PseudoTerminal second;
  ASSERT_TRUE(second.IsOpen());
  AddSecondPortWithTheTerminalOn(second);
  QTest::mouseClick(Part<TInterfaceSheet>(*FForm, "InterfaceSheet")->PortBoxes().front(), Qt::LeftButton, {},
                    QPoint(3, 3));
  Click<QPushButton>("BitBtnEntf");
  ASSERT_EQ(FForm->Ports().Count(), 1u);
  ASSERT_EQ(Port()->PortName(), second.DevicePath());
  FForm->ModeBar()->SetTabIndex(TMainForm::kTerminal);
  Click<QPushButton>("ButtonConnect");
  ASSERT_EQ(Part<QLabel>(*FForm, "StatusLabel")->text(), "Verbunden");
  ASSERT_TRUE(second.Write("#5F4;"));
  EXPECT_TRUE(WaitUntil([&] {
    return Part<TTerminalSheet>(*FForm, "TerminalSheet")->Memo()->toPlainText() == "#5F4;";
  })) << Part<TTerminalSheet>(*FForm, "TerminalSheet")->Memo()->toPlainText().toStdString();
  Click<QPushButton>("ButtonDisconnect");
}

// The first port is removed and the removal undone: the terminal listens to
// the first port again, not to the one that was first meanwhile.
TEST_F(MainFormPortsTest, TheTerminalFollowsTheFirstPortAfterAnUndoneRemoval) {
  PseudoTerminal second;
  ASSERT_TRUE(second.IsOpen());
  AddSecondPortWithTheTerminalOn(second);
  TInterfaceSheet* sheet = InterfaceSheet();
  QTest::mouseClick(sheet->PortBoxes().front(), Qt::LeftButton, {}, QPoint(3, 3));
  Click<QPushButton>("BitBtnEntf");
  ASSERT_EQ(sheet->PortBoxes().size(), 1u);
  FForm->UndoControl().Undo();
  ASSERT_EQ(sheet->PortBoxes().size(), 2u);
  ASSERT_EQ(Port()->PortName(), FLine.DevicePath());
  FForm->ModeBar()->SetTabIndex(TMainForm::kTerminal);
  Click<QPushButton>("ButtonConnect");
  ASSERT_EQ(StatusLabel()->text(), "Verbunden");
  ASSERT_TRUE(second.Write("#6F1;"));
  ASSERT_TRUE(FLine.Write("#5F4;"));
  TTerminalSheet* terminal = Part<TTerminalSheet>(*FForm, "TerminalSheet");
  EXPECT_TRUE(WaitUntil([&] { return terminal->Memo()->toPlainText() == "#5F4;"; }))
      << terminal->Memo()->toPlainText().toStdString();
  Click<QPushButton>("ButtonDisconnect");
}

// A device that sends from the first moment: "Verbinden" starts the recorder
// before the receive threads, so every value is recorded and none is lost.
TEST_F(MainFormPortsTest, AConnectLosesNothingOfADeviceThatSendsAtOnce) {
  QTemporaryDir dir;
  FForm->ModeBar()->SetTabIndex(TMainForm::kEdit);
  auto* recorder = static_cast<TOVFileRec*>(FForm->AddInstrument(TOVFileRec::kKindCode));
  recorder->SetSource("#5");
  recorder->ChooseFileName(dir.filePath(QStringLiteral("werte.dat")).toStdString());
  std::atomic<bool> sending{true};
  std::thread device([&] {
    while (sending.load()) {
      FLine.Write("#5F1;");
      std::this_thread::sleep_for(1ms);
    }
  });
  for (int attempt = 0; attempt < 5; ++attempt) {
    SCOPED_TRACE(attempt);
    FForm->ModeBar()->SetTabIndex(TMainForm::kRun);
    Click<QPushButton>("ButtonConnect");
    ASSERT_EQ(Part<QLabel>(*FForm, "StatusLabel")->text(), "Verbunden");
    QTest::qWait(100);
    Click<QPushButton>("ButtonDisconnect");
    EXPECT_EQ(recorder->LostValues(), 0u);
    EXPECT_FALSE(recorder->FileLabel()->text().contains(QStringLiteral("verloren")))
        << recorder->FileLabel()->text().toStdString();
  }
  sending = false;
  device.join();
}

// A port that stops sending: once its "Keine Daten nach" has passed, the
// status display and the port's box say "Keine Daten seit N s" in yellow and
// the chart shows the gap and a display of its values lies under a grey veil
// (a display of no channel does not); the next frame ends it. Played with the
// serial port on a pty, then with a UDP port on 127.0.0.1 in its place, each
// set to one second through its page.
TEST_F(MainFormPortsTest, ASilentPortIsShownUntilItsNextFrame) {
  EXPECT_EQ(Port()->Silence(), TOVPort::kNewPortSilence) << "a new port";
  FForm->ModeBar()->SetTabIndex(TMainForm::kEdit);
  auto* chart = static_cast<TOVTimeChart*>(FForm->AddInstrument(TOVTimeChart::kKindCode));
  chart->SetSource("#5");
  auto* display = static_cast<TOVNumericDisp*>(FForm->AddInstrument(TOVNumericDisp::kKindCode));
  display->SetSource("#5");
  auto* constant = static_cast<TOVNumericDisp*>(FForm->AddInstrument(TOVNumericDisp::kKindCode));
  constant->SetSource("7");
  // A pixel of the display's background, inside its frame, as drawn.
  const auto background = [display] { return display->grab().toImage().pixelColor(display->width() - 12, 12); };
  const auto lastPoint = [chart] {
    const TChartSeries& points = chart->Chart()->Points(0);
    return points.Count() == 0 ? 0.0 : points.At(points.Count() - 1).Y;
  };

  QUdpSocket device;
  ASSERT_TRUE(device.bind(QHostAddress::LocalHost, 0));
  const std::uint16_t local = FreeLoopbackPort();
  const auto sendUdp = [&](const char* frame) {
    return device.writeDatagram(frame, QHostAddress::LocalHost, local) == static_cast<qint64>(std::strlen(frame));
  };
  struct Case {
    const char* kind;
    std::function<bool(const char*)> send;
  };
  const Case cases[] = {{"serial", [&](const char* frame) { return FLine.Write(frame); }}, {"UDP", sendUdp}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    TInterfaceSheet* sheet = InterfaceSheet();
    FForm->ModeBar()->SetTabIndex(TMainForm::kInterface);
    if (std::string_view(c.kind) == "UDP") {
      QTest::mouseClick(sheet->PortBoxes().front(), Qt::LeftButton, {}, QPoint(3, 3));
      Click<QPushButton>("BitBtnEntf");
      Click<QPushButton>("BitBtnUDP");
      ASSERT_EQ(FForm->Ports().Count(), 1u);
      auto* udp = static_cast<TUDPPort*>(FForm->Ports().At(0));
      EXPECT_EQ(udp->Silence(), TOVPort::kNewPortSilence) << "a new port";
      udp->SetLocalIp("127.0.0.1");
      udp->SetLocalPort(std::to_string(local));
      udp->SetClientIp("127.0.0.1");
      udp->SetClientPort(std::to_string(device.localPort()));
    }
    TOVPort* port = FForm->Ports().At(0);
    TPortBox* box = sheet->PortBoxes().front();
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(3, 3));
    TPortPage* page = sheet->Page(port->KindCode());
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->Port(), port);
    QSpinBox* silence = page->SpinSilence();
    ASSERT_TRUE(silence->isVisible());
    EXPECT_EQ(silence->value(), TOVPort::kNewPortSilence);
    silence->selectAll();
    QTest::keyClicks(silence, QStringLiteral("1"));
    QTest::keyClick(silence, Qt::Key_Return);
    ASSERT_EQ(port->Silence(), 1);

    FForm->ModeBar()->SetTabIndex(TMainForm::kTerminal);
    Click<QPushButton>("ButtonConnect");
    ASSERT_EQ(StatusLabel()->text(), "Verbunden");
    FForm->ModeBar()->SetTabIndex(TMainForm::kInterface);
    ASSERT_TRUE(c.send("#5F3;"));
    ASSERT_TRUE(WaitUntil([&] { return lastPoint() == 3.0; }));
    EXPECT_FALSE(display->Stale());
    const QColor fresh = background();

    const QRegularExpression silent(QStringLiteral("^Keine Daten seit \\d+ s$"));
    ASSERT_TRUE(WaitUntil([&] { return silent.match(StatusLabel()->text()).hasMatch(); }))
        << StatusLabel()->text().toStdString();
    EXPECT_EQ(Part<TStatusShape>(*FForm, "ConnectStatus3")->Brush(), QColor(Qt::yellow));
    EXPECT_TRUE(Part<TStatusShape>(*FForm, "ConnectStatus3")->toolTip().startsWith("Keine Daten von "))
        << Part<TStatusShape>(*FForm, "ConnectStatus3")->toolTip().toStdString();
    EXPECT_TRUE(WaitUntil([&] { return silent.match(box->StateLabel()->text()).hasMatch(); }))
        << box->StateLabel()->text().toStdString();
    EXPECT_TRUE(box->StateLabel()->autoFillBackground()) << "yellow";
    EXPECT_TRUE(WaitUntil([&] { return std::isnan(lastPoint()); })) << "the chart shows the gap";
    EXPECT_TRUE(display->Stale());
    const QColor veiled = background();
    EXPECT_NE(veiled, fresh);
    EXPECT_TRUE(veiled.red() == veiled.green() && veiled.green() == veiled.blue()) << "grey";
    EXPECT_FALSE(constant->Stale()) << "shows no received value";
    EXPECT_FALSE(chart->Stale()) << "shows the gap instead";
    for (const TOVElement* input : chart->SubElements()) EXPECT_FALSE(input->Stale()) << "hidden";

    ASSERT_TRUE(c.send("#5F4;"));
    EXPECT_TRUE(WaitUntil([&] { return StatusLabel()->text() == "Verbunden"; })) << StatusLabel()->text().toStdString();
    EXPECT_TRUE(WaitUntil([&] { return !silent.match(box->StateLabel()->text()).hasMatch(); }));
    EXPECT_FALSE(box->StateLabel()->autoFillBackground());
    EXPECT_TRUE(WaitUntil([&] { return lastPoint() == 4.0; })) << "the curve goes on";
    EXPECT_FALSE(display->Stale());
    EXPECT_EQ(background(), fresh);
    FForm->ModeBar()->SetTabIndex(TMainForm::kTerminal);
    Click<QPushButton>("ButtonDisconnect");
  }
}

// A UDP port whose local address is not there yet waits from "Verbinden" on
// (192.0.2.1 is a documentation address that is no address of this machine;
// nothing is sent). The charts show the gap from the first sample, and a
// serial device that goes away and comes back meanwhile does not end it.
TEST_F(MainFormPortsTest, APortThatWaitsFromTheConnectOnKeepsTheChartsGap) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString link = dir.filePath(QStringLiteral("board"));
  ASSERT_TRUE(QFile::link(QString::fromStdString(FLine.DevicePath()), link));
  Port()->SetPortName(link.toStdString());
  ASSERT_TRUE(Port()->Reconnect());
  auto& udp = FForm->Ports().Add<TUDPPort>();
  udp.SetLocalIp("192.0.2.1");
  udp.SetClientIp("127.0.0.1");
  udp.SetReconnect(true);
  FForm->ModeBar()->SetTabIndex(TMainForm::kEdit);
  auto* chart = static_cast<TOVTimeChart*>(FForm->AddInstrument(TOVTimeChart::kKindCode));
  chart->SetSource("#5");
  FForm->ModeBar()->SetTabIndex(TMainForm::kRun);
  Click<QPushButton>("ButtonConnect");
  ASSERT_TRUE(FForm->Connected());
  ASSERT_TRUE(udp.Waiting());
  EXPECT_EQ(StatusLabel()->text(), "Warte auf Gerät …");

  const auto gapSince = [&](std::size_t first) {
    const TChartSeries& points = chart->Chart()->Points(0);
    if (points.Count() < first + 3) return false;
    for (std::size_t i = first; i < points.Count(); ++i)
      if (!std::isnan(points.At(i).Y)) return false;
    return true;
  };
  ASSERT_TRUE(FLine.Write("#5F3;"));
  ASSERT_TRUE(WaitUntil([&] { return FForm->Terminal().Value(5) == 3.0; }));
  ASSERT_TRUE(WaitUntil([&] { return chart->Chart()->Points(0).Count() >= 3; }));
  EXPECT_TRUE(gapSince(0)) << "the waiting UDP port is away from the start";

  // The serial device goes away and returns behind the same name.
  FLine.CloseMaster();
  ASSERT_TRUE(WaitUntil([&] { return Port()->Waiting(); }));
  PseudoTerminal second;
  ASSERT_TRUE(second.IsOpen());
  ASSERT_TRUE(QFile::remove(link));
  ASSERT_TRUE(QFile::link(QString::fromStdString(second.DevicePath()), link));
  ASSERT_TRUE(WaitUntil([&] { return Port()->Reconnections() == 1 && !Port()->Waiting(); }, 5s));
  ASSERT_TRUE(second.Write("#5F4;"));
  ASSERT_TRUE(WaitUntil([&] { return FForm->Terminal().Value(5) == 4.0; }));
  const std::size_t back = chart->Chart()->Points(0).Count();
  ASSERT_TRUE(WaitUntil([&] { return chart->Chart()->Points(0).Count() >= back + 3; }));
  EXPECT_TRUE(gapSince(back)) << "the UDP port is still away";
  EXPECT_TRUE(udp.Waiting());
  Click<QPushButton>("ButtonDisconnect");
}

// Undo and redo on the interface page while connected would re-create ports
// and instruments under the running connection: they are refused with a
// notice, the recorder records on, and after "Trennen" the steps act again.
TEST_F(MainFormPortsTest, UndoOnTheInterfacePageWaitsForTheDisconnect) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  FForm->ModeBar()->SetTabIndex(TMainForm::kEdit);
  // As the edit page's add button does.
  auto* recorder = static_cast<TOVFileRec*>(FForm->AddInstrument(TOVFileRec::kKindCode));
  FForm->UndoControl().Panel().RecordAdded(recorder, QStringLiteral("Instrument hinzufügen"));
  recorder->SetSource("#5");
  recorder->ChooseFileName(dir.filePath(QStringLiteral("werte.dat")).toStdString());
  // The recorded values as the file holds them.
  const auto recorded = [&] {
    QFile file(dir.filePath(QStringLiteral("werte.dat")));
    QStringList values;
    if (!file.open(QIODevice::ReadOnly)) return values;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
      if (!line.startsWith(QStringLiteral("--- "))) values.append(line.section(QLatin1Char(' '), 1));
    return values;
  };
  const auto hasRecorder = [&] {
    const auto& elements = FForm->RunSheet()->CurrentSheet()->ElementList();
    return std::find(elements.begin(), elements.end(), recorder) != elements.end();
  };
  FForm->ModeBar()->SetTabIndex(TMainForm::kRun);
  Click<QPushButton>("ButtonConnect");
  ASSERT_EQ(StatusLabel()->text(), "Verbunden");
  ASSERT_TRUE(FLine.Write("#5F1;"));
  ASSERT_TRUE(WaitUntil([&] { return recorded() == QStringList{QStringLiteral("1")}; }));

  FForm->ModeBar()->SetTabIndex(TMainForm::kInterface);
  auto* page = Part<TInterfacePage>(*FForm, "PageInterface");
  auto* help = page->findChild<QPlainTextEdit*>(QStringLiteral("Memo2"));
  ASSERT_NE(help, nullptr);
  const QString helpText = help->toPlainText();
  EXPECT_EQ(page->Notice(), "");
  const int index = FForm->UndoControl().History().Index();
  for (const auto& step : {&TUndoControl::Undo, &TUndoControl::Redo, &TUndoControl::Undo}) {
    (FForm->UndoControl().*step)();
    ASSERT_TRUE(hasRecorder());
    EXPECT_EQ(FForm->UndoControl().History().Index(), index);
    EXPECT_EQ(help->toPlainText(), "Rückgängig und Wiederholen erst nach dem Trennen.");
  }
  EXPECT_TRUE(FForm->Connected());
  EXPECT_EQ(FForm->Ports().Count(), 1u);
  EXPECT_TRUE(recorder->FileOpen());
  ASSERT_TRUE(FLine.Write("#5F2;"));
  EXPECT_TRUE(WaitUntil([&] {
    return recorded() == QStringList({QStringLiteral("1"), QStringLiteral("2")});
  })) << "the recording goes on: "
      << recorded().join(QLatin1Char(',')).toStdString();

  FForm->ModeBar()->SetTabIndex(TMainForm::kRun);
  Click<QPushButton>("ButtonDisconnect");
  FForm->ModeBar()->SetTabIndex(TMainForm::kInterface);
  EXPECT_EQ(help->toPlainText(), helpText);
  FForm->UndoControl().Undo();
  EXPECT_FALSE(hasRecorder()) << "disconnected, the step acts";
}
