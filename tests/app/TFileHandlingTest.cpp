#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "../support/FileSizeLimit.h"
#include "ModalAnswers.h"
#include "WindowParts.h"
#include "app/TFileHandling.h"
#include "app/TIconButton.h"
#include "app/TMainForm.h"
#include "app/TRecentFiles.h"
#include "app/TRecentPanel.h"
#include "core/Conversions.h"
#include "instruments/InstrumentRegistry.h"
#include "instruments/TFrameShape.h"
#include "instruments/TInstrumentKind.h"
#include "instruments/TOVElement.h"
#include "instruments/TOVFileRec.h"
#include "instruments/TOVNumericDisp.h"
#include "instruments/TOVPicture.h"
#include "instruments/TPictureImage.h"
#include "ports/TComPort.h"
#include "ports/TOVPort.h"
#include "ports/TPortList.h"
#include "portwidgets/PortRegistry.h"
#include "project/ProjectPaths.h"
#include "project/TFLEBool.h"
#include "project/TFLEColor.h"
#include "project/TFLEEnum.h"
#include "project/TFLEFont.h"
#include "project/TFLEIntXY.h"
#include "project/TFLEInteger.h"
#include "project/TFLEReal.h"
#include "project/TFLEString.h"
#include "project/TFileLoad.h"
#include "workspace/TEditComp.h"
#include "workspace/TEditPanel.h"
#include "workspace/TRunSheet.h"
#include "workspace/TSheet.h"
#include "workspace/TTabLeiste.h"

namespace {

namespace fs = std::filesystem;

const QString kOpenError = QString::fromUtf8(TFileHandling::kOpenError);
const QString kSaveError = QString::fromUtf8(TFileHandling::kSaveError);
const QString kQuestion = QString::fromUtf8(TFileHandling::kSaveQuestion);

fs::path ScratchDir() {
  struct Directory {
    fs::path path = fs::temp_directory_path() / ("orvana_file_test_" + std::to_string(::getpid()));
    Directory() { fs::create_directories(path); }
    ~Directory() {
      std::error_code ignored;
      fs::permissions(path / "failing" / "readonly", fs::perms::owner_all, ignored);
      fs::remove_all(path, ignored);
    }
  };
  static const Directory dir;
  return dir.path;
}

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

QString Q(const fs::path& path) { return QString::fromStdString(path.string()); }

// One stored key of one object, in file order.
struct StoredEntry {
  std::string section;
  std::string key;
  std::string value;
  bool operator==(const StoredEntry&) const = default;
};
void PrintTo(const StoredEntry& e, std::ostream* os) { *os << e.section << ' ' << e.key << ' ' << e.value; }

// The window as the program starts it, with a German decimal separator.
struct FileHandlingFixture : ::testing::Test {
  std::unique_ptr<TMainForm> form;
  // Instruments of the start panel.
  std::size_t startCount = 0;

  void SetUp() override {
    SetDecimalSeparator(',');
    Restart();
  }
  void TearDown() override { form.reset(); }
  // A fresh window; the port list is program-wide, so the old window goes first.
  void Restart() {
    form.reset();
    form = std::make_unique<TMainForm>();
    startCount = InstrumentCount();
  }

  TFileHandling& Files() { return form->FileHandling(); }
  // IconButton1 to IconButton4: new, open, save as, save.
  TIconButton* IconButton(int index) const {
    return Part<TIconButton>(*form, QStringLiteral("IconButton%1").arg(index + 1));
  }
  // The caption as the window shows it, the modified mark resolved.
  QString Caption() {
    form->winId();
    return form->windowHandle()->title();
  }
  TRunSheet& Run() { return *form->RunSheet(); }
  std::size_t InstrumentCount() {
    std::size_t n = 0;
    for (TSheet* sheet : Run().SheetList()) n += sheet->ElementList().size();
    return n;
  }
  bool IsEmptyProject() {
    return Run().SheetList().size() == 1 && InstrumentCount() == 0 && form->Ports().Count() == 0 &&
           Run().SheetName(0) == "Blatt 1";
  }

  // Every active entry of every stored object, as a save writes them.
  std::vector<StoredEntry> Entries() {
    std::vector<StoredEntry> entries;
    auto add = [&entries](const TFLSet& set, const TFLObject& object) {
      for (const auto& entry : set.Entries()) {
        if (!entry->ActiveFor(object)) continue;
        std::string value;
        if (entry->Save(object, value)) entries.push_back({set.Name(), entry->Name(), value});
      }
    };
    TPanelProject& project = Files().Project();
    for (const TFLStoredObject& port : project.Ports()) add(*port.Set, *port.Object);
    if (const TFLStoredObject panel = project.Panel(); panel.Object != nullptr) add(*panel.Set, *panel.Object);
    for (const TFLObject* sheet : project.Sheets()) {
      add(*project.SheetSet(), *sheet);
      for (const TFLStoredObject& instrument : project.Instruments(*sheet)) add(*instrument.Set, *instrument.Object);
    }
    return entries;
  }

  // Runs a command while answering its modal windows; returns what they said.
  QStringList Answering(std::vector<ModalAnswers::Answer> answers, const std::function<void()>& command) {
    ModalAnswers modal(std::move(answers));
    command();
    return modal.Seen;
  }
};

bool IsPanelSection(const std::string& name) { return name == "OVPANEL"; }

// A value of the entry's kind other than the default one; salt tells the
// objects apart.
std::string OtherValue(const TFLEintrag& entry, const std::string& def, int salt) {
  bool ok = false;
  if (dynamic_cast<const TFLEInteger*>(&entry)) return std::to_string(StrToIntStrict(def, ok) + 3 + salt);
  if (dynamic_cast<const TFLEReal*>(&entry)) return NumberText(StrToFloatAny(def, ok) + 1.5 + salt);
  if (dynamic_cast<const TFLEBool*>(&entry)) return def == "true" ? "false" : "true";
  if (dynamic_cast<const TFLEColor*>(&entry))
    return IntToHexText(static_cast<std::uint32_t>(StrToIntSafe(def, ok)) ^
                        (0x00102030u + static_cast<std::uint32_t>(salt)));
  if (dynamic_cast<const TFLEIntXY*>(&entry)) {
    int x = 0, y = 0;
    std::sscanf(def.c_str(), "x=%d y=%d", &x, &y);
    return "x=" + std::to_string(x + 13 + salt) + " y=" + std::to_string(y + 7 + salt);
  }
  if (dynamic_cast<const TFLEFont*>(&entry))
    return "name=\"DejaVu Serif\" size=" + std::to_string(13 + salt) + " color=$00102030 style=bold,italic";
  if (const auto* e = dynamic_cast<const TFLEEnum*>(&entry)) {
    const auto& names = e->Names();
    std::size_t i = 0;
    while (i < names.size() && names[i] != def) ++i;
    if (names.size() < 2) return def;
    // Any other name, never the default one.
    const std::size_t step = 1 + static_cast<std::size_t>(salt) % (names.size() - 1);
    return names[(i + step) % names.size()];
  }
  // A string: the default text with the salt appended, inside its quotes.
  const std::string text = def.size() >= 2 ? def.substr(1, def.size() - 2) : std::string();
  return "\"" + text + "v" + std::to_string(salt) + "\"";
}

// Keys whose values must have a form of their own.
const std::map<std::string, std::string> kFixedValues = {
    {"OVCOMPORT parity", "\"E\""},
    {"OVPANEL displayCycle", "16"},
};

TEST_F(FileHandlingFixture, SaveNewOpenKeepsEverySectionOnThreeSheets) {
  const fs::path dir = ScratchDir() / "roundtrip";
  fs::create_directories(dir);
  const TFLSetList& sets = form->FileLoad().SetList;
  // Each section is the sheet's, the panel's, or that of a registered port or
  // instrument kind: a section of no registered kind would land among the
  // instruments of the test project below.
  for (std::size_t i = 0; i < sets.Count(); ++i) {
    const std::string name = sets[i].Name();
    const auto kinds = InstrumentKinds();
    const bool instrument =
        std::any_of(kinds.begin(), kinds.end(), [&](const TInstrumentKind* kind) { return name == kind->SectionKey; });
    EXPECT_TRUE(&sets[i] == Run().SheetSet() || IsPanelSection(name) || IsPortSection(sets[i]) || instrument) << name;
  }

  // Every section once, all at their defaults.
  std::string defaultsFile;
  for (std::size_t i = 0; i < sets.Count(); ++i) defaultsFile += sets[i].Name() + "\r\n";
  WriteBytes(dir / "defaults.orvn", defaultsFile);
  Files().OpenFile(Q(dir / "defaults.orvn"));
  std::map<std::string, std::map<std::string, std::string>> defaults;
  {
    TPanelProject& project = Files().Project();
    auto keep = [&defaults](const TFLSet& set, const TFLObject& object) {
      for (const auto& entry : set.Entries()) entry->Save(object, defaults[set.Name()][entry->Name()]);
    };
    for (const TFLStoredObject& port : project.Ports()) keep(*port.Set, *port.Object);
    keep(*project.Panel().Set, *project.Panel().Object);
    const TFLObject* sheet = project.Sheets().front();
    keep(*project.SheetSet(), *sheet);
    for (const TFLStoredObject& instrument : project.Instruments(*sheet)) keep(*instrument.Set, *instrument.Object);
  }
  ASSERT_EQ(defaults.size(), sets.Count()) << "every section creates its object";

  // Ports and the panel first, then three sheets with one instrument of every
  // kind each, all entries away from their defaults.
  std::string text;
  int salt = 0;
  auto section = [&](const TFLSet& set) {
    text += set.Name() + "\r\n";
    for (const auto& entry : set.Entries()) {
      const auto fixed = kFixedValues.find(set.Name() + " " + entry->Name());
      text += entry->Name() + " " +
              (fixed != kFixedValues.end() ? fixed->second
                                           : OtherValue(*entry, defaults[set.Name()][entry->Name()], salt)) +
              "\r\n";
    }
    ++salt;
  };
  for (std::size_t i = 0; i < sets.Count(); ++i)
    if (IsPortSection(sets[i])) section(sets[i]);
  for (std::size_t i = 0; i < sets.Count(); ++i)
    if (IsPanelSection(sets[i].Name())) section(sets[i]);
  for (int sheet = 0; sheet < 3; ++sheet) {
    section(*Run().SheetSet());
    for (std::size_t i = 0; i < sets.Count(); ++i)
      if (&sets[i] != Run().SheetSet() && !IsPortSection(sets[i]) && !IsPanelSection(sets[i].Name())) section(sets[i]);
  }
  WriteBytes(dir / "crafted.orvn", text);
  Files().OpenFile(Q(dir / "crafted.orvn"));
  ASSERT_EQ(Run().SheetList().size(), 3u);
  EXPECT_EQ(form->FileLoad().LastLoad().SkippedLines, 0u) << "every line of every kind is read";
  const std::vector<StoredEntry> before = Entries();
  ASSERT_FALSE(before.empty());
  for (const StoredEntry& e : before) {
    SCOPED_TRACE(e.section + " " + e.key);
    EXPECT_NE(e.value, defaults[e.section][e.key]) << "the test project sets every entry";
  }

  const fs::path first = dir / "first.orvn";
  ASSERT_TRUE(Files().SaveFileAs(Q(first)));
  EXPECT_FALSE(Files().Modified());
  EXPECT_TRUE(Answering({}, [&] { Files().NewProject(); }).isEmpty());
  EXPECT_TRUE(IsEmptyProject());
  Files().OpenFile(Q(first));
  EXPECT_EQ(Entries(), before);
  EXPECT_EQ(Run().CurrentIndex(), 0);
  // The sheets were read hidden; the first one shows with its instruments,
  // their pictures over them on the edit overlay.
  for (std::size_t i = 0; i < Run().SheetList().size(); ++i)
    EXPECT_EQ(Run().SheetList()[i]->isVisibleTo(form.get()), i == 0) << i;
  TSheet* shown = Run().CurrentSheet();
  EXPECT_TRUE(shown->EditPanel()->isVisibleTo(form.get()));
  for (TOVElement* e : shown->ElementList()) {
    if (e->IsSubElement()) continue;  // the parts of a chart have no place of their own
    EXPECT_TRUE(e->isVisibleTo(form.get()));
    if (auto* comp = dynamic_cast<QWidget*>(e->EditMarker())) EXPECT_EQ(comp->geometry(), e->geometry());
  }
  EXPECT_EQ(Caption(), "first - Orvana");

  const fs::path second = dir / "second.orvn";
  ASSERT_TRUE(Files().SaveFileAs(Q(second)));
  EXPECT_EQ(ReadBytes(second), ReadBytes(first));
}

// The display cycle is stored in "OVPANEL" after the ports and before the
// first sheet; a file without the section, or with a value outside 16 to 400
// ms, runs at 400 ms or the nearest allowed cycle.
TEST_F(FileHandlingFixture, TheDisplayCycleTravelsWithThePanel) {
  const fs::path dir = ScratchDir() / "cycle";
  fs::create_directories(dir);
  auto* cycle = form->findChild<QSpinBox*>(QStringLiteral("SpinDisplayCycle"));
  ASSERT_NE(cycle, nullptr);
  cycle->setValue(16);
  EXPECT_TRUE(Files().Modified());
  const fs::path fast = dir / "fast.orvn";
  ASSERT_TRUE(Files().SaveFileAs(Q(fast)));
  const std::string text = ReadBytes(fast);
  const std::size_t panel = text.find("OVPANEL\r\ndisplayCycle 16\r\n");
  ASSERT_NE(panel, std::string::npos) << text;
  EXPECT_LT(text.find("OVCOMPORT\r\n"), panel);
  EXPECT_EQ(text.find("OVSHEET\r\n"), panel + std::string("OVPANEL\r\ndisplayCycle 16\r\n").size());

  EXPECT_TRUE(Answering({}, [&] { Files().NewProject(); }).isEmpty());
  EXPECT_EQ(Part<QTimer>(*form, "RefreshTimer")->interval(), 400);
  EXPECT_EQ(cycle->value(), 400);
  Files().OpenFile(Q(fast));
  EXPECT_EQ(Part<QTimer>(*form, "RefreshTimer")->interval(), 16);
  EXPECT_EQ(cycle->value(), 16);
  EXPECT_FALSE(Files().Modified());

  struct Case {
    const char* what;
    const char* bytes;
    int interval;
  };
  const Case cases[] = {
      {"no section", "OVSHEET\r\nname \"Halle\"\r\n", 400},
      {"a middle value", "OVPANEL\r\ndisplayCycle 40\r\nOVSHEET\r\n", 40},
      {"too fast", "OVPANEL\r\ndisplayCycle 3\r\nOVSHEET\r\n", 16},
      {"too slow", "OVPANEL\r\ndisplayCycle 5000\r\nOVSHEET\r\n", 400},
      {"negative", "OVPANEL\r\ndisplayCycle -20\r\nOVSHEET\r\n", 16},
      {"no number", "OVPANEL\r\ndisplayCycle schnell\r\n", 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Files().OpenFile(Q(fast));  // 16 ms before each
    const fs::path file = dir / "case.orvn";
    WriteBytes(file, c.bytes);
    Files().OpenFile(Q(file));
    EXPECT_EQ(Part<QTimer>(*form, "RefreshTimer")->interval(), c.interval);
    EXPECT_EQ(cycle->value(), c.interval);
  }
}

// "OVPANEL" is written only for a cycle other than 400 ms or when the file had
// it, so a file without it, as another program writes it, saves byte for byte.
TEST_F(FileHandlingFixture, APanelFileWithoutTheCycleSavesAsItWas) {
  const fs::path dir = ScratchDir() / "nopanel";
  fs::create_directories(dir);
  const std::string sheet =
      "OVSHEET\r\nname \"Halle\"\r\npicFile \"\"\r\npicMode fixWidth\r\npicWidth 800\r\npicHeight 800\r\n"
      "bckColor $00E9DCD1\r\neditColor $00D2EAEC\r\n";
  struct Case {
    const char* what;
    std::string bytes;
    int cycle;  // set after opening; 0: left alone
    bool withSection;
  };
  const Case cases[] = {
      {"no section", sheet, 0, false},
      {"the section at 400 ms", "OVPANEL\r\ndisplayCycle 400\r\n" + sheet, 0, true},
      {"no section, a cycle set", sheet, 40, true},
      {"no section, a cycle set and reset", sheet, 400, false},
  };
  auto* cycle = form->findChild<QSpinBox*>(QStringLiteral("SpinDisplayCycle"));
  ASSERT_NE(cycle, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = dir / "panel.orvn";
    WriteBytes(file, c.bytes);
    Files().OpenFile(Q(file));
    if (c.cycle != 0) {
      cycle->setValue(16);
      cycle->setValue(c.cycle);
    }
    const fs::path saved = dir / "saved.orvn";
    ASSERT_TRUE(Files().SaveFileAs(Q(saved)));
    const std::string text = ReadBytes(saved);
    EXPECT_EQ(text.find("OVPANEL") != std::string::npos, c.withSection) << text;
    if (c.cycle == 0) {
      EXPECT_EQ(text, c.bytes);
    }
  }
  EXPECT_TRUE(Answering({}, [&] { Files().NewProject(); }).isEmpty());
  ASSERT_TRUE(Files().SaveFileAs(Q(dir / "new.orvn")));
  EXPECT_EQ(ReadBytes(dir / "new.orvn").find("OVPANEL"), std::string::npos);
}

TEST_F(FileHandlingFixture, TheFileButtonsRunTheirDialogs) {
  const fs::path dir = ScratchDir() / "dialogs";
  fs::create_directories(dir);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(IconButton(i)->isEnabled());
  EXPECT_EQ(Caption(), "Orvana");
  EXPECT_EQ(Files().SaveDialog()->defaultSuffix(), "orvn");
  EXPECT_EQ(Files().OpenDialog()->nameFilters(), QStringList{"Orvana Projekt (*.orvn)"});

  // "Speichern" on a project without a file asks for a name; a name without
  // extension gets ".orvn".
  QStringList seen =
      Answering({ModalAnswers::Pick(Q(dir / "Anlage"))}, [&] { QTest::mouseClick(IconButton(3), Qt::LeftButton); });
  EXPECT_EQ(seen, QStringList{"Speichern unter"});
  ASSERT_TRUE(fs::exists(dir / "Anlage.orvn"));
  EXPECT_EQ(Caption(), "Anlage - Orvana");
  EXPECT_EQ(ProjectDir(), dir.string() + "/");
  const std::string saved = ReadBytes(dir / "Anlage.orvn");

  // A second "Speichern" writes without asking, over the file, after a change.
  static_cast<TOVElement*>(Run().SheetList()[0]->ElementList().front())->SetName("Kessel");
  seen = Answering({}, [&] { QTest::mouseClick(IconButton(3), Qt::LeftButton); });
  EXPECT_TRUE(seen.isEmpty());
  EXPECT_NE(ReadBytes(dir / "Anlage.orvn"), saved);

  // "Neu", then "Öffnen" with the dialog cancelled and again with the file.
  Answering({}, [&] { QTest::mouseClick(IconButton(0), Qt::LeftButton); });
  EXPECT_TRUE(IsEmptyProject());
  EXPECT_EQ(Caption(), "Orvana");
  seen = Answering({ModalAnswers::Cancel()}, [&] { QTest::mouseClick(IconButton(1), Qt::LeftButton); });
  EXPECT_EQ(seen, QStringList{"Öffnen"});
  EXPECT_TRUE(IsEmptyProject());
  seen = Answering({ModalAnswers::Pick(Q(dir / "Anlage.orvn"))},
                   [&] { QTest::mouseClick(IconButton(1), Qt::LeftButton); });
  EXPECT_EQ(seen, QStringList{"Öffnen"});
  EXPECT_EQ(InstrumentCount(), startCount);
  EXPECT_EQ(Run().SheetList()[0]->ElementList().front()->Name(), "Kessel");
  EXPECT_EQ(Caption(), "Anlage - Orvana");
  EXPECT_FALSE(Files().LoadingCover()->isVisible());

  // "Speichern unter" cancelled changes nothing.
  seen = Answering({ModalAnswers::Cancel()}, [&] { QTest::mouseClick(IconButton(2), Qt::LeftButton); });
  EXPECT_EQ(seen, QStringList{"Speichern unter"});
  EXPECT_EQ(Files().FileName(), (dir / "Anlage.orvn").string());
}

TEST_F(FileHandlingFixture, PathsAndCaptions) {
  const std::string forty(40, 'n');
  struct Case {
    std::string file;
    std::string dir;
    QString caption;
  } cases[] = {
      {"C:\\Daten\\Anlage.orvn", "C:\\Daten\\", "Anlage - Orvana"},
      {"C:\\Daten.alt\\Anlage.orvn", "C:\\Daten.alt\\", "Anlage - Orvana"},
      {"/home/max.muster/Anlage.orvn", "/home/max.muster/", "Anlage - Orvana"},
      {"/home/max/Anlage", "/home/max/", "Anlage - Orvana"},
      {"/home/max/Anlage.v2.orvn", "/home/max/", "Anlage.v2 - Orvana"},
      {"/home/max/" + forty + ".orvn", "/home/max/", QString::fromStdString(forty.substr(0, 32)) + " - Orvana"},
      {"Anlage.orvn", "", "Anlage - Orvana"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    SetProjectDir(ExtractProjectDir(c.file));
    EXPECT_EQ(ProjectDir(), c.dir);
    EXPECT_EQ(TFileHandling::CaptionFor(c.file), c.caption);
    // A picture beside the project file is stored by its bare name.
    EXPECT_EQ(MakeRelative(c.dir + "bild.png"), "bild.png");
    EXPECT_EQ(MakeAbsolute("bild.png"), c.dir + "bild.png");
  }
  SetProjectDir({});

  // The same through the open command, on a folder with a dot in its name.
  const fs::path dir = ScratchDir() / "max.muster";
  fs::create_directories(dir);
  WriteBytes(dir / "Anlage.orvn", "OVSHEET\r\nname \"Halle\"\r\n");
  Files().OpenFile(Q(dir / "Anlage.orvn"));
  EXPECT_EQ(Caption(), "Anlage - Orvana");
  EXPECT_NE(QApplication::applicationDisplayName(), "Anlage - Orvana");
  EXPECT_EQ(ProjectDir(), dir.string() + "/");
  EXPECT_EQ(MakeAbsolute("bild.png"), (dir / "bild.png").string());
  Files().NewProject();
  EXPECT_EQ(Caption(), "Orvana");
}

// --- the question before discarding ---

TEST_F(FileHandlingFixture, EveryEditThatIsSavedCountsAsModification) {
  struct Edit {
    const char* what;
    std::function<void()> apply;
  } edits[] = {
      {"add an instrument", [&] { form->AddInstrument(TOVNumericDisp::kKindCode); }},
      {"rename an instrument", [&] { Run().SheetList()[0]->ElementList().front()->SetName("Kessel"); }},
      {"move an instrument", [&] { Run().SheetList()[0]->ElementList().front()->SetX(77); }},
      {"delete an instrument", [&] { TOVElement::DeleteElement(Run().SheetList()[0]->ElementList().front()); }},
      {"change a port", [&] { static_cast<TComPort*>(form->Ports().At(0))->SetBaudRate(4800); }},
      {"remove the ports", [&] { form->Ports().Clear(); }},
      {"add a sheet", [&] { Run().TabStrip()->AddTab(); }},
      {"rename a sheet", [&] { Run().TabStrip()->SetCaption(0, "Halle"); }},
      {"colour a sheet", [&] { Run().SheetList()[0]->Background().SetRunColor(0x123456); }},
  };
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.what);
    Restart();
    EXPECT_FALSE(Files().Modified());
    edit.apply();
    EXPECT_TRUE(Files().Modified());
  }
  // Undoing an edit leaves nothing to save.
  Run().SheetList()[0]->Background().SetRunColor(0x123456);
  Run().SheetList()[0]->Background().SetRunColor(TSheetBckgnd::kDefaultRunColor);
  EXPECT_FALSE(Files().Modified());
}

TEST_F(FileHandlingFixture, AsksBeforeDiscardingOnlyWhenModified) {
  const fs::path file = ScratchDir() / "question.orvn";
  WriteBytes(file, "OVSHEET\r\nname \"Halle\"\r\n");
  const QString speichern = QStringLiteral("Speichern"), verwerfen = QStringLiteral("Verwerfen"),
                abbrechen = QStringLiteral("Abbrechen");
  struct Command {
    const char* name;
    std::function<bool(TMainForm&)> run;  // true when the panel was left
  };
  const Command commands[] = {
      {"Neu",
       [](TMainForm& f) {
         f.FileHandling().NewProject();
         return f.RunSheet()->SheetList().front()->ElementList().empty();
       }},
      {"Öffnen",
       [](TMainForm& f) {
         f.FileHandling().OpenProject();
         return f.RunSheet()->SheetName(0) == "Halle";
       }},
      {"Schließen",
       [](TMainForm& f) {
         QCloseEvent event;
         QApplication::sendEvent(&f, &event);
         return event.isAccepted();
       }},
  };
  struct Case {
    bool modified;
    std::vector<QString> clicks;  // answers to the question, if any
    QStringList seen;
    bool leaves;
  };
  const Case cases[] = {
      {false, {}, {}, true},
      {true, {abbrechen}, {kQuestion}, false},
      {true, {verwerfen}, {kQuestion}, true},
  };
  for (const Command& command : commands) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(command.name) + (c.modified ? " modified, " : " unmodified, ") +
                   (c.clicks.empty() ? "" : c.clicks.front().toStdString()));
      Restart();
      if (c.modified) form->AddInstrument(TOVNumericDisp::kKindCode);
      std::vector<ModalAnswers::Answer> answers;
      for (const QString& click : c.clicks) answers.push_back(ModalAnswers::Click(click));
      QStringList expected = c.seen;
      // Opening goes on to its dialog.
      if (std::string(command.name) == "Öffnen" && c.leaves) {
        answers.push_back(ModalAnswers::Pick(Q(file)));
        expected << "Öffnen";
      }
      bool left = false;
      EXPECT_EQ(Answering(answers, [&] { left = command.run(*form); }), expected);
      EXPECT_EQ(left, c.leaves);
      if (!c.leaves) {
        EXPECT_EQ(InstrumentCount(), startCount + 1) << "the panel stays as it was";
      }
    }
  }

  // "Speichern" saves first (asking for a name, as the project has none) and
  // then goes on; cancelling that save stays.
  const fs::path saved = ScratchDir() / "saved-first.orvn";
  Restart();
  form->AddInstrument(TOVNumericDisp::kKindCode);
  const std::size_t count = InstrumentCount();
  EXPECT_EQ(Answering({ModalAnswers::Click(speichern), ModalAnswers::Cancel()}, [&] { Files().NewProject(); }),
            (QStringList{kQuestion, "Speichern unter"}));
  EXPECT_EQ(InstrumentCount(), count);
  EXPECT_EQ(Answering({ModalAnswers::Click(speichern), ModalAnswers::Pick(Q(saved))}, [&] { Files().NewProject(); }),
            (QStringList{kQuestion, "Speichern unter"}));
  EXPECT_TRUE(IsEmptyProject());
  Files().OpenFile(Q(saved));
  EXPECT_EQ(InstrumentCount(), count);
}

// --- failures ---

TEST_F(FileHandlingFixture, AFailedSaveKeepsThePreviousFile) {
  const fs::path base = ScratchDir() / "failing";
  const fs::path dir = base / "readonly";
  fs::create_directories(dir);
  const fs::path inFolder = dir / "Anlage.orvn";
  const fs::path full = base / "full.orvn";
  const std::string old = "OVSHEET\r\nname \"alt\"\r\n";
  WriteBytes(inFolder, old);
  WriteBytes(full, old);
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  // A few more instruments, so that the project outgrows the size limit.
  for (int i = 0; i < 20; ++i) form->AddInstrument(TOVNumericDisp::kKindCode);

  struct Case {
    const char* what;
    fs::path file;
    bool diskFull;
  } cases[] = {
      {"onto /dev/full", "/dev/full", false},
      {"into a read-only folder", inFolder, false},
      {"onto a full disk", full, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.file == inFolder && ::access(dir.c_str(), W_OK) == 0) {
      std::cout << "the read-only folder is writable for this user; that row is passed over\n";
      continue;
    }
    const std::string before = fs::is_regular_file(c.file) ? ReadBytes(c.file) : std::string();
    std::unique_ptr<FileSizeLimit> limit = c.diskFull ? std::make_unique<FileSizeLimit>(200) : nullptr;
    EXPECT_EQ(Answering({ModalAnswers::Ok()}, [&] { Files().SaveFileAs(Q(c.file)); }), QStringList{kSaveError});
    if (fs::is_regular_file(c.file)) {
      EXPECT_EQ(ReadBytes(c.file), before);
    }
    EXPECT_TRUE(Files().Modified());
    // The panel keeps its name: a new one, so "Speichern" asks for a name.
    EXPECT_EQ(Files().FileName(), "");
    EXPECT_EQ(Answering({ModalAnswers::Cancel()}, [&] { Files().SaveProject(); }), QStringList{"Speichern unter"});
  }
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(base)) left.push_back(entry.path().filename().string());
  for (const auto& entry : fs::directory_iterator(dir)) left.push_back(entry.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"Anlage.orvn", "full.orvn", "readonly"}))
      << "no temporary file stays behind";
  fs::permissions(dir, fs::perms::owner_all);
}

// A "Speichern unter" that fails changes nothing: the caption, the next
// "Speichern", the project folder and the stored file names stay with the old
// file, modified or not as before.
TEST_F(FileHandlingFixture, AFailedSaveAsKeepsTheOldNameAndFileNames) {
  const fs::path dir = ScratchDir() / "keepname";
  fs::create_directories(dir);
  const fs::path project = dir / "Anlage.orvn";
  auto* recorder = dynamic_cast<TOVFileRec*>(form->AddInstrument(TOVFileRec::kKindCode));
  ASSERT_NE(recorder, nullptr);
  recorder->SetFileName("messung.dat");
  ASSERT_TRUE(Files().SaveFileAs(Q(project)));
  for (const bool modified : {false, true}) {
    SCOPED_TRACE(modified ? "modified" : "saved");
    if (modified) Run().TabStrip()->SetCaption(0, "Halle");
    const std::string text = form->FileLoad().SaveToText(Files().Project());
    EXPECT_EQ(Answering({ModalAnswers::Ok()}, [&] { Files().SaveFileAs("/dev/full"); }), QStringList{kSaveError});
    EXPECT_EQ(Files().FileName(), project.string());
    EXPECT_EQ(ProjectDir(), dir.string() + "/");
    EXPECT_EQ(recorder->FileName(), "messung.dat");
    EXPECT_EQ(form->FileLoad().SaveToText(Files().Project()), text);
    EXPECT_EQ(Files().Modified(), modified);
    EXPECT_EQ(Caption(), "Anlage - Orvana");
    EXPECT_TRUE(Answering({}, [&] { Files().SaveProject(); }).isEmpty()) << "no dialog: saved to the old file";
    EXPECT_EQ(ReadBytes(project), text);
  }
}

// A file that cannot be read opens nothing: the panel, its name and the
// caption stay, and "Speichern" goes on writing the panel's own file, never
// the one that failed.
TEST_F(FileHandlingFixture, AFileThatCannotBeReadReplacesNothing) {
  const fs::path own = ScratchDir() / "vorher.orvn";
  ASSERT_TRUE(Files().SaveFileAs(Q(own)));
  const fs::path unreadable = ScratchDir() / "kaputt.orvn";
  fs::create_directories(unreadable);  // a folder: it is there, but no file
  EXPECT_EQ(Answering({ModalAnswers::Ok()}, [&] { Files().OpenFile(Q(unreadable)); }),
            QStringList{kOpenError + "\n\u201E" + Q(unreadable) + "\u201C: Keine Datei"});
  EXPECT_EQ(InstrumentCount(), startCount);
  EXPECT_EQ(Caption(), "vorher - Orvana");
  EXPECT_EQ(Files().FileName(), own.string());
  EXPECT_FALSE(Files().SaveAsNext());
  EXPECT_FALSE(Files().Modified());

  Run().TabStrip()->SetCaption(0, "Halle");
  EXPECT_TRUE(Answering({}, [&] { Files().SaveProject(); }).isEmpty());
  EXPECT_TRUE(fs::is_directory(unreadable));
  EXPECT_NE(ReadBytes(own).find("name \"Halle\""), std::string::npos);
}

// A file read with lines passed over opens with a note that says how many;
// the panel counts as unmodified, but the first "Speichern" asks before it
// overwrites the file and loses those lines.
TEST_F(FileHandlingFixture, APartlyReadFileAsksBeforeItIsOverwritten) {
  const fs::path file = ScratchDir() / "teilweise.orvn";
  const std::string bytes =
      "OVSHEET\r\nname \"Halle\"\r\nzoom 3\r\nOVNUMERICDISP\r\ndenom \"Kessel\"\r\nposition x=viel y=2\r\n";
  WriteBytes(file, bytes);
  auto note = [&] { return form->findChild<QMessageBox*>(QStringLiteral("LoadReport")); };
  EXPECT_TRUE(Answering({}, [&] { Files().OpenFile(Q(file)); }).isEmpty()) << "the note does not wait for the user";
  ASSERT_NE(note(), nullptr);
  EXPECT_TRUE(note()->isVisible());
  EXPECT_FALSE(note()->isModal());
  EXPECT_TRUE(
      note()->text().startsWith("\u201Eteilweise.orvn\u201C wurde nicht vollst\u00E4ndig gelesen: "
                                "2 Zeilen wurden \u00FCbersprungen."))
      << note()->text().toStdString();
  EXPECT_EQ(Run().SheetName(0), "Halle");
  EXPECT_EQ(InstrumentCount(), 1u);
  EXPECT_EQ(Caption(), "teilweise - Orvana");
  EXPECT_FALSE(Files().Modified());
  EXPECT_TRUE(Files().OverwriteAsks());

  const QString question = QString::fromUtf8(
      "\u201Eteilweise.orvn\u201C wurde nicht vollst\u00E4ndig gelesen. Überschrieben gehen die übersprungenen "
      "Zeilen verloren.");
  // Cancelled, or saved elsewhere (the dialog cancelled here), the file stays.
  EXPECT_EQ(Answering({ModalAnswers::Click("Abbrechen")}, [&] { Files().SaveProject(); }), QStringList{question});
  EXPECT_EQ(Answering({ModalAnswers::Click(QString::fromUtf8("Speichern unter …")), ModalAnswers::Cancel()},
                      [&] { Files().SaveProject(); }),
            (QStringList{question, "Speichern unter"}));
  EXPECT_EQ(ReadBytes(file), bytes);
  // Closing the window asks about the changes first, then about the file.
  Run().TabStrip()->SetCaption(0, "Werk");
  EXPECT_EQ(Answering({ModalAnswers::Click("Speichern"), ModalAnswers::Click("Abbrechen")},
                      [&] { EXPECT_FALSE(Files().MayDiscard()); }),
            (QStringList{kQuestion, question}));
  EXPECT_EQ(ReadBytes(file), bytes);

  // Overwritten on purpose once, later saves do not ask.
  EXPECT_EQ(Answering({ModalAnswers::Click(QString::fromUtf8("Überschreiben"))}, [&] { Files().SaveProject(); }),
            QStringList{question});
  EXPECT_NE(ReadBytes(file).find("name \"Werk\""), std::string::npos);
  EXPECT_FALSE(Files().OverwriteAsks());
  Run().TabStrip()->SetCaption(0, "Halle");
  EXPECT_TRUE(Answering({}, [&] { Files().SaveProject(); }).isEmpty());
  EXPECT_NE(ReadBytes(file).find("name \"Halle\""), std::string::npos);
}

TEST_F(FileHandlingFixture, AnyFileOpensWithoutHarm) {
  const fs::path dir = ScratchDir() / "bad";
  fs::create_directories(dir / "folder.orvn");
  WriteBytes(dir / "picture.orvn", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
  WriteBytes(dir / "empty.orvn", "");
  WriteBytes(dir / "noread.orvn", "OVSHEET\r\nOVNUMERICDISP\r\n");
  fs::permissions(dir / "noread.orvn", fs::perms::none);
  ASSERT_EQ(::mkfifo((dir / "pipe.orvn").c_str(), 0600), 0);
  {
    std::ofstream big(dir / "big.orvn", std::ios::binary);
    big.seekp((1ll << 30) - 1);
    big.put('\n');  // 1 GiB, sparse on disk
  }
  // Written by another version: unknown sections and keys among known ones.
  WriteBytes(dir / "other-version.orvn",
             "OVFUTUREPORT\r\nspeed 9\r\nOVSHEET\r\nname \"Halle\"\r\nzoom 3\r\nOVNUMERICDISP\r\ndenom \"Kessel\"\r\n"
             "glow true\r\nOVHOLOGRAM\r\ndenom \"nie\"\r\n");

  // Nothing of these opens; the start panel stays as it is, and the message
  // names the file and why.
  const QString noPanel = QString::fromUtf8(TFileHandling::kNoPanel);
  struct Case {
    const char* file;
    QString message;
  } cases[] = {
      {"picture.orvn", "\u201E" + Q(dir / "picture.orvn") + "\u201C " + noPanel},
      {"empty.orvn", "\u201E" + Q(dir / "empty.orvn") + "\u201C " + noPanel},
      {"folder.orvn", kOpenError + "\n\u201E" + Q(dir / "folder.orvn") + "\u201C: Keine Datei"},
      {"pipe.orvn", kOpenError + "\n\u201E" + Q(dir / "pipe.orvn") + "\u201C: Keine Datei"},
      {"big.orvn", kOpenError + "\n\u201E" + Q(dir / "big.orvn") + QString::fromUtf8("\u201C: Datei zu groß")},
      {"missing.orvn", kOpenError + "\n\u201E" + Q(dir / "missing.orvn") + "\u201C: Datei nicht gefunden"},
      {"noread.orvn", kOpenError + "\n\u201E" + Q(dir / "noread.orvn") + "\u201C: Keine Leserechte"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    if (std::string(c.file) == "noread.orvn" && ::access((dir / c.file).c_str(), R_OK) == 0) {
      std::cout << "this user reads files without read permission; that row is passed over\n";
      continue;
    }
    const QStringList seen = Answering({ModalAnswers::Ok()}, [&] { Files().OpenFile(Q(dir / c.file)); });
    EXPECT_EQ(seen, QStringList{c.message});
    EXPECT_EQ(InstrumentCount(), startCount);
    EXPECT_EQ(Caption(), "Orvana");
    EXPECT_TRUE(Files().FileName().empty());
    EXPECT_FALSE(Files().LoadingCover()->isVisible());
    EXPECT_FALSE(Files().Modified());
  }

  // What another version wrote opens, with a note on what was passed over.
  EXPECT_TRUE(Answering({}, [&] { Files().OpenFile(Q(dir / "other-version.orvn")); }).isEmpty());
  EXPECT_EQ(Run().SheetList().size(), 1u);
  EXPECT_EQ(Run().SheetName(0), "Halle");
  ASSERT_EQ(InstrumentCount(), 1u);
  EXPECT_EQ(Run().SheetList()[0]->ElementList().front()->Name(), "Kessel");
  EXPECT_EQ(form->FileLoad().LastLoad().SkippedLines, 6u);
  auto* note = form->findChild<QMessageBox*>(QStringLiteral("LoadReport"));
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(note->text().contains(QString::fromUtf8("6 Zeilen wurden übersprungen"))) << note->text().toStdString();

  // Damaged copies of a saved project: whatever they hold is read or passed
  // over; one without any section left says so and opens nothing.
  const fs::path good = dir / "good.orvn";
  ASSERT_TRUE(Files().SaveFileAs(Q(good)));
  const std::string bytes = ReadBytes(good);
  std::mt19937 random(11);
  for (int round = 0; round < 40; ++round) {
    std::string damaged = bytes.substr(0, random() % (bytes.size() + 1));
    for (int flips = 0; flips < 8 && !damaged.empty(); ++flips)
      damaged[random() % damaged.size()] = static_cast<char>(random() % 256);
    WriteBytes(dir / "damaged.orvn", damaged);
    SCOPED_TRACE(round);
    const QStringList seen = Answering({ModalAnswers::Ok()}, [&] { Files().OpenFile(Q(dir / "damaged.orvn")); });
    EXPECT_LE(seen.size(), 1);
    for (const QString& message : seen) EXPECT_TRUE(message.endsWith(noPanel)) << message.toStdString();
    EXPECT_FALSE(Files().Modified());
  }
}

TEST_F(FileHandlingFixture, OpensTheFileNamedOnTheCommandLine) {
  const fs::path good = ScratchDir() / "cmdline.orvn";
  WriteBytes(good, "OVUDPPORT\r\nOVSHEET\r\nname \"Halle\"\r\nOVNUMERICDISP\r\ndenom \"Kessel\"\r\n");
  const fs::path missing = ScratchDir() / "fehlt.orvn";
  const fs::path folder = ScratchDir() / "ordner.orvn";
  fs::create_directories(folder);

  // No file named: the start panel stays.
  Answering({}, [&] { Files().OpenArguments({"orvana"}); });
  EXPECT_EQ(InstrumentCount(), startCount);
  EXPECT_EQ(Caption(), "Orvana");

  // A file that cannot be opened is named with the reason; the start panel
  // stays, and the caption does not take the name.
  struct Case {
    fs::path file;
    QStringList seen;
    QString caption;
  } cases[] = {
      {good, {}, "cmdline - Orvana"},
      {missing, {kOpenError + "\n\u201E" + Q(missing) + "\u201C: Datei nicht gefunden"}, "Orvana"},
      {folder, {kOpenError + "\n\u201E" + Q(folder) + "\u201C: Keine Datei"}, "Orvana"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.string());
    Restart();
    EXPECT_EQ(Answering({ModalAnswers::Ok()}, [&] { Files().OpenArguments({"orvana", Q(c.file)}); }), c.seen);
    EXPECT_EQ(Caption(), c.caption);
    EXPECT_FALSE(Files().Modified());
    if (c.seen.isEmpty()) {
      EXPECT_EQ(Files().FileName(), c.file.string());
      EXPECT_EQ(Run().SheetName(0), "Halle");
      ASSERT_EQ(InstrumentCount(), 1u);
      EXPECT_EQ(Run().SheetList()[0]->ElementList().front()->Name(), "Kessel");
      EXPECT_EQ(form->Ports().Count(), 1u);
    } else {
      EXPECT_TRUE(Files().FileName().empty());
      EXPECT_EQ(InstrumentCount(), startCount);
    }
  }

  // A relative name is taken from the working directory.
  const fs::path cwd = fs::current_path();
  fs::current_path(ScratchDir());
  Restart();
  Answering({}, [&] { Files().OpenArguments({"orvana", "cmdline.orvn"}); });
  fs::current_path(cwd);
  EXPECT_EQ(Files().FileName(), good.string());
  EXPECT_EQ(Run().SheetName(0), "Halle");
}

}  // namespace

// The caption is the project's name and "Orvana", nothing else, in every
// state: the toolkit appends no application name to it or to any dialog.
TEST_F(FileHandlingFixture, TheCaptionIsTheProjectsNameAlone) {
  const fs::path dir = ScratchDir() / "caption";
  fs::create_directories(dir);
  auto displayNameUnset = [] {
    // An unset display name follows the application name.
    const QString name = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("probe"));
    const bool unset = QGuiApplication::applicationDisplayName() == QStringLiteral("probe");
    QCoreApplication::setApplicationName(name);
    return unset;
  };
  ASSERT_TRUE(Files().SaveFileAs(Q(dir / "demo.orvn")));
  EXPECT_EQ(Caption(), "demo - Orvana");
  EXPECT_TRUE(displayNameUnset());
  EXPECT_TRUE(Answering({}, [&] { Files().NewProject(); }).isEmpty());
  EXPECT_EQ(Caption(), "Orvana");
  EXPECT_TRUE(displayNameUnset());
  ASSERT_TRUE(Files().SaveFileAs(Q(dir / "mein-panel.orvn")));
  EXPECT_EQ(Caption(), "mein-panel - Orvana");
  EXPECT_TRUE(displayNameUnset());
  EXPECT_EQ(Answering({ModalAnswers::Cancel()}, [&] { Files().OpenProject(); }), QStringList{"Öffnen"});
  EXPECT_EQ(Caption(), "mein-panel - Orvana");
}

// The caption carries the modified mark while the panel differs from what was
// last saved, loaded or reset, whatever way it got there or back.
TEST_F(FileHandlingFixture, TheCaptionMarksUnsavedChanges) {
  const fs::path dir = ScratchDir() / "modified";
  fs::create_directories(dir);
  form->resize(1000, 600);
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  TSheet* sheet = Run().CurrentSheet();
  TOVElement* display = nullptr;
  for (TOVElement* e : sheet->ElementList())
    if (dynamic_cast<TOVNumericDisp*>(e) != nullptr) display = e;
  ASSERT_NE(display, nullptr);
  auto* comp = dynamic_cast<TEditComp*>(display->EditMarker());
  ASSERT_NE(comp, nullptr);
  QTest::mouseClick(comp, Qt::LeftButton, Qt::NoModifier, comp->rect().center());
  auto settle = [] { QTest::qWait(300); };
  settle();
  EXPECT_EQ(Caption(), "Orvana");
  EXPECT_FALSE(form->isWindowModified());

  QTest::keyClick(sheet, Qt::Key_Right);
  settle();
  EXPECT_TRUE(form->isWindowModified());
  EXPECT_EQ(Caption(), "Orvana*");
  QTest::keyClick(sheet, Qt::Key_Left);  // back to the saved state
  settle();
  EXPECT_EQ(Caption(), "Orvana");

  QTest::keyClick(sheet, Qt::Key_Down);
  settle();
  ASSERT_TRUE(Files().SaveFileAs(Q(dir / "Anlage.orvn")));
  EXPECT_EQ(Caption(), "Anlage - Orvana");
  QTest::keyClick(sheet, Qt::Key_Down);
  settle();
  EXPECT_EQ(Caption(), "Anlage* - Orvana");
  EXPECT_EQ(Answering({ModalAnswers::Click(QStringLiteral("Verwerfen"))}, [&] { Files().NewProject(); }),
            QStringList{kQuestion});
  EXPECT_EQ(Caption(), "Orvana");
  EXPECT_FALSE(form->isWindowModified());
}

// "Speichern unter" starts in the project's folder and asks before it
// replaces a file; "No" keeps the file and the dialog open.
TEST_F(FileHandlingFixture, SaveAsAsksBeforeReplacingAFile) {
  const fs::path dir = ScratchDir() / "overwrite";
  fs::create_directories(dir);
  const fs::path existing = dir / "vorhanden.orvn";
  WriteBytes(existing, "OVSHEET\r\n");
  ASSERT_TRUE(Files().SaveFileAs(Q(dir / "projekt.orvn")));
  auto press = [](QMessageBox::StandardButton which) {
    return [which](QDialog* dialog) {
      auto* box = qobject_cast<QMessageBox*>(dialog);
      if (box == nullptr || box->button(which) == nullptr) return dialog->reject();
      box->button(which)->click();
    };
  };
  // Picks the file and confirms once this answer has returned, so that the
  // question the dialog then asks is answered in turn.
  QString startedIn;
  auto pick = [&](QDialog* dialog) {
    auto* files = static_cast<QFileDialog*>(dialog);
    startedIn = files->directory().absolutePath();
    files->setDirectory(Q(dir));
    files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("vorhanden.orvn"));
    QTimer::singleShot(0, dialog, [dialog] { dialog->accept(); });
  };
  const QStringList seen =
      Answering({pick, press(QMessageBox::No), ModalAnswers::Cancel()}, [&] { Files().SaveProjectAs(); });
  EXPECT_EQ(startedIn, Q(dir));
  ASSERT_EQ(seen.size(), 3);
  EXPECT_EQ(seen[0], "Speichern unter");
  EXPECT_TRUE(seen[1].contains(QStringLiteral("vorhanden.orvn"))) << seen[1].toStdString();
  EXPECT_EQ(seen[2], "Speichern unter");
  EXPECT_EQ(ReadBytes(existing), "OVSHEET\r\n");
  EXPECT_EQ(Caption(), "projekt - Orvana");

  EXPECT_EQ(Answering({pick, press(QMessageBox::Yes)}, [&] { Files().SaveProjectAs(); }).size(), 2);
  EXPECT_EQ(ReadBytes(existing), ReadBytes(dir / "projekt.orvn"));
  EXPECT_EQ(Caption(), "vorhanden - Orvana");
}

// Saved into another folder, the project still names the same pictures,
// background and recording: relative names are rewritten, relative where the
// file lies below the new folder, absolute otherwise.
TEST_F(FileHandlingFixture, SaveAsIntoAnotherFolderKeepsEveryFileReference) {
  const fs::path base = ScratchDir() / "moved";
  const fs::path demo = base / "demo";
  const fs::path copy = base / "kopie";
  fs::create_directories(demo / "bilder");
  fs::create_directories(copy);
  QImage picture(8, 8, QImage::Format_RGB32);
  picture.fill(Qt::red);
  ASSERT_TRUE(picture.save(Q(demo / "bilder" / "rot.png")));
  ASSERT_TRUE(picture.save(Q(demo / "hinter.png")));

  auto* pictures = static_cast<TOVPicture*>(form->AddInstrument(TOVPicture::kKindCode));
  auto* recorder = static_cast<TOVFileRec*>(form->AddInstrument(TOVFileRec::kKindCode));
  ASSERT_TRUE(Files().SaveFileAs(Q(demo / "demo.orvn")));
  pictures->SetFileName(1, "bilder/rot.png");
  recorder->SetFileName("mess.csv");
  Run().CurrentSheet()->Background().SetPicFile("hinter.png");
  ASSERT_TRUE(pictures->Image(1)->HasPicture());

  // Into the parent folder the names stay relative.
  ASSERT_TRUE(Files().SaveFileAs(Q(base / "oben.orvn")));
  EXPECT_EQ(pictures->FileName(1), "demo/bilder/rot.png");
  EXPECT_EQ(recorder->FileName(), "demo/mess.csv");
  EXPECT_EQ(Run().CurrentSheet()->Background().PicFile(), "demo/hinter.png");

  // Into a sibling folder they become absolute, and a reopened copy finds its
  // pictures.
  ASSERT_TRUE(Files().SaveFileAs(Q(copy / "demo.orvn")));
  EXPECT_EQ(pictures->FileName(1), (demo / "bilder" / "rot.png").string());
  EXPECT_EQ(recorder->FileName(), (demo / "mess.csv").string());
  EXPECT_EQ(Run().CurrentSheet()->Background().PicFile(), (demo / "hinter.png").string());
  EXPECT_TRUE(pictures->Image(1)->HasPicture());
  Files().OpenFile(Q(copy / "demo.orvn"));
  TOVPicture* reopened = nullptr;
  for (TOVElement* e : Run().CurrentSheet()->ElementList())
    if (auto* p = dynamic_cast<TOVPicture*>(e)) reopened = p;
  ASSERT_NE(reopened, nullptr);
  EXPECT_TRUE(reopened->Image(1)->HasPicture());
  EXPECT_FALSE(Run().CurrentSheet()->Background().Bitmap().isNull());
}

// A system colour ($80000000 plus an index) is drawn in the palette's
// equivalent and saved back exactly as read, for every colour of every kind.
TEST_F(FileHandlingFixture, SystemColoursAreSavedAsRead) {
  for (int kind = 1; kind <= 11; ++kind) {
    TOVElement* element = form->AddInstrument(kind);
    ASSERT_NE(element, nullptr) << kind;
    const TFLSet& set = *element->FileSet();
    for (const auto& entry : set.Entries()) {
      if (dynamic_cast<const TFLEColor*>(entry.get()) == nullptr) continue;
      SCOPED_TRACE(set.Name() + " " + entry->Name());
      ASSERT_TRUE(entry->Load(entry->Name() + " $8000000F", *element));
      std::string saved;
      ASSERT_TRUE(entry->Save(*element, saved));
      EXPECT_EQ(saved, "$8000000F");
    }
  }
  auto* display = static_cast<TOVNumericDisp*>(form->AddInstrument(TOVNumericDisp::kKindCode));
  display->SetBackColor(0x8000000F);  // the button face
  auto* frame = display->findChild<TFrameShape*>();
  ASSERT_NE(frame, nullptr);
  const QImage drawn = frame->grab().toImage();
  EXPECT_EQ(drawn.pixelColor(drawn.width() / 2, drawn.height() / 2),
            QGuiApplication::palette().color(QPalette::Active, QPalette::Button));
}

// The toolkit's standard keys run the four file commands from anywhere in
// the window, also in edit mode with a selection.
TEST_F(FileHandlingFixture, TheStandardKeysRunTheFileCommands) {
  const fs::path dir = ScratchDir() / "keys";
  fs::create_directories(dir);
  form->show();
  QApplication::setActiveWindow(form.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  TSheet* sheet = Run().CurrentSheet();
  TOVElement* first = sheet->ElementList().front();
  auto* comp = dynamic_cast<TEditComp*>(first->EditMarker());
  ASSERT_NE(comp, nullptr);
  QTest::mouseClick(comp, Qt::LeftButton, Qt::NoModifier, comp->rect().center());  // a selection
  auto keys = [&](QKeyCombination combination, std::vector<ModalAnswers::Answer> answers) {
    // A closed dialog hands the activation back on its own time.
    QApplication::setActiveWindow(form.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    return Answering(std::move(answers), [&] {
      QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : form.get(),
                      combination.key(), combination.keyboardModifiers());
    });
  };
  EXPECT_EQ(keys(Qt::CTRL | Qt::SHIFT | Qt::Key_S, {ModalAnswers::Pick(Q(dir / "Tasten"))}),
            QStringList{"Speichern unter"});
  EXPECT_TRUE(fs::is_regular_file(dir / "Tasten.orvn"));
  EXPECT_EQ(Caption(), "Tasten - Orvana");
  first->SetX(first->X() + 40);
  EXPECT_TRUE(keys(Qt::CTRL | Qt::Key_S, {}).isEmpty()) << "a named project saves without asking";
  EXPECT_FALSE(Files().Modified());
  EXPECT_EQ(keys(Qt::CTRL | Qt::Key_O, {ModalAnswers::Cancel()}), QStringList{"Öffnen"});
  EXPECT_TRUE(keys(Qt::CTRL | Qt::Key_N, {}).isEmpty());
  EXPECT_TRUE(IsEmptyProject());
  EXPECT_EQ(Caption(), "Orvana");
}

// The tooltips of the four project buttons name their keys as a German
// keyboard labels them, and the named key runs what the button runs.
TEST_F(FileHandlingFixture, TheProjectButtonsNameTheirKeys) {
  form->show();
  QApplication::setActiveWindow(form.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  const struct {
    int button;
    const char* tip;
    QString dialog;  // what the button and the key open
  } cases[] = {
      {0, "Neues Projekt (Strg+N)", ""},
      {1, "Projekt öffnen (Strg+O)", "Öffnen"},
      {2, "Projekt speichern unter (Strg+Umschalt+S)", "Speichern unter"},
      {3, "Projekt speichern (Strg+S)", "Speichern unter"},  // a new project has no name yet
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tip);
    const QString tip = IconButton(c.button)->toolTip();
    EXPECT_EQ(tip, QString::fromUtf8(c.tip));
    const QString named = tip.section(QLatin1Char('('), 1).chopped(1);
    QString portable = named;
    portable.replace(QStringLiteral("Strg"), QStringLiteral("Ctrl")).replace(QStringLiteral("Umschalt"), "Shift");
    const QKeySequence key = QKeySequence::fromString(portable, QKeySequence::PortableText);
    ASSERT_EQ(key.count(), 1);
    const QStringList byButton =
        Answering({ModalAnswers::Cancel()}, [&] { QTest::mouseClick(IconButton(c.button), Qt::LeftButton); });
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    const QStringList byKey = Answering({ModalAnswers::Cancel()},
                                        [&] { QTest::keyClick(form.get(), key[0].key(), key[0].keyboardModifiers()); });
    EXPECT_EQ(byKey, byButton);
    EXPECT_EQ(byKey, c.dialog.isEmpty() ? QStringList() : QStringList{c.dialog});
  }
}

// "Änderungen speichern?" says which project the changes belong to.
TEST_F(FileHandlingFixture, TheSaveQuestionNamesTheProject) {
  QString said;
  const ModalAnswers::Answer read = [&said](QDialog* dialog) {
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) said = box->informativeText();
    dialog->reject();  // "Abbrechen"
  };
  Run().TabStrip()->SetCaption(0, "Halle");
  EXPECT_EQ(Answering({read}, [&] { Files().NewProject(); }), QStringList{kQuestion});
  EXPECT_EQ(said, "Das neue Projekt wurde noch nicht gespeichert.");

  ASSERT_TRUE(Files().SaveFileAs(Q(ScratchDir() / "Kesselhaus.orvn")));
  Run().TabStrip()->SetCaption(0, "Werk");
  EXPECT_EQ(Answering({read}, [&] { Files().NewProject(); }), QStringList{kQuestion});
  EXPECT_EQ(said, QString::fromUtf8("\u201EKesselhaus.orvn\u201C wurde seit dem letzten Speichern geändert."));
  EXPECT_EQ(Run().SheetName(0), "Werk") << "cancelled: the panel stays";
}

TEST(RecentFiles, NewestFirstOnceEachAtMostEightAndKeptInItsFile) {
  const fs::path storage = ScratchDir() / "recent" / "list";
  fs::remove_all(storage.parent_path());
  {
    TRecentFiles recent(Q(storage));
    EXPECT_TRUE(recent.Files().isEmpty()) << "no file yet";
    for (int i = 1; i <= 10; ++i) recent.Add(QStringLiteral("/p/%1.orvn").arg(i));
    recent.Add(QStringLiteral("/p/8.orvn"));  // again: to the front, once
    recent.Remove(QStringLiteral("/p/5.orvn"));
    recent.Remove(QStringLiteral("/p/nie.orvn"));
    EXPECT_EQ(recent.Files(), (QStringList{"/p/8.orvn", "/p/10.orvn", "/p/9.orvn", "/p/7.orvn", "/p/6.orvn",
                                           "/p/4.orvn", "/p/3.orvn"}));
  }
  EXPECT_EQ(TRecentFiles(Q(storage)).Files().size(), 7) << "read back by the next run";
  EXPECT_EQ(TRecentFiles(Q(storage)).Files().front(), "/p/8.orvn");
  EXPECT_TRUE(TRecentFiles().Files().isEmpty()) << "without storage, nothing is read";

  // What is not a list of ours is read as far as it makes sense, or not at all.
  WriteBytes(storage, std::string("/a.orvn\n\n  /b.orvn  \n/a.orvn\n") + std::string(20, '\n'));
  EXPECT_EQ(TRecentFiles(Q(storage)).Files(), (QStringList{"/a.orvn", "/b.orvn"}));
  WriteBytes(storage, std::string(TRecentFiles::kMaxStorageBytes + 1, 'x'));
  EXPECT_TRUE(TRecentFiles(Q(storage)).Files().isEmpty());
}

// The projects opened or saved last are under the open button's arrow and on
// the sheet a new program starts with; a project that went away leaves the
// list with a message when it is picked.
TEST_F(FileHandlingFixture, RecentProjectsAreOfferedUnderTheOpenButtonAndOnTheStartSheet) {
  const fs::path dir = ScratchDir() / "recent-window";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const QString storage = Q(dir / "list");
  WriteBytes(dir / "a.orvn", "OVSHEET\r\nname \"A\"\r\n");
  WriteBytes(dir / "b.orvn", "OVSHEET\r\nname \"B\"\r\n");
  form.reset();
  form = std::make_unique<TMainForm>(TRecovery::DefaultFolder(), storage);
  form->show();
  auto panel = [&] { return form->findChild<TRecentPanel*>(QStringLiteral("RecentPanel")); };
  ASSERT_NE(panel(), nullptr);
  EXPECT_FALSE(panel()->isVisible()) << "nothing to offer yet";
  Files().OpenFile(Q(dir / "a.orvn"));
  Files().OpenFile(Q(dir / "b.orvn"));

  // The arrow of the open button opens the list, newest first.
  TIconButton* open = IconButton(1);
  QTest::mouseClick(open, Qt::LeftButton, {}, open->ArrowRect().center());
  QMenu* menu = open->Menu();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(menu->isVisible());
  QStringList items;
  for (QAction* action : menu->actions()) items << action->text();
  EXPECT_EQ(items, (QStringList{"&1  b.orvn", "&2  a.orvn"}));
  EXPECT_EQ(menu->actions().back()->toolTip(), Q(dir / "a.orvn"));
  menu->actions().back()->trigger();
  menu->hide();
  EXPECT_EQ(Run().SheetName(0), "A");
  EXPECT_EQ(Files().Recent().Files().front(), Q(dir / "a.orvn"));

  // The next run shows them on its start sheet, at the right, until the
  // panel is replaced.
  form.reset();
  form = std::make_unique<TMainForm>(TRecovery::DefaultFolder(), storage);
  form->show();
  QCoreApplication::processEvents();
  ASSERT_TRUE(panel()->isVisible());
  EXPECT_LE(panel()->geometry().right(), Run().width() - 1);
  auto* first = panel()->findChild<QPushButton*>(QStringLiteral("RecentFile0"));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->text(), "a  (recent-window)");
  auto* second = panel()->findChild<QPushButton*>(QStringLiteral("RecentFile1"));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->text(), "b  (recent-window)");
  EXPECT_TRUE(Answering({}, [&] { QTest::mouseClick(second, Qt::LeftButton); }).isEmpty());
  EXPECT_EQ(Run().SheetName(0), "B");
  EXPECT_FALSE(panel()->isVisible());

  // A project that went away: picked, it leaves the list with a message.
  fs::remove(dir / "a.orvn");
  form.reset();
  form = std::make_unique<TMainForm>(TRecovery::DefaultFolder(), storage);
  form->show();
  QCoreApplication::processEvents();
  ASSERT_TRUE(panel()->isVisible());
  auto* gone = panel()->findChild<QPushButton*>(QStringLiteral("RecentFile1"));
  ASSERT_NE(gone, nullptr);
  ASSERT_EQ(gone->text(), "a  (recent-window)");
  EXPECT_EQ(Answering({ModalAnswers::Ok()}, [&] { QTest::mouseClick(gone, Qt::LeftButton); }),
            QStringList{"\u201E" + Q(dir / "a.orvn") +
                        "\u201C gibt es nicht mehr; der Eintrag wurde aus der Liste entfernt."});
  EXPECT_EQ(Files().Recent().Files(), QStringList{Q(dir / "b.orvn")});
  EXPECT_EQ(TRecentFiles(storage).Files(), QStringList{Q(dir / "b.orvn")});
  EXPECT_EQ(InstrumentCount(), startCount) << "the start panel stays";

  // A change to the start panel takes the list away: the sheet is the user's.
  Run().TabStrip()->SetCaption(0, "Eigenes");
  QTest::keyClick(form.get(), Qt::Key_Shift);  // the modified check follows the user's keys
  EXPECT_TRUE(QTest::qWaitFor([&] { return !panel()->isVisible(); }, 2000));
}
