// The English catalogue the build compiles from translations/orvana_en.ts,
// for tests that build widgets in English, and the texts a widget shows.
// The test target defines ORVANA_EN_QM (the compiled catalogue) and
// ORVANA_EN_TS (its source).
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>
#include <QStringList>
#include <QTranslator>
#include <QWidget>
#include <QXmlStreamReader>

#include <algorithm>
#include <optional>

// The English catalogue, installed for the life of the object.
class TEnglishScope {
 public:
  TEnglishScope() {
    FInstalled = FTranslator.load(QStringLiteral(ORVANA_EN_QM)) && QCoreApplication::installTranslator(&FTranslator);
  }
  ~TEnglishScope() { QCoreApplication::removeTranslator(&FTranslator); }
  TEnglishScope(const TEnglishScope&) = delete;
  TEnglishScope& operator=(const TEnglishScope&) = delete;
  bool Installed() const { return FInstalled; }

 private:
  QTranslator FTranslator;
  bool FInstalled = false;
};

// The catalogue's German source texts whose English differs ("Port" reads
// the same in both and is left out).
inline QSet<QString> GermanSourceTexts() {
  QSet<QString> german;
  QFile file(QStringLiteral(ORVANA_EN_TS));
  if (!file.open(QIODevice::ReadOnly)) return german;
  QXmlStreamReader xml(&file);
  QString source;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == QLatin1String("source"))
      source = xml.readElementText();
    else if (xml.name() == QLatin1String("translation") && xml.readElementText() != source)
      german.insert(source);
  }
  return german;
}

// Every text the widget and its children show the user: captions, button
// texts, choices, placeholders, memos, spin box words, tool tips and titles.
// The texts of edit fields are the user's own and left out.
inline QStringList ShownTexts(QWidget* root) {
  QStringList texts;
  QList<QWidget*> widgets = root->findChildren<QWidget*>();
  widgets.prepend(root);
  for (QWidget* w : widgets) {
    texts << w->toolTip() << w->windowTitle();
    if (auto* label = qobject_cast<QLabel*>(w)) texts << label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) texts << button->text();
    if (auto* edit = qobject_cast<QLineEdit*>(w)) texts << edit->placeholderText();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) texts << memo->toPlainText();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) texts << spin->specialValueText();
    if (auto* combo = qobject_cast<QComboBox*>(w))
      for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
  }
  texts.removeAll(QString());
  return texts;
}

// The texts among texts that are German: a source text of the catalogue, or
// a text with an umlaut or ß.
inline QStringList GermanTexts(const QStringList& texts, const QSet<QString>& sources) {
  static const QString kGermanLetters = QStringLiteral("äöüßÄÖÜ");
  const auto hasGermanLetter = [](const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return kGermanLetters.contains(c); });
  };
  QStringList german;
  for (const QString& text : texts)
    if (sources.contains(text) || hasGermanLetter(text)) german << text;
  return german;
}

// Runs body(english) in German, without a catalogue, and then in English with
// the compiled one installed.
template <class Body>
void InBothLanguages(Body body) {
  for (const bool english : {false, true}) {
    SCOPED_TRACE(english ? "English" : "German");
    std::optional<TEnglishScope> catalogue;
    if (english) {
      ASSERT_TRUE(catalogue.emplace().Installed()) << ORVANA_EN_QM;
    }
    body(english);
  }
}

// In English none of texts is German; in German at least germanAtLeast are,
// or the walk would not see the texts the English walk checks.
inline void ExpectLanguage(bool english, const QStringList& texts, const QSet<QString>& sources,
                           qsizetype germanAtLeast) {
  const QStringList found = GermanTexts(texts, sources);
  if (english)
    EXPECT_TRUE(found.isEmpty()) << found.join(QStringLiteral(" | ")).toStdString();
  else
    EXPECT_GE(found.size(), germanAtLeast) << texts.join(QStringLiteral(" | ")).toStdString();
}
