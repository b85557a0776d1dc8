// A project whose every integer entry holds a value at or near the 32-bit
// limits: it opens, paints in both modes and runs a display cycle, with every
// position and size kept within the instruments' bounds. Built with the
// undefined-behaviour sanitizer, any overflow in the layout arithmetic ends
// the test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "WindowParts.h"
#include "app/TFileHandling.h"
#include "app/TMainForm.h"
#include "app/TRunPage.h"
#include "instruments/TOVElement.h"
#include "portwidgets/PortRegistry.h"
#include "project/TFLEFont.h"
#include "project/TFLEIntXY.h"
#include "project/TFLEInteger.h"
#include "project/TFileLoad.h"
#include "workspace/TRunSheet.h"
#include "workspace/TSheet.h"

namespace {

namespace fs = std::filesystem;

// The whole project: every section once, every integer, pair and font size
// entry set to value; other entries keep their defaults.
std::string ExtremeProject(const TFLSetList& sets, const TFLSet* sheetSet, long long value) {
  const std::string v = std::to_string(value);
  auto section = [&](const TFLSet& set) {
    std::string text = set.Name() + "\r\n";
    for (const auto& entry : set.Entries()) {
      if (dynamic_cast<const TFLEInteger*>(entry.get()) != nullptr)
        text += entry->Name() + " " + v + "\r\n";
      else if (dynamic_cast<const TFLEIntXY*>(entry.get()) != nullptr)
        text += entry->Name() + " x=" + v + " y=" + v + "\r\n";
      else if (dynamic_cast<const TFLEFont*>(entry.get()) != nullptr)
        text += entry->Name() + " name=\"Sans\" size=" + v + " color=$00000000\r\n";
    }
    return text;
  };
  std::string text;
  for (std::size_t i = 0; i < sets.Count(); ++i)
    if (IsPortSection(sets[i])) text += section(sets[i]);
  text += section(*sheetSet);
  for (std::size_t i = 0; i < sets.Count(); ++i)
    if (&sets[i] != sheetSet && !IsPortSection(sets[i])) text += section(sets[i]);
  return text;
}

TEST(ExtremeValues, EveryIntegerEntryAtTheLimitsLoadsPaintsAndRuns) {
  const fs::path dir = fs::temp_directory_path() / ("orvana_extreme_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  TMainForm form;
  form.resize(1000, 700);
  form.show();
  const long long values[] = {INT_MAX, INT_MIN, INT_MAX - 1, INT_MIN + 1, 1LL << 30, -(1LL << 30),
                              9001,    -9001,   9000,        -9000,       -1,        0};
  for (const long long value : values) {
    SCOPED_TRACE(value);
    const fs::path file = dir / "extreme.orvn";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        << ExtremeProject(form.FileLoad().SetList, form.RunSheet()->SheetSet(), value);
    form.FileHandling().OpenFile(QString::fromStdString(file.string()));
    TRunSheet& run = *form.RunSheet();
    ASSERT_FALSE(run.SheetList().empty());
    std::size_t instruments = 0;
    for (TSheet* sheet : run.SheetList())
      for (const TOVElement* e : sheet->ElementList()) {
        ++instruments;
        const QRect g = e->geometry();
        EXPECT_LE(std::abs(g.x()), TOVElement::kMaxCoordinate) << e->TypeName();
        EXPECT_LE(std::abs(g.y()), TOVElement::kMaxCoordinate) << e->TypeName();
        EXPECT_LE(g.width(), TOVElement::kMaxCoordinate) << e->TypeName();
        EXPECT_LE(g.height(), TOVElement::kMaxCoordinate) << e->TypeName();
        EXPECT_GE(e->FrameWidth(), 0) << e->TypeName();
        EXPECT_LE(e->FrameWidth(), TOVElement::kMaxCoordinate / 2) << e->TypeName();
      }
    EXPECT_GE(instruments, 11u);
    // Both modes painted, one display cycle, values reset.
    for (const int mode : {TMainForm::kEdit, TMainForm::kRun}) {
      form.ModeChange(mode);
      form.RefreshChanged();
      Part<TRunPage>(form, "PageRun")->ValReset();
      QApplication::processEvents();
      form.grab();
    }
  }
  std::error_code ignored;
  fs::remove_all(dir, ignored);
}

}  // namespace
