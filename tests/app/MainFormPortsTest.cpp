#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QToolButton>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

#include "PortTestSupport.h"
#include "PseudoTerminal.h"
#include "app/TMainForm.h"
#include "app/TTerminalSheet.h"
#include "core/Conversions.h"
#include "instruments/TOVFileRec.h"
#include "instruments/TOVNumericDisp.h"
#include "ports/TComPort.h"
#include "ports/TOVPort.h"
#include "portwidgets/TInterfaceSheet.h"
#include "portwidgets/TPortBox.h"
#include "workspace/TRunSheet.h"
#include "workspace/TSheet.h"
#include "workspace/TTabBar.h"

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
    TOVPort::DeleteAllPorts();
    FForm->ModeBar()->SetTabIndex(TMainForm::kInterface);
    Click<QPushButton>("BitBtnCom");
    ASSERT_EQ(TOVPort::Ports().size(), 1u);
    TInterfaceSheet* sheet = FForm->InterfaceSheet();
    QTest::mouseClick(sheet->PortBoxes().front(), Qt::LeftButton, {}, QPoint(3, 3));
    QLineEdit* name = sheet->ComboBoxPort()->lineEdit();
    name->selectAll();
    QTest::keyClicks(name, QString::fromStdString(FLine.DevicePath()));
    QTest::keyClick(name, Qt::Key_Return);
    ASSERT_EQ(Port()->PortName(), FLine.DevicePath());
  }
  void TearDown() override { FForm.reset(); }

  TComPort* Port() const { return static_cast<TComPort*>(TOVPort::Ports().front()); }
  // The named control on the page that is shown now.
  template <class T>
  T* Control(const char* name) const {
    return FForm->Notebook()->currentWidget()->findChild<T*>(QString::fromLatin1(name));
  }
  template <class T>
  void Click(const char* name) {
    T* control = Control<T>(name);
    ASSERT_NE(control, nullptr) << name;
    QTest::mouseClick(control, Qt::LeftButton);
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
  ASSERT_EQ(FForm->StatusLabel()->text(), "Verbunden");
  ASSERT_TRUE(FLine.Write("noise #5F12,3;#9F1;"));
  TTerminalSheet* terminal = FForm->TerminalSheet();
  ASSERT_TRUE(WaitUntil([&] { return terminal->CommandList()->rowCount() == 2; }));
  EXPECT_EQ(terminal->CommandList()->item(0, 0)->text(), "1 | '#5F12,3;'");
  EXPECT_EQ(terminal->CommandList()->item(0, 1)->text(), "x") << "the numeric display reads channel 5";
  EXPECT_EQ(terminal->CommandList()->item(1, 1)->text(), "");
  EXPECT_TRUE(WaitUntil([&] { return terminal->Memo()->toPlainText() == "noise #5F12,3;#9F1;"; }));

  FForm->ModeBar()->SetTabIndex(TMainForm::kRun);
  ASSERT_TRUE(WaitUntil([&] { return Display()->ValueCaption() == "12,3"; }));
  FForm->EditSimulateSend()->setText(QStringLiteral("#25STest;"));
  Click<QToolButton>("BitBtnSendSimu");
  EXPECT_EQ(FLine.Read(9, 2s), "#25STest;");
  Click<QPushButton>("ButtonDisconnect");
  EXPECT_EQ(FForm->StatusLabel()->text(), "Getrennt");
}

TEST_F(MainFormPortsTest, RemovingAConnectedPortDisconnectsFirst) {
  FForm->ModeBar()->SetTabIndex(TMainForm::kRun);
  Click<QPushButton>("ButtonConnect");
  ASSERT_EQ(FForm->StatusLabel()->text(), "Verbunden");
  FForm->ModeBar()->SetTabIndex(TMainForm::kInterface);
  QTest::mouseClick(FForm->InterfaceSheet()->PortBoxes().front(), Qt::LeftButton, {}, QPoint(3, 3));
  Click<QPushButton>("BitBtnEntf");
  EXPECT_TRUE(TOVPort::Ports().empty());
  EXPECT_EQ(FForm->StatusLabel()->text(), "Getrennt");
  EXPECT_FALSE(FForm->Connected());
  // The device was closed: a new port opens it again at once.
  Click<QPushButton>("BitBtnCom");
  Port()->SetPortName(FLine.DevicePath());
  FForm->ModeBar()->SetTabIndex(TMainForm::kRun);
  Click<QPushButton>("ButtonConnect");
  EXPECT_EQ(FForm->StatusLabel()->text(), "Verbunden");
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
  ASSERT_EQ(FForm->StatusLabel()->text(), "Verbunden");
  // The line breaks under the port: its descriptor now refuses every read.
  QTemporaryFile broken;
  ASSERT_TRUE(broken.open());
  const int writeOnly = ::open(broken.fileName().toLocal8Bit().constData(), O_WRONLY);
  const int device = DeviceDescriptor(FLine.DevicePath());
  ASSERT_GE(device, 0);
  ASSERT_GE(::dup2(writeOnly, device), 0);
  ::close(writeOnly);
  ASSERT_TRUE(WaitUntil([&] { return FForm->PortMessage() != nullptr && FForm->PortMessage()->isVisible(); }));
  EXPECT_TRUE(FForm->PortMessage()->text().startsWith("LastError:")) << FForm->PortMessage()->text().toStdString();
  EXPECT_FALSE(FForm->PortMessage()->isModal());
  // The box stays open while the user disconnects, and only one is ever open.
  Click<QPushButton>("ButtonDisconnect");
  EXPECT_EQ(FForm->StatusLabel()->text(), "Getrennt");
  EXPECT_TRUE(FForm->PortMessage()->isVisible());
  EXPECT_EQ(FForm->findChildren<QMessageBox*>().size(), 1);
}

TEST_F(MainFormPortsTest, AFailedConnectSaysWhyOnce) {
  Port()->SetPortName("/dev/orvana-no-such-tty");
  FForm->ModeBar()->SetTabIndex(TMainForm::kRun);
  Click<QPushButton>("ButtonConnect");
  EXPECT_EQ(FForm->StatusLabel()->text(), "Getrennt");
  ASSERT_NE(FForm->PortMessage(), nullptr);
  EXPECT_TRUE(FForm->PortMessage()->text().contains("gibt es nicht"));
  Click<QPushButton>("ButtonConnect");
  EXPECT_EQ(FForm->findChildren<QMessageBox*>().size(), 1);
}

}  // namespace

// With the terminal active, the first port goes away so that another one is
// first: the terminal shows what the new first port receives.
TEST_F(MainFormPortsTest, TheTerminalListensToWhicheverPortIsFirst) {
  PseudoTerminal second;
  ASSERT_TRUE(second.IsOpen());
  FForm->ModeBar()->SetTabIndex(TMainForm::kTerminal);
  Control<QCheckBox>("CheckBox1")->click();
  FForm->ModeBar()->SetTabIndex(TMainForm::kInterface);
  Click<QPushButton>("BitBtnCom");
  ASSERT_EQ(TOVPort::Ports().size(), 2u);
  static_cast<TComPort*>(TOVPort::Ports().back())->SetPortName(second.DevicePath());
  QTest::mouseClick(FForm->InterfaceSheet()->PortBoxes().front(), Qt::LeftButton, {}, QPoint(3, 3));
  Click<QPushButton>("BitBtnEntf");
  ASSERT_EQ(TOVPort::Ports().size(), 1u);
  ASSERT_EQ(Port()->PortName(), second.DevicePath());
  FForm->ModeBar()->SetTabIndex(TMainForm::kTerminal);
  Click<QPushButton>("ButtonConnect");
  ASSERT_EQ(FForm->StatusLabel()->text(), "Verbunden");
  ASSERT_TRUE(second.Write("#5F4;"));
  EXPECT_TRUE(WaitUntil([&] { return FForm->TerminalSheet()->Memo()->toPlainText() == "#5F4;"; }))
      << FForm->TerminalSheet()->Memo()->toPlainText().toStdString();
  Click<QPushButton>("ButtonDisconnect");
}

// A device that sends from the first moment: "Verbinden" starts the recorder
// before the receive threads, so every value is recorded and none is lost.
TEST_F(MainFormPortsTest, AConnectLosesNothingOfADeviceThatSendsAtOnce) {
  QTemporaryDir dir;
  FForm->ModeBar()->SetTabIndex(TMainForm::kEdit);
  auto* recorder = static_cast<TOVFileRec*>(FForm->AddInstrument(TOVFileRec::kKindCode));
  recorder->SetSource("#5");
  recorder->SetFileName(dir.filePath(QStringLiteral("werte.dat")).toStdString());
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
    ASSERT_EQ(FForm->StatusLabel()->text(), "Verbunden");
    QTest::qWait(100);
    Click<QPushButton>("ButtonDisconnect");
    EXPECT_EQ(recorder->LostValues(), 0u);
    EXPECT_FALSE(recorder->FileLabel()->text().contains(QStringLiteral("verloren")))
        << recorder->FileLabel()->text().toStdString();
  }
  sending = false;
  device.join();
}
