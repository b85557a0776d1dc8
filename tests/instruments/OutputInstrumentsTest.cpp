#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include <chrono>
#include <functional>

#include "../ports/PortTestSupport.h"
#include "../ports/PseudoTerminal.h"
#include "InstrumentTestSupport.h"
#include "SectionTestSupport.h"
#include "core/TTerminal.h"
#include "instruments/TSendOutput.h"
#include "instruments/TSwitch.h"
#include "ports/TComPort.h"
#include "ports/TOVPort.h"
#include "ports/TPortList.h"
#include "services/TAnim.h"
#include "workspace/Recalculation.h"

using namespace std::chrono_literals;

namespace {

// The three output instruments with a serial port whose far end is a
// pseudo-terminal: what they send is read back byte for byte.
struct OutputFixture : ::testing::Test {
  PseudoTerminal line;
  SectionEngine sections;
  // The channel store the instruments send through.
  TTerminal& terminal = sections.panel.FTerminal;
  TPortList ports{terminal};

  OutputFixture() {
    InitFormulaLanguage();
    ports.Add<TComPort>().SetPortName(line.DevicePath());
    sections.sheet.show();
  }
  ~OutputFixture() override { Disconnect(); }
  void Connect() {
    ASSERT_TRUE(line.IsOpen());
    ASSERT_TRUE(ports.ConnectAll());
    ports.StartAll();
    terminal.SetConnected(true);
  }
  void Disconnect() {
    terminal.SetConnected(false);
    ports.DisconnectAll();
  }
  template <class T>
  T* Make(const std::string& source) {
    auto* instrument = static_cast<T*>(sections.Create(T::kKindCode));
    instrument->SetSource(source);
    TRecalculation::Compile(*instrument);
    instrument->show();
    return instrument;
  }
  std::string Read(std::size_t count) { return line.Read(count, 5s); }
  // What reached the device before a marker frame sent afterwards.
  std::string SentBeforeMarker() {
    const bool wasConnected = terminal.IsConnected();
    if (!wasConnected) Connect();
    terminal.Send("#0Send;");
    std::string got;
    while (got.size() < 7 || got.compare(got.size() - 7, 7, "#0Send;") != 0) {
      const std::string more = line.Read(1, 5s);
      if (more.empty()) break;
      got += more;
    }
    return got.substr(0, got.size() >= 7 ? got.size() - 7 : 0);
  }
};

// The indicator kinds shown on an instrument, oldest first.
std::vector<int> IndicatorKinds(const QWidget* instrument) {
  std::vector<int> kinds;
  for (const TAnim* anim : instrument->findChildren<TAnim*>(Qt::FindDirectChildrenOnly)) {
    if (anim->Shape() == nullptr) continue;
    const QColor color = anim->Shape()->palette().color(QPalette::Window);
    for (int kind = 1; kind <= 3; ++kind)
      if (color == TAnim::KindColor(kind)) kinds.push_back(kind);
  }
  return kinds;
}

}  // namespace

TEST_F(OutputFixture, StringSenderSendsTheTextExactly) {
  auto* sender = Make<TOVStringSend>("#5");
  Connect();
  const std::string longest(255 - 4, 'x');  // "#5S" + text + ";" fills the frame limit
  const std::string texts[] = {"Test12", "", "a;b#c", "Grüße \t!", longest};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    sender->SetEditText(text);
    sender->SendButton()->click();
    const std::string frame = "#5S" + text + ";";
    EXPECT_EQ(Read(frame.size()), frame);
  }
  EXPECT_EQ(IndicatorKinds(sender), std::vector<int>(std::size(texts), TSendOutput::kSent));

  // Enter in the field sends and does not reach the field.
  QSignalSpy returnPressed(sender->Edit(), &QLineEdit::returnPressed);
  sender->SetEditText("Enter");
  QTest::keyClick(sender->Edit(), Qt::Key_Return);
  EXPECT_EQ(Read(9), "#5SEnter;");
  EXPECT_EQ(returnPressed.count(), 0);
  EXPECT_EQ(sender->Edit()->text(), "Enter");

  // One character more than the frame takes is not sent.
  sender->SetEditText(longest + "y");
  sender->SendButton()->click();
  EXPECT_EQ(SentBeforeMarker(), "");
  EXPECT_EQ(IndicatorKinds(sender).back(), TSendOutput::kInvalid);
}

// Not connected: indicator 2; connected with a formula that is no single
// channel: indicator 3; nothing reaches the device either way.
TEST_F(OutputFixture, NothingIsSentWhenNotConnectedOrNotCompiled) {
  struct Row {
    const char* name;
    std::function<TOVElement*(OutputFixture&, const std::string&)> make;
    std::function<void(TOVElement*)> trigger;
  };
  const Row rows[] = {
      {"string sender", [](OutputFixture& f, const std::string& s) { return f.Make<TOVStringSend>(s); },
       [](TOVElement* e) { static_cast<TOVStringSend*>(e)->SendButton()->click(); }},
      {"push button", [](OutputFixture& f, const std::string& s) { return f.Make<TOVButton>(s); },
       [](TOVElement* e) { QTest::mouseClick(static_cast<TOVButton*>(e)->Button(), Qt::LeftButton); }},
      {"switch bar", [](OutputFixture& f, const std::string& s) { return f.Make<TOVSwitch>(s); },
       [](TOVElement* e) { QTest::mouseClick(static_cast<TOVSwitch*>(e)->Switch(1), Qt::LeftButton); }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TOVElement* offline = r.make(*this, "#5");
    ASSERT_TRUE(offline->Compiled());
    r.trigger(offline);
    EXPECT_EQ(IndicatorKinds(offline), std::vector<int>{TSendOutput::kNotConnected});
    Connect();
    for (const char* source : {"#5+1", "", "#5#6"}) {
      SCOPED_TRACE(source);
      TOVElement* invalid = r.make(*this, source);
      EXPECT_FALSE(invalid->Compiled());
      r.trigger(invalid);
      EXPECT_EQ(IndicatorKinds(invalid), std::vector<int>{TSendOutput::kInvalid});
    }
    EXPECT_EQ(SentBeforeMarker(), "");
    Disconnect();
  }
}

TEST_F(OutputFixture, PushButtonModes) {
  auto* button = Make<TOVButton>("#13");
  Connect();
  QPushButton* b = button->Button();
  // Normal mode: a click sends 1, nothing on press or release alone; the
  // keyboard clicks as well.
  QTest::mouseClick(b, Qt::LeftButton);
  EXPECT_EQ(Read(6), "#13F1;");
  b->setFocus();
  QTest::keyClick(b, Qt::Key_Space);
  EXPECT_EQ(Read(6), "#13F1;");
  QTest::mousePress(b, Qt::LeftButton);
  EXPECT_EQ(SentBeforeMarker(), "");
  QTest::mouseRelease(b, Qt::LeftButton);
  EXPECT_EQ(Read(6), "#13F1;");

  // On/off mode: press 1, release 0, the click after it nothing; a keyboard
  // click sends nothing.
  button->SetDoubleNotify(true);
  QTest::mousePress(b, Qt::LeftButton);
  EXPECT_EQ(Read(6), "#13F1;");
  QTest::mouseRelease(b, Qt::LeftButton);
  EXPECT_EQ(Read(6), "#13F0;");
  QTest::keyClick(b, Qt::Key_Space);
  EXPECT_EQ(SentBeforeMarker(), "");
}

// A held on/off button that loses the pointer or the focus sends its 0 then.
TEST_F(OutputFixture, PushButtonSendsOffWhenTheReleaseIsLost) {
  auto* button = Make<TOVButton>("#13");
  button->SetDoubleNotify(true);
  Connect();
  QPushButton* b = button->Button();
  const QEvent::Type lost[] = {QEvent::FocusOut, QEvent::WindowDeactivate, QEvent::UngrabMouse, QEvent::Hide};
  for (QEvent::Type type : lost) {
    SCOPED_TRACE(type);
    QTest::mousePress(b, Qt::LeftButton);
    EXPECT_EQ(Read(6), "#13F1;");
    if (type == QEvent::FocusOut) {
      QFocusEvent event(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
      QCoreApplication::sendEvent(b, &event);
    } else {
      QEvent event(type);
      QCoreApplication::sendEvent(b, &event);
    }
    EXPECT_EQ(Read(6), "#13F0;");
    // Lost only once: a second loss sends nothing more.
    QFocusEvent again(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(b, &again);
    EXPECT_EQ(SentBeforeMarker(), "");
    QTest::mouseRelease(b, Qt::LeftButton);
    EXPECT_EQ(Read(6), "#13F0;");
  }
}

TEST_F(OutputFixture, SwitchBarModes) {
  struct Row {
    const char* name;
    int mode;
    int count;
    std::vector<int> clicks;
    std::string sent;
  };
  const Row rows[] = {
      {"xor", TOVSwitch::kXor, 2, {1, 1, 0}, "#5F1;#5F0;"},
      {"switch array", TOVSwitch::kSwitchArray, 3, {2, 2, 0}, "#5F21;#5F20;#5F00;"},
      {"dip", TOVSwitch::kDipSwitch, 4, {2, 0, 3}, "#5F5;#5F4;#5F12;"},
  };
  Connect();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    auto* bar = Make<TOVSwitch>("#5");
    bar->SetSwitchQty(r.count);
    bar->SetMode(r.mode);
    for (int i : r.clicks) QTest::mouseClick(bar->Switch(i), Qt::LeftButton);
    EXPECT_EQ(SentBeforeMarker(), r.sent);
  }
}

// A right or middle click, or a double click of them, neither toggles nor
// sends; the left click afterwards does both.
TEST_F(OutputFixture, OnlyThePrimaryButtonOperatesASwitch) {
  Connect();
  auto* bar = Make<TOVSwitch>("#5");
  bar->SetMode(TOVSwitch::kSwitchArray);
  for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
    QTest::mouseClick(bar->Switch(1), button);
    QTest::mouseDClick(bar->Switch(1), button);
  }
  EXPECT_FALSE(bar->Switch(1)->Pressed());
  QTest::mouseClick(bar->Switch(1), Qt::LeftButton);
  EXPECT_TRUE(bar->Switch(1)->Pressed());
  EXPECT_EQ(SentBeforeMarker(), "#5F11;");
}

TEST_F(OutputFixture, SwitchesChangeEvenWhenNothingCanBeSent) {
  auto* bar = Make<TOVSwitch>("#5");
  bar->SetMode(TOVSwitch::kSwitchArray);
  QTest::mouseClick(bar->Switch(1), Qt::LeftButton);
  EXPECT_TRUE(bar->Switch(1)->Pressed());
  EXPECT_EQ(IndicatorKinds(bar), std::vector<int>{TSendOutput::kNotConnected});
  EXPECT_EQ(SentBeforeMarker(), "");
}
