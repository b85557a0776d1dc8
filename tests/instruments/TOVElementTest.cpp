#include <gtest/gtest.h>

#include <QWidget>

#include <cmath>
#include <limits>
#include <mutex>

#include "../support/TestInstrumentHost.h"
#include "InstrumentTestSupport.h"
#include "core/TTerminal.h"
#include "instruments/TFrameShape.h"
#include "instruments/TOVNumericDisp.h"
#include "services/ToolkitConversions.h"
#include "workspace/Recalculation.h"

namespace {

struct ElementFixture : ::testing::Test {
  TestInstrumentHost panel;
  QWidget sheet;
  TOVNumericDisp* display = nullptr;
  void SetUp() override {
    InitFormulaLanguage();
    display = new TOVNumericDisp(&sheet, panel);
  }
};

}  // namespace

TEST_F(ElementFixture, CompileStateColours) {
  struct Row {
    const char* source;
    std::uint32_t colour;
  };
  const Row rows[] = {{"", TOVElement::kEmptyColor},
                      {"#5+1", TOVElement::kCompiledColor},
                      {"5+", TOVElement::kErrorColor},
                      {"#1000", TOVElement::kErrorColor}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.source);
    display->SetSource(r.source);
    TRecalculation::Compile(*display);
    display->ShowCheckState();
    EXPECT_EQ(display->Frame()->PenColor(), ToQColor(r.colour));
    display->ShowFrameColor();
    EXPECT_EQ(display->Frame()->PenColor(), ToQColor(TOVElement::kDefaultFrameColor));
  }
}

TEST_F(ElementFixture, SettersKeepTheirLimits) {
  display->SetX(9001);
  EXPECT_EQ(display->X(), 0);
  display->SetX(9000);
  EXPECT_EQ(display->X(), 9000);
  display->SetY(-5);
  EXPECT_EQ(display->Y(), -5);
  display->SetW(9001);
  display->SetH(9001);
  EXPECT_EQ(display->size(), QSize(200, 50));
  display->SetName(std::string(40, 'n'));
  EXPECT_EQ(display->Name(), std::string(32, 'n'));
  display->SetSource(std::string(300, '1'));
  EXPECT_EQ(display->Source().size(), 255u);
  display->SetFrameWidth(12);
  EXPECT_EQ(display->Frame()->PenWidth(), 12);
  EXPECT_EQ(display->ValueLabel()->geometry(), QRect(12, 12, 200 - 24, 50 - 24));
}

TEST_F(ElementFixture, ChangedMarkSurvivesAValueArrivingDuringARedraw) {
  display->SetValue(1.0);
  EXPECT_TRUE(display->TakeChanged());
  // A value stored after the mark was taken down raises it again for the
  // next cycle, and the redraw that is running reads a whole value.
  display->SetValue(2.0);
  EXPECT_TRUE(display->IsChanged());
  EXPECT_DOUBLE_EQ(display->Input().Value, 2.0);
}

TEST(TOVElementThreads, ValuesCrossWhole) {
  // A receive thread stores values while the GUI thread reads them: every
  // value read is one that was written, never a mixture. The writer keeps
  // going until the reader has seen enough values (or a generous cap); both
  // give way now and then so that one core serves them too.
  TestInstrumentHost panel;
  QWidget sheet;
  TOVNumericDisp display(&sheet, panel);
  constexpr double kInf = std::numeric_limits<double>::infinity();
  std::atomic<int> reads{0};
  std::atomic<bool> stop{false};
  std::thread writer([&] {
    for (long i = 0; reads.load() < 200 && i < 50000000; ++i) {
      display.SetValue(i % 2 == 0 ? 1.0 : -kInf);
      if (i % 64 == 0) std::this_thread::yield();
    }
    stop = true;
  });
  bool whole = true;
  while (!stop) {
    if (display.TakeChanged()) {
      const double v = display.Input().Value;
      whole = whole && (v == 1.0 || v == -kInf);
      ++reads;
    } else {
      std::this_thread::yield();
    }
  }
  writer.join();
  EXPECT_TRUE(whole);
  EXPECT_GE(reads.load(), 200);
}

TEST_F(ElementFixture, CalculateEvaluatesOnlyCompiledValueFormulas) {
  TTerminal terminal;
  std::lock_guard<std::mutex> lock(terminal.DecoderLock());
  terminal.DecodeCommand("#5F12,3;");
  display->SetSource("#5*2");
  display->Calculate(terminal);  // not compiled yet: nothing happens
  EXPECT_FALSE(display->IsChanged());
  TRecalculation::Compile(*display);
  display->Calculate(terminal);
  EXPECT_DOUBLE_EQ(display->Input().Value, 24.6);
  EXPECT_TRUE(display->IsChanged());
}
