#pragma once

#include <QString>

#include <span>

#include "app/Language.h"

class QWidget;
class TMainForm;
class THelpWindow;

// The places of the manual that F1 opens: one topic per page, port kind and
// instrument kind, with the heading of its section in each language's manual
// (docs/manual.de.md, docs/manual.en.md). An instrument's topic is the
// section key of its kind ("OVLED").
struct THelpTopic {
  const char* Key;
  const char* German;
  const char* English;
};

// The manual's own table of contents, which the help window lists otherwise.
inline constexpr const char* kHelpContentsTopic = "contents";

std::span<const THelpTopic> HelpTopics();

// The heading of a topic in a language's manual; empty for an unknown topic.
QString HelpHeading(const QString& topic, TUiLanguage language);

// The topic of what the user works with: the instrument, port box or side
// panel that holds the focus (or a parent of it), else the instrument marked
// in edit mode, else the page of the current mode.
QString HelpTopicFor(TMainForm& form, const QWidget* focus);

// F1 (the platform's help key) in the main window shows the help window at
// the topic of the widget in focus.
void InstallHelpKey(TMainForm& form, THelpWindow& help);
