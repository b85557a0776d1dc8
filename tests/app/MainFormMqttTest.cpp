#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <string>

#include "MqttTestSupport.h"
#include "PortTestSupport.h"
#include "app/TMainForm.h"
#include "app/TStatusShape.h"
#include "app/TTerminalSheet.h"
#include "core/Conversions.h"
#include "instruments/TOVNumericDisp.h"
#include "ports/TMQTTPort.h"
#include "ports/TMQTTThread.h"
#include "ports/TOVPort.h"
#include "ports/TPortList.h"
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

  ASSERT_TRUE(FBroker.Start()) << FBroker.Error();
  EXPECT_TRUE(WaitUntil([&] { return Named<QLabel>("StatusLabel")->text() == "Verbunden"; }, 30s));
  EXPECT_EQ(Named<TStatusShape>("ConnectStatus3")->Brush(), QColor(Qt::green));
  // The terminal's total counts the broker's return like a device's.
  QLabel* line = Named<TTerminalSheet>("TerminalSheet")->StatusLine();
  EXPECT_TRUE(WaitUntil([&] { return line->text().contains(QStringLiteral("Wiederverbindungen: 1")); }))
      << line->text().toStdString();
  Named<QPushButton>("ButtonDisconnect")->click();
}
