#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "../support/ChildProcess.h"
#include "../support/FileSizeLimit.h"
#include "../support/TestInstrumentHost.h"
#include "InstrumentTestSupport.h"
#include "instruments/TOVFileRec.h"
#include "project/ProjectPaths.h"
#include "services/TCompareTimer.h"
#include "services/TElidingLabel.h"

namespace {

std::vector<std::string> Lines(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const std::string all = file.readAll().toStdString();
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = all.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(all.substr(start, end - start));
  if (start != all.size()) lines.push_back("<unterminated>" + all.substr(start));
  return lines;
}

bool IsDateLine(const std::string& line) {
  static const QRegularExpression pattern(QStringLiteral("^--- .+ \\d{1,2}:\\d\\d:\\d\\d ---$"));
  return pattern.match(QString::fromStdString(line)).hasMatch();
}

// The test's folder is the project's: its recorders write there without
// asking.
struct ProjectFolderScope {
  explicit ProjectFolderScope(const QTemporaryDir& dir) : previous(ProjectDir()) {
    SetProjectDir(QDir(dir.path()).canonicalPath().toStdString() + "/");
  }
  ~ProjectFolderScope() { SetProjectDir(previous); }
  std::string previous;
};

struct RecorderFixture : ::testing::Test {
  SeparatorScope comma{','};
  QTemporaryDir dir;
  TestInstrumentHost panel;
  ProjectFolderScope project{dir};
  QWidget sheet;
  std::atomic<std::int64_t> now{0};
  TOVFileRec* rec = NewRecorder("rec.dat");

  TOVFileRec* NewRecorder(const QString& name) {
    auto* r = new TOVFileRec(&sheet, panel);
    r->SetClock([this] { return now.load(); });
    r->SetFileName(dir.filePath(name).toStdString());
    return r;
  }
  QString Path() const { return dir.filePath(QStringLiteral("rec.dat")); }
  void ValueAt(std::int64_t ms, double value) {
    now = ms;
    rec->SetValue(value);
  }
};

}  // namespace

TEST_F(RecorderFixture, WritesPlainAndCsvLinesWithTheLocaleSeparator) {
  const struct {
    const char* name;
    bool csv, ordinal, timestamp;
    std::vector<std::string> lines;  // after the date line
  } cases[] = {
      {"plain defaults", false, true, false, {"1 12,3", "2 12,5"}},
      {"plain, all fields", false, true, true, {"1 0,20 12,3", "2 1,25 12,5"}},
      {"plain, value only", false, false, false, {"12,3", "12,5"}},
      {"csv, all fields", true, true, true, {"1;0,20;12,3;", "2;1,25;12,5;"}},
      {"csv, value only", true, false, false, {"12,3;", "12,5;"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rec->Reset();
    rec->SetCsv(c.csv);
    rec->SetOrdinal(c.ordinal);
    rec->SetTimestamp(c.timestamp);
    now = 1000;
    rec->StreamStart();
    ASSERT_TRUE(rec->FileOpen());
    ValueAt(1200, 12.3);
    ValueAt(2245, 12.5);
    rec->UpdateView();
    rec->StreamStop();
    std::vector<std::string> lines = Lines(Path());
    if (c.csv) {
      ASSERT_FALSE(lines.empty());
      EXPECT_EQ(lines.front(), "sep=;");
      lines.erase(lines.begin());
    }
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(IsDateLine(lines[0])) << lines[0];
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()), c.lines);
  }
}

// A bare file name, or none, lies beside the project file, wherever the
// program was started from.
TEST_F(RecorderFixture, BareNamesAreWrittenIntoTheProjectFolder) {
  const std::string previous = ProjectDir();
  SetProjectDir(QDir(dir.path()).canonicalPath().toStdString() + "/");
  for (const char* name : {"beside.csv", ""}) {
    SCOPED_TRACE(name);
    rec->SetFileName(name);
    rec->Reset();
    rec->StreamStart();
    ASSERT_TRUE(rec->FileOpen());
    ValueAt(100, 7);
    rec->StreamStop();
    const QString expected = dir.filePath(*name != 0 ? QString::fromLatin1(name) : QStringLiteral("record.dat"));
    EXPECT_EQ(QString::fromStdString(rec->FilePath()), QFileInfo(expected).absoluteFilePath());
    EXPECT_EQ(Lines(expected).size(), 2u);
  }
  SetProjectDir(previous);
}

TEST_F(RecorderFixture, AppendsAfterReconnectAndOverwritesAfterReset) {
  rec->SetTimestamp(true);
  now = 1000;
  rec->StreamStart();
  ValueAt(1500, 1);
  ValueAt(2000, 2);
  rec->StreamStop();
  now = 9000;  // seven seconds disconnected do not count
  rec->StreamStart();
  ValueAt(9500, 3);
  rec->StreamStop();
  std::vector<std::string> lines = Lines(Path());
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_TRUE(IsDateLine(lines[3]));
  EXPECT_EQ(lines[1], "1 0,50 1");
  EXPECT_EQ(lines[2], "2 1,00 2");
  EXPECT_EQ(lines[4], "3 1,50 3");

  rec->Reset();
  now = 20000;
  rec->StreamStart();
  ValueAt(20100, 4);
  rec->StreamStop();
  lines = Lines(Path());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], "1 0,10 4");

  // Appending to a file that has gone in between creates it again.
  ASSERT_TRUE(QFile::remove(Path()));
  rec->StreamStart();
  ValueAt(20300, 5);
  rec->StreamStop();
  lines = Lines(Path());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], "2 0,30 5");
}

// A new recording (after creation, open or reset) never destroys the old one:
// a non-empty file is first moved aside with a time stamp in its name, and the
// label says so; an empty one is simply replaced.
TEST_F(RecorderFixture, ANewRecordingKeepsTheOldFileAsABackup) {
  const std::string old = "--- alte Messung ---\r\n1 4,25\r\n2 4,50\r\n";
  {
    QFile file(Path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(old.data(), static_cast<qint64>(old.size()));
  }
  const QRegularExpression backupName(QStringLiteral("^rec-\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d(-\\d+)?\\.dat$"));
  auto backups = [&] {
    QStringList names;
    for (const QString& name : QDir(dir.path()).entryList(QDir::Files))
      if (backupName.match(name).hasMatch()) names << name;
    return names;
  };
  rec->StreamStart();
  ValueAt(100, 7);
  rec->StreamStop();
  ASSERT_EQ(backups().size(), 1);
  QFile kept(dir.filePath(backups().front()));
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll().toStdString(), old);
  EXPECT_EQ(rec->Backup(), dir.filePath(backups().front()));
  EXPECT_TRUE(rec->FileLabel()->text().contains(QStringLiteral("alte Datei gesichert: ") + backups().front()))
      << rec->FileLabel()->text().toStdString();
  std::vector<std::string> lines = Lines(Path());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], "1 7");

  // Reconnecting appends and keeps no further copy; a reset starts anew, within
  // the same second too, and keeps this recording under a second name.
  rec->StreamStart();
  rec->StreamStop();
  EXPECT_EQ(backups().size(), 1);
  rec->Reset();
  EXPECT_TRUE(rec->Backup().isEmpty());
  rec->StreamStart();
  rec->StreamStop();
  EXPECT_EQ(backups().size(), 2);

  // An empty file holds nothing to keep.
  rec->StreamStart();
  rec->StreamStop();
  rec->Reset();
  QFile::resize(Path(), 0);
  rec->StreamStart();
  rec->StreamStop();
  EXPECT_EQ(backups().size(), 2);
  EXPECT_TRUE(rec->Backup().isEmpty());
}

// Far more values between two display ticks than the old hand-over held, from
// another thread as the decoder sends them: every one is written, numbered
// without a gap.
TEST_F(RecorderFixture, WritesEveryValueOfABurst) {
  constexpr int kValues = 150000;
  rec->StreamStart();
  std::thread decoder([this] {
    for (int i = 1; i <= kValues; ++i) rec->SetValue(i);
  });
  decoder.join();
  rec->UpdateView();
  rec->StreamStop();
  EXPECT_EQ(rec->LostValues(), 0u);
  EXPECT_EQ(rec->LineNo(), kValues);
  const std::vector<std::string> lines = Lines(Path());
  ASSERT_EQ(lines.size(), std::size_t{kValues} + 1);
  bool continuous = true;
  for (int i = 1; i <= kValues; ++i)
    continuous = continuous && lines[static_cast<std::size_t>(i)] == std::to_string(i) + " " + std::to_string(i);
  EXPECT_TRUE(continuous);
  EXPECT_EQ(rec->FileLabel()->text(), Path());
}

// An idle writer sleeps until the next value: a value that comes after a
// quiet stretch reaches the file without a display cycle kicking the writer,
// and so does the one after that.
TEST_F(RecorderFixture, AValueAfterAQuietStretchReachesTheFileWithoutAKick) {
  rec->StreamStart();
  const auto fileHas = [this](std::size_t values) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Lines(Path()).size() < values + 1 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return Lines(Path()).size() == values + 1;
  };
  for (int value = 1; value <= 3; ++value) {
    SCOPED_TRACE(value);
    ValueAt(value * 1000, value);
    ASSERT_TRUE(fileHas(static_cast<std::size_t>(value)));
    // Long enough for the writer to sync the file and go to sleep.
    std::this_thread::sleep_for(TDurableFile::kSyncInterval + std::chrono::milliseconds(2 * TRecordWriter::kIdleWait));
  }
  rec->StreamStop();
  EXPECT_EQ(Lines(Path()).back(), "3 3");
}

// A disk that fills up during a recording (here a file size limit of 8 KiB):
// the file ends with a whole line, every value not in it counts as lost, also
// those that come after the failure, and the line number is that of the last
// line in the file, so a reconnect would go on from there.
TEST_F(RecorderFixture, AFullDiskCountsEveryValueThatIsNotInTheFile) {
  constexpr int kValues = 5000;
  constexpr int kLater = 7;
  QSignalSpy errors(rec, &TOVFileRec::FileError);
  {
    FileSizeLimit limit(8192);
    rec->StreamStart();
    for (int i = 1; i <= kValues; ++i) rec->SetValue(i);
    for (int i = 0; i < 400 && errors.count() == 0; ++i) {
      rec->UpdateView();
      QTest::qWait(5);
    }
    for (int i = 0; i < kLater; ++i) rec->SetValue(i);
    rec->StreamStop();
  }
  ASSERT_EQ(errors.count(), 1);
  EXPECT_TRUE(errors.front().front().toString().startsWith(QStringLiteral("Schreibfehler")));
  const std::vector<std::string> lines = Lines(Path());
  ASSERT_GE(lines.size(), 2u);
  EXPECT_LE(QFileInfo(Path()).size(), 8192);
  const auto written = static_cast<std::int64_t>(lines.size() - 1);  // after the date line
  EXPECT_GT(written, 100);
  bool whole = true;
  for (std::int64_t i = 1; i <= written; ++i)
    whole = whole && lines[static_cast<std::size_t>(i)] == std::to_string(i) + " " + std::to_string(i);
  EXPECT_TRUE(whole) << lines.back();
  EXPECT_EQ(rec->LineNo(), written);
  EXPECT_EQ(rec->LostValues(), static_cast<std::uint64_t>(kValues + kLater - written));
  EXPECT_TRUE(rec->FileLabel()->text().startsWith(QStringLiteral("Fehler: Schreibfehler")));
}

TEST_F(RecorderFixture, ReportsAFileThatCannotBeOpenedAndWritesNothingElsewhere) {
  const struct {
    const char* name;
    QString file;
    const char* reason;
  } cases[] = {
      {"missing folder", QStringLiteral("gone/rec.dat"), "lässt sich nicht öffnen"},
      {"a folder", QStringLiteral("."), "lässt sich nicht öffnen"},
      {"a pipe nobody reads", QStringLiteral("pipe"), "lässt sich nicht öffnen"},
      {"a pipe somebody reads", QStringLiteral("pipe"), "keine gewöhnliche Datei"},
      {"a device", QStringLiteral("/dev/null"), "keine gewöhnliche Datei"},
  };
  const QByteArray pipe = QFile::encodeName(dir.filePath(QStringLiteral("pipe")));
  ASSERT_EQ(::mkfifo(pipe.constData(), 0600), 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A reader that never reads: opening the pipe for writing would succeed.
    const int reader =
        std::string(c.name) == "a pipe somebody reads" ? ::open(pipe.constData(), O_RDONLY | O_NONBLOCK) : -1;
    // Typed by the user: a device outside the project folder is his choice.
    rec->ChooseFileName((c.file.startsWith(QLatin1Char('/')) ? c.file : dir.filePath(c.file)).toStdString());
    QSignalSpy errors(rec, &TOVFileRec::FileError);
    rec->StreamStart();
    // The writer thread opens the file; the display cycle reports the failure.
    for (int i = 0; i < 400 && errors.count() == 0; ++i) {
      QTest::qWait(5);
      rec->UpdateView();
    }
    if (reader >= 0) ::close(reader);
    EXPECT_FALSE(rec->FileOpen());
    ASSERT_EQ(errors.count(), 1);
    EXPECT_TRUE(errors.front().front().toString().contains(QString::fromUtf8(c.reason)));
    EXPECT_TRUE(rec->FileLabel()->text().startsWith(QStringLiteral("Fehler: ")));
    rec->SetValue(1);
    rec->UpdateView();
    EXPECT_EQ(rec->LostValues(), 1u);  // counted, not written anywhere
    rec->StreamStop();
    rec->Reset();
  }
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
  // A new file name clears the error.
  rec->SetFileName(Path().toStdString());
  EXPECT_EQ(rec->FileLabel()->text(), Path());
}

TEST_F(RecorderFixture, RefusesAFileAnotherRecorderHasOpen) {
  TOVFileRec* other = NewRecorder("rec.dat");
  rec->StreamStart();
  ASSERT_TRUE(rec->FileOpen());
  QSignalSpy errors(other, &TOVFileRec::FileError);
  other->StreamStart();
  EXPECT_FALSE(other->FileOpen());
  ASSERT_EQ(errors.count(), 1);
  EXPECT_TRUE(errors.front().front().toString().contains(QStringLiteral("anderen Rekorder")));
  rec->StreamStop();
  other->StreamStart();  // free again
  EXPECT_TRUE(other->FileOpen());
  other->StreamStop();
}

// A bare or relative name lands in the project folder, an absolute one stays;
// the empty name means "record.dat" there.
TEST_F(RecorderFixture, NamesAreTakenFromTheProjectFolder) {
  const std::string project = QDir(dir.path()).canonicalPath().toStdString() + "/";
  SetProjectDir(project);
  const std::pair<std::string, std::string> cases[] = {
      {"mess.dat", project + "mess.dat"},
      {"", project + "record.dat"},
      {project + "x/abs.dat", project + "x/abs.dat"},
  };
  for (const auto& [name, path] : cases) {
    SCOPED_TRACE(name);
    rec->SetFileName(name);
    EXPECT_EQ(rec->FilePath(), path);
  }
  rec->SetFileName("mess.dat");
  rec->StreamStart();
  ASSERT_TRUE(rec->FileOpen());
  rec->StreamStop();
  SetProjectDir("");
  EXPECT_TRUE(QFile::exists(QString::fromStdString(project + "mess.dat")));
}

// A program killed (SIGKILL) while it records 100 000 values a second: the
// file holds every value up to at most one second before the kill, each in a
// whole line; only the very last line may be cut off.
TEST(RecorderCrash, AKilledProgramLosesAtMostTheLastSecond) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("rec.dat"));
  ChildProcess child(ORVANA_RECORDER_CHILD, {path.toStdString()});
  ASSERT_TRUE(child.Started());
  const std::string hello = child.ReadUntil("\n", std::chrono::seconds(10));
  ASSERT_EQ(hello.rfind("recording ", 0), 0u) << hello;
  const std::int64_t start = std::stoll(hello.substr(10));
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));
  const std::int64_t killedAt = TCompareTimer::SteadyClockMs();
  ASSERT_TRUE(child.Kill());

  std::vector<std::string> lines = Lines(path);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_TRUE(IsDateLine(lines.front())) << lines.front();
  if (lines.back().rfind("<unterminated>", 0) == 0) lines.pop_back();
  std::size_t whole = 1;
  double lastSeconds = 0;
  for (; whole < lines.size(); ++whole) {
    long long number = 0, value = 0;
    double seconds = 0;
    char rest = 0;
    if (std::sscanf(lines[whole].c_str(), "%lld %lf %lld%c", &number, &seconds, &value, &rest) != 3 ||
        number != static_cast<long long>(whole) || value != number)
      break;
    lastSeconds = seconds;
  }
  EXPECT_EQ(whole, lines.size()) << "torn or missing line: " << lines[whole];
  const auto lastValueAt = start + static_cast<std::int64_t>(lastSeconds * 1000);
  EXPECT_GE(lastValueAt, killedAt - 1000) << lines.size() - 1 << " values, the last at " << lastSeconds << " s";
  // The child really recorded through the run (its rate depends on the
  // machine: a sanitizer build on a busy machine records a third of it).
  EXPECT_GT(lines.size(), 1000u);
}

TEST(TOVFileRec, TitleFollowsNameAndFormulaFlags) {
  TestInstrumentHost panel;
  QWidget sheet;
  auto* rec = new TOVFileRec(&sheet, panel);
  EXPECT_EQ(rec->TitleLabel()->text(), "Rekorder");
  rec->SetSource("#5");
  const struct {
    bool denom, source;
    const char* title;
  } cases[] = {{true, true, "Rekorder=#5"}, {true, false, "Rekorder"}, {false, true, "=#5"}, {false, false, ""}};
  for (const auto& c : cases) {
    rec->SetShowDenom(c.denom);
    rec->SetShowSource(c.source);
    EXPECT_EQ(rec->TitleLabel()->text(), c.title);
  }
  EXPECT_TRUE(rec->HideInRun());
  EXPECT_EQ(rec->FileName(), "record.dat");
}

// A recorder narrower than its lines shortens them with "…" instead of
// cutting letters at its edge: the file line keeps the end of the path, the
// title its beginning; the whole file line is in the tooltip.
TEST(TOVFileRec, LongLinesAreShortenedNotCut) {
  TestInstrumentHost panel;
  QWidget sheet;
  auto* rec = new TOVFileRec(&sheet, panel);
  const QString path = QStringLiteral("/home/messung/projekte/halle-3/demo-aufzeichnung.csv");
  rec->SetFileName(path.toStdString());
  rec->SetName("Kesseltemperatur Halle drei");
  rec->SetSource("#1");
  sheet.show();
  struct Line {
    const char* what;
    QLabel* label;
    QString whole;
    bool keepsEnd;
  } lines[] = {{"file", rec->FileLabel(), path, true},
               {"title", rec->TitleLabel(), QStringLiteral("Kesseltemperatur Halle drei=#1"), false}};
  for (int width : {100, 400}) {
    rec->SetW(width);
    for (const Line& line : lines) {
      SCOPED_TRACE(std::string(line.what) + " at " + std::to_string(width));
      auto* label = static_cast<TElidingLabel*>(line.label);
      EXPECT_EQ(label->text().toStdString(), line.whole.toStdString());
      const QString shown = label->ShownText();
      EXPECT_LE(label->fontMetrics().horizontalAdvance(shown), label->width());
      if (width == 400) {
        EXPECT_EQ(shown.toStdString(), line.whole.toStdString());
        continue;
      }
      ASSERT_GT(shown.size(), 4);
      EXPECT_LT(shown.size(), line.whole.size());
      const QString kept = shown.mid(line.keepsEnd ? 1 : 0, shown.size() - 1);
      EXPECT_TRUE(line.keepsEnd ? line.whole.endsWith(kept) : line.whole.startsWith(kept)) << shown.toStdString();
      EXPECT_EQ(line.keepsEnd ? shown.front() : shown.back(), QChar(0x2026));
    }
  }
  EXPECT_TRUE(rec->FileLabel()->toolTip().startsWith(path)) << rec->FileLabel()->toolTip().toStdString();
}

// Values that arrive while the panel is not connected (typed into "Eingang"
// before "Verbinden" or after "Trennen") were never to be recorded: they are
// not counted as lost, and the file line stays black.
TEST_F(RecorderFixture, ValuesWhileNotConnectedAreNotLost) {
  ValueAt(0, 1);
  rec->UpdateView();
  rec->StreamStart();
  ASSERT_TRUE(rec->FileOpen());
  ValueAt(100, 2);
  rec->StreamStop();
  ValueAt(200, 3);
  rec->UpdateView();
  EXPECT_EQ(rec->LostValues(), 0u);
  EXPECT_EQ(rec->FileLabel()->text(), Path());
  EXPECT_EQ(rec->FileLabel()->palette().color(QPalette::WindowText), QColor(Qt::black));
  const std::vector<std::string> lines = Lines(Path());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], "1 2");
}
