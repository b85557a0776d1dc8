// Save and load of a project of 1,000 objects with 20 entries each, through the
// whole engine (walk, entries, accessors, file) on one core.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "project/FLEntries.h"

namespace {

// Fill() splits this total evenly over kSheets, so it must stay a multiple of kSheets, or the load
// check at the end of the load benchmark fails: 1000 / 10 gives 100 items per sheet.
constexpr int kObjects = 1000;
constexpr int kSheets = 10;

// One saved object with 20 entries: five ints, three reals, two flags, three colors, position,
// size, three texts, font and mode. The array initialisers are the values each save writes.
struct BenchItem : TFLObject {
  std::int32_t ints[5] = {1, -22, 333, 4444, 55555};
  double reals[3] = {0.5, -12.75, 1.5e-7};
  bool flags[2] = {true, false};
  std::uint32_t colors[3] = {0x00E9DCD1, 0x8000000F, 0x000000FF};
  std::int32_t x = 40, y = 24, w = 200, h = 50;
  std::string texts[3] = {"Temperatur", "#5*1,8+32", "Kessel \"links\""};
  TFontDesc font{"DejaVu Sans", 11, 0x00404040, true, false, false, false};
  std::int32_t mode = 2;

  // The indexed accessors take the slot as their first argument, which the registrations below
  // pair with the Index set on each entry.
  std::int32_t Int(std::int32_t i) const { return ints[i]; }
  void SetInt(std::int32_t i, std::int32_t v) { ints[i] = v; }
  double Real(std::int32_t i) const { return reals[i]; }
  void SetReal(std::int32_t i, double v) { reals[i] = v; }
  bool Flag(std::int32_t i) const { return flags[i]; }
  void SetFlag(std::int32_t i, bool v) { flags[i] = v; }
  std::uint32_t Color(std::int32_t i) const { return colors[i]; }
  void SetColor(std::int32_t i, std::uint32_t v) { colors[i] = v; }
  const std::string& Text(std::int32_t i) const { return texts[i]; }
  void SetText(std::int32_t i, const std::string& v) { texts[i] = v; }
};

// Owns its items, so clearing the project's sheets frees every item with them.
struct BenchSheet : TFLObject {
  std::vector<std::unique_ptr<BenchItem>> items;
};

class BenchProject : public TFLProject {
 public:
  // The two sets are registered on the engine's SetList, and this object keeps pointers to them,
  // so the engine must outlive it, as the benchmarks ensure by declaring the engine first.
  explicit BenchProject(TFileLoad& engine) {
    // The factory appends a new sheet and returns it, so loaded sheets accumulate in file order.
    TFLSet& sheet = engine.SetList.Add("OVSHEET", [this] {
      sheets.push_back(std::make_unique<BenchSheet>());
      return sheets.back().get();
    });
    FSheetSet = &sheet;
    // Items are always appended to the last sheet, so a sheet must be created before any of its
    // items.
    TFLSet& set = engine.SetList.Add("OVBENCH", [this] {
      sheets.back()->items.push_back(std::make_unique<BenchItem>());
      return sheets.back()->items.back().get();
    });
    FItemSet = &set;
    // The loops register int0 to int4 with Index 0 to 4, and likewise for the reals, flags, colors
    // and texts.
    for (int i = 0; i < 5; ++i)
      set.Add<TFLEInteger>("int" + std::to_string(i), &BenchItem::Int, &BenchItem::SetInt).Index = i;
    for (int i = 0; i < 3; ++i)
      set.Add<TFLEReal>("real" + std::to_string(i), &BenchItem::Real, &BenchItem::SetReal).Index = i;
    for (int i = 0; i < 2; ++i)
      set.Add<TFLEBool>("flag" + std::to_string(i), &BenchItem::Flag, &BenchItem::SetFlag).Index = i;
    for (int i = 0; i < 3; ++i)
      set.Add<TFLEColor>("color" + std::to_string(i), &BenchItem::Color, &BenchItem::SetColor).Index = i;
    // The position and size pairs use lambdas over the separate x/y and w/h fields instead of
    // indexed accessors.
    set.Add<TFLEIntXY, BenchItem>(
        "position", [](const BenchItem& b) { return b.x; }, [](BenchItem& b, std::int32_t v) { b.x = v; },
        [](const BenchItem& b) { return b.y; }, [](BenchItem& b, std::int32_t v) { b.y = v; });
    set.Add<TFLEIntXY, BenchItem>(
        "size", [](const BenchItem& b) { return b.w; }, [](BenchItem& b, std::int32_t v) { b.w = v; },
        [](const BenchItem& b) { return b.h; }, [](BenchItem& b, std::int32_t v) { b.h = v; });
    for (int i = 0; i < 3; ++i)
      set.Add<TFLEString>("text" + std::to_string(i), &BenchItem::Text, &BenchItem::SetText).Index = i;
    set.Add<TFLEFont, BenchItem>(
        "font", [](const BenchItem& b) { return b.font; }, [](BenchItem& b, const TFontDesc& f) { b.font = f; });
    set.Add<TFLEEnum, BenchItem>(
        "mode", {"stretch", "fixWidth", "fixHeight", "orig"}, [](const BenchItem& b) { return b.mode; },
        [](BenchItem& b, std::int32_t v) { b.mode = v; });
  }

  // Clearing first makes repeated calls give exactly kSheets sheets of kObjects / kSheets items.
  void Fill() {
    sheets.clear();
    for (int s = 0; s < kSheets; ++s) {
      sheets.push_back(std::make_unique<BenchSheet>());
      for (int i = 0; i < kObjects / kSheets; ++i) sheets.back()->items.push_back(std::make_unique<BenchItem>());
    }
  }

  std::vector<TFLStoredObject> Ports() const override { return {}; }
  std::vector<const TFLObject*> Sheets() const override {
    std::vector<const TFLObject*> out;
    for (const auto& s : sheets) out.push_back(s.get());
    return out;
  }
  const TFLSet* SheetSet() const override { return FSheetSet; }
  // The static_cast relies on sheet coming from Sheets(), whose objects are all BenchSheets; each
  // item is paired with the item set that describes it.
  std::vector<TFLStoredObject> Instruments(const TFLObject& sheet) const override {
    std::vector<TFLStoredObject> out;
    for (const auto& item : static_cast<const BenchSheet&>(sheet).items) out.push_back({item.get(), FItemSet});
    return out;
  }
  void ClosePropertyEditor() override {}
  void ShowMessage(const std::string&) override {}

  // Public so that the load benchmark can clear it between loads and count what was rebuilt.
  std::vector<std::unique_ptr<BenchSheet>> sheets;

 private:
  const TFLSet* FSheetSet = nullptr;
  const TFLSet* FItemSet = nullptr;
};

// The process id in the name keeps concurrent benchmark runs from writing the same temporary file.
std::string BenchFile() {
  return (std::filesystem::temp_directory_path() / ("orvana_bench_project_" + std::to_string(::getpid()) + ".orvn"))
      .string();
}

void BM_SaveAll1000Objects(benchmark::State& state) {
  TFileLoad engine;
  BenchProject project(engine);
  project.Fill();
  engine.FileName = BenchFile();
  // Every iteration saves the whole project to the same file.
  for (auto _ : state) {
    if (!engine.SaveAll(project)) state.SkipWithError("save failed");
  }
  // Reads the file size after the loop, so it is the size of the last save.
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(engine.FileName));
  // Items are counted as objects, so the rate is reported as objects saved per second.
  state.SetItemsProcessed(state.iterations() * kObjects);
  std::filesystem::remove(engine.FileName);
}
BENCHMARK(BM_SaveAll1000Objects)->Unit(benchmark::kMillisecond);

void BM_LoadAll1000Objects(benchmark::State& state) {
  TFileLoad engine;
  BenchProject project(engine);
  project.Fill();
  engine.FileName = BenchFile();
  // The file is written once before timing, and every iteration loads this same file.
  if (!engine.SaveAll(project)) state.SkipWithError("save failed");
  for (auto _ : state) {
    // Loading creates every object anew; dropping the last load is part of the cost.
    project.sheets.clear();
    if (!engine.LoadAll(project)) state.SkipWithError("load failed");
  }
  // Counts what the last load rebuilt. Because the sheets are cleared before each load, anything
  // other than 1000 means the load created too many or too few objects.
  std::size_t loaded = 0;
  for (const auto& s : project.sheets) loaded += s->items.size();
  if (loaded != static_cast<std::size_t>(kObjects)) state.SkipWithError("wrong object count");
  state.SetItemsProcessed(state.iterations() * kObjects);
  std::filesystem::remove(engine.FileName);
}
BENCHMARK(BM_LoadAll1000Objects)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
