// The interface in both languages: a walk through the start panel, every mode
// page with the demo project, every instrument's property listing, every
// menu, the About box, the help window and the message boxes collects every
// text the program shows. In English none of them is a German text of the
// catalogue or holds a German letter, apart from the panel's own names and
// texts from the project file; in German every text of the catalogue is shown
// as its German source.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSet>
#include <QSettings>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QXmlStreamReader>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "../support/ScratchFolder.h"
#include "ModalAnswers.h"
#include "app/ApplicationSetup.h"
#include "app/FileMessages.h"
#include "app/HelpTopics.h"
#include "app/TFileHandling.h"
#include "app/THelpWindow.h"
#include "app/TIconButton.h"
#include "app/TMainForm.h"
#include "core/CaptureFormat.h"
#include "core/Conversions.h"
#include "core/TCaptureReader.h"
#include "core/TDurableFile.h"
#include "instruments/InstrumentRegistry.h"
#include "instruments/TInstrumentKind.h"
#include "instruments/TOVFileRec.h"
#include "workspace/TEditMode.h"
#include "workspace/TRunSheet.h"
#include "workspace/TTabBar.h"
#include "workspace/TTabElement.h"
#include "workspace/TTabLeiste.h"

namespace fs = std::filesystem;

namespace {

// The catalogue's German sources whose English differs, and those English
// texts.
struct TCatalogue {
  QHash<QString, QString> English;
  QSet<QString> Translations;
};

// The text of a <source> or <translation>, a <byte value="xd"/> as its
// character.
QString ElementText(QXmlStreamReader& xml) {
  QString text;
  const QString name = xml.name().toString();
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isCharacters()) text += xml.text();
    if (xml.isStartElement() && xml.name() == QLatin1String("byte"))
      text += QChar(xml.attributes().value(QLatin1String("value")).mid(1).toInt(nullptr, 16));
    if (xml.isEndElement() && xml.name() == name) break;
  }
  return text;
}

TCatalogue ReadCatalogue() {
  TCatalogue catalogue;
  QFile file(QStringLiteral(ORVANA_CATALOGUE));
  if (!file.open(QIODevice::ReadOnly)) return catalogue;
  QXmlStreamReader xml(&file);
  QString source;
  while (xml.readNextStartElement() || !xml.atEnd()) {
    if (!xml.isStartElement()) continue;
    if (xml.name() == QLatin1String("source")) source = ElementText(xml);
    if (xml.name() == QLatin1String("translation")) {
      const QString english = ElementText(xml);
      if (!english.isEmpty() && english != source) {
        catalogue.English.insert(source, english);
        catalogue.Translations.insert(english);
      }
    }
  }
  return catalogue;
}

// One text shown, and where: the part of the walk and the widget it sits on.
struct TShown {
  QString Text;
  QString Where;
};

QString Describe(const QObject* object) {
  QString path;
  for (const QObject* o = object; o != nullptr; o = o->parent())
    if (!o->objectName().isEmpty()) {
      path = o->objectName() + (path.isEmpty() ? QString() : QLatin1Char('/') + path);
      if (o->isWidgetType() && static_cast<const QWidget*>(o)->isWindow()) break;
    }
  return QString::fromLatin1(object->metaObject()->className()) + QLatin1Char(' ') + path;
}

// Collects the texts of the visible widgets under a window, and of menus.
struct TWalk {
  std::vector<TShown> Shown;
  // The part of the walk the texts are collected in now.
  QString Place;

  void Add(const QString& text, const QObject* on) {
    if (!text.trimmed().isEmpty()) Shown.push_back({text, Place + QStringLiteral(": ") + Describe(on)});
  }
  void Menu(const QMenu* menu) {
    Add(menu->title(), menu);
    for (const QAction* action : menu->actions()) {
      Add(action->text(), menu);
      Add(action->toolTip() != action->text() ? action->toolTip() : QString(), menu);
      if (action->menu() != nullptr) Menu(action->menu());
    }
  }
  void Widget(QWidget* w) {
    if (w->isWindow()) Add(w->windowTitle(), w);
    Add(w->toolTip(), w);
    for (const QAction* action : w->actions()) Add(action->text(), w);
    if (auto* label = qobject_cast<QLabel*>(w)) Add(label->text(), w);
    if (auto* button = qobject_cast<QAbstractButton*>(w)) Add(button->text(), w);
    if (auto* group = qobject_cast<QGroupBox*>(w)) Add(group->title(), w);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) Add(edit->placeholderText(), w);
    if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) Add(memo->toPlainText(), w);
    if (auto* box = qobject_cast<QMessageBox*>(w)) {
      Add(box->text(), w);
      Add(box->informativeText(), w);
    }
    if (auto* combo = qobject_cast<QComboBox*>(w))
      for (int i = 0; i < combo->count(); ++i) Add(combo->itemText(i), w);
    if (auto* tabs = qobject_cast<QTabBar*>(w))
      for (int i = 0; i < tabs->count(); ++i) Add(tabs->tabText(i), w);
    if (auto* list = qobject_cast<QListWidget*>(w))
      for (int i = 0; i < list->count(); ++i) Add(list->item(i)->text(), w);
    if (auto* table = qobject_cast<QTableWidget*>(w))
      for (int r = -1; r < table->rowCount(); ++r)
        for (int c = 0; c < table->columnCount(); ++c)
          if (QTableWidgetItem* item = r < 0 ? table->horizontalHeaderItem(c) : table->item(r, c)) Add(item->text(), w);
    if (auto* tree = qobject_cast<QTreeWidget*>(w)) {
      Add(tree->headerItem()->text(0), w);
      for (QTreeWidgetItemIterator it(tree); *it != nullptr; ++it) Add((*it)->text(0), w);
    }
    if (auto* bar = qobject_cast<TTabBar*>(w))
      for (int i = 0; i < bar->TabCount(); ++i) Add(bar->Element(i)->Caption(), w);
    if (auto* strip = qobject_cast<TTabLeiste*>(w))
      for (int i = 0; i < strip->TabCount(); ++i) Add(strip->GetCaption(i), w);
  }
  // The window and every widget under it that is shown.
  void Window(QWidget* root, const QString& place) {
    Place = place;
    if (root == nullptr || !root->isVisible()) return;
    Widget(root);
    for (QWidget* w : root->findChildren<QWidget*>())
      if (w->isVisible() && !w->isWindow()) Widget(w);
  }
  // Answers a modal window after collecting it: closed without a choice.
  ModalAnswers::Answer Collecting(const QString& place) {
    return [this, place](QDialog* dialog) {
      Window(dialog, place);
      dialog->reject();
    };
  }
};

struct LanguageWalk : ::testing::TestWithParam<TUiLanguage> {
  ScratchFolder folder{"orvana-language-walk"};
  QTemporaryDir settings;
  TCatalogue catalogue = ReadCatalogue();
  // Texts of the project file: the quoted values of the demo.
  QStringList userData;
  std::unique_ptr<TMainForm> form;
  TWalk walk;

  QString File(const char* name) const { return QString::fromStdString((folder.Path() / name).string()); }

  void SetUp() override {
    ASSERT_FALSE(folder.Path().empty());
    ASSERT_FALSE(catalogue.English.isEmpty());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    const fs::path examples = fs::path(ORVANA_DEMO_PROJECT).parent_path();
    for (const auto& entry : fs::directory_iterator(examples))
      if (entry.path().extension() != ".csv") fs::copy(entry.path(), folder.Path() / entry.path().filename());
    std::ifstream demo(folder.Path() / "demo.orvn");
    for (std::string line; std::getline(demo, line);) {
      const std::size_t open = line.find('"');
      if (open != std::string::npos && line.size() > open + 2)
        userData << QString::fromStdString(line.substr(open + 1, line.rfind('"') - open - 1));
    }
    // The start offers the demo as a recently opened project.
    std::ofstream(folder.Path() / "recent") << (folder.Path() / "demo.orvn").string() << '\n';
    InstallTranslations(GetParam());
    form = std::make_unique<TMainForm>(File("recovery"), File("recent"));
    SetDecimalSeparator('.');
    form->resize(1200, 760);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }
  void TearDown() override {
    form.reset();
    InstallTranslations(TUiLanguage::German);
  }

  void Modal(const QString& place, const std::function<void()>& command) {
    ModalAnswers modal({walk.Collecting(place)});
    command();
    EXPECT_EQ(modal.Seen.size(), 1) << place.toStdString();
  }
  void NonModal(const char* name) {
    walk.Window(form->findChild<QMessageBox*>(QString::fromLatin1(name)), QString::fromLatin1(name));
  }

  void WalkEverything() {
    TFileHandling& files = form->FileHandling();
    // The start panel with the list of recent projects, the menus.
    walk.Window(form.get(), QStringLiteral("start"));
    emit files.RecentMenu()->aboutToShow();
    walk.Menu(files.RecentMenu());
    Modal(QStringLiteral("open dialog"), [&] { files.OpenProject(); });

    // The demo, every mode page, every menu; run mode also while connected.
    files.OpenFile(File("demo.orvn"));
    for (int mode = 0; mode < form->ModeBar()->TabCount(); ++mode) {
      form->ModeBar()->SetTabIndex(mode);
      walk.Window(form.get(), QStringLiteral("mode page %1").arg(mode));
    }
    walk.Place = QStringLiteral("menus");
    for (const QMenu* menu : form->findChildren<QMenu*>()) walk.Menu(menu);
    form->ModeBar()->SetTabIndex(TMainForm::kRun);
    form->TerminalConnect();
    walk.Window(form.get(), QStringLiteral("connected"));
    NonModal("PortMessage");
    form->TerminalDisconnect();

    // The About box and the help window.
    QTest::mouseClick(form->findChild<TIconButton*>(QStringLiteral("IconButton5")), Qt::LeftButton);
    walk.Window(form->findChild<QWidget*>(QStringLiteral("FormAbout")), QStringLiteral("About"));
    THelpWindow help(GetParam(), nullptr);
    help.ShowTopic(QString::fromLatin1(kHelpContentsTopic));
    help.show();
    QTest::keyClick(help.Browser(), Qt::Key_F, Qt::ControlModifier);
    help.FindField()->setText(QStringLiteral("xyzzy"));
    QTest::keyClick(help.FindField(), Qt::Key_Return);
    walk.Window(&help, QStringLiteral("help"));
    help.close();

    // Every instrument's property listing, and the sheet background's.
    form->ModeBar()->SetTabIndex(TMainForm::kEdit);
    for (const TInstrumentKind* kind : InstrumentKinds()) {
      form->ShowProperties(form->AddInstrument(kind->KindCode));
      walk.Window(form->findChild<QWidget*>(QStringLiteral("PanelProperties")),
                  QStringLiteral("listing ") + QString::fromLatin1(kind->SectionKey));
    }
    form->RunSheet()->ShowBackground();
    walk.Window(form->findChild<QWidget*>(QStringLiteral("PanelProperties")), QStringLiteral("listing OVSHEET"));
    // With steps to undo: the undo button names the last one.
    form->ModeBar()->SetTabIndex(TMainForm::kEdit);
    walk.Window(form.get(), QStringLiteral("edit page with undo"));

    // The message boxes: the save question (with the save dialog), reading
    // failures, a partly read file, its overwrite question, a failed save,
    // a vanished recent project, the recovery question and the question
    // before writing outside the project folder.
    Modal(QStringLiteral("save question"), [&] { files.NewProject(); });
    Modal(QStringLiteral("save dialog"), [&] { files.SaveProjectAs(); });
    std::ofstream(folder.Path() / "empty.orvn") << "nothing\n";
    std::ofstream(folder.Path() / "partly.orvn") << "OVPANEL\ndisplayCycle 400\nunknownKey 1\n";
    Modal(QStringLiteral("missing file"), [&] { files.OpenFile(File("missing.orvn")); });
    Modal(QStringLiteral("no panel"), [&] { files.OpenFile(File("empty.orvn")); });
    files.ResetProject();
    files.OpenFile(File("partly.orvn"));
    NonModal("LoadReport");
    Modal(QStringLiteral("overwrite question"), [&] { files.SaveProject(); });
    Modal(QStringLiteral("save error"), [&] { files.SaveFileAs(QStringLiteral("/dev/full")); });
    Modal(QStringLiteral("recent gone"), [&] { files.OpenRecent(File("gone.orvn")); });
    const QDateTime now = QDateTime::currentDateTime();
    Modal(QStringLiteral("recovery"), [&] { AskRecovery(form.get(), {File("x.orvr"), "/tmp/x.orvn", now, ""}); });
    Modal(QStringLiteral("recovery unsaved"), [&] { AskRecovery(form.get(), {File("y.orvr"), "", now, ""}); });
    files.ResetProject();
    auto* recorder = static_cast<TOVFileRec*>(form->AddInstrument(TOVFileRec::kKindCode));
    recorder->SetSource("#5");
    recorder->SetFileName((folder.Path() / "outside" / "rec.csv").string());
    fs::create_directory(folder.Path() / "outside");
    fs::create_directory(folder.Path() / "inside");
    ASSERT_TRUE(files.SaveFileAs(File("inside/consent.orvn")));
    files.OpenFile(File("inside/consent.orvn"));
    Modal(QStringLiteral("write consent"), [&] { form->TerminalConnect(); });
    walk.Window(form.get(), QStringLiteral("connected, one writer refused"));
    form->TerminalDisconnect();
  }

  // A text with the project file's texts taken out.
  QString WithoutUserData(QString text) const {
    for (const QString& data : userData)
      if (data.size() > 1) text.replace(data, QString());
    return text;
  }
};

bool HasGermanLetter(const QString& text) {
  static const QString kLetters = QStringLiteral("äöüßÄÖÜ");
  return std::any_of(text.begin(), text.end(), [](QChar c) { return kLetters.contains(c); });
}

}  // namespace

// In English no text is a German source of the catalogue or holds a German
// letter; the texts seen include many of the catalogue's translations.
TEST_P(LanguageWalk, ShowsEveryTextInTheLanguageOfTheInterface) {
  WalkEverything();
  QStringList offending;
  QSet<QString> sources;
  QSet<QString> translations;
  for (const TShown& shown : walk.Shown) {
    if (catalogue.English.contains(shown.Text)) sources.insert(shown.Text);
    if (catalogue.Translations.contains(shown.Text)) translations.insert(shown.Text);
    const QString own = WithoutUserData(shown.Text);
    const bool wrong = GetParam() == TUiLanguage::English
                           ? catalogue.English.contains(own) || HasGermanLetter(own)
                           : catalogue.Translations.contains(own) && !catalogue.English.contains(own);
    if (wrong && !offending.contains(shown.Text + QStringLiteral("  on ") + shown.Where))
      offending << shown.Text + QStringLiteral("  on ") + shown.Where;
  }
  EXPECT_TRUE(offending.isEmpty()) << offending.size() << " texts in the wrong language:\n"
                                   << offending.join(QLatin1Char('\n')).toStdString();
  // The walk reached the program's own texts: most of those it shows in the
  // one language, none in the other.
  const QSet<QString>& shownInLanguage = GetParam() == TUiLanguage::English ? translations : sources;
  EXPECT_GE(shownInLanguage.size(), 60) << "texts of the catalogue seen";
}

// The layers without Qt make their messages in the language of the interface
// too, through the translator the application installs.
TEST(LanguageOfLowerLayers, MessagesFollowTheInstalledCatalogue) {
  struct Case {
    const char* name;
    std::function<std::string()> message;
    const char* german;
    const char* english;
  };
  const Case cases[] = {
      {"not a capture",
       [] {
         TCaptureReader r;
         r.OpenText("hello\n", "x.txt");
         return r.Error();
       },
       "„x.txt“ ist kein Orvana-Mitschnitt (erwartet wird die erste Zeile „# Orvana capture 1 stream“ oder „# Orvana "
       "capture 1 datagram“).",
       "“x.txt” is not an Orvana capture (the first line must be “# Orvana capture 1 stream” or “# Orvana capture 1 "
       "datagram”)."},
      {"capture line without a tab",
       [] {
         std::int64_t micros = 0;
         std::string out;
         std::string reason;
         ParseCaptureLine("12 no tab", micros, out, reason);
         return reason;
       },
       "kein Tabulator nach der Zeit", "no tab after the time"},
      {"output file that is a device",
       [] {
         TDurableFile f;
         f.Open("/dev/null", true);
         return f.Error();
       },
       "keine gewöhnliche Datei", "not a regular file"},
  };
  for (const TUiLanguage language : {TUiLanguage::English, TUiLanguage::German}) {
    InstallTranslations(language);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      EXPECT_EQ(c.message(), language == TUiLanguage::English ? c.english : c.german);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, LanguageWalk, ::testing::Values(TUiLanguage::English, TUiLanguage::German),
                         [](const auto& info) {
                           return std::string(info.param == TUiLanguage::English ? "English" : "German");
                         });
