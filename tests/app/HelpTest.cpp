// The manual behind F1: both languages' manuals hold every section the
// program points at, their links lead somewhere, the table of contents and
// the search work, and F1 opens the section of what the user works with.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTreeWidget>

#include <ostream>

#include <set>

#include "app/HelpTopics.h"
#include "app/THelpWindow.h"
#include "app/TMainForm.h"
#include "formula/UFormulaTables.h"
#include "formula/UInterpreter.h"
#include "instruments/TInstrumentKind.h"
#include "instruments/TOVElement.h"
#include "instruments/TOVNumericDisp.h"
#include "instruments/TOVled.h"
#include "portwidgets/TPBCom.h"
#include "workspace/TEditMode.h"
#include "workspace/TRunSheet.h"
#include "workspace/TSheet.h"

// Readable failure messages.
void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

const TUiLanguage kLanguages[] = {TUiLanguage::German, TUiLanguage::English};

const char* Name(TUiLanguage language) { return language == TUiLanguage::German ? "de" : "en"; }

// The text of the section under a heading, up to the next heading of the
// same or a higher level.
QString SectionText(const QTextDocument& document, const QString& heading) {
  QString text;
  int level = 0;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const int blockLevel = block.blockFormat().headingLevel();
    if (level == 0) {
      if (blockLevel > 0 && block.text().trimmed() == heading) level = blockLevel;
      continue;
    }
    if (blockLevel > 0 && blockLevel <= level) break;
    text += block.text() + QLatin1Char('\n');
  }
  return text;
}

}  // namespace

TEST(Help, EveryTopicHasItsSectionInBothManuals) {
  for (TUiLanguage language : kLanguages) {
    THelpWindow help(language, nullptr);
    ASSERT_GT(help.Browser()->document()->blockCount(), 100) << Name(language);
    for (const THelpTopic& topic : HelpTopics()) {
      SCOPED_TRACE(std::string(Name(language)) + " " + topic.Key);
      EXPECT_TRUE(help.ShowTopic(topic.Key));
      EXPECT_EQ(help.CurrentHeading(), HelpHeading(topic.Key, language));
    }
    EXPECT_FALSE(help.ShowTopic("no such topic"));
    EXPECT_EQ(help.Browser()->verticalScrollBar()->value(), 0);
  }
}

// A link that leads nowhere in the help window is a typing error in a manual.
TEST(Help, EveryLinkOfTheManualsLeadsToAHeading) {
  for (TUiLanguage language : kLanguages) {
    THelpWindow help(language, nullptr);
    help.show();
    const QTextDocument& document = *help.Browser()->document();
    std::set<QString> slugs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
      if (block.blockFormat().headingLevel() > 0) slugs.insert(THelpWindow::Slug(block.text().trimmed()));
    int links = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
      for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QString href = it.fragment().charFormat().anchorHref();
        if (!href.startsWith(QLatin1Char('#'))) continue;
        ++links;
        EXPECT_TRUE(slugs.count(href.mid(1)) == 1) << Name(language) << " " << href.toStdString();
        // The link takes the reader there.
        help.Browser()->verticalScrollBar()->setValue(0);
        emit help.Browser()->anchorClicked(QUrl(href));
        EXPECT_EQ(THelpWindow::Slug(help.CurrentHeading()), href.mid(1)) << href.toStdString();
      }
    EXPECT_GT(links, 40) << Name(language);
  }
}

// Every operator and function of the formula language is in the manual's
// tables with an example, in both languages.
TEST(Help, ManualsDescribeEveryOperatorAndFunction) {
  TInterpreter::InitOperators();
  TInterpreter::InitFunctions();
  for (TUiLanguage language : kLanguages) {
    THelpWindow help(language, nullptr);
    const QString operators =
        SectionText(*help.Browser()->document(), language == TUiLanguage::German ? "Operatoren" : "Operators");
    const QString functions =
        SectionText(*help.Browser()->document(), language == TUiLanguage::German ? "Funktionen" : "Functions");
    ASSERT_FALSE(operators.isEmpty());
    ASSERT_FALSE(functions.isEmpty());
    for (const TOperatorEntry& op : OperatorTable) {
      if (op.Id == 0) break;
      if (!op.IsInfix) continue;
      const QString symbol = QString::fromUtf8(op.Name.data(), static_cast<int>(op.Name.size()));
      // The symbol in a row of its own, and between operands in an example.
      const QString quoted = QRegularExpression::escape(symbol);
      EXPECT_TRUE(operators.contains(QRegularExpression(QStringLiteral("(^|\\n)%1\\n").arg(quoted))))
          << Name(language) << " " << symbol.toStdString();
      EXPECT_TRUE(operators.contains(QRegularExpression(QStringLiteral("\\w%1[\\w(]").arg(quoted))))
          << Name(language) << " " << symbol.toStdString();
    }
    for (const TFunctionEntry& fn : FunctionTable) {
      if (fn.Id == 0) break;
      const QString name = QString::fromUtf8(fn.Name.data(), static_cast<int>(fn.Name.size()));
      // Its row starts with the call, and so does the example.
      EXPECT_GE(functions.count(QRegularExpression(QStringLiteral("(^|\\n)%1\\(").arg(name))), 2)
          << Name(language) << " " << name.toStdString();
    }
  }
}

TEST(Help, ContentsListTheSectionsAndLeadThere) {
  THelpWindow help(TUiLanguage::English, nullptr);
  help.show();
  QTreeWidget* contents = help.Contents();
  ASSERT_GT(contents->topLevelItemCount(), 10);
  // The manual's own list of links is not repeated as an entry.
  EXPECT_TRUE(contents->findItems("Contents", Qt::MatchExactly | Qt::MatchRecursive).isEmpty());
  const QList<QTreeWidgetItem*> found = contents->findItems("MQTT", Qt::MatchExactly | Qt::MatchRecursive);
  ASSERT_EQ(found.size(), 1);
  EXPECT_EQ(found.front()->parent()->text(0), "Ports");
  contents->scrollToItem(found.front());
  QTest::mouseClick(contents->viewport(), Qt::LeftButton, {}, contents->visualItemRect(found.front()).center());
  EXPECT_EQ(help.CurrentHeading(), "MQTT");
  // From the keyboard: the entry the arrow keys reached, then Enter.
  const QList<QTreeWidgetItem*> console = contents->findItems("Console", Qt::MatchExactly);
  ASSERT_EQ(console.size(), 1);
  contents->setFocus();
  contents->setCurrentItem(console.front());
  QTest::keyClick(contents, Qt::Key_Return);
  EXPECT_EQ(help.CurrentHeading(), "Console");
}

TEST(Help, CtrlFSearchesForwardAndBackAndTellsWhenNothingIsFound) {
  THelpWindow help(TUiLanguage::German, nullptr);
  help.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&help));
  EXPECT_FALSE(help.FindField()->isVisible());
  QTest::keyClick(help.Browser(), Qt::Key_F, Qt::ControlModifier);
  ASSERT_TRUE(help.FindField()->isVisible());
  EXPECT_TRUE(help.FindField()->hasFocus());

  QTest::keyClicks(help.FindField(), "dialout");
  QTest::keyClick(help.FindField(), Qt::Key_Return);
  EXPECT_EQ(help.Browser()->textCursor().selectedText(), "dialout");
  EXPECT_EQ(help.CurrentHeading().isEmpty(), false);
  const int first = help.Browser()->textCursor().position();
  QTest::keyClick(help.FindField(), Qt::Key_Return);
  const int second = help.Browser()->textCursor().position();
  EXPECT_GT(second, first);
  // Back from the second place to the first, and past the start round to the last.
  QTest::keyClick(help.FindField(), Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(help.Browser()->textCursor().position(), first);
  QTest::keyClick(help.FindField(), Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_GE(help.Browser()->textCursor().position(), second);
  EXPECT_TRUE(help.FindStatus()->text().isEmpty());

  help.FindField()->setText("kein solches Wort im Handbuch");
  QTest::keyClick(help.FindField(), Qt::Key_Return);
  EXPECT_EQ(help.FindStatus()->text(), "Nicht gefunden");
  QTest::keyClick(help.FindField(), Qt::Key_Escape);
  EXPECT_FALSE(help.FindField()->isVisible());
}

namespace {

struct HelpKeyFixture : ::testing::Test {
  std::unique_ptr<TMainForm> form;
  THelpWindow* help = nullptr;

  void SetUp() override {
    form = std::make_unique<TMainForm>();
    help = new THelpWindow(TUiLanguage::German, form.get());
    InstallHelpKey(*form, *help);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
  void TearDown() override { form.reset(); }

  // F1 in the widget that has the focus; the heading the manual shows then.
  QString PressF1(QWidget* focus) {
    help->hide();
    form->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    focus->setFocus();
    QTest::keyClick(focus, Qt::Key_F1);
    EXPECT_TRUE(help->isVisible());
    return help->CurrentHeading();
  }

  template <class T>
  T* First() const {
    for (TOVElement* e : form->RunSheet()->CurrentSheet()->ElementList())
      if (auto* t = dynamic_cast<T*>(e)) return t;
    return nullptr;
  }
};

}  // namespace

TEST_F(HelpKeyFixture, F1OpensTheSectionOfThePageOrInstrumentInFocus) {
  // Edit mode, nothing marked: the section on editing.
  form->ModeChange(TMainForm::kEdit);
  EXPECT_EQ(PressF1(form->RunSheet()->CurrentSheet()), "Bearbeiten");

  // The instrument marked in edit mode (the sheet keeps the focus).
  TOVElement* display = First<TOVNumericDisp>();
  ASSERT_NE(display, nullptr);
  form->RunSheet()->EditModule()->AddMarkFor(display);
  EXPECT_EQ(PressF1(form->RunSheet()->CurrentSheet()), "Digitalanzeige");
  form->RunSheet()->EditModule()->ClearMarks();

  // The channel table beside the sheet.
  auto* channels = form->findChild<QAbstractButton*>("Button6");
  ASSERT_NE(channels, nullptr);
  channels->click();
  auto* area = form->findChild<QWidget*>("PanelChannelArea");
  ASSERT_TRUE(area != nullptr && area->isVisible());
  area->setFocusPolicy(Qt::StrongFocus);
  EXPECT_EQ(PressF1(area), "Kanalliste");

  // In run mode an instrument in focus, else the page.
  form->ModeChange(TMainForm::kRun);
  TOVElement* led = form->AddInstrument(TOVled::kKind.KindCode);
  ASSERT_NE(led, nullptr);
  led->setFocusPolicy(Qt::StrongFocus);
  EXPECT_EQ(PressF1(led), "LED");
  EXPECT_EQ(PressF1(form->RunSheet()->CurrentSheet()), "Ausführen");

  form->ModeChange(TMainForm::kConsole);
  EXPECT_EQ(PressF1(form.get()), "Konsole");
  form->ModeChange(TMainForm::kTerminal);
  EXPECT_EQ(PressF1(form.get()), "Terminal");

  // The port box in focus on the port page.
  form->ModeChange(TMainForm::kInterface);
  EXPECT_EQ(PressF1(form.get()), "Schnittstellen");
  TPBCom* serial = nullptr;
  for (QWidget* w : form->findChildren<QWidget*>())
    if (auto* box = dynamic_cast<TPBCom*>(w)) serial = box;
  ASSERT_NE(serial, nullptr);
  serial->setFocusPolicy(Qt::StrongFocus);
  EXPECT_EQ(PressF1(serial), "Serielle Schnittstelle");
}

// F1 inside the manual leaves it at its place.
TEST_F(HelpKeyFixture, F1InTheManualKeepsItsPlace) {
  form->ModeChange(TMainForm::kConsole);
  EXPECT_EQ(PressF1(form.get()), "Konsole");
  help->ShowHeading("Formeln");
  EXPECT_EQ(help->CurrentHeading(), "Formeln");
  // The manual is a window of its own; the key goes to it, not to the main window.
  QApplication::setActiveWindow(help);
  ASSERT_EQ(QApplication::activeWindow(), help);
  help->Browser()->setFocus();
  EXPECT_EQ(help->CurrentHeading(), "Formeln");
  QTest::keyClick(help->Browser(), Qt::Key_F1);
  EXPECT_EQ(help->CurrentHeading(), "Formeln");
}
