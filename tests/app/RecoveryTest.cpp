#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <memory>

#include "../support/ChildProcess.h"
#include "ModalAnswers.h"
#include "app/TFileHandling.h"
#include "app/TMainForm.h"
#include "app/TRecovery.h"
#include "core/Conversions.h"
#include "instruments/TOVNumericDisp.h"
#include "project/TFileLoad.h"
#include "workspace/TRunSheet.h"
#include "workspace/TTabLeiste.h"

namespace {

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct RecoveryFixture : ::testing::Test {
  QTemporaryDir home;
  QString folder = home.filePath(QStringLiteral("recovery"));
  std::unique_ptr<TMainForm> form;

  void SetUp() override { SetDecimalSeparator(','); }
  void TearDown() override { form.reset(); }

  void Start() {
    form.reset();
    form = std::make_unique<TMainForm>(folder);
  }
  TFileHandling& Files() { return form->FileHandling(); }
  std::string SavedText() { return form->FileLoad().SaveToText(Files().Project()); }
  QString Caption() {
    form->winId();
    return form->windowHandle()->title();
  }
  // The recovery files in the folder, with their bytes, once the writer is done.
  QStringList KeptFiles() {
    if (form) Files().Recovery().Flush();
    return QDir(folder).entryList({QStringLiteral("*.orvr")}, QDir::Files);
  }
  std::string Kept() {
    const QStringList files = KeptFiles();
    return files.size() == 1 ? ReadAll(QDir(folder).filePath(files.front())).toStdString() : std::string();
  }
  std::string Expected() { return TRecovery::Compose(SavedText(), form->FileLoad().FileName); }

  // A program whose panel (the start panel, or file) has unsaved changes when
  // it is killed; returns the text a save would have written then.
  std::string KillAPanelWithUnsavedWork(const QString& file = {}) {
    const QString expected = home.filePath(QStringLiteral("expected.orvn"));
    std::vector<std::string> arguments{folder.toStdString(), expected.toStdString()};
    if (!file.isEmpty()) arguments.push_back(file.toStdString());
    ChildProcess child(ORVANA_PANEL_CHILD, arguments);
    EXPECT_TRUE(child.Started());
    const std::string said = child.ReadUntil("ready", std::chrono::seconds(30));
    EXPECT_NE(said.find("ready"), std::string::npos) << said;
    // While it runs, its recovery file is its own: another program is not
    // offered it.
    Start();
    EXPECT_EQ(Answering({}, [&] { EXPECT_FALSE(Files().OfferRecovery()); }), QStringList());
    form.reset();
    EXPECT_TRUE(child.Kill());
    return ReadAll(expected).toStdString();
  }

  QStringList Answering(std::vector<ModalAnswers::Answer> answers, const std::function<void()>& command) {
    ModalAnswers modal(std::move(answers));
    command();
    return modal.Seen;
  }
};

// Answers the recovery question with the button of this caption, after
// checking its title and default button.
ModalAnswers::Answer AnswerRecovery(const QString& caption) {
  return [caption](QDialog* dialog) {
    EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(TFileHandling::kRecoveryTitle));
    auto* box = qobject_cast<QMessageBox*>(dialog);
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->defaultButton(), nullptr);
    EXPECT_EQ(box->defaultButton()->text(), QStringLiteral("Wiederherstellen"));
    ModalAnswers::Click(caption)(dialog);
  };
}

}  // namespace

// A panel killed with unsaved changes comes back at the next start exactly as
// "Speichern" would have written it: modified, under its old file name, so
// that "Speichern" writes it there.
TEST_F(RecoveryFixture, AKilledPanelIsRestoredByteForByte) {
  const QString project = home.filePath(QStringLiteral("Anlage.orvn"));
  {
    QFile file(project);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("OVSHEET\r\nname \"Halle\"\r\n");
  }
  const std::string expected = KillAPanelWithUnsavedWork(project);
  ASSERT_NE(expected.find("OVLED"), std::string::npos) << expected;

  Start();
  const QStringList seen =
      Answering({AnswerRecovery(QStringLiteral("Wiederherstellen"))}, [&] { Files().OpenArguments({"orvana"}); });
  ASSERT_EQ(seen.size(), 1);
  EXPECT_TRUE(seen.front().contains(QStringLiteral("\u201EAnlage\u201C"))) << seen.front().toStdString();
  EXPECT_TRUE(seen.front().contains(project)) << seen.front().toStdString();
  EXPECT_EQ(SavedText(), expected);
  EXPECT_EQ(Files().FileName(), project.toStdString());
  EXPECT_TRUE(Files().Modified());
  EXPECT_EQ(Caption(), QStringLiteral("Anlage* - Orvana"));
  EXPECT_EQ(KeptFiles().size(), 1) << "kept until it is saved";

  EXPECT_EQ(Answering({}, [&] { Files().SaveProject(); }), QStringList());
  EXPECT_EQ(ReadAll(project).toStdString(), expected);
  EXPECT_FALSE(Files().Modified());
  EXPECT_EQ(KeptFiles(), QStringList());
  form.reset();
  Start();
  EXPECT_EQ(Answering({}, [&] { EXPECT_FALSE(Files().OfferRecovery()); }), QStringList());
}

// Started with a file, the program still offers the unsaved work first.
// "Verwerfen" deletes it and the file opens; a restored panel that another
// file would replace is first offered for saving.
TEST_F(RecoveryFixture, TheStartWithAFileOffersTheUnsavedWorkFirst) {
  const QString other = home.filePath(QStringLiteral("Andere.orvn"));
  {
    QFile file(other);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("OVSHEET\r\nname \"Andere\"\r\n");
  }
  KillAPanelWithUnsavedWork();
  Start();
  EXPECT_EQ(Answering({AnswerRecovery(QStringLiteral("Verwerfen"))},
                      [&] {
                        Files().OpenArguments({"orvana", other});
                      })
                .size(),
            1);
  EXPECT_EQ(Files().FileName(), other.toStdString());
  EXPECT_FALSE(Files().Modified());
  EXPECT_EQ(QDir(folder).entryList({QStringLiteral("*.orvr")}, QDir::Files), QStringList());

  const std::string unsaved = KillAPanelWithUnsavedWork();
  Start();
  const QStringList seen = Answering({AnswerRecovery(QStringLiteral("Wiederherstellen")), ModalAnswers::Cancel()}, [&] {
    Files().OpenArguments({"orvana", other});
  });
  ASSERT_EQ(seen.size(), 2);
  EXPECT_EQ(seen.back(), QString::fromUtf8(TFileHandling::kSaveQuestion));
  EXPECT_EQ(SavedText(), unsaved) << "cancelled: the restored panel stays";
  EXPECT_EQ(Files().FileName(), "");
  EXPECT_EQ(KeptFiles().size(), 1);
}

// The recovery file exists only while the panel holds unsaved work, is
// written at once after the first change and then at most once per interval,
// and goes with a save, a new or opened project and a normal end.
TEST_F(RecoveryFixture, KeepsTheUnsavedWorkOnlyWhileThereIsSome) {
  constexpr int kInterval = 600;
  Start();
  Files().Recovery().SetInterval(std::chrono::milliseconds(kInterval));
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  TTabLeiste* tabs = form->RunSheet()->TabStrip();
  // The panel is compared with its saved state a short pause after the
  // user's keys and mouse: a key stroke follows each change.
  const auto noticed = [&] {
    QTest::keyClick(form.get(), Qt::Key_Shift);
    QTest::qWait(200);
  };
  noticed();
  EXPECT_EQ(KeptFiles(), QStringList()) << "nothing unsaved yet";

  tabs->SetCaption(0, "Halle");
  noticed();
  const std::string first = Expected();
  EXPECT_EQ(Kept(), first);
  tabs->SetCaption(0, "Halle 2");
  noticed();
  EXPECT_EQ(Kept(), first) << "not again within the interval";
  QTest::qWait(kInterval);
  EXPECT_EQ(Kept(), Expected());
  tabs->SetCaption(0, "Halle");
  noticed();
  tabs->SetCaption(0, "Blatt 1");
  noticed();
  EXPECT_EQ(KeptFiles(), QStringList()) << "back to the saved state";

  const QString project = home.filePath(QStringLiteral("Anlage.orvn"));
  struct Case {
    const char* what;
    std::function<void()> act;
  };
  const Case cases[] = {
      {"Speichern unter", [&] { ASSERT_TRUE(Files().SaveFileAs(project)); }},
      {"Neu, Verwerfen",
       [&] { Answering({ModalAnswers::Click(QStringLiteral("Verwerfen"))}, [&] { Files().NewProject(); }); }},
      {"Öffnen", [&] { Files().OpenFile(project); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Files().Recovery().SetInterval(std::chrono::milliseconds(0));
    form->AddInstrument(TOVNumericDisp::kKindCode);
    noticed();
    ASSERT_EQ(Kept(), Expected());
    c.act();
    EXPECT_EQ(KeptFiles(), QStringList());
  }
  form->AddInstrument(TOVNumericDisp::kKindCode);
  noticed();
  ASSERT_EQ(KeptFiles().size(), 1);
  form.reset();  // the program ends normally
  EXPECT_EQ(KeptFiles(), QStringList());
}
