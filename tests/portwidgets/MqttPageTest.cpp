/*
 * Drives the MQTT port's box and settings page on a real interface sheet. It checks that edits
 * reach the port, that a password is asked for and kept out of the saved file, and that the box's
 * state line follows a broker as it stops and starts again. The fixture declares the port sections
 * on a file engine, builds the sheet over the port list and shows it. A port added to the list
 * afterwards gets its box, and a click on that box brings up the MQTT page. Tests that connect
 * start a local TestBroker and poll with WaitUntil, because the port's state changes while the
 * test is waiting.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <unistd.h>

#include "MqttTestSupport.h"
#include "PortTestSupport.h"
#include "core/TTerminal.h"
#include "ports/TMQTTPort.h"
#include "ports/TMQTTThread.h"
#include "ports/TOVPort.h"
#include "ports/TPortList.h"
#include "portwidgets/PortRegistry.h"
#include "portwidgets/TComPage.h"
#include "portwidgets/TInterfaceSheet.h"
#include "portwidgets/TMQTTPage.h"
#include "portwidgets/TMQTTPasswords.h"
#include "portwidgets/TPBMQTT.h"
#include "project/FLEntries.h"

using namespace std::chrono_literals;

namespace {

// Project handed to the file engine that offers only the ports of the list it refers to, with no
// sheets, no sheet set and no instruments, and with an editor close and messages that do nothing.
// The list is held by reference, so it must outlive the project; the fixture declares FPorts
// before FProject for this.
class PortsOnlyProject : public TFLProject {
 public:
  explicit PortsOnlyProject(const TPortList& ports) : FPorts(ports) {}
  std::vector<TFLStoredObject> Ports() const override { return FPorts.StoredPorts(); }
  std::vector<const TFLObject*> Sheets() const override { return {}; }
  const TFLSet* SheetSet() const override { return nullptr; }
  std::vector<TFLStoredObject> Instruments(const TFLObject&) const override { return {}; }
  void ClosePropertyEditor() override {}
  void ShowMessage(const std::string&) override {}
  const TPortList& FPorts;
};

class MqttPageTest : public ::testing::Test {
 protected:
  // The serial page's name source returns an empty string, so that page sees no port names while
  // this fixture runs. The save file's name carries the process id, so test processes running side
  // by side write different files.
  void SetUp() override {
    DeclarePortSections(FEngine, FPorts);
    FSheet = std::make_unique<TInterfaceSheet>(nullptr, FPorts);
    FSheet->resize(954, 343);
    static_cast<TComPage*>(FSheet->Page(TComPage::kKind.KindCode))->SetPortNameSource([] { return std::string(); });
    FSheet->ShowSheet();
    FEngine.FileName =
        (std::filesystem::temp_directory_path() / ("orvana_mqtt_page_" + std::to_string(::getpid()) + ".orvn"))
            .string();
  }
  // Destroys the sheet before the save file is removed. If no test saved, std::filesystem::remove
  // finds no file and returns false without throwing.
  void TearDown() override {
    FSheet.reset();
    std::filesystem::remove(FEngine.FileName);
  }
  // The static_cast relies on the sheet's page for the MQTT kind code being a TMQTTPage.
  TMQTTPage* Page() const { return static_cast<TMQTTPage*>(FSheet->Page(TMQTTPort::kKindCode)); }
  // at throws std::out_of_range past the last box; dynamic_cast yields nullptr if the box at i is
  // not an MQTT box, which the first test checks.
  TPBMQTT* Box(std::size_t i) const { return dynamic_cast<TPBMQTT*>(FSheet->PortBoxes().at(i)); }
  // Focus and select-all make the typed text replace the whole field. Return ends the edit, and
  // the tests read the port right afterwards, expecting the text to have arrived.
  static void Type(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
  }
  // Saves every section through the engine into FEngine.FileName and reads the whole file back as
  // bytes. EXPECT rather than ASSERT lets a failed save still return what the file holds.
  std::string SavedText() {
    EXPECT_TRUE(FEngine.SaveAll(FProject));
    std::ifstream in(FEngine.FileName, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Returns nullptr while no visible top-level widget is named "MqttPasswordDialog", so the
  // password test can poll on it.
  static QInputDialog* PasswordDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget->objectName() == QLatin1String("MqttPasswordDialog") && widget->isVisible())
        return static_cast<QInputDialog*>(widget);
    return nullptr;
  }

  TTerminal FTerminal;
  // Built from FTerminal, which must therefore be declared before it.
  TPortList FPorts{FTerminal};
  TFileLoad FEngine;
  PortsOnlyProject FProject{FPorts};
  std::unique_ptr<TInterfaceSheet> FSheet;
};

}  // namespace

// A new port shows its defaults on the box and the page. Host and input topic typed on the page
// reach the port, and a port field that is not a number leaves the port's own value.
TEST_F(MqttPageTest, TheBoxAndThePageShowThePortAndEditsGoBackToIt) {
  auto* port = &FPorts.Add<TMQTTPort>();
  ASSERT_EQ(FSheet->PortBoxes().size(), 1u);
  TPBMQTT* box = Box(0);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->TitleLabel()->text(), "MQTT-Broker");
  EXPECT_EQ(box->Info(), "127.0.0.1:1883 | orvana/device/# → orvana/panel |");
  EXPECT_EQ(box->StateLabel()->text(), "getrennt");
  EXPECT_FALSE(box->Icon()->pixmap().isNull());

  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, 4));
  TMQTTPage* page = Page();
  ASSERT_EQ(FSheet->Notebook()->currentWidget(), page);
  EXPECT_EQ(page->EditHost()->text(), "127.0.0.1");
  EXPECT_EQ(page->EditPort()->text(), "1883");
  EXPECT_EQ(page->EditClientId()->text().toStdString(), port->ClientId());

  Type(page->EditHost(), "broker.lab");
  Type(page->EditTopicIn(), "halle/+/frames");
  Type(page->EditPort(), "18x3");  // not a number: the port keeps its own
  EXPECT_EQ(port->Host(), "broker.lab");
  EXPECT_EQ(port->TopicIn(), "halle/+/frames");
  EXPECT_EQ(port->Port(), 1883);
  page->CheckTls()->setChecked(true);  // the standard port follows TLS
  EXPECT_TRUE(port->Tls());
  EXPECT_EQ(port->Port(), 8883);
  // The info text is host:port, then the input topic → the output topic.
  EXPECT_EQ(box->Info(), "broker.lab:8883 | halle/+/frames → orvana/panel |");
  // Too long for the box: shortened to its width, whole in the tooltip.
  QLabel* info = box->InfoLabel();
  // QChar 0x2026 is the ellipsis the shortened text ends with; the next check keeps its right edge
  // inside the box.
  EXPECT_TRUE(info->text().endsWith(QChar(0x2026))) << info->text().toStdString();
  EXPECT_LE(info->x() + info->fontMetrics().horizontalAdvance(info->text()), box->width());
  EXPECT_EQ(info->toolTip(), box->Info());
  // With TLS on the port is 8883; typing 9000 and then turning TLS off must leave 9000 rather than
  // return to 1883.
  Type(page->EditPort(), "9000");
  page->CheckTls()->setChecked(false);  // a port of the user's own stays
  EXPECT_EQ(port->Port(), 9000);
  page->CheckReconnect()->setChecked(false);
  EXPECT_FALSE(port->Reconnect());
}

// A port with a user but no known password makes the connection ask through a dialog. It waits in
// WaitingForPassword until the answer arrives, then connects, and the store afterwards knows the
// account.
TEST_F(MqttPageTest, TheUserIsAskedForThePasswordWhichNoSavedFileHolds) {
  TestBroker broker("pult", "Sesam-4711");
  ASSERT_TRUE(broker.Start()) << broker.Error();
  auto* port = &FPorts.Add<TMQTTPort>();
  port->SetPort(broker.Port());
  port->SetUser("pult");

  // Nothing known for the account: connecting asks, and the window goes on.
  ASSERT_TRUE(FPorts.ConnectAll());
  FPorts.StartAll();
  FTerminal.SetConnected(true);
  QInputDialog* dialog = nullptr;
  // The lambda assigns dialog as it polls, so the pointer is set once the wait succeeds.
  ASSERT_TRUE(WaitUntil([&] { return (dialog = PasswordDialog()) != nullptr; }, 30s));
  EXPECT_TRUE(dialog->labelText().contains(QStringLiteral("pult@127.0.0.1:%1").arg(broker.Port())));
  EXPECT_EQ(port->State(), TMqttState::WaitingForPassword);
  dialog->setTextValue(QStringLiteral("Sesam-4711"));
  dialog->accept();
  ASSERT_TRUE(WaitUntil([&] { return port->State() == TMqttState::Connected; }, 15s)) << port->LastFailureText();
  EXPECT_TRUE(WaitUntil([&] { return Box(0)->StateLabel()->text() == "verbunden"; }));
  EXPECT_TRUE(Page()->Passwords().Known(port->Account()));

  // Typed on the settings page, it goes to the store as well, never to the file.
  QTest::mouseClick(Box(0), Qt::LeftButton, {}, QPoint(4, 4));
  Type(Page()->EditPassword(), "Neu-0815");
  // The password field is emptied once Return hands the text on.
  EXPECT_TRUE(Page()->EditPassword()->text().isEmpty());
  // The saved file holds the user name, but neither the password given in the dialog nor the one
  // typed on the page.
  const std::string saved = SavedText();
  EXPECT_NE(saved.find("user \"pult\""), std::string::npos) << saved;
  EXPECT_EQ(saved.find("Sesam"), std::string::npos) << saved;
  EXPECT_EQ(saved.find("Neu-0815"), std::string::npos) << saved;
  std::optional<std::string> answer;
  // For a known account the store calls back before Request returns; the EXPECT right after relies
  // on this.
  Page()->Passwords().Request(port->Account(), [&](std::optional<std::string> p) { answer = std::move(p); });
  EXPECT_EQ(answer, std::optional<std::string>("Neu-0815"));
}

// The box has one state line: the client's state in its own words, yellow
// while it waits for the broker, and no second text of the port base beside
// it.
TEST_F(MqttPageTest, TheBoxShowsOneStateLineThatFollowsTheBroker) {
  TestBroker broker;
  ASSERT_TRUE(broker.Start()) << broker.Error();
  auto* port = &FPorts.Add<TMQTTPort>();
  port->SetPort(broker.Port());
  TPBMQTT* box = Box(0);
  // Every label with a text on the box but the title and the settings, once
  // the boxes followed their ports as the main window's wait loop has them do.
  const auto states = [&] {
    // UpdateStates runs before every reading, so each poll sees the box as the port now is.
    FSheet->UpdateStates();
    QStringList texts;
    // Only visible labels with text count, so a hidden or empty second state label does not break
    // the "one line" check.
    for (QLabel* label : box->findChildren<QLabel*>())
      if (label != box->TitleLabel() && label != box->InfoLabel() && label->isVisible() && !label->text().isEmpty())
        texts << label->text();
    return texts;
  };
  const auto shown = [&] { return states().join(u'|').toStdString(); };
  // One state text, starting with the given words.
  const auto shows = [&](const QString& state) {
    // True once exactly one state text is shown and it begins with the given words, polled for up
    // to 15 seconds.
    return WaitUntil([&] { return states().size() == 1 && states().front().startsWith(state); }, 15s);
  };
  EXPECT_EQ(shown(), "getrennt");

  ASSERT_TRUE(FPorts.ConnectAll());
  FPorts.StartAll();
  FTerminal.SetConnected(true);
  EXPECT_TRUE(shows(QStringLiteral("verbunden"))) << shown();
  EXPECT_EQ(shown(), "verbunden");
  // A connected port leaves the state label without a filled background.
  EXPECT_FALSE(box->StateLabel()->autoFillBackground());
  broker.Stop();
  EXPECT_TRUE(shows(QStringLiteral("Warte auf Broker (Versuch "))) << shown();
  EXPECT_TRUE(box->StateLabel()->autoFillBackground()) << "yellow while waiting";
  ASSERT_TRUE(broker.Start()) << broker.Error();
  // After the broker comes back, the state text counts one reconnection: "verbunden (1× neu)".
  EXPECT_TRUE(shows(QStringLiteral("verbunden (1× neu)"))) << shown();
  EXPECT_EQ(shown(), "verbunden (1× neu)");
  FTerminal.SetConnected(false);
  FPorts.DisconnectAll();
  EXPECT_TRUE(shows(QStringLiteral("getrennt"))) << shown();
}
