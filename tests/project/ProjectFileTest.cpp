#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>

#include <sys/stat.h>

#include "ProjectTestSupport.h"

namespace {

// A project that uses every entry kind, two sheets and the awkward values.
void BuildRichProject(TFakeWorkspace& ws) {
  TFakeProject& p = ws.project;
  TFakePort& port = p.AddPort();
  port.port = "/dev/ttyUSB0";
  port.baudrate = -115200;
  TFakeSheet& first = ws.Sheet(0);
  first.name = "Übersicht";
  first.picMode = 3;
  first.bckColor = 0x8000000F;

  TFakeLed& led = p.AddInstrument<TFakeLed>(p.ledSet);
  led.denom = "Druck \"innen\"";
  led.source = "#5+1 \t";  // trailing blanks of texts are not kept
  led.showDenom = false;
  led.showSource = true;
  led.left = -5;
  led.top = -2147483647 - 1;
  led.width = 80;
  led.height = 60;
  led.colorQty = 10;
  for (std::uint32_t i = 1; i <= 10; ++i) led.colors[i] = 0x00A00000 + i;
  led.font = {"DejaVu Sans", -12, 0x000000FF, true, false, true, true};
  led.frameWidth = -3;

  TFakeSheet& second = p.AddSheet();
  second.name = "Blatt 2";
  second.picFile = "bild.png";
  second.picMode = 9;  // outside the name list: written as the bare key
  TFakeGauge& gauge = p.AddInstrument<TFakeGauge>(p.gaugeSet);
  gauge.minValue = -0.25;
  gauge.maxValue = 1.5e-7;
  gauge.scale = 2;
  gauge.left = 2147483647;
  // No section: left out of the file with the message.
  p.AddInstrument<TFakeGauge>(nullptr).denom = "lost";
  // A sub-element is written by its owner, never by itself.
  p.AddInstrument<TFakeGauge>(p.gaugeSet).isSubElement = true;
}

class ProjectFile : public ::testing::Test {
 protected:
  std::unique_ptr<TFakeWorkspace> saved = std::make_unique<TFakeWorkspace>();
  std::unique_ptr<TFakeWorkspace> loaded = std::make_unique<TFakeWorkspace>();
  std::filesystem::path file = ScratchDir() / "project.orvn";
};

TEST_F(ProjectFile, RoundTripRestoresEveryKindAndTheMendedValues) {
  BuildRichProject(*saved);
  ASSERT_TRUE(saved->SaveTo(file));
  EXPECT_EQ(saved->project.messages, std::vector<std::string>{"OVFileLoadSet not assigned in Unit uInit!"});
  const std::string bytes = ReadBytes(file);
  EXPECT_NE(bytes.find("\r\ndenom \"Druck \"innen\"\"\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\r\npicMode\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\r\nfont name=\"DejaVu Sans\" size=-12 color=$000000FF style=bold,strikeout,underline\r\n"),
            std::string::npos);

  ASSERT_TRUE(loaded->LoadFrom(file));
  EXPECT_EQ(loaded->project.editorCloses, 1);
  TFakeWorkspace& s = *saved;
  TFakeWorkspace& l = *loaded;
  ASSERT_EQ(l.project.ports.size(), 1u);
  EXPECT_EQ(l.project.ports[0]->port, "/dev/ttyUSB0");
  EXPECT_EQ(l.project.ports[0]->baudrate, -115200);
  ASSERT_EQ(l.project.sheets.size(), 2u);
  EXPECT_EQ(l.Sheet(0).name, "Übersicht");
  EXPECT_EQ(l.Sheet(0).picMode, 3);
  EXPECT_EQ(l.Sheet(0).bckColor, 0x8000000Fu);
  EXPECT_EQ(l.Sheet(1).name, "Blatt 2");
  EXPECT_EQ(l.Sheet(1).picFile, "bild.png");
  EXPECT_EQ(l.Sheet(1).picMode, 1);

  ASSERT_EQ(l.Sheet(0).instruments.size(), 1u);
  const TFakeLed& a = s.Instrument<TFakeLed>(0, 0);
  const TFakeLed& b = l.Instrument<TFakeLed>(0, 0);
  EXPECT_EQ(b.denom, a.denom);
  EXPECT_EQ(b.source, "#5+1");
  EXPECT_EQ(b.showDenom, a.showDenom);
  EXPECT_EQ(b.showSource, a.showSource);
  EXPECT_EQ(b.left, a.left);
  EXPECT_EQ(b.top, a.top);
  EXPECT_EQ(b.width, a.width);
  EXPECT_EQ(b.height, a.height);
  EXPECT_EQ(b.colors, a.colors);
  EXPECT_EQ(b.font, a.font);
  EXPECT_EQ(b.frameWidth, a.frameWidth);
  EXPECT_EQ(b.fileSet, l.project.ledSet);

  // The section-less gauge is missing; the sub-element is not written either.
  ASSERT_EQ(l.Sheet(1).instruments.size(), 1u);
  const TFakeGauge& g = l.Instrument<TFakeGauge>(1, 0);
  EXPECT_EQ(g.minValue, -0.25);
  EXPECT_EQ(g.maxValue, 1.5e-7);
  EXPECT_EQ(g.scale, 2);
  EXPECT_EQ(g.left, 2147483647);
  EXPECT_EQ(l.project.created, 5);
}

TEST_F(ProjectFile, InactiveEntriesAreNotWrittenButStillRead) {
  TFakeLed& led = saved->project.AddInstrument<TFakeLed>(saved->project.ledSet);
  for (std::uint32_t i = 1; i <= 10; ++i) led.colors[i] = 0xFF000000 + i;
  led.colorQty = 2;
  // Another LED of the same kind decides for itself.
  TFakeLed& other = saved->project.AddInstrument<TFakeLed>(saved->project.ledSet);
  other.colorQty = 10;
  ASSERT_TRUE(saved->SaveTo(file));
  const std::string bytes = ReadBytes(file);
  EXPECT_NE(bytes.find("ledColor2 $FF000002"), std::string::npos);
  EXPECT_EQ(bytes.find("ledColor3 $FF000003"), std::string::npos);
  EXPECT_NE(bytes.find("ledColor10"), std::string::npos);

  ASSERT_TRUE(loaded->LoadFrom(file));
  const TFakeLed& back = loaded->Instrument<TFakeLed>(0, 0);
  const TFakeLed defaults;
  EXPECT_EQ(back.colors[1], 0xFF000001u);
  EXPECT_EQ(back.colors[2], 0xFF000002u);
  for (std::size_t i = 3; i <= 10; ++i) EXPECT_EQ(back.colors[i], defaults.colors[i]) << i;
}

TEST_F(ProjectFile, WorkedExampleCreatesPortSheetAndLed) {
  const char* text =
      "OVCOMPORT\r\nport \"COM3\"\r\nbaudrate 115200\r\ndatabit 8\r\nparity \"N\"\r\nstopbit 0\r\n"
      "OVSHEET\r\nname \"Blatt 1\"\r\npicFile \"\"\r\npicMode fixWidth\r\npicWidth 1920\r\npicHeight 1080\r\n"
      "bckColor $00E9DCD1\r\neditColor $00D2EAEC\r\n"
      "OVLED\r\ndenom \"\"\r\nsource \"\"\r\nshowDenom true\r\nshowSource false\r\nposition x=40 y=24\r\n"
      "size x=80 y=60\r\ncolorQty 2\r\nledOff $00808080\r\nledColor1 $0000FF00\r\nledColor2 $000000FF\r\n"
      "font name=\"Segoe UI\" size=10 color=$00000000 style=bold\r\nframeColor $00808080\r\nframewidth 1\r\n";
  loaded->Sheet(0).name = "vorher";
  loaded->Sheet(0).picMode = 0;
  ASSERT_TRUE(loaded->LoadText(text));
  const TFakeProject& p = loaded->project;
  ASSERT_EQ(p.ports.size(), 1u);
  EXPECT_EQ(p.ports[0]->port, "COM3");
  EXPECT_EQ(p.ports[0]->baudrate, 115200);
  EXPECT_EQ(p.ports[0]->databit, 8);
  EXPECT_EQ(p.ports[0]->parity, "N");
  EXPECT_EQ(p.ports[0]->stopbit, 0);
  ASSERT_EQ(p.sheets.size(), 1u);  // the first sheet is reused
  EXPECT_EQ(loaded->Sheet(0).name, "Blatt 1");
  EXPECT_EQ(loaded->Sheet(0).picMode, 1);
  EXPECT_EQ(loaded->Sheet(0).bckColor, 0x00E9DCD1u);
  ASSERT_EQ(loaded->Sheet(0).instruments.size(), 1u);
  const TFakeLed& led = loaded->Instrument<TFakeLed>(0, 0);
  const TFakeLed defaults;
  EXPECT_EQ(led.left, 40);
  EXPECT_EQ(led.top, 24);
  EXPECT_EQ(led.width, 80);
  EXPECT_EQ(led.height, 60);
  EXPECT_EQ(led.colors[1], 0x0000FF00u);
  EXPECT_EQ(led.colors[2], 0x000000FFu);
  EXPECT_EQ(led.colors[3], defaults.colors[3]);
  EXPECT_EQ(led.font, (TFontDesc{"Segoe UI", 10, 0, true, false, false, false}));
  EXPECT_EQ(led.frameColor, 0x00808080u);
  EXPECT_EQ(led.frameWidth, 1);
  // Setters run in file order: X before Y.
  EXPECT_EQ(led.setterLog, (std::vector<std::string>{"left", "top"}));
}

TEST_F(ProjectFile, HeadersMatchByPrefixInRegistrationOrderAndUnknownSectionsAreSkipped) {
  int barsCreated = 0;
  // Registered after OVLED, so OVLED wins for the header OVLEDBAR.
  loaded->engine.SetList.Add("OVLEDBAR", [&barsCreated]() -> TFLObject* {
    ++barsCreated;
    return nullptr;
  });
  // A section whose create operation gives nothing: its lines are consumed.
  loaded->engine.SetList.Add("OVNULL", [] { return nullptr; });
  const char* text =
      "denom \"before any header\"\n"
      "\n"
      "OVSHEETX\n"
      "name \"eins\"\n"
      "\n"
      "OVFOO\n"
      "name \"foo\"\n"
      "denom \"foo\"\n"
      "OVNULL\n"
      "name \"null\"\n"
      "OVLEDBAR\n"
      "denom \"bar\"\n"
      "ovled\n"
      "denom \"lower-case header is an entry line\"\n"
      "OVSHEET\n"
      "OVSHEET\n"
      "name \"drei\"\n"
      "Other\n"
      "name \"other\"\n";
  ASSERT_TRUE(loaded->LoadText(text));
  const TFakeProject& p = loaded->project;
  EXPECT_EQ(barsCreated, 0);
  ASSERT_EQ(p.sheets.size(), 3u);
  EXPECT_EQ(loaded->Sheet(0).name, "eins");
  ASSERT_EQ(loaded->Sheet(0).instruments.size(), 1u);
  // Every entry line up to the next header is the LED's, the later one wins.
  EXPECT_EQ(loaded->Instrument<TFakeLed>(0, 0).denom, "lower-case header is an entry line");
  EXPECT_EQ(loaded->Sheet(1).name, "Blatt 1");  // a header alone leaves the defaults
  EXPECT_EQ(loaded->Sheet(2).name, "drei");
}

TEST_F(ProjectFile, ValueCopyCopiesEveryEntryAndPassesOverForeignClasses) {
  TFakeProject& p = saved->project;
  TFakeLed& source = p.AddInstrument<TFakeLed>(p.ledSet);
  source.denom = "Quelle";
  source.left = 7;
  source.top = -9;
  source.colors[10] = 0x123456;
  source.font = {"Mono", 8, 0xFF, false, true, true, false};
  source.showDenom = false;
  source.colorQty = 1;  // inactive entries are copied as well
  TFakeLed& dest = p.AddInstrument<TFakeLed>(p.ledSet);
  p.ledSet->ValueCopy(dest, source);
  EXPECT_EQ(dest.denom, "Quelle");
  EXPECT_EQ(dest.left, 7);
  EXPECT_EQ(dest.top, -9);
  EXPECT_EQ(dest.colors, source.colors);
  EXPECT_EQ(dest.font, source.font);
  EXPECT_FALSE(dest.showDenom);

  // A gauge takes the shared entries declared on the base class, nothing else.
  TFakeGauge& gauge = p.AddInstrument<TFakeGauge>(p.gaugeSet);
  p.ledSet->ValueCopy(gauge, source);
  EXPECT_EQ(gauge.denom, "Quelle");
  EXPECT_EQ(gauge.left, 7);
  // And an object of an unrelated class is left alone.
  TFakePort port;
  p.ledSet->ValueCopy(port, source);
  EXPECT_EQ(port.port, "COM5");
}

TEST_F(ProjectFile, RealWrittenUnderOneSeparatorLoadsUnderTheOther) {
  for (char writeSep : {',', '.'}) {
    const char readSep = writeSep == ',' ? '.' : ',';
    SCOPED_TRACE(std::string("written with ") + writeSep);
    auto out = std::make_unique<TFakeWorkspace>();
    auto in = std::make_unique<TFakeWorkspace>();
    out->project.AddInstrument<TFakeGauge>(out->project.gaugeSet).minValue = 0.5;
    {
      SeparatorScope scope(writeSep);
      ASSERT_TRUE(out->SaveTo(file));
    }
    EXPECT_NE(ReadBytes(file).find(std::string("minValue 0") + writeSep + "5\r\n"), std::string::npos);
    SeparatorScope scope(readSep);
    ASSERT_TRUE(in->LoadFrom(file));
    EXPECT_EQ(in->Instrument<TFakeGauge>(0, 0).minValue, 0.5);
  }
}

TEST_F(ProjectFile, WritesCrLfAndReadsLfAlike) {
  BuildRichProject(*saved);
  ASSERT_TRUE(saved->SaveTo(file));
  const std::string crlf = ReadBytes(file);
  ASSERT_GE(crlf.size(), 2u);
  EXPECT_EQ(crlf.compare(0, 10, "OVCOMPORT\r"), 0);  // no byte-order mark
  EXPECT_EQ(crlf.substr(crlf.size() - 2), "\r\n");
  std::string lf;
  for (std::size_t i = 0; i < crlf.size(); ++i) {
    if (crlf[i] == '\n') {
      EXPECT_TRUE(i > 0 && crlf[i - 1] == '\r') << "bare LF at " << i;
    }
    if (crlf[i] != '\r') lf += crlf[i];
  }
  EXPECT_EQ(lf.find('\r'), std::string::npos);
  auto fromLf = std::make_unique<TFakeWorkspace>();
  ASSERT_TRUE(fromLf->LoadText(lf, "lf.orvn"));
  ASSERT_TRUE(loaded->LoadFrom(file));
  // Both files give the same project, which saves to the same bytes.
  ASSERT_TRUE(fromLf->SaveTo(ScratchDir() / "lf-resaved.orvn"));
  ASSERT_TRUE(loaded->SaveTo(ScratchDir() / "crlf-resaved.orvn"));
  EXPECT_EQ(ReadBytes(ScratchDir() / "lf-resaved.orvn"), ReadBytes(ScratchDir() / "crlf-resaved.orvn"));
}

TEST_F(ProjectFile, UnopenableFilesReportFailure) {
  const auto missingDir = ScratchDir() / "no-such-dir" / "p.orvn";
  EXPECT_FALSE(saved->SaveTo(missingDir));
  EXPECT_FALSE(std::filesystem::exists(missingDir));
  EXPECT_FALSE(saved->SaveTo(""));
  // A file that opens but cannot take the data is a failure too, not a success.
  if (std::filesystem::exists("/dev/full")) {
    saved->project.AddInstrument<TFakeLed>(saved->project.ledSet);
    EXPECT_FALSE(saved->SaveTo("/dev/full"));
  }
  EXPECT_FALSE(loaded->LoadFrom(ScratchDir() / "missing.orvn"));
  EXPECT_FALSE(loaded->LoadFrom(ScratchDir()));  // a directory opens but cannot be read
  EXPECT_EQ(loaded->project.created, 0);
  // An empty file is no error and yields the reset project.
  EXPECT_TRUE(loaded->LoadText(""));
  EXPECT_EQ(loaded->project.sheets.size(), 1u);
  EXPECT_EQ(loaded->project.created, 0);
}

TEST_F(ProjectFile, OnlyRegularFilesUpToTheBoundAreRead) {
  // A FIFO without a writer would block the open; devices never end.
  const auto fifo = ScratchDir() / "project.fifo";
  std::filesystem::remove(fifo);
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A file just over the bound (sparse, so it costs no disk) and one at it.
  const auto tooLarge = ScratchDir() / "too-large.orvn";
  const auto atBound = ScratchDir() / "at-bound.orvn";
  {
    std::ofstream(atBound) << "OVLED\n";
    std::filesystem::resize_file(atBound, TFLTextFile::kMaxFileSize);
    std::ofstream(tooLarge) << "OVLED\n";
    std::filesystem::resize_file(tooLarge, TFLTextFile::kMaxFileSize + 1);
  }
  for (const std::filesystem::path& file :
       {fifo, std::filesystem::path("/dev/zero"), std::filesystem::path("/dev/urandom"), tooLarge}) {
    SCOPED_TRACE(file.string());
    EXPECT_FALSE(loaded->LoadFrom(file));
    EXPECT_EQ(loaded->project.created, 0);
  }
  EXPECT_TRUE(loaded->LoadFrom(atBound));
  EXPECT_EQ(loaded->project.created, 1);
  std::filesystem::remove(fifo);
  std::filesystem::remove(tooLarge);
  std::filesystem::remove(atBound);
}

}  // namespace

TEST_F(ProjectFile, OneSectionAsTextIsTheSavedFilesSectionAndReadsBackAsOneObject) {
  BuildRichProject(*saved);
  ASSERT_TRUE(saved->SaveTo(file));
  const std::string bytes = ReadBytes(file);
  TFakeProject& p = saved->project;
  const TFakeLed& led = saved->Instrument<TFakeLed>(0, 0);
  const std::string text = saved->engine.SaveSetText(*p.ledSet, led);
  ASSERT_EQ(text.rfind("OVLED\r\n", 0), 0u);
  const std::size_t at = bytes.find(text);
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(bytes.compare(at + text.size(), 2, "OV"), 0);  // the whole section, up to the next header

  const auto onlyLeds = [&p](const TFLSet& set) { return &set == p.ledSet; };
  const int created = p.created;
  TFLObject* read = saved->engine.LoadSetText("junk\r\n" + text + "OVLED\r\ndenom \"zweites\"\r\n", onlyLeds);
  EXPECT_EQ(p.created, created + 1);  // later sections are passed over
  auto* copy = dynamic_cast<TFakeLed*>(read);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->denom, led.denom);
  EXPECT_EQ(copy->colors, led.colors);
  EXPECT_EQ(copy->font, led.font);
  EXPECT_EQ(copy->top, led.top);

  // A section the caller refuses, an unknown one or none: nothing is created.
  for (const char* refused : {"OVSHEET\r\nname \"x\"\r\n", "OVCOMPORT\r\n", "OVNOTHING\r\n", "denom \"x\"\r\n", ""}) {
    SCOPED_TRACE(refused);
    EXPECT_EQ(saved->engine.LoadSetText(refused, onlyLeds), nullptr);
    EXPECT_EQ(p.created, created + 1);
  }
  // The file engine still reads and writes files afterwards.
  ASSERT_TRUE(loaded->LoadFrom(file));
  EXPECT_EQ(loaded->Instrument<TFakeLed>(0, 0).denom, led.denom);
}
