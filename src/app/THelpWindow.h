#pragma once

#include <QWidget>

#include "app/Language.h"

class QLabel;
class QLineEdit;
class QTextBlock;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;
class QUrl;

// The manual in a window of its own: the Markdown text of the program's
// language in a text browser, its headings as a table of contents beside it,
// and a search bar that Ctrl+F opens (Enter finds the next place, Shift+Enter
// the one before, Escape closes the bar). Links inside the manual
// (#heading-slug) jump to their heading; other links open in the desktop's
// browser. F1 in the main window shows it at a heading (HelpTopics.h).
class THelpWindow : public QWidget {
  Q_OBJECT

 public:
  // The manual compiled into the program, for a language.
  static QString ManualResource(TUiLanguage language);

  THelpWindow(TUiLanguage language, QWidget* parent);

  // Shows the section of a help topic (HelpTopics.h); the top of the manual
  // for a topic it does not know. False in that case.
  bool ShowTopic(const QString& topic);
  // Scrolls to the heading with exactly this text, shows the window and
  // raises it. False when the manual has no such heading; the window then
  // shows where it was.
  bool ShowHeading(const QString& heading);
  // The link target of a heading, as written in the manual's own links:
  // lower case, blanks as "-", other punctuation left out ("Numbers, errors"
  // becomes "numbers-errors").
  static QString Slug(const QString& heading);

  // The heading at the top of the visible text (the last one above it).
  QString CurrentHeading() const;

  QTextBrowser* Browser() const { return FBrowser; }
  QTreeWidget* Contents() const { return FContents; }
  QLineEdit* FindField() const { return FFindField; }
  QLabel* FindStatus() const { return FFindStatus; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FillContents(const QString& skipHeading);
  void ScrollToItem(const QTreeWidgetItem* item);
  void ScrollToBlock(const QTextBlock& block);
  void LinkClicked(const QUrl& url);
  void OpenFind();
  // Finds the next (or previous) place of the search text, starting over at
  // the other end once; marks the field when there is none.
  void FindNext(bool backwards);

  TUiLanguage FLanguage;
  QTextBrowser* FBrowser = nullptr;
  QTreeWidget* FContents = nullptr;
  QWidget* FFindBar = nullptr;
  QLineEdit* FFindField = nullptr;
  QLabel* FFindStatus = nullptr;
};
