#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "../support/SeparatorScope.h"
#include "core/Conversions.h"
#include "project/FLEntries.h"

// Stand-ins for the GUI classes: a port, a sheet and two instruments, with
// their sections declared the way the owning classes will declare theirs.

struct TFakePort : TFLObject {
  // A default that tests can check for to see that a copy left this object untouched.
  std::string port = "COM5";
  std::int32_t baudrate = 9600;
  std::int32_t databit = 8;
  std::string parity = "N";
  std::int32_t stopbit = 0;
  // Getter/setter pairs like these are handed to entries as member pointers; the other fields use
  // lambdas.
  const std::string& Port() const { return port; }
  void SetPort(const std::string& v) { port = v; }
  std::int32_t Baudrate() const { return baudrate; }
  void SetBaudrate(std::int32_t v) { baudrate = v; }
};

// fileSet is the section this instrument is listed with in Instruments and may be null.
// isSubElement keeps the instrument out of that list.
struct TFakeInstrument : TFLObject {
  const TFLSet* fileSet = nullptr;
  bool isSubElement = false;
  std::string denom = "default";
  std::string source;
  std::int32_t left = 0, top = 0, width = 0, height = 0;
  std::uint32_t frameColor = 0xC0C0C0;
  std::int32_t frameWidth = 6;
  std::vector<std::string> setterLog;  // keys in the order their setters ran

  std::int32_t Left() const { return left; }
  // The setter logs its key, so a test can see in which order the two halves of an XY entry were
  // set.
  void SetLeft(std::int32_t v) {
    left = v;
    setterLog.push_back("left");
  }
  std::int32_t Top() const { return top; }
  void SetTop(std::int32_t v) {
    top = v;
    setterLog.push_back("top");
  }
  std::int32_t FrameWidth() const { return frameWidth; }
  void SetFrameWidth(std::int32_t v) { frameWidth = v; }
};

struct TFakeLed : TFakeInstrument {
  bool showDenom = true;
  bool showSource = false;
  std::int32_t colorQty = 2;
  std::uint32_t ledOff = 0x808080;
  // Slot 0 is never read or written by LedColor or SetLedColor.
  std::array<std::uint32_t, 11> colors{};  // index 1..10
  TFontDesc font{"LedFont", 14, 0x00112233, false, false, false, false};

  // Gives each slot its own default, 0x10 times its index, so colors[3] starts at 0x30 and an
  // unread color can be told apart from a read one.
  TFakeLed() {
    for (std::size_t i = 0; i < colors.size(); ++i) colors[i] = 0x10 * static_cast<std::uint32_t>(i);
  }
  // Out-of-range indices read as 0 here and are ignored by the setter, so a bad Index cannot step
  // outside the array.
  std::uint32_t LedColor(std::int32_t index) const {
    return index >= 1 && index <= 10 ? colors[static_cast<std::size_t>(index)] : 0;
  }
  void SetLedColor(std::int32_t index, std::uint32_t v) {
    if (index >= 1 && index <= 10) colors[static_cast<std::size_t>(index)] = v;
  }
  const TFontDesc& Font() const { return font; }
  void SetFont(const TFontDesc& v) { font = v; }
};

struct TFakeGauge : TFakeInstrument {
  double minValue = 0;
  double maxValue = 100;
  std::int32_t scale = 0;
  double MinValue() const { return minValue; }
  void SetMinValue(double v) { minValue = v; }
};

struct TFakeSheet : TFLObject {
  // These defaults are what a sheet keeps when its section sets none of its entries.
  std::string name = "Blatt 1";
  std::string picFile;
  std::int32_t picMode = 1;
  std::int32_t picWidth = 1920, picHeight = 1080;
  std::uint32_t bckColor = 0xE9DCD1, editColor = 0xD2EAEC;
  std::vector<std::unique_ptr<TFakeInstrument>> instruments;

  std::int32_t PicMode() const { return picMode; }
  void SetPicMode(std::int32_t v) { picMode = v; }
};

// The project: port list, sheet list with the first sheet, the sections of all
// four classes and the hooks of the walk.
class TFakeProject : public TFLProject {
 public:
  // Sections are registered in this order. The first sheet is made here without counting in
  // `created`, so `created` holds only objects added by a load or a test.
  explicit TFakeProject(TFileLoad& engine) {
    DeclareSheet(engine.SetList);
    DeclarePort(engine.SetList);
    DeclareGauge(engine.SetList);
    DeclareLed(engine.SetList);
    sheets.push_back(std::make_unique<TFakeSheet>());
    // New instruments go to `current`; AddSheet moves it to the newest sheet.
    current = sheets.front().get();
  }

  std::vector<std::unique_ptr<TFakePort>> ports;
  std::vector<std::unique_ptr<TFakeSheet>> sheets;
  TFakeSheet* current = nullptr;
  // The first OVSHEET section fills the sheet made in the constructor; later ones add sheets.
  bool reuseFirstSheet = true;
  int editorCloses = 0;
  int created = 0;  // objects handed out by the create operations
  std::vector<std::string> messages;
  const TFLSet* sheetSet = nullptr;
  const TFLSet* portSet = nullptr;
  const TFLSet* ledSet = nullptr;
  const TFLSet* gaugeSet = nullptr;
  // The ten ledColor entries by their index; slot 0 stays null.
  std::array<TFLEintrag*, 11> ledColorEntries{};

  TFakePort& AddPort() {
    ports.push_back(std::make_unique<TFakePort>());
    ++created;
    return *ports.back();
  }
  // Making the new sheet current sends every instrument created after it onto that sheet, which
  // follows the order of sections in a file.
  TFakeSheet& AddSheet() {
    sheets.push_back(std::make_unique<TFakeSheet>());
    current = sheets.back().get();
    ++created;
    return *current;
  }
  // The reference is taken before the unique_ptr is moved into the sheet. The object stays on the
  // heap, so the reference remains valid.
  template <class T>
  T& AddInstrument(const TFLSet* set) {
    auto instrument = std::make_unique<T>();
    instrument->fileSet = set;
    T& added = *instrument;
    current->instruments.push_back(std::move(instrument));
    ++created;
    return added;
  }

  // Each port is paired with the port section, so every port is saved with the same set.
  std::vector<TFLStoredObject> Ports() const override {
    std::vector<TFLStoredObject> out;
    for (const auto& port : ports) out.push_back({port.get(), portSet});
    return out;
  }
  // The walk gets the sheets in list order; their section comes separately from SheetSet.
  std::vector<const TFLObject*> Sheets() const override {
    std::vector<const TFLObject*> out;
    for (const auto& sheet : sheets) out.push_back(sheet.get());
    return out;
  }
  const TFLSet* SheetSet() const override { return sheetSet; }
  // The cast to a reference throws std::bad_cast for anything but a TFakeSheet. Each instrument is
  // paired with its own fileSet, which may be null.
  std::vector<TFLStoredObject> Instruments(const TFLObject& sheet) const override {
    std::vector<TFLStoredObject> out;
    for (const auto& instrument : dynamic_cast<const TFakeSheet&>(sheet).instruments)
      if (!instrument->isSubElement) out.push_back({instrument.get(), instrument->fileSet});
    return out;
  }
  // Only counts calls, so a test can check how often a load closed the editor.
  void ClosePropertyEditor() override { ++editorCloses; }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }

 private:
  void DeclareSheet(TFLSetList& list) {
    // While reuseFirstSheet is set, the first call hands out `current` instead of a new sheet and
    // counts it, since the file now fills it. Every later call appends through AddSheet.
    TFLSet& set = list.Add("OVSHEET", [this]() -> TFLObject* {
      if (!reuseFirstSheet) return &AddSheet();
      reuseFirstSheet = false;
      ++created;
      return current;
    });
    set.Add<TFLEString, TFakeSheet>(
        "name", [](const TFakeSheet& s) { return s.name; }, [](TFakeSheet& s, const std::string& v) { s.name = v; });
    set.Add<TFLEString, TFakeSheet>(
        "picFile", [](const TFakeSheet& s) { return s.picFile; },
        [](TFakeSheet& s, const std::string& v) { s.picFile = v; });
    // The value is the position in the name list: "fixWidth" reads as 1, "orig" as 3.
    set.Add<TFLEEnum>("picMode", {"stretch", "fixWidth", "fixHeight", "orig"}, &TFakeSheet::PicMode,
                      &TFakeSheet::SetPicMode);
    set.Add<TFLEInteger, TFakeSheet>(
        "picWidth", [](const TFakeSheet& s) { return s.picWidth; },
        [](TFakeSheet& s, std::int32_t v) { s.picWidth = v; });
    set.Add<TFLEInteger, TFakeSheet>(
        "picHeight", [](const TFakeSheet& s) { return s.picHeight; },
        [](TFakeSheet& s, std::int32_t v) { s.picHeight = v; });
    set.Add<TFLEColor, TFakeSheet>(
        "bckColor", [](const TFakeSheet& s) { return s.bckColor; },
        [](TFakeSheet& s, std::uint32_t v) { s.bckColor = v; });
    set.Add<TFLEColor, TFakeSheet>(
        "editColor", [](const TFakeSheet& s) { return s.editColor; },
        [](TFakeSheet& s, std::uint32_t v) { s.editColor = v; });
    // Kept so SheetSet can give the engine this section for writing sheets.
    sheetSet = &set;
  }

  void DeclarePort(TFLSetList& list) {
    // Each port section appends a new port through AddPort, so it is counted.
    TFLSet& set = list.Add("OVCOMPORT", [this] { return &AddPort(); });
    set.Add<TFLEString>("port", &TFakePort::Port, &TFakePort::SetPort);
    set.Add<TFLEInteger>("baudrate", &TFakePort::Baudrate, &TFakePort::SetBaudrate);
    set.Add<TFLEInteger, TFakePort>(
        "databit", [](const TFakePort& p) { return p.databit; }, [](TFakePort& p, std::int32_t v) { p.databit = v; });
    set.Add<TFLEString, TFakePort>(
        "parity", [](const TFakePort& p) { return p.parity; },
        [](TFakePort& p, const std::string& v) { p.parity = v; });
    set.Add<TFLEInteger, TFakePort>(
        "stopbit", [](const TFakePort& p) { return p.stopbit; }, [](TFakePort& p, std::int32_t v) { p.stopbit = v; });
    portSet = &set;
  }

  // The entries every instrument shares, declared on the base class.
  static void DeclareCommonHead(TFLSet& set) {
    set.Add<TFLEString, TFakeInstrument>(
        "denom", [](const TFakeInstrument& e) { return e.denom; },
        [](TFakeInstrument& e, const std::string& v) { e.denom = v; });
    set.Add<TFLEString, TFakeInstrument>(
        "source", [](const TFakeInstrument& e) { return e.source; },
        [](TFakeInstrument& e, const std::string& v) { e.source = v; });
  }
  static void DeclareGeometry(TFLSet& set) {
    // One entry drives two values: X through Left/SetLeft and Y through Top/SetTop, which is what
    // the setter log records.
    set.Add<TFLEIntXY>("position", &TFakeInstrument::Left, &TFakeInstrument::SetLeft, &TFakeInstrument::Top,
                       &TFakeInstrument::SetTop);
    set.Add<TFLEIntXY, TFakeInstrument>(
        "size", [](const TFakeInstrument& e) { return e.width; },
        [](TFakeInstrument& e, std::int32_t v) { e.width = v; }, [](const TFakeInstrument& e) { return e.height; },
        [](TFakeInstrument& e, std::int32_t v) { e.height = v; });
  }
  static void DeclareFrame(TFLSet& set) {
    set.Add<TFLEColor, TFakeInstrument>(
        "frameColor", [](const TFakeInstrument& e) { return e.frameColor; },
        [](TFakeInstrument& e, std::uint32_t v) { e.frameColor = v; });
    set.Add<TFLEInteger>("framewidth", &TFakeInstrument::FrameWidth, &TFakeInstrument::SetFrameWidth);
  }

  // The order of the Add calls is the order of entries in the section.
  void DeclareGauge(TFLSetList& list) {
    TFLSet& set = list.Add("OVANALOGDISP", [this] { return &AddInstrument<TFakeGauge>(gaugeSet); });
    DeclareCommonHead(set);
    DeclareGeometry(set);
    set.Add<TFLEReal>("minValue", &TFakeGauge::MinValue, &TFakeGauge::SetMinValue);
    set.Add<TFLEReal, TFakeGauge>(
        "maxValue", [](const TFakeGauge& g) { return g.maxValue; }, [](TFakeGauge& g, double v) { g.maxValue = v; });
    // Same name-list scheme as picMode: "log" stands for 1.
    set.Add<TFLEEnum, TFakeGauge>(
        "scale", {"linear", "log", "Segmented"}, [](const TFakeGauge& g) { return g.scale; },
        [](TFakeGauge& g, std::int32_t v) { g.scale = v; });
    DeclareFrame(set);
    gaugeSet = &set;
  }

  void DeclareLed(TFLSetList& list) {
    TFLSet& set = list.Add("OVLED", [this] { return &AddInstrument<TFakeLed>(ledSet); });
    DeclareCommonHead(set);
    set.Add<TFLEBool, TFakeLed>(
        "showDenom", [](const TFakeLed& l) { return l.showDenom; }, [](TFakeLed& l, bool v) { l.showDenom = v; });
    set.Add<TFLEBool, TFakeLed>(
        "showSource", [](const TFakeLed& l) { return l.showSource; }, [](TFakeLed& l, bool v) { l.showSource = v; });
    DeclareGeometry(set);
    set.Add<TFLEInteger, TFakeLed>(
        "colorQty", [](const TFakeLed& l) { return l.colorQty; }, [](TFakeLed& l, std::int32_t v) { l.colorQty = v; });
    set.Add<TFLEColor, TFakeLed>(
        "ledOff", [](const TFakeLed& l) { return l.ledOff; }, [](TFakeLed& l, std::uint32_t v) { l.ledOff = v; });
    // Ten entries, ledColor1 to ledColor10, share the indexed getter and setter; Index tells each
    // entry which slot it reaches.
    for (std::int32_t i = 1; i <= 10; ++i) {
      auto& entry = set.Add<TFLEColor>("ledColor" + std::to_string(i), &TFakeLed::LedColor, &TFakeLed::SetLedColor);
      entry.Index = i;
      // Written up to the LED's own count.
      entry.SetActiveFor([i](const TFLObject& item) {
        const auto* led = dynamic_cast<const TFakeLed*>(&item);
        return led == nullptr || i <= led->colorQty;
      });
      ledColorEntries[static_cast<std::size_t>(i)] = &entry;
    }
    set.Add<TFLEFont>("font", &TFakeLed::Font, &TFakeLed::SetFont);
    DeclareFrame(set);
    ledSet = &set;
  }
};

// A scratch directory of its own per test program run, removed at exit.
inline std::filesystem::path ScratchDir() {
  // As a function-local static, the directory is made on the first call and removed when the
  // program exits. The process id in the name keeps runs that overlap apart.
  struct Directory {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("orvana_project_test_" + std::to_string(::getpid()));
    Directory() { std::filesystem::create_directories(path); }
    ~Directory() {
      // remove_all with an error_code does not throw from the destructor; a failure is simply
      // dropped.
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  };
  static const Directory dir;
  return dir.path;
}

// Binary mode keeps CR bytes as they are. A file that does not open reads as an empty string.
inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Binary and truncating, so LF bytes reach the file unchanged and no older content remains behind
// them.
inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// One engine with the fake project declared in it.
struct TFakeWorkspace {
  TFileLoad engine;
  // Declared after engine, so engine.SetList exists when the project registers its sections.
  TFakeProject project{engine};

  // The engine takes the path from FileName, so it must be set before each SaveAll or LoadAll.
  bool SaveTo(const std::filesystem::path& file) {
    engine.FileName = file.string();
    return engine.SaveAll(project);
  }
  bool LoadFrom(const std::filesystem::path& file) {
    engine.FileName = file.string();
    return engine.LoadAll(project);
  }
  // Writes bytes to a scratch file and loads them.
  bool LoadText(const std::string& bytes, const char* fileName = "load.orvn") {
    const auto file = ScratchDir() / fileName;
    WriteBytes(file, bytes);
    return LoadFrom(file);
  }
  // at() throws std::out_of_range for a sheet index past the end.
  TFakeSheet& Sheet(std::size_t i) { return *project.sheets.at(i); }
  template <class T>
  T& Instrument(std::size_t sheet, std::size_t i) {
    // The reference cast throws std::bad_cast when the instrument is of another type, so a test
    // fails loudly instead of reading the wrong fields.
    return dynamic_cast<T&>(*project.sheets.at(sheet)->instruments.at(i));
  }
};
