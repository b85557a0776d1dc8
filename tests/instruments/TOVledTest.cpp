#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

#include <atomic>
#include <limits>
#include <string>
#include <thread>

#include "InstrumentTestSupport.h"
#include "SectionTestSupport.h"
#include "core/TTerminal.h"
#include "instruments/TOVled.h"
#include "services/ToolkitConversions.h"
#include "workspace/Recalculation.h"

namespace {

struct LedFixture : ::testing::Test {
  SectionEngine sections;
  TOVled* led = static_cast<TOVled*>(sections.Create(TOVled::kKindCode));
};

// Counts the queued calls delivered to one object.
struct QueuedCallCounter : QObject {
  int count = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MetaCall) ++count;
    return false;
  }
};

}  // namespace

TEST_F(LedFixture, ColourChoice) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Row {
    const char* name;
    int count;
    double value;
    int index;
  };
  const Row rows[] = {
      {"zero", 1, 0, 0},
      {"one", 1, 1, 1},
      {"beyond", 1, 5, 1},
      {"negative", 1, -3, 0},
      {"round up", 3, 0.4, 1},
      {"exactly one", 3, 1, 1},
      {"just above", 3, 1.000002, 2},
      {"between", 3, 2.5, 3},
      {"beyond count", 3, 7, 3},
      {"below step", 3, 0.0000005, 0},
      {"above step", 3, 0.0000015, 1},
      {"NaN", 3, nan, 3},
      {"+inf", 4, inf, 4},
      {"-inf", 4, -inf, 0},
      {"ten", 10, 9.5, 10},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    led->SetColorCount(r.count);
    led->SetValue(r.value);
    EXPECT_EQ(led->LampColor(), TOVled::kDefaultColors[static_cast<std::size_t>(r.index)]);
  }
}

TEST_F(LedFixture, ColourChangesRechooseAtOnce) {
  led->SetColorCount(2);
  led->SetValue(2);
  led->SetLightColor(2, 0x123456);
  EXPECT_EQ(led->LampColor(), 0x123456u);
  led->SetValue(0);
  led->SetNightColor(0x010203);
  EXPECT_EQ(led->LampColor(), 0x010203u);
  led->SetValue(2);
  led->Reset();
  EXPECT_EQ(led->LampColor(), 0x010203u);
}

TEST_F(LedFixture, ColourCountIsClampedAndSavesItsColoursOnly) {
  led->SetColorCount(12);
  EXPECT_EQ(led->ColorCount(), 10);
  led->SetColorCount(0);
  EXPECT_EQ(led->ColorCount(), 1);

  led->SetColorCount(2);
  led->SetLightColor(1, 0x0000AA);
  led->SetLightColor(2, 0x0000BB);
  const std::string text = sections.Save(*led);
  EXPECT_NE(text.find("colorQty 2\n"), std::string::npos) << text;
  EXPECT_NE(text.find("ledColor1 $000000AA\n"), std::string::npos) << text;
  EXPECT_NE(text.find("ledColor2 $000000BB\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("ledColor3"), std::string::npos) << text;
  EXPECT_EQ(text.find("bckGndColor"), std::string::npos) << text;

  TOVled* loaded = sections.Load<TOVled>(text);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->ColorCount(), 2);
  EXPECT_EQ(loaded->LightColor(1), 0x0000AAu);
  EXPECT_EQ(loaded->LightColor(2), 0x0000BBu);
  EXPECT_EQ(loaded->LightColor(3), TOVled::kDefaultColors[3]);
}

// Which colour entries a save writes is each LED's own: reading one LED's
// count decides nothing for another, so no entry depends on being read after
// "colorQty".
TEST_F(LedFixture, EveryLedWritesTheColoursOfItsOwnCount) {
  auto* other = static_cast<TOVled*>(sections.Create(TOVled::kKindCode));
  led->SetColorCount(2);
  other->SetColorCount(5);
  EXPECT_EQ(other->ColorCount(), 5);
  int colourEntries = 0;
  for (const auto& entry : TOVled::Section()->Entries()) {
    if (entry->Name().rfind("ledColor", 0) != 0) continue;
    ++colourEntries;
    SCOPED_TRACE(entry->Name());
    EXPECT_EQ(entry->ActiveFor(*led), entry->Index <= 2);
    EXPECT_EQ(entry->ActiveFor(*other), entry->Index <= 5);
  }
  EXPECT_EQ(colourEntries, TOVled::kMaxColors);
  const std::string first = sections.Save(*led);
  const std::string second = sections.Save(*other);
  EXPECT_EQ(first.find("ledColor3"), std::string::npos) << first;
  EXPECT_NE(second.find("ledColor5"), std::string::npos) << second;
  EXPECT_EQ(second.find("ledColor6"), std::string::npos) << second;
}

TEST_F(LedFixture, PaintsTheLampAndTheCaption) {
  sections.sheet.show();
  led->SetName("Lampe");
  led->SetSource("#4");
  led->SetShowName(true);
  led->SetShowSource(true);
  EXPECT_EQ(led->Label()->text(), "Lampe=#4");
  led->SetShowName(false);
  EXPECT_EQ(led->Label()->text(), "=#4");
  led->SetShowSource(false);

  for (double value : {0.0, 1.0}) {
    SCOPED_TRACE(value);
    led->SetValue(value);
    const QImage image = led->grab().toImage();
    const QColor lamp = ToQColor(TOVled::kDefaultColors[value > 0 ? 1 : 0]);
    EXPECT_EQ(image.pixelColor(25, 25), lamp);
    EXPECT_EQ(image.pixelColor(7, 40), lamp);
    EXPECT_EQ(image.pixelColor(1, 25), ToQColor(TOVElement::kDefaultFrameColor));  // the frame
  }
}

// A receive thread floods the LED with values; while the GUI thread does not
// run, at most one colour update waits for it, and that one shows the last value.
TEST_F(LedFixture, BurstFromAReceiveThreadLeavesOneUpdate) {
  InitFormulaLanguage();
  TTerminal terminal;
  led->SetColorCount(3);
  led->SetSource("#5");
  TRecalculation::Compile(*led);
  ASSERT_TRUE(led->Compiled());
  terminal.AddDependent(5, led);
  QueuedCallCounter counter;
  led->installEventFilter(&counter);

  constexpr int kFrames = 100000;
  std::thread receiver([&] {
    for (int i = 0; i < kFrames; ++i) {
      const std::string frame = "#5F" + std::to_string(i % 4) + ";";
      std::lock_guard<std::mutex> lock(terminal.DecoderLock());
      terminal.DecodeCommand(frame);
    }
  });
  receiver.join();
  EXPECT_EQ(led->LampColor(), TOVled::kDefaultColors[0]);  // nothing applied yet
  QCoreApplication::processEvents();
  EXPECT_EQ(counter.count, 1);
  EXPECT_EQ(led->LampColor(), TOVled::kDefaultColors[(kFrames - 1) % 4]);
  QCoreApplication::processEvents();
  EXPECT_EQ(counter.count, 1);
  led->removeEventFilter(&counter);
}

// The last colour always shows: a receive thread changes the value in bursts
// while the GUI thread applies the hand-overs as fast as it can; after each
// burst, one more round of the event loop must show the burst's last colour.
TEST_F(LedFixture, TheLastColourOfEveryBurstShows) {
  led->SetColorCount(3);
  constexpr int kBursts = 3000;
  std::atomic<int> go{0};
  std::atomic<int> done{-1};
  auto lastValue = [](int burst) { return (burst + burst % 17) % 4; };
  std::thread receiver([&] {
    for (int b = 0; b < kBursts; ++b) {
      while (go.load() <= b) std::this_thread::yield();
      for (int i = 0; i <= b % 17; ++i) led->SetValue((b + i) % 4);
      done.store(b);
    }
  });
  int wrong = 0;
  for (int b = 0; b < kBursts; ++b) {
    go.store(b + 1);
    while (done.load() < b) QCoreApplication::processEvents();  // applies while the burst runs
    QCoreApplication::processEvents();
    if (led->LampColor() != TOVled::kDefaultColors[static_cast<std::size_t>(lastValue(b))]) ++wrong;
  }
  receiver.join();
  EXPECT_EQ(wrong, 0);
}

// An LED makes its caption only when it has one to show; until then it keeps
// the font and colour set for it, and tells the font a caption would have.
TEST_F(LedFixture, CaptionIsMadeWhenShownWithTheFontSetBefore) {
  auto* plain = static_cast<TOVled*>(sections.Create(TOVled::kKindCode));
  sections.sheet.show();
  led->SetName("Lampe");
  led->SetShowName(true);
  ASSERT_NE(led->Label(), nullptr);
  EXPECT_EQ(plain->Label(), nullptr);
  EXPECT_EQ(plain->Font(), led->Font());  // the default a caption has

  TFontDesc font = plain->Font();
  font.Size = 17;
  font.Bold = true;
  font.Color = 0x0000FF;
  plain->SetFont(font);
  EXPECT_EQ(plain->Label(), nullptr);
  EXPECT_EQ(plain->Font(), font);
  plain->SetName("Pumpe");
  plain->SetShowName(true);
  ASSERT_NE(plain->Label(), nullptr);
  EXPECT_TRUE(plain->Label()->isVisible());
  EXPECT_EQ(plain->Label()->text(), "Pumpe");
  EXPECT_EQ(plain->Label()->font().pointSize(), 17);
  EXPECT_TRUE(plain->Label()->font().bold());
  EXPECT_EQ(plain->Label()->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  EXPECT_EQ(plain->Font(), font);
}
