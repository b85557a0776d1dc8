#include <gtest/gtest.h>

#include <limits>
#include <mutex>
#include <thread>

#include "FormulaTestSupport.h"

namespace {

// A tab strip of the GUI layer in miniature: SelectSheet queues the selection
// for the GUI thread, ProcessPending carries it out there.
class FakeTabStrip final : public TSheetSelector {
 public:
  explicit FakeTabStrip(int sheets) : FSheets(sheets) {}

  int SelectSheet(int n) noexcept override {
    std::lock_guard lock(FMutex);
    const int coming = FPending != 0 ? FPending : FVisible;
    if (n < 1 || n > FSheets || n == coming) return coming;
    FPending = n;
    return n;
  }

  void ProcessPending() {
    std::lock_guard lock(FMutex);
    if (FPending != 0) FVisible = FPending;
    FPending = 0;
  }

  int Visible() {
    std::lock_guard lock(FMutex);
    return FVisible;
  }

 private:
  std::mutex FMutex;
  const int FSheets;
  int FVisible = 1;
  int FPending = 0;
};

// The evaluation runs on a receive thread that holds the decoder lock, while
// the GUI thread is blocked on the same lock: the selection is handed over
// without waiting, and carried out once the GUI thread is free again.
TEST(SheetFunction, HandsTheSelectionToTheGuiThread) {
  struct Row {
    const char* formula;
    double result;
    int visibleAfter;
  };
  const Row rows[] = {
      {"sheet(2)", 2, 2}, {"sheet(2.9)", 2, 2},  {"sheet(3)", 3, 3}, {"sheet(5)", 1, 1},
      {"sheet(0)", 1, 1}, {"sheet(-0.5)", 1, 1}, {"sheet(1)", 1, 1}, {"sheet(#1)", 1, 1},
  };
  TTerminal store;
  SetChannel(store, 1, std::numeric_limits<double>::quiet_NaN());
  for (const Row& row : rows) {
    SCOPED_TRACE(row.formula);
    const CompiledFormula f = Compile(row.formula);
    ASSERT_TRUE(f.Ok()) << f.error;
    FakeTabStrip strip(3);
    double result = 0;
    {
      std::unique_lock decoderLock(store.DecoderLock());
      std::thread receiver([&] {
        std::lock_guard lock(store.DecoderLock());
        result = TInterpreter::Interpret(f.code, store, &strip);
      });
      decoderLock.unlock();
      receiver.join();
    }
    EXPECT_EQ(result, row.result);
    EXPECT_EQ(strip.Visible(), 1);  // nothing happened on the GUI thread yet
    strip.ProcessPending();
    EXPECT_EQ(strip.Visible(), row.visibleAfter);
  }
}

// A second request before the GUI thread ran sees the sheet that is coming.
TEST(SheetFunction, RequestsQueueBehindEachOther) {
  FakeTabStrip strip(3);
  TTerminal store;
  const CompiledFormula f = Compile("sheet(2)+10*sheet(5)");
  ASSERT_TRUE(f.Ok());
  EXPECT_EQ(TInterpreter::Interpret(f.code, store, &strip), 22);
  strip.ProcessPending();
  EXPECT_EQ(strip.Visible(), 2);
}

TEST(SheetFunction, WithoutTabStripYieldsOne) {
  TTerminal store;
  const CompiledFormula f = Compile("sheet(3)");
  ASSERT_TRUE(f.Ok());
  EXPECT_EQ(TInterpreter::Interpret(f.code, store), 1);
}

}  // namespace
