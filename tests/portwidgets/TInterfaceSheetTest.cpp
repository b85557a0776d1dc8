/*
 * Checks the interface sheet over a port list: one box per port stacked in a frame, and a click
 * that selects a box and shows its port's page in the notebook. It also covers edits on the serial
 * and UDP pages reaching the port, the serial page's list of available interfaces, the settings
 * every kind shares, and the replay box's pause button. The fixture builds the sheet over an empty
 * list and gives the serial page a name source that returns FPortNames, a comma-separated string
 * the tests set, so the system's port names come from the test. Ports added to the list get a box
 * at the end. Selecting, deleting and typing go through the widgets with QTest clicks and keys, as
 * a user would.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>

#include "../ports/PseudoTerminal.h"
#include "../support/ScratchFolder.h"
#include "core/TTerminal.h"
#include "ports/TComPort.h"
#include "ports/TPortList.h"
#include "ports/TReplayPort.h"
#include "ports/TUDPPort.h"
#include "portwidgets/PortRegistry.h"
#include "portwidgets/TComPage.h"
#include "portwidgets/TInterfaceSheet.h"
#include "portwidgets/TPBReplay.h"
#include "portwidgets/TPortBox.h"
#include "portwidgets/TPortKind.h"
#include "portwidgets/TPortPage.h"
#include "portwidgets/TUdpPage.h"
#include "project/TFileLoad.h"

namespace {

class InterfaceSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FSheet = std::make_unique<TInterfaceSheet>(nullptr, FPorts);
    FSheet->resize(954, 343);
    // The lambda reads FPortNames when the page asks, so a test can change the string before it
    // refreshes.
    Com()->SetPortNameSource([this] { return FPortNames; });
    FSheet->ShowSheet();
  }
  TPortBox* Box(std::size_t i) const { return FSheet->PortBoxes().at(i); }
  // Both casts rely on the sheet's page for that kind code being of the named class.
  TComPage* Com() const { return static_cast<TComPage*>(FSheet->Page(TComPort::kKindCode)); }
  TUdpPage* Udp() const { return static_cast<TUdpPage*>(FSheet->Page(TUDPPort::kKindCode)); }
  // (4, 4) is a point just inside the widget's top-left corner.
  void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(4, 4)); }
  // Types into a field and leaves it with Enter, as a user finishes an edit.
  static void Type(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
  }

  TTerminal FTerminal;
  TPortList FPorts{FTerminal};
  std::unique_ptr<TInterfaceSheet> FSheet;
  std::string FPortNames;
};

// Boxes stack at top 1 + i × (kHeight + 1), a 55-pixel box and a 1-pixel line each. The third box
// starts at 1 + 2 × 56 = 113; once the middle one is deleted, it moves up to 1 + 56 = 57, and the
// frame shrinks to 57 + 55 + 1 = 113.
TEST_F(InterfaceSheetTest, DeletingTheMiddleOfThreeBoxesMovesTheThirdUp) {
  FPorts.Add<TComPort>();
  auto* middle = &FPorts.Add<TUDPPort>();
  FPorts.Add<TComPort>();
  ASSERT_EQ(FSheet->PortBoxes().size(), 3u);
  EXPECT_EQ(Box(2)->geometry().top(), 1 + 2 * (TPortBox::kHeight + 1));
  Click(Box(1));
  EXPECT_EQ(FSheet->SelectedBox(), Box(1));
  EXPECT_EQ(Box(1)->Port(), middle);
  QTest::keyClick(Box(1), Qt::Key_Delete);
  ASSERT_EQ(FPorts.Count(), 2u);
  ASSERT_EQ(FSheet->PortBoxes().size(), 2u);
  EXPECT_EQ(Box(0)->geometry(), QRect(0, 1, 352, 55));
  EXPECT_EQ(Box(1)->geometry().top(), 57);
  EXPECT_EQ(FSheet->Frame()->height(), 57 + 55 + 1) << "the frame shows 1-pixel lines around the boxes";
  // Deleting the selected box leaves no selection and hides the notebook.
  EXPECT_EQ(FSheet->SelectedBox(), nullptr);
  EXPECT_FALSE(FSheet->Notebook()->isVisible());
  // Without a selection, Delete and "Entfernen" do nothing.
  QTest::keyClick(Box(0), Qt::Key_Delete);
  FSheet->DeleteSelected();
  EXPECT_EQ(FPorts.Count(), 2u);
}

// The page reads the port's values when its box is selected. That is why the stop bits set on the
// port beforehand show as "2". Clicks on a box's label or icon select the box.
TEST_F(InterfaceSheetTest, SelectingABoxShowsItsPortsSettings) {
  auto* serial = &FPorts.Add<TComPort>();
  FPorts.Add<TUDPPort>();
  EXPECT_EQ(Box(0)->TitleLabel()->text(), "Serielle Schnittstelle");
  EXPECT_EQ(Box(0)->InfoLabel()->text(), "COM5 | 115200 |");
  EXPECT_EQ(Box(1)->TitleLabel()->text(), "IP/UDP Socket");
  EXPECT_EQ(Box(1)->InfoLabel()->text(), "192.168.4.2 /15005 | 192.168.4.1 /15005 |");
  EXPECT_FALSE(FSheet->Notebook()->isVisible());

  serial->SetStopBits(2);
  Click(Box(0)->InfoLabel());  // a label click is a click on its box
  ASSERT_EQ(FSheet->SelectedBox(), Box(0));
  EXPECT_EQ(Box(0)->Color(), TPortBox::kSelectedColor);
  EXPECT_TRUE(FSheet->Notebook()->isVisible());
  // The serial page is notebook index 0 and the UDP page index 1.
  EXPECT_EQ(FSheet->Notebook()->currentIndex(), 0);
  EXPECT_EQ(Com()->ComboBoxPort()->currentText(), "COM5");
  EXPECT_EQ(Com()->ComboBoxBaudrate()->currentText(), "115200");
  EXPECT_EQ(Com()->ComboBoxDatenbit()->currentText(), "8");
  EXPECT_EQ(Com()->ComboBoxParity()->currentText(), "Keine");
  EXPECT_EQ(Com()->ComboBoxStoppbit()->currentText(), "2");

  Click(Box(1)->Icon());
  EXPECT_EQ(Box(0)->Color(), TPortBox::kColor);
  EXPECT_EQ(FSheet->Notebook()->currentIndex(), 1);
  EXPECT_EQ(Udp()->ComboBoxUDPLocalIP()->currentText(), "192.168.4.2");
  EXPECT_EQ(Udp()->EditUDPLocalPort()->text(), "15005");
  EXPECT_EQ(Udp()->ComboBoxUDPClientIP()->currentText(), "192.168.4.1");
  EXPECT_EQ(Udp()->EditUDPClientPort()->text(), "15005");

  // A click on the sheet's background clears the selection and hides the notebook.
  FSheet->BackgroundClick();
  EXPECT_EQ(FSheet->SelectedBox(), nullptr);
  EXPECT_EQ(Box(1)->Color(), TPortBox::kColor);
  EXPECT_FALSE(FSheet->Notebook()->isVisible());
}

// Parity is picked from a fixed list; Down moves from "Keine" to "Gerade", which stores 'E', and
// the box's info text stays the same. Typed baud rates are kept only when they are whole numbers
// that fit an int.
TEST_F(InterfaceSheetTest, EditsReachThePortAsTyped) {
  auto* port = &FPorts.Add<TComPort>();
  Click(Box(0));
  // Parity from the fixed list: "Gerade" stores E; the box shows name and rate only.
  Com()->ComboBoxParity()->setFocus();
  QTest::keyClick(Com()->ComboBoxParity(), Qt::Key_Down);
  EXPECT_EQ(Com()->ComboBoxParity()->currentText(), "Gerade");
  EXPECT_EQ(port->Parity(), 'E');
  EXPECT_EQ(Box(0)->InfoLabel()->text(), "COM5 | 115200 |");

  struct Case {
    const char* typed;
    int baudRate;
  };
  // Traced in order: "9600x" and an empty field keep 115200, "57600" is taken, "99999999999" is
  // past the int range and keeps 57600, and "300" is taken.
  const Case rates[] = {{"9600x", 115200}, {"", 115200}, {"57600", 57600}, {"99999999999", 57600}, {"300", 300}};
  for (const Case& c : rates) {
    SCOPED_TRACE(c.typed);
    Type(Com()->ComboBoxBaudrate()->lineEdit(), QString::fromLatin1(c.typed));
    EXPECT_EQ(port->BaudRate(), c.baudRate);
  }
  EXPECT_EQ(Box(0)->InfoLabel()->text(), "COM5 | 300 |");

  Type(Com()->ComboBoxPort()->lineEdit(), QStringLiteral("/dev/serial/by-id/usb-Board-if00"));
  EXPECT_EQ(port->PortName(), "/dev/serial/by-id/usb-Board-if00");
  Com()->ComboBoxDatenbit()->setFocus();
  // Up from the default 8 data bits selects 7.
  QTest::keyClick(Com()->ComboBoxDatenbit(), Qt::Key_Up);
  EXPECT_EQ(port->DataBits(), 7);

  // The UDP page stores what is typed without checking it: "abc" as the client port and a host
  // name as the local address, both shown in the box.
  auto* udp = &FPorts.Add<TUDPPort>();
  Click(Box(1));
  Type(Udp()->EditUDPClientPort(), QStringLiteral("abc"));
  Type(Udp()->ComboBoxUDPLocalIP()->lineEdit(), QStringLiteral("device.local"));
  EXPECT_EQ(udp->ClientPort(), "abc");
  EXPECT_EQ(udp->LocalIp(), "device.local");
  EXPECT_EQ(Box(1)->InfoLabel()->text(), "device.local /15005 | 192.168.4.1 /abc |");
}

TEST_F(InterfaceSheetTest, ThePortListShowsTheSerialPortsPresent) {
  std::string many;
  // Builds "/dev/ttyUSB0,/dev/ttyUSB1,…,/dev/ttyUSB149", 150 names.
  for (int i = 0; i < 150; ++i) many += (i > 0 ? "," : "") + ("/dev/ttyUSB" + std::to_string(i));
  struct Case {
    const char* what;
    std::string names;
    QString firstLine;
    int lines;
  };
  // An empty source gives the single line "Keine Schnittstellen verfügbar". More than a hundred
  // names are cut to the first 100 lines.
  const Case cases[] = {
      {"none", "", "Keine Schnittstellen verfügbar", 1},
      {"two", "/dev/ttyACM0,/dev/serial/by-id/usb-Arduino-if00", "/dev/ttyACM0", 2},
      {"more than a hundred", many, "/dev/ttyUSB0", 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FPortNames = c.names;
    // The refresh button makes the page read the name source again.
    QTest::mouseClick(Com()->ButtonRefresh(), Qt::LeftButton);
    const QStringList lines = Com()->PortMemo()->toPlainText().split(QLatin1Char('\n'));
    EXPECT_EQ(lines.size(), c.lines);
    EXPECT_EQ(lines.front(), c.firstLine);
  }
  FPortNames = "/dev/ttyACM0,/dev/serial/by-id/usb-Arduino-if00";
  FPorts.Add<TComPort>();
  Click(Box(0));
  // The combo gets the listed names, but the port's own name stays as the current text.
  Com()->UpdatePorts();
  ASSERT_EQ(Com()->ComboBoxPort()->count(), 2);
  EXPECT_EQ(Com()->ComboBoxPort()->itemText(1), "/dev/serial/by-id/usb-Arduino-if00");
  EXPECT_EQ(Com()->ComboBoxPort()->currentText(), "COM5") << "refreshing keeps the typed name";
}

// A pseudo-terminal the user typed, or a link to one such as a bridge program
// makes, is listed again among the available interfaces (and in the port
// combo) while it exists: the last eight, most recent first. A name the
// system lists and a regular file are not kept; a vanished link is not shown.
TEST_F(InterfaceSheetTest, TypedPseudoTerminalsAreListedWhileTheyExist) {
  // Nine links named ttyV0…ttyV8 all point to the pseudo-terminal's device, and a regular file
  // stands beside them.
  PseudoTerminal pty;
  ASSERT_TRUE(pty.IsOpen());
  ScratchFolder scratch("orvana-links");
  ASSERT_FALSE(scratch.Path().empty());
  const auto link = [&scratch](int i) {
    return QString::fromStdString((scratch.Path() / "ttyV").string()) + QString::number(i);
  };
  for (int i = 0; i < 9; ++i) std::filesystem::create_symlink(pty.DevicePath(), link(i).toStdString());
  const QString plain = QString::fromStdString((scratch.Path() / "plain").string());
  std::ofstream(plain.toStdString()) << "no device";
  FPortNames = "/dev/ttyS0";
  FPorts.Add<TComPort>();
  Click(Box(0));
  QLineEdit* edit = Com()->ComboBoxPort()->lineEdit();
  // Typed in this order: the plain file and /dev/ttyS0, neither of which is kept; then the
  // pseudo-terminal itself; then links 0 to 8, and link 3 again.
  for (const QString& name : {plain, QStringLiteral("/dev/ttyS0"), QString::fromStdString(pty.DevicePath())})
    Type(edit, name);
  for (int i = 0; i < 9; ++i) Type(edit, link(i));
  Type(edit, link(3));
  ASSERT_EQ(static_cast<TComPort*>(FPorts.At(0))->PortName(), link(3).toStdString());
  const auto listed = [this] {
    Com()->UpdatePorts();
    return Com()->PortMemo()->toPlainText().split(QLatin1Char('\n'));
  };
  // The system name comes first, then the kept names, most recent first. Retyping link 3 moves it
  // to the front, and only eight are kept, so the pseudo-terminal itself and link 0 drop out.
  QStringList expected = {
      QStringLiteral("/dev/ttyS0"), link(3), link(8), link(7), link(6), link(5), link(4), link(2), link(1)};
  EXPECT_EQ(listed(), expected) << "the pseudo-terminal and the oldest link are pushed out";
  // Item 0 of the combo is the system name, so the first kept name is item 1.
  EXPECT_EQ(Com()->ComboBoxPort()->itemText(1), link(3));
  // A removed link is no longer shown, and the older names do not move up to fill its place.
  std::filesystem::remove(link(8).toStdString());
  expected.removeAll(link(8));
  EXPECT_EQ(listed(), expected);
  // The link is made again before the master closes. It still disappears with the others, because
  // every link now points at a device that is gone.
  std::filesystem::create_symlink(pty.DevicePath(), link(8).toStdString());
  pty.CloseMaster();
  EXPECT_EQ(listed(), QStringList{QStringLiteral("/dev/ttyS0")}) << "the pseudo-terminal is gone with its master";
}

// Every kind's box and page come from its record; the settings all kinds share
// are on every page and in every section, and go to the port the same way.
TEST_F(InterfaceSheetTest, EveryPortKindHasItsBoxItsPageAndTheSharedSettings) {
  // For every registered kind, its box is added last. A click shows the kind's page bound to that
  // port, and the shared settings go from the page to the port and into the saved section.
  TFileLoad engine;
  DeclarePortSections(engine, FPorts);
  for (const TPortKind* kind : PortKinds()) {
    SCOPED_TRACE(kind->SectionKey);
    TOVPort& port = FPorts.Add(kind->Create());
    ASSERT_EQ(FSheet->PortBoxes().back()->Port(), &port);
    Click(FSheet->PortBoxes().back());
    TPortPage* page = FSheet->Page(kind->KindCode);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(FSheet->Notebook()->currentWidget(), page);
    EXPECT_EQ(page->Port(), &port);
    EXPECT_TRUE(page->CheckReconnect()->isChecked());
    page->CheckReconnect()->click();
    EXPECT_FALSE(port.Reconnect());
    const std::string section = engine.SaveSetText(*port.Section(), port);
    // rfind with position 0 tests that the section text starts with the kind's key.
    EXPECT_EQ(section.rfind(kind->SectionKey, 0), 0u) << section;
    EXPECT_NE(section.find("reconnect false"), std::string::npos) << section;
    EXPECT_EQ(page->SpinSilence()->value(), 0) << "a port as read from a file";
    page->SpinSilence()->selectAll();
    QTest::keyClicks(page->SpinSilence(), QStringLiteral("7"));
    QTest::keyClick(page->SpinSilence(), Qt::Key_Return);
    EXPECT_EQ(port.Silence(), 7);
    // Lines end in "\r\n", and silence is written directly after reconnect.
    EXPECT_NE(engine.SaveSetText(*port.Section(), port).find("reconnect false\r\nsilence 7\r\n"), std::string::npos);
    // The capture file as typed; a name the user typed may be written
    // without asking, the same name read from a project may not.
    EXPECT_EQ(page->EditCapture()->text(), "");
    EXPECT_TRUE(port.WriteRequest().Target.Path.empty()) << "no capture: nothing to ask about";
    Type(page->EditCapture(), "runs/run.cap");
    EXPECT_EQ(port.CaptureFile(), "runs/run.cap");
    // A capture name typed on the page is marked as chosen by the user.
    EXPECT_TRUE(port.WriteRequest().Chosen);
    EXPECT_EQ(port.WriteRequest().Kind, TFileKind::Capture);
    EXPECT_NE(engine.SaveSetText(*port.Section(), port).find("capture \"runs/run.cap\""), std::string::npos);
  }
  // A port given the same name through SetCaptureFile, as a project load would set it, is not
  // marked chosen.
  TOVPort& loaded = FPorts.Add<TUDPPort>();
  loaded.SetCaptureFile("runs/run.cap");
  EXPECT_FALSE(loaded.WriteRequest().Chosen);
}

// The replay port's box: the position in the state label, a button that holds
// and continues the replay, "Wiedergabe beendet" at the end.
TEST_F(InterfaceSheetTest, TheReplayBoxShowsThePositionAndHoldsTheReplay) {
  ScratchFolder folder{"replay-box"};
  const std::string capture = (folder.Path() / "run.cap").string();
  // A capture file with a header line and two timed blocks. Decoding the first sets value 1 to 1,
  // and decoding the second sets it to 2.
  std::ofstream(capture, std::ios::binary) << "# Orvana capture 1 stream\n0\t#1F1;\n1500000\t#1F2;\n";
  auto& port = FPorts.Add<TReplayPort>();
  port.SetFile(capture);
  FSheet->ShowSheet();
  auto* box = static_cast<TPBReplay*>(Box(0));
  // The info text is the capture path followed by " | 1× |". The pause button stays disabled until
  // the replay runs.
  EXPECT_EQ(box->InfoLabel()->text(), QString::fromStdString(capture) + " | 1× |");
  EXPECT_FALSE(box->PauseButton()->isEnabled());
  ASSERT_TRUE(FPorts.ConnectAll()) << FPorts.LastConnectFailure();
  FPorts.StartAll();
  FTerminal.SetConnected(true);
  // Reads the value under the terminal's decoder lock, because the replay sets it while the test
  // polls.
  const auto value = [&] {
    std::lock_guard<std::mutex> lock(FTerminal.DecoderLock());
    return FTerminal.Value(1);
  };
  // QTest::qWaitFor polls for up to five seconds by default, while the event loop keeps running.
  ASSERT_TRUE(QTest::qWaitFor([&] { return value() == 1; }));
  FSheet->UpdateStates();
  EXPECT_TRUE(box->PauseButton()->isEnabled());
  // The button's tooltip names what a click will do: "Anhalten" while the replay runs,
  // "Fortsetzen" while it is held.
  EXPECT_EQ(box->PauseButton()->toolTip(), "Anhalten");
  Click(box->PauseButton());
  EXPECT_TRUE(port.Paused());
  EXPECT_EQ(box->PauseButton()->toolTip(), "Fortsetzen");
  EXPECT_TRUE(box->StateLabel()->text().endsWith(" angehalten")) << box->StateLabel()->text().toStdString();
  // Held for 550 ms, the value is expected to stay at 1.
  QTest::qWait(550);
  EXPECT_EQ(value(), 1) << "held past the second block";
  Click(box->PauseButton());
  EXPECT_FALSE(port.Paused());
  // Once continued, the replay finishes: the second block has set 2, the state reads "Wiedergabe
  // beendet", and the pause button is disabled again.
  ASSERT_TRUE(QTest::qWaitFor([&] { return port.Finished(); }));
  FSheet->UpdateStates();
  EXPECT_EQ(value(), 2);
  EXPECT_EQ(box->StateLabel()->text(), "Wiedergabe beendet");
  EXPECT_FALSE(box->PauseButton()->isEnabled());
  FPorts.DisconnectAll();
  FTerminal.SetConnected(false);
}

}  // namespace
