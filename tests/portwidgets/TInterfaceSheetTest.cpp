#include <gtest/gtest.h>

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <memory>
#include <string>

#include "ports/TComPort.h"
#include "ports/TOVPort.h"
#include "ports/TUDPPort.h"
#include "portwidgets/TInterfaceSheet.h"
#include "portwidgets/TPortBox.h"

namespace {

class InterfaceSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FSheet = std::make_unique<TInterfaceSheet>(nullptr);
    FSheet->resize(954, 343);
    FSheet->SetPortNameSource([this] { return FPortNames; });
    FSheet->ShowSheet();
  }
  void TearDown() override {
    TOVPort::DeleteAllPorts();
    FSheet.reset();
  }
  TPortBox* Box(std::size_t i) const { return FSheet->PortBoxes().at(i); }
  void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(4, 4)); }
  // Types into a field and leaves it with Enter, as a user finishes an edit.
  static void Type(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
  }

  std::unique_ptr<TInterfaceSheet> FSheet;
  std::string FPortNames;
};

TEST_F(InterfaceSheetTest, DeletingTheMiddleOfThreeBoxesMovesTheThirdUp) {
  new TComPort;
  auto* middle = new TUDPPort;
  new TComPort;
  ASSERT_EQ(FSheet->PortBoxes().size(), 3u);
  EXPECT_EQ(Box(2)->geometry().top(), 1 + 2 * (TPortBox::kHeight + 1));
  Click(Box(1));
  EXPECT_EQ(FSheet->SelectedBox(), Box(1));
  EXPECT_EQ(Box(1)->Port(), middle);
  QTest::keyClick(Box(1), Qt::Key_Delete);
  ASSERT_EQ(TOVPort::Ports().size(), 2u);
  ASSERT_EQ(FSheet->PortBoxes().size(), 2u);
  EXPECT_EQ(Box(0)->geometry(), QRect(0, 1, 352, 55));
  EXPECT_EQ(Box(1)->geometry().top(), 57);
  EXPECT_EQ(FSheet->Frame()->height(), 57 + 55 + 1) << "the frame shows 1-pixel lines around the boxes";
  EXPECT_EQ(FSheet->SelectedBox(), nullptr);
  EXPECT_FALSE(FSheet->Notebook()->isVisible());
  // Without a selection, Delete and "Entfernen" do nothing.
  QTest::keyClick(Box(0), Qt::Key_Delete);
  FSheet->DeleteSelected();
  EXPECT_EQ(TOVPort::Ports().size(), 2u);
}

TEST_F(InterfaceSheetTest, SelectingABoxShowsItsPortsSettings) {
  auto* serial = new TComPort;
  new TUDPPort;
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
  EXPECT_EQ(FSheet->Notebook()->currentIndex(), 0);
  EXPECT_EQ(FSheet->ComboBoxPort()->currentText(), "COM5");
  EXPECT_EQ(FSheet->ComboBoxBaudrate()->currentText(), "115200");
  EXPECT_EQ(FSheet->ComboBoxDatenbit()->currentText(), "8");
  EXPECT_EQ(FSheet->ComboBoxParity()->currentText(), "Keine");
  EXPECT_EQ(FSheet->ComboBoxStoppbit()->currentText(), "2");

  Click(Box(1)->Icon());
  EXPECT_EQ(Box(0)->Color(), TPortBox::kColor);
  EXPECT_EQ(FSheet->Notebook()->currentIndex(), 1);
  EXPECT_EQ(FSheet->ComboBoxUDPLocalIP()->currentText(), "192.168.4.2");
  EXPECT_EQ(FSheet->EditUDPLocalPort()->text(), "15005");
  EXPECT_EQ(FSheet->ComboBoxUDPClientIP()->currentText(), "192.168.4.1");
  EXPECT_EQ(FSheet->EditUDPClientPort()->text(), "15005");

  FSheet->BackgroundClick();
  EXPECT_EQ(FSheet->SelectedBox(), nullptr);
  EXPECT_EQ(Box(1)->Color(), TPortBox::kColor);
  EXPECT_FALSE(FSheet->Notebook()->isVisible());
}

TEST_F(InterfaceSheetTest, EditsReachThePortAsTyped) {
  auto* port = new TComPort;
  Click(Box(0));
  // Parity from the fixed list: "Gerade" stores E; the box shows name and rate only.
  FSheet->ComboBoxParity()->setFocus();
  QTest::keyClick(FSheet->ComboBoxParity(), Qt::Key_Down);
  EXPECT_EQ(FSheet->ComboBoxParity()->currentText(), "Gerade");
  EXPECT_EQ(port->Parity(), 'E');
  EXPECT_EQ(Box(0)->InfoLabel()->text(), "COM5 | 115200 |");

  struct Case {
    const char* typed;
    int baudRate;
  };
  const Case rates[] = {{"9600x", 115200}, {"", 115200}, {"57600", 57600}, {"99999999999", 57600}, {"300", 300}};
  for (const Case& c : rates) {
    SCOPED_TRACE(c.typed);
    Type(FSheet->ComboBoxBaudrate()->lineEdit(), QString::fromLatin1(c.typed));
    EXPECT_EQ(port->BaudRate(), c.baudRate);
  }
  EXPECT_EQ(Box(0)->InfoLabel()->text(), "COM5 | 300 |");

  Type(FSheet->ComboBoxPort()->lineEdit(), QStringLiteral("/dev/serial/by-id/usb-Board-if00"));
  EXPECT_EQ(port->PortName(), "/dev/serial/by-id/usb-Board-if00");
  FSheet->ComboBoxDatenbit()->setFocus();
  QTest::keyClick(FSheet->ComboBoxDatenbit(), Qt::Key_Up);
  EXPECT_EQ(port->DataBits(), 7);

  auto* udp = new TUDPPort;
  Click(Box(1));
  Type(FSheet->EditUDPClientPort(), QStringLiteral("abc"));
  Type(FSheet->ComboBoxUDPLocalIP()->lineEdit(), QStringLiteral("device.local"));
  EXPECT_EQ(udp->ClientPort(), "abc");
  EXPECT_EQ(udp->LocalIp(), "device.local");
  EXPECT_EQ(Box(1)->InfoLabel()->text(), "device.local /15005 | 192.168.4.1 /abc |");
}

TEST_F(InterfaceSheetTest, ThePortListShowsTheSerialPortsPresent) {
  std::string many;
  for (int i = 0; i < 150; ++i) many += (i > 0 ? "," : "") + ("/dev/ttyUSB" + std::to_string(i));
  struct Case {
    const char* what;
    std::string names;
    QString firstLine;
    int lines;
  };
  const Case cases[] = {
      {"none", "", "Keine Schnittstellen verfügbar", 1},
      {"two", "/dev/ttyACM0,/dev/serial/by-id/usb-Arduino-if00", "/dev/ttyACM0", 2},
      {"more than a hundred", many, "/dev/ttyUSB0", 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FPortNames = c.names;
    QTest::mouseClick(FSheet->ButtonRefresh(), Qt::LeftButton);
    const QStringList lines = FSheet->PortMemo()->toPlainText().split(QLatin1Char('\n'));
    EXPECT_EQ(lines.size(), c.lines);
    EXPECT_EQ(lines.front(), c.firstLine);
  }
  FPortNames = "/dev/ttyACM0,/dev/serial/by-id/usb-Arduino-if00";
  new TComPort;
  Click(Box(0));
  FSheet->UpdatePorts();
  ASSERT_EQ(FSheet->ComboBoxPort()->count(), 2);
  EXPECT_EQ(FSheet->ComboBoxPort()->itemText(1), "/dev/serial/by-id/usb-Arduino-if00");
  EXPECT_EQ(FSheet->ComboBoxPort()->currentText(), "COM5") << "refreshing keeps the typed name";
}

}  // namespace
