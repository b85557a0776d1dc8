#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <string>

#include "MqttTestSupport.h"
#include "PortTestSupport.h"
#include "PseudoTerminal.h"
#include "app/TMainForm.h"
#include "app/TStatusShape.h"
#include "app/TTerminalSheet.h"
#include "core/Conversions.h"
#include "instruments/TOVNumericDisp.h"
#include "ports/TComPort.h"
#include "ports/TMQTTPort.h"
#include "ports/TMQTTThread.h"
#include "ports/TOVPort.h"
#include "ports/TPortList.h"
#include "portwidgets/TInterfaceSheet.h"
#include "portwidgets/TPortBox.h"
#include "workspace/TTabBar.h"

using namespace std::chrono_literals;

namespace {

// The real main window with an MQTT port added by its button, a broker of the
// test's own on 127.0.0.1, and the test as a device at that broker.
class MainFormMqttTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(FBroker.Start()) << FBroker.Error();
    FForm = std::make_unique<TMainForm>();
    SetDecimalSeparator(',');
    FForm->show();
    FForm->Ports().Clear();
    Named<QPushButton>("BitBtnMQTT")->click();
    ASSERT_EQ(FForm->Ports().Count(), 1u);
    FPort = dynamic_cast<TMQTTPort*>(FForm->Ports().At(0));
    ASSERT_NE(FPort, nullptr);
    FPort->SetPort(FBroker.Port());
  }
  void TearDown() override { FForm.reset(); }

  template <class T>
  T* Named(const char* name) const {
    T* widget = FForm->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  // The one non-modal box for port messages; null while none is open.
  QMessageBox* PortMessage() const { return FForm->findChild<QMessageBox*>(QStringLiteral("PortMessage")); }
  bool SomeDisplayShows(const QString& caption) const {
    for (const TOVNumericDisp* display : FForm->findChildren<TOVNumericDisp*>())
      if (display->ValueCaption() == caption) return true;
    return false;
  }

  TestBroker FBroker;
  std::unique_ptr<TMainForm> FForm;
  TMQTTPort* FPort = nullptr;
};

}  // namespace

TEST_F(MainFormMqttTest, PublishedFramesReachTheInstrumentsAndSentFramesThePublishers) {
  Named<TTabBar>("ModeBar")->SetTabIndex(TMainForm::kRun);
  Named<QPushButton>("ButtonConnect")->click();
  ASSERT_EQ(Named<QLabel>("StatusLabel")->text(), "Verbunden");
  ASSERT_TRUE(WaitUntil([&] { return FPort->State() == TMqttState::Connected; }, 15s)) << FPort->LastFailureText();

  TestClient device(FBroker.Port());
  ASSERT_TRUE(device.Subscribe("orvana/panel"));
  ASSERT_TRUE(device.Publish("orvana/device/a", "#5F12,3;"));
  EXPECT_TRUE(WaitUntil([&] { return SomeDisplayShows(QStringLiteral("12,3")); }));

  Named<QLineEdit>("EditSimulateSend")->setText(QStringLiteral("#25STest;"));
  Named<QToolButton>("BitBtnSendSimu")->click();
  EXPECT_EQ(device.Received(1), std::vector<std::string>{"#25STest;"});

  // "Trennen" ends the connection and the client thread with it.
  Named<QPushButton>("ButtonDisconnect")->click();
  EXPECT_EQ(Named<QLabel>("StatusLabel")->text(), "Getrennt");
  EXPECT_EQ(FPort->StateText(), "getrennt");
}

// The broker goes away while connected: the status display turns yellow and
// says so, the broker comes back and the port takes it up again by itself.
// With reconnecting on the user need not act, so no message box opens, however
// many attempts fail; without it the loss ends the connection and says so.
TEST_F(MainFormMqttTest, TheStatusShowsTheWaitForALostBroker) {
  Named<TTabBar>("ModeBar")->SetTabIndex(TMainForm::kRun);
  Named<QPushButton>("ButtonConnect")->click();
  ASSERT_TRUE(WaitUntil([&] { return FPort->State() == TMqttState::Connected; }, 15s)) << FPort->LastFailureText();
  ASSERT_EQ(Named<QLabel>("StatusLabel")->text(), "Verbunden");

  FBroker.Stop();
  ASSERT_TRUE(WaitUntil([&] { return Named<QLabel>("StatusLabel")->text() == "Warte auf Broker …"; }, 15s))
      << Named<QLabel>("StatusLabel")->text().toStdString();
  EXPECT_EQ(Named<TStatusShape>("ConnectStatus3")->Brush(), QColor(Qt::yellow));
  EXPECT_TRUE(Named<TStatusShape>("ConnectStatus3")->toolTip().startsWith("Warte auf Broker \u201E"))
      << Named<TStatusShape>("ConnectStatus3")->toolTip().toStdString();
  // Two attempts failed and a third waits.
  ASSERT_TRUE(WaitUntil([&] { return FPort->StateText().find("Versuch 3") != std::string::npos; }, 15s))
      << FPort->StateText();
  QTest::qWait(50);  // a message would be on its way by now
  EXPECT_EQ(PortMessage(), nullptr) << PortMessage()->text().toStdString();
  // A frame sent meanwhile goes nowhere, and the terminal's status line counts it.
  Named<QToolButton>("BitBtnSendSimu")->click();
  QLabel* statusLine = Named<TTerminalSheet>("TerminalSheet")->StatusLine();
  EXPECT_TRUE(WaitUntil([&] { return statusLine->text().contains("Nicht gesendete Befehle: 1"); }))
      << statusLine->text().toStdString();

  ASSERT_TRUE(FBroker.Start()) << FBroker.Error();
  EXPECT_TRUE(WaitUntil([&] { return Named<QLabel>("StatusLabel")->text() == "Verbunden"; }, 30s));
  EXPECT_EQ(Named<TStatusShape>("ConnectStatus3")->Brush(), QColor(Qt::green));
  // The terminal's total counts the broker's return like a device's.
  QLabel* line = Named<TTerminalSheet>("TerminalSheet")->StatusLine();
  EXPECT_TRUE(WaitUntil([&] { return line->text().contains(QStringLiteral("Wiederverbindungen: 1")); }))
      << line->text().toStdString();
  Named<QPushButton>("ButtonDisconnect")->click();
  EXPECT_EQ(PortMessage(), nullptr);

  FPort->SetReconnect(false);
  Named<QPushButton>("ButtonConnect")->click();
  ASSERT_TRUE(WaitUntil([&] { return FPort->State() == TMqttState::Connected; }, 15s)) << FPort->LastFailureText();
  FBroker.Stop();
  ASSERT_TRUE(WaitUntil([&] { return PortMessage() != nullptr; }, 15s));
  EXPECT_TRUE(PortMessage()->text().contains(QStringLiteral("abgebrochen"))) << PortMessage()->text().toStdString();
  EXPECT_TRUE(WaitUntil([&] { return Named<QLabel>("StatusLabel")->text() == "Getrennt"; }));
}

// An MQTT port whose device stops publishing while the broker stays: after its
// "Keine Daten nach" the status display and the port's box say so in yellow;
// the next message ends it.
TEST_F(MainFormMqttTest, ADeviceThatStopsPublishingIsShownSilent) {
  EXPECT_EQ(FPort->Silence(), TOVPort::kNewPortSilence) << "a new port";
  FPort->SetSilence(1);
  Named<TTabBar>("ModeBar")->SetTabIndex(TMainForm::kRun);
  Named<QPushButton>("ButtonConnect")->click();
  ASSERT_TRUE(WaitUntil([&] { return FPort->State() == TMqttState::Connected; }, 15s)) << FPort->LastFailureText();
  TestClient device(FBroker.Port());
  ASSERT_TRUE(device.Subscribe("orvana/panel"));  // connected to the broker
  ASSERT_TRUE(device.Publish("orvana/device/a", "#5F12,3;"));
  ASSERT_TRUE(WaitUntil([&] { return SomeDisplayShows(QStringLiteral("12,3")); }));
  Named<TTabBar>("ModeBar")->SetTabIndex(TMainForm::kInterface);

  QLabel* status = Named<QLabel>("StatusLabel");
  const std::vector<TPortBox*>& boxes = Named<TInterfaceSheet>("InterfaceSheet")->PortBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  QLabel* box = boxes.front()->StateLabel();
  const QRegularExpression silent(QStringLiteral("^Keine Daten seit \\d+ s$"));
  ASSERT_TRUE(WaitUntil([&] { return silent.match(status->text()).hasMatch(); })) << status->text().toStdString();
  EXPECT_EQ(Named<TStatusShape>("ConnectStatus3")->Brush(), QColor(Qt::yellow));
  EXPECT_TRUE(WaitUntil([&] { return silent.match(box->text()).hasMatch(); })) << box->text().toStdString();
  EXPECT_TRUE(box->autoFillBackground()) << "yellow";

  ASSERT_TRUE(device.Publish("orvana/device/a", "#5F4,5;"));
  EXPECT_TRUE(WaitUntil([&] { return status->text() == "Verbunden"; })) << status->text().toStdString();
  EXPECT_TRUE(WaitUntil([&] { return !silent.match(box->text()).hasMatch(); })) << box->text().toStdString();
  EXPECT_TRUE(WaitUntil([&] { return SomeDisplayShows(QStringLiteral("4,5")); }));
  Named<QPushButton>("ButtonDisconnect")->click();
}

// The interface page's help says what "Verbinden" does, and it does so: an
// MQTT port whose broker is away waits while a serial port beside it works;
// a serial device that is missing lets no connection be made.
TEST_F(MainFormMqttTest, TheInterfaceHelpSaysWhatConnectingDoes) {
  Named<TTabBar>("ModeBar")->SetTabIndex(TMainForm::kInterface);
  const QString help = Named<QPlainTextEdit>("Memo2")->toPlainText();
  EXPECT_TRUE(
      help.contains(QStringLiteral("Lässt sich eine serielle oder UDP-Schnittstelle nicht öffnen, wird "
                                   "keine der Verbindungen aufgebaut.")))
      << help.toStdString();
  EXPECT_TRUE(
      help.contains(QStringLiteral("Eine MQTT-Verbindung wartet auf ihren Broker, die übrigen arbeiten derweil.")))
      << help.toStdString();

  PseudoTerminal line;
  ASSERT_TRUE(line.IsOpen());
  Named<QPushButton>("BitBtnCom")->click();
  ASSERT_EQ(FForm->Ports().Count(), 2u);
  auto* serial = dynamic_cast<TComPort*>(FForm->Ports().At(FForm->Ports().Count() - 1));
  ASSERT_NE(serial, nullptr);
  serial->SetPortName(line.DevicePath());
  FBroker.Stop();

  Named<TTabBar>("ModeBar")->SetTabIndex(TMainForm::kRun);
  Named<QPushButton>("ButtonConnect")->click();
  ASSERT_TRUE(FForm->Connected());
  ASSERT_TRUE(line.Write("#5F7,5;"));
  EXPECT_TRUE(WaitUntil([&] { return SomeDisplayShows(QStringLiteral("7,5")); }));
  EXPECT_TRUE(WaitUntil([&] { return Named<QLabel>("StatusLabel")->text() == "Warte auf Broker …"; }, 15s));
  Named<QPushButton>("ButtonDisconnect")->click();

  serial->SetPortName("/dev/orvana-no-such-tty");
  Named<QPushButton>("ButtonConnect")->click();
  EXPECT_FALSE(FForm->Connected());
  EXPECT_EQ(Named<QLabel>("StatusLabel")->text(), "Getrennt");
  EXPECT_FALSE(FPort->Connected());
}
