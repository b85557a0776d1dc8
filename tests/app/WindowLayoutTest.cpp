// The main window as a new user meets it: help texts that can be read, panels
// that do not cover each other or the sheet, captions that are not clipped,
// and a keyboard that moves the focus as usual.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>

#include <memory>

#include "WindowParts.h"
#include "app/TMainForm.h"
#include "core/Conversions.h"
#include "instruments/TOVNumericDisp.h"
#include "propedit/TPropertyEditor.h"
#include "workspace/TEditComp.h"
#include "workspace/TRunSheet.h"
#include "workspace/TSheet.h"
#include "workspace/TTabBar.h"
#include "workspace/TTabLeiste.h"

namespace {

struct WindowLayoutTest : ::testing::Test {
  std::unique_ptr<TMainForm> form;

  void SetUp() override {
    form = std::make_unique<TMainForm>();
    SetDecimalSeparator(',');
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
  void TearDown() override { form.reset(); }

  TOVNumericDisp* Display() const {
    for (TOVElement* e : form->RunSheet()->CurrentSheet()->ElementList())
      if (auto* d = dynamic_cast<TOVNumericDisp*>(e)) return d;
    return nullptr;
  }
  QRect InWindow(const QWidget* w) const { return QRect(w->mapTo(form.get(), QPoint(0, 0)), w->size()); }
};

// The caption of a control that shows one, or none.
QString CaptionOf(const QWidget* w) {
  if (auto* label = qobject_cast<const QLabel*>(w)) return label->text();
  if (auto* button = qobject_cast<const QAbstractButton*>(w)) return button->text();
  return {};
}

}  // namespace

// Every line of the help on the "Konsole", "Terminal" and "Schnittstelle"
// pages can be brought into view: the memo is read-only, not disabled, and
// scrolls to its last line.
TEST_F(WindowLayoutTest, HelpTextsAreFullyReadable) {
  const struct {
    int mode;
    const char* memo;
    const char* lastWords;
  } pages[] = {{TMainForm::kConsole, "Memo1", "mit Umbruch)"},
               {TMainForm::kTerminal, "Memo3", "weitergeleitet wurde."},
               {TMainForm::kInterface, "Memo2", "aufgebaut."}};
  for (const auto& p : pages) {
    SCOPED_TRACE(p.memo);
    form->ModeBar()->SetTabIndex(p.mode);
    auto* memo = Part<QStackedWidget>(*form, "Notebook1")
                     ->currentWidget()
                     ->findChild<QPlainTextEdit*>(QString::fromLatin1(p.memo));
    ASSERT_NE(memo, nullptr);
    QCoreApplication::processEvents();
    EXPECT_TRUE(memo->isEnabled());
    EXPECT_TRUE(memo->isReadOnly());
    ASSERT_TRUE(memo->toPlainText().endsWith(QString::fromUtf8(p.lastWords)));
    // Scrolled to the end, the last line lies inside the visible area.
    memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    QTextCursor end = memo->textCursor();
    end.movePosition(QTextCursor::End);
    const QRect last = memo->cursorRect(end);
    EXPECT_TRUE(memo->viewport()->rect().contains(last)) << last.y() << " in " << memo->viewport()->height();
  }
}

// "Kanalliste" takes its place at the right edge like the property panel; the
// sheet area gives way, and the two panels lie side by side.
TEST_F(WindowLayoutTest, TheChannelTableLiesBesideTheSheetAndThePropertyPanel) {
  form->resize(1280, 700);
  form->ModeBar()->SetTabIndex(TMainForm::kEdit);
  auto* table = form->findChild<QWidget*>(QStringLiteral("PanelChannelArea"));
  ASSERT_NE(table, nullptr);
  QTest::mouseClick(
      Part<QStackedWidget>(*form, "Notebook1")->currentWidget()->findChild<QPushButton*>(QStringLiteral("Button6")),
      Qt::LeftButton);
  QCoreApplication::processEvents();
  ASSERT_TRUE(table->isVisible());
  QWidget* sheets = form->RunSheet()->parentWidget();
  EXPECT_EQ(InWindow(table).right(), form->width() - 1);
  EXPECT_FALSE(InWindow(table).intersects(InWindow(sheets)));
  EXPECT_EQ(InWindow(sheets).right() + 1, InWindow(table).left());
  // The tab strip with its right arrow stays in view.
  EXPECT_TRUE(InWindow(sheets).contains(InWindow(form->RunSheet()->TabStrip())));

  form->ShowProperties(Display());
  QCoreApplication::processEvents();
  ASSERT_TRUE(table->isVisible());
  const QRect panel = InWindow(Part<QWidget>(*form, "PanelProperties"));
  EXPECT_EQ(panel.right(), form->width() - 1);
  EXPECT_FALSE(panel.intersects(InWindow(table)));
  EXPECT_FALSE(panel.intersects(InWindow(sheets)));
  EXPECT_FALSE(InWindow(table).intersects(InWindow(sheets)));
  EXPECT_GT(sheets->width(), 0);
}

// On every mode page, at the default size, at 1024 x 700 and at the window's
// smallest size, no caption is narrower than its text and no two controls
// overlap.
TEST_F(WindowLayoutTest, NoPageClipsOrOverlapsItsControls) {
  // Every page fits the default size: the window is not widened beyond it.
  EXPECT_EQ(form->size(), QSize(954, 463));
  const QSize sizes[] = {form->size(), QSize(1024, 700), form->minimumSize()};
  EXPECT_GE(form->width(), form->minimumWidth());
  for (const QSize& size : sizes) {
    form->resize(size);
    for (int mode = TMainForm::kRun; mode <= TMainForm::kInterface; ++mode) {
      SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << " mode " << mode);
      form->ModeBar()->SetTabIndex(mode);
      QCoreApplication::processEvents();
      QWidget* page = Part<QStackedWidget>(*form, "Notebook1")->currentWidget();
      std::vector<QWidget*> controls;
      for (QWidget* w : page->findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
            qobject_cast<QPlainTextEdit*>(w))
          controls.push_back(w);
      }
      ASSERT_FALSE(controls.empty());
      for (QWidget* w : controls) {
        const QString caption = CaptionOf(w);
        if (!caption.isEmpty()) EXPECT_GE(w->width(), w->minimumSizeHint().width()) << caption.toStdString();
        EXPECT_LE(InWindow(w).right(), form->width() - 1) << w->objectName().toStdString();
      }
      for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
          QWidget* a = controls[i];
          QWidget* b = controls[j];
          if (a->isAncestorOf(b) || b->isAncestorOf(a)) continue;
          EXPECT_FALSE(InWindow(a).intersects(InWindow(b)))
              << CaptionOf(a).toStdString() << "/" << a->objectName().toStdString() << " and "
              << CaptionOf(b).toStdString() << "/" << b->objectName().toStdString();
        }
    }
  }
}

// In edit mode with a selection, Tab and Shift+Tab move the focus as usual:
// Tab reaches the property editor.
TEST_F(WindowLayoutTest, TabMovesTheFocusInEditModeWithASelection) {
  form->resize(1280, 700);
  form->ModeBar()->SetTabIndex(TMainForm::kEdit);
  auto* comp = dynamic_cast<TEditComp*>(Display()->EditMarker());
  ASSERT_NE(comp, nullptr);
  QTest::mouseClick(comp, Qt::LeftButton, Qt::NoModifier, comp->rect().center());
  ASSERT_TRUE(form->PropertyEditor().IsOpen());
  QWidget* sheet = form->RunSheet()->CurrentSheet();
  ASSERT_EQ(QApplication::focusWidget(), sheet);
  bool reached = false;
  for (int i = 0; i < 200 && !reached; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    reached = Part<QWidget>(*form, "PanelProperties")->isAncestorOf(QApplication::focusWidget());
  }
  EXPECT_TRUE(reached);
  QWidget* before = QApplication::focusWidget();
  QTest::keyClick(before, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_NE(QApplication::focusWidget(), before);
}
