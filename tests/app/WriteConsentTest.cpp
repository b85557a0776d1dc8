#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QSettings>
#include <QTest>
#include <QUrl>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "../support/ScratchFolder.h"
#include "ModalAnswers.h"
#include "WindowParts.h"
#include "app/TFileHandling.h"
#include "app/TMainForm.h"
#include "app/TStatusShape.h"
#include "app/TWriteConsent.h"
#include "core/Conversions.h"
#include "instruments/TOVFileRec.h"
#include "propedit/TEEEDateiauswahl.h"
#include "propedit/TEEListing.h"
#include "workspace/TRunSheet.h"
#include "workspace/TSheet.h"
#include "workspace/TTabBar.h"

namespace {

namespace fs = std::filesystem;

QString Q(const fs::path& path) { return QString::fromStdString(path.string()); }

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

std::size_t FileCount(const fs::path& folder) {
  std::size_t n = 0;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) n += entry.is_regular_file() ? 1 : 0;
  return n;
}

const QString kAllow = QString::fromUtf8(TWriteConsent::kAllow);
const QString kRefuse = QString::fromUtf8(TWriteConsent::kRefuse);

// The real window and a scratch folder "base" with a folder "post", where
// projects from someone else arrive, and a folder "aussen" beside it.
struct WriteConsentTest : ::testing::Test {
  void SetUp() override {
    ASSERT_FALSE(base.empty());
    fs::create_directories(post);
    fs::create_directories(out);
    form = std::make_unique<TMainForm>();
    SetDecimalSeparator(',');
  }
  void TearDown() override { form.reset(); }

  TFileHandling& Files() { return form->FileHandling(); }
  QString StatusText() const { return Part<QLabel>(*form, "StatusLabel")->text(); }
  QString StatusTip() const { return Part<TStatusShape>(*form, "ConnectStatus3")->toolTip(); }

  // A project made by someone else: the recorder "Messung" writes to name,
  // a second one to "innen.dat" beside the project, both on channel 5. It is
  // saved as file and then opened as the user opens it.
  void OpenProject(const fs::path& file, const std::string& name) {
    Files().ResetProject();
    MakeRecorder("Messung", name);
    MakeRecorder("Innen", "innen.dat");
    ASSERT_TRUE(Files().SaveFileAs(Q(file)));
    Files().OpenFile(Q(file));
    ASSERT_NE(Recorder("Messung"), nullptr);
  }
  TOVFileRec* MakeRecorder(const std::string& denom, const std::string& name) {
    auto* recorder = static_cast<TOVFileRec*>(form->AddInstrument(TOVFileRec::kKindCode));
    recorder->SetName(denom);
    recorder->SetSource("#5");
    recorder->SetFileName(name);
    return recorder;
  }
  TOVFileRec* Recorder(const std::string& denom) const {
    for (TOVElement* element : form->RunSheet()->CurrentSheet()->ElementList())
      if (auto* recorder = dynamic_cast<TOVFileRec*>(element); recorder != nullptr && recorder->Name() == denom)
        return recorder;
    return nullptr;
  }

  // "Verbinden" in run mode, answering the windows that open; the texts of
  // those that opened.
  QStringList Connect(std::vector<ModalAnswers::Answer> answers = {}) {
    ModalAnswers modal(std::move(answers));
    form->ModeBar()->SetTabIndex(TMainForm::kRun);
    form->TerminalConnect();
    return modal.Seen;
  }
  // One value on channel 5, then "Trennen".
  void RecordAndDisconnect() {
    {
      std::lock_guard<std::mutex> lock(form->Terminal().DecoderLock());
      form->Terminal().DecodeCommand("#5F4,5;");
    }
    form->RefreshChanged();
    form->TerminalDisconnect();
  }
  // What a recorder wrote: its last line, "1 4,5" after one value.
  static std::string LastLine(const fs::path& file) {
    std::string bytes = ReadBytes(file);
    if (bytes.size() < 2) return {};
    bytes.resize(bytes.size() - 2);
    return bytes.substr(bytes.rfind('\n') + 1);
  }

  ScratchFolder scratch{"orvana-consent"};
  fs::path base = scratch.Path();
  fs::path post = base / "post";
  fs::path out = base / "aussen";
  std::unique_ptr<TMainForm> form;
};

}  // namespace

// The question names the writer, the file and the project; the panel writes
// only after "Zulassen", and the connection goes on either way.
TEST_F(WriteConsentTest, OutsideItsFolderAProjectWritesOnlyAfterTheUserAgreed) {
  fs::create_directory_symlink(out, post / "raus");
  const struct {
    const char* name;
    std::string fileName;  // as the project names it
    fs::path target;       // where that leads
    QString answer;
  } cases[] = {
      {"one folder up, agreed", "../victim.txt", base / "victim.txt", kAllow},
      {"an absolute path, refused", (out / "abs.dat").string(), out / "abs.dat", kRefuse},
      {"a link in the project folder pointing out, refused", "raus/rec.dat", out / "rec.dat", kRefuse},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OpenProject(post / "projekt.orvn", c.fileName);
    const QStringList asked = Connect({ModalAnswers::Click(c.answer)});
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(
        asked.front().startsWith(QStringLiteral("Dateirekorder \u201EMessung\u201C will in eine Datei "
                                                "außerhalb des Projektordners schreiben.")))
        << asked.front().toStdString();
    EXPECT_TRUE(asked.front().contains(QStringLiteral("Datei: ") + Q(c.target))) << asked.front().toStdString();
    EXPECT_TRUE(asked.front().contains(QStringLiteral("Projekt: ") + Q(post / "projekt.orvn")));
    EXPECT_TRUE(form->Connected());
    const bool agreed = c.answer == kAllow;
    EXPECT_EQ(StatusText(), agreed ? "Verbunden" : "Verbunden (!)");
    EXPECT_EQ(StatusTip(), agreed ? QString()
                                  : QStringLiteral("Dateirekorder \u201EMessung\u201C schreibt nicht: ") + Q(c.target) +
                                        QStringLiteral(" ist nicht zugelassen."));
    RecordAndDisconnect();
    EXPECT_EQ(StatusText(), "Getrennt");
    EXPECT_EQ(LastLine(post / "innen.dat"), "1 4,5") << "the recorder inside the folder records all the same";
    TOVFileRec* recorder = Recorder("Messung");
    if (agreed) {
      EXPECT_EQ(LastLine(c.target), "1 4,5");
      EXPECT_EQ(recorder->FileLabel()->text(), QString::fromStdString(c.fileName));
    } else {
      EXPECT_FALSE(fs::exists(c.target));
      EXPECT_EQ(recorder->FileLabel()->text(),
                QStringLiteral("Nicht zugelassen: ") + QString::fromStdString(c.fileName));
      EXPECT_EQ(recorder->LostValues(), 0u) << "not recording by the user's word loses nothing";
    }
  }
}

// A hidden file or folder is never written for a project on its own: no
// question, the instrument and the status say why.
TEST_F(WriteConsentTest, HiddenTargetsAreRefusedWithoutAQuestion) {
  const struct {
    const char* name;
    std::string fileName;
    fs::path target;
  } cases[] = {
      {"a hidden file beside the project", ".rec.dat", post / ".rec.dat"},
      {"a hidden folder inside", ".cache/rec.dat", post / ".cache" / "rec.dat"},
      {"a hidden folder outside", (out / ".ssh" / "neu").string(), out / ".ssh" / "neu"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::create_directories(c.target.parent_path());
    OpenProject(post / "projekt.orvn", c.fileName);
    EXPECT_EQ(Connect(), QStringList());
    EXPECT_EQ(StatusText(), "Verbunden (!)");
    EXPECT_EQ(StatusTip(), QStringLiteral("Dateirekorder \u201EMessung\u201C schreibt nicht: ") + Q(c.target) +
                               QStringLiteral(" ist versteckt."));
    RecordAndDisconnect();
    EXPECT_FALSE(fs::exists(c.target));
    EXPECT_EQ(Recorder("Messung")->FileLabel()->text(),
              QStringLiteral("Nicht zugelassen: ") + QString::fromStdString(c.fileName));
    EXPECT_TRUE(Recorder("Messung")->FileLabel()->toolTip().contains(QStringLiteral("versteckt")));
  }
}

// The answer is kept for this project file and this target in the user's
// settings, not in the project: the same file mailed into another folder asks
// again.
TEST_F(WriteConsentTest, AnAnswerIsKeptPerProjectFileAndTargetOutsideTheProject) {
  const fs::path target = out / "abs.dat";
  const fs::path first = post / "projekt.orvn";
  OpenProject(first, target.string());
  const std::string saved = ReadBytes(first);
  ASSERT_EQ(Connect({ModalAnswers::Click(kRefuse)}).size(), 1);
  RecordAndDisconnect();
  EXPECT_EQ(Connect(), QStringList()) << "asked once";
  EXPECT_EQ(StatusText(), "Verbunden (!)");
  RecordAndDisconnect();
  Files().OpenFile(Q(first));
  EXPECT_EQ(Connect(), QStringList()) << "opened again: still refused";
  RecordAndDisconnect();
  EXPECT_FALSE(fs::exists(target));
  ASSERT_TRUE(Files().SaveFileAs(Q(first)));
  EXPECT_EQ(ReadBytes(first), saved) << "the project file holds no answer";

  // The same project mailed again, into another folder.
  const fs::path second = base / "post2" / "projekt.orvn";
  fs::create_directories(second.parent_path());
  fs::copy_file(first, second);
  Files().OpenFile(Q(second));
  ASSERT_EQ(Connect({ModalAnswers::Click(kAllow)}).size(), 1);
  RecordAndDisconnect();
  EXPECT_EQ(LastLine(target), "1 4,5");
  Files().OpenFile(Q(second));
  EXPECT_EQ(Connect(), QStringList());
  RecordAndDisconnect();
  EXPECT_EQ(FileCount(out), 2u) << "the agreed recording, and the last one moved aside for the new one";

  EXPECT_EQ(TWriteConsent::Remembered(first.string(), target.string()), false);
  EXPECT_EQ(TWriteConsent::Remembered(second.string(), target.string()), true);
  const QSettings settings(QSettings::UserScope, QStringLiteral("Orvana"), QStringLiteral("Orvana"));
  EXPECT_TRUE(settings.contains(QStringLiteral("Schreibfreigaben/%1/%2")
                                    .arg(QString::fromLatin1(QUrl::toPercentEncoding(Q(second))),
                                         QString::fromLatin1(QUrl::toPercentEncoding(Q(target))))));
  EXPECT_FALSE(settings.fileName().startsWith(QDir::homePath())) << "a test never writes the user's settings";
}

// Only a recording is moved aside for a new one: any other file at the target
// stays exactly as it was, and the recorder says why it does not write.
TEST_F(WriteConsentTest, AFileThatIsNoRecordingIsLeftAsItIs) {
  const struct {
    const char* name;
    std::string fileName;
    fs::path target;
    std::string bytes;
  } cases[] = {
      {"notes beside the project", "notizen.txt", post / "notizen.txt", "Einkaufen: Kabel\n"},
      {"a shell start-up file", "../victim.txt", base / "victim.txt", "alias ll='ls -l'\n"},
      {"a key list in a hidden folder", (out / ".ssh" / "authorized_keys").string(), out / ".ssh" / "authorized_keys",
       "ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAI user@host\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(c.target, c.bytes);
    OpenProject(post / "projekt.orvn", c.fileName);
    EXPECT_EQ(Connect(), QStringList()) << "nothing to agree to";
    EXPECT_TRUE(form->Connected());
    RecordAndDisconnect();
    EXPECT_EQ(ReadBytes(c.target), c.bytes);
    for (const auto& entry : fs::directory_iterator(c.target.parent_path()))
      EXPECT_NE(entry.path().filename().string().rfind(c.target.stem().string() + "-", 0), 0u)
          << "moved aside as " << entry.path();
    EXPECT_EQ(Recorder("Messung")->FileLabel()->text(),
              QStringLiteral("Fehler: Die Datei ") + Q(c.target) +
                  QStringLiteral(" ist keine Aufzeichnung und wird nicht überschrieben."));
    EXPECT_EQ(LastLine(post / "innen.dat"), "1 4,5");
  }
}

// What the user types or picks in the property editor is his choice: no
// question, also for a hidden target, and after a save not on the next open
// either.
TEST_F(WriteConsentTest, AFileNameTypedInThePropertyEditorCountsAsConsent) {
  const fs::path file = post / "projekt.orvn";
  OpenProject(file, ".rec.dat");
  const fs::path target = out / ".versteckt" / "rec.dat";
  fs::create_directories(target.parent_path());
  TOVFileRec* recorder = Recorder("Messung");
  form->ShowProperties(recorder);
  TEEEDateiauswahl* row = nullptr;
  for (TEEEintrag* each : TOVFileRec::sListing->Rows())
    if (auto* fileRow = dynamic_cast<TEEEDateiauswahl*>(each)) row = fileRow;
  ASSERT_NE(row, nullptr);
  row->Edit()->selectAll();
  QTest::keyClicks(row->Edit(), Q(target));
  QTest::keyClick(row->Edit(), Qt::Key_Return);
  ASSERT_EQ(recorder->FileName(), target.string());

  EXPECT_EQ(Connect(), QStringList());
  EXPECT_EQ(StatusText(), "Verbunden");
  RecordAndDisconnect();
  EXPECT_EQ(LastLine(target), "1 4,5");

  form->ModeBar()->SetTabIndex(TMainForm::kEdit);
  ASSERT_TRUE(Files().SaveFileAs(Q(file)));
  Files().OpenFile(Q(file));
  EXPECT_EQ(Connect(), QStringList());
  RecordAndDisconnect();
  EXPECT_EQ(LastLine(target), "1 4,5");
  EXPECT_EQ(FileCount(target.parent_path()), 2u) << "the first recording moved aside";
}

// A panel never saved writes relative to the working folder and asks for any
// file outside it, at every connect: there is no project file to keep the
// answer under.
TEST_F(WriteConsentTest, APanelWithoutAProjectFileIsAskedAtEveryConnect) {
  Files().ResetProject();
  const fs::path target = out / "abs.dat";
  MakeRecorder("Messung", target.string());
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    const QStringList asked = Connect({ModalAnswers::Click(kAllow)});
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.front().contains(QStringLiteral("außerhalb des Arbeitsordners")));
    EXPECT_TRUE(asked.front().contains(QStringLiteral("Projekt: nicht gespeichert (Arbeitsordner ") +
                                       QDir::currentPath() + QStringLiteral(")")));
    RecordAndDisconnect();
    EXPECT_EQ(LastLine(target), std::to_string(round + 1) + " 4,5");
  }
  const QSettings settings(QSettings::UserScope, QStringLiteral("Orvana"), QStringLiteral("Orvana"));
  EXPECT_TRUE(settings.allKeys().filter(QString::fromLatin1(QUrl::toPercentEncoding(Q(target)))).isEmpty());
}
