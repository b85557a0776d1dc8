/*
 * Shows the Markdown manual of one language in a text browser, with its level 2 and 3 headings in
 * a tree beside it. Each tree item keeps its heading's block number. Topics, tree entries and
 * in-manual links all lead to a heading block, and ScrollToBlock moves the view there by placing
 * the cursor and setting the scroll bar to the block's top. The find bar stays hidden until the
 * find key opens it. An event filter on its field turns Enter, Shift+Enter and Escape into find
 * next, find previous and close.
 */
#include "app/THelpWindow.h"

#include <QAbstractTextDocumentLayout>
#include <QDesktopServices>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <functional>

#include "app/HelpTopics.h"

namespace {

// The headings shown in the table of contents.
constexpr int kDeepestListedLevel = 3;
// The item data role that holds a heading's block number in the contents tree.
constexpr int kBlockRole = Qt::UserRole;

// A resource that cannot be opened gives an empty string, so the browser and the contents tree
// stay empty.
QString ReadManual(TUiLanguage language) {
  QFile file(THelpWindow::ManualResource(language));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

// Returns the first heading block, in document order, whose trimmed text passes the test. It
// returns an invalid block when none does, which the callers check for.
QTextBlock HeadingBlock(const QTextDocument& document, const std::function<bool(const QString&)>& matches) {
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    if (block.blockFormat().headingLevel() > 0 && matches(block.text().trimmed())) return block;
  return {};
}

}  // namespace

// Every language other than German gets the English manual.
QString THelpWindow::ManualResource(TUiLanguage language) {
  return language == TUiLanguage::German ? QStringLiteral(":/manual/manual.de.md")
                                         : QStringLiteral(":/manual/manual.en.md");
}

THelpWindow::THelpWindow(TUiLanguage language, QWidget* parent) : QWidget(parent, Qt::Window), FLanguage(language) {
  setObjectName(QStringLiteral("HelpWindow"));
  setWindowTitle(tr("Orvana – Handbuch"));
  resize(900, 640);

  FBrowser = new QTextBrowser(this);
  FBrowser->setObjectName(QStringLiteral("HelpText"));
  // With openLinks off, clicks reach only LinkClicked; the browser does not load the target
  // itself.
  FBrowser->setOpenLinks(false);
  FBrowser->setMarkdown(ReadManual(language));
  connect(FBrowser, &QTextBrowser::anchorClicked, this, &THelpWindow::LinkClicked);

  FContents = new QTreeWidget(this);
  FContents->setObjectName(QStringLiteral("HelpContents"));
  FContents->setHeaderLabel(tr("Inhalt"));
  FillContents(HelpHeading(kHelpContentsTopic, language));
  // A click, or Enter on the entry the arrow keys reached.
  connect(FContents, &QTreeWidget::itemClicked, this, &THelpWindow::ScrollToItem);
  connect(FContents, &QTreeWidget::itemActivated, this, &THelpWindow::ScrollToItem);

  auto* splitter = new QSplitter(this);
  splitter->addWidget(FContents);
  splitter->addWidget(FBrowser);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({240, 660});

  FFindBar = new QWidget(this);
  auto* findRow = new QHBoxLayout(FFindBar);
  findRow->setContentsMargins(4, 2, 4, 2);
  auto* findLabel = new QLabel(tr("Suchen:"), FFindBar);
  FFindField = new QLineEdit(FFindBar);
  FFindField->setObjectName(QStringLiteral("HelpFind"));
  FFindField->setClearButtonEnabled(true);
  findLabel->setBuddy(FFindField);
  FFindStatus = new QLabel(FFindBar);
  findRow->addWidget(findLabel);
  findRow->addWidget(FFindField, 1);
  findRow->addWidget(FFindStatus);
  FFindBar->hide();
  FFindField->installEventFilter(this);
  // Any edit clears the "Nicht gefunden" left by the last search.
  connect(FFindField, &QLineEdit::textChanged, this, [this] { FFindStatus->clear(); });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(splitter, 1);
  layout->addWidget(FFindBar);

  // Uses the default window context, so the key works wherever the focus is inside this window.
  auto* find = new QShortcut(QKeySequence::Find, this);
  connect(find, &QShortcut::activated, this, &THelpWindow::OpenFind);
}

// Lower-cases the text, keeps letters, digits, "-" and "_", turns each blank into "-" and drops
// the rest. For example, "Serial & UDP" becomes "serial--udp": both blanks are kept as dashes and
// the "&" is dropped.
QString THelpWindow::Slug(const QString& heading) {
  QString slug;
  for (const QChar c : heading.toLower()) {
    if (c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_'))
      slug += c;
    else if (c == QLatin1Char(' '))
      slug += QLatin1Char('-');
  }
  return slug;
}

void THelpWindow::FillContents(const QString& skipHeading) {
  QTreeWidgetItem* parent = nullptr;
  for (QTextBlock block = FBrowser->document()->begin(); block.isValid(); block = block.next()) {
    const int level = block.blockFormat().headingLevel();
    if (level < 2 || level > kDeepestListedLevel) continue;
    const QString text = block.text().trimmed();
    if (text == skipHeading) continue;
    // A level 2 heading becomes a top entry and the parent of the level 3 headings after it. A
    // level 3 heading before any level 2 heading becomes a top entry itself.
    auto* item = level == 2 || parent == nullptr ? new QTreeWidgetItem(FContents) : new QTreeWidgetItem(parent);
    item->setText(0, text);
    item->setData(0, kBlockRole, block.blockNumber());
    if (level == 2) parent = item;
  }
  FContents->expandAll();
}

void THelpWindow::ScrollToItem(const QTreeWidgetItem* item) {
  // A block number that is out of range gives an invalid block, which ScrollToBlock ignores.
  ScrollToBlock(FBrowser->document()->findBlockByNumber(item->data(0, kBlockRole).toInt()));
}

void THelpWindow::ScrollToBlock(const QTextBlock& block) {
  if (!block.isValid()) return;
  QTextCursor cursor(block);
  // The cursor is moved first, so a following search starts at this heading.
  FBrowser->setTextCursor(cursor);
  const QRectF place = FBrowser->document()->documentLayout()->blockBoundingRect(block);
  // Layout coordinates match the scroll bar's value, so this puts the block's top at the top of
  // the view.
  FBrowser->verticalScrollBar()->setValue(static_cast<int>(place.top()));
}

bool THelpWindow::ShowTopic(const QString& topic) {
  const QString heading = HelpHeading(topic, FLanguage);
  if (!heading.isEmpty() && ShowHeading(heading)) return true;
  // The empty heading only shows and raises the window; the scroll bar is then set to the top of
  // the manual.
  ShowHeading(QString());
  FBrowser->verticalScrollBar()->setValue(0);
  return false;
}

bool THelpWindow::ShowHeading(const QString& heading) {
  const QTextBlock block = HeadingBlock(*FBrowser->document(), [&](const QString& text) { return text == heading; });
  // The window is shown and raised even when the heading is missing.
  show();
  raise();
  activateWindow();
  if (!block.isValid()) return false;
  ScrollToBlock(block);
  return true;
}

QString THelpWindow::CurrentHeading() const {
  const int top = FBrowser->verticalScrollBar()->value();
  QString current;
  for (QTextBlock block = FBrowser->document()->begin(); block.isValid(); block = block.next()) {
    if (block.blockFormat().headingLevel() == 0) continue;
    // Headings come in document order, so the loop keeps the last one whose top is at or above the
    // view's top. The result is empty when the first heading is already below it.
    if (FBrowser->document()->documentLayout()->blockBoundingRect(block).top() > top) break;
    current = block.text().trimmed();
  }
  return current;
}

void THelpWindow::LinkClicked(const QUrl& url) {
  // Only a bare fragment such as "#numbers-errors" counts as an internal link. It is matched
  // against each heading's Slug, and a link that matches no heading does nothing.
  if (url.scheme().isEmpty() && url.path().isEmpty() && url.hasFragment()) {
    const QString target = url.fragment();
    ScrollToBlock(HeadingBlock(*FBrowser->document(), [&](const QString& text) { return Slug(text) == target; }));
    return;
  }
  QDesktopServices::openUrl(url);
}

void THelpWindow::OpenFind() {
  FFindBar->show();
  FFindField->setFocus();
  // With the old text selected, typing replaces it.
  FFindField->selectAll();
}

void THelpWindow::FindNext(bool backwards) {
  const QString text = FFindField->text();
  if (text.isEmpty()) return;
  const QTextDocument::FindFlags flags = backwards ? QTextDocument::FindBackward : QTextDocument::FindFlags();
  // find searches from the browser's cursor and selects the hit, so the next call continues past
  // it.
  if (!FBrowser->find(text, flags)) {
    // Once more from the other end.
    QTextCursor cursor = FBrowser->textCursor();
    // On a miss the search runs once more from the start (or, going backward, from the end). Only
    // a second miss reports "Nicht gefunden".
    cursor.movePosition(backwards ? QTextCursor::End : QTextCursor::Start);
    FBrowser->setTextCursor(cursor);
    if (!FBrowser->find(text, flags)) {
      FFindStatus->setText(tr("Nicht gefunden"));
      return;
    }
  }
  FFindStatus->clear();
}

bool THelpWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FFindField && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      // Returning true keeps the key from reaching the line edit; Shift means search backward.
      FindNext(key->modifiers().testFlag(Qt::ShiftModifier));
      return true;
    }
    if (key->key() == Qt::Key_Escape) {
      FFindBar->hide();
      FBrowser->setFocus();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}
