/*
 * Builds the about dialog as one vertical stack: a large bold title, the version line, the library
 * notices with the running Qt version filled in, a row with the language choice, and a close
 * button. The language box starts at the choice stored in the user settings and writes each user
 * pick straight back to them. The interface's language is not changed while the program runs.
 */
#include "app/TFormAbout.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>
#include <QtGlobal>

#include "app/Language.h"

TFormAbout::TFormAbout(QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("Über Orvana"));
  // Non-modal, so the main window stays usable while the dialog is open.
  setModal(false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 20, 24, 16);
  layout->setSpacing(10);

  auto* title = new QLabel(QStringLiteral("Orvana"), this);
  QFont titleFont = title->font();
  // Eight points above the label's default size, and bold.
  titleFont.setPointSize(titleFont.pointSize() + 8);
  titleFont.setBold(true);
  title->setFont(titleFont);
  layout->addWidget(title);

  auto* version = new QLabel(
      tr("Instrumententafel für Geräte an serieller Schnittstelle, UDP und MQTT – Version %1").arg(kVersion), this);
  layout->addWidget(version);

  auto* notices = new QLabel(this);
  notices->setWordWrap(true);
  // Plain text, so the notices are never read as rich text; the "\n" in the text splits the
  // entries and word wrap fits each one to the width.
  notices->setTextFormat(Qt::PlainText);
  // qVersion() is the Qt version the program runs with, which can differ from the one it was built
  // with.
  notices->setText(tr("Verwendete Bibliotheken:\n"
                      "Qt %1 (Qt Core, Qt Gui, Qt Widgets, Qt Network, Qt Serial Port) – "
                      "© The Qt Company Ltd. und weitere Mitwirkende, verwendet unter der "
                      "GNU Lesser General Public License, Version 3.\n"
                      "libmosquitto – © Roger A. Light und weitere Mitwirkende, Eclipse Public License 2.0 "
                      "oder Eclipse Distribution License 1.0.\n"
                      "QtKeychain – © Frank Osterfeld und weitere Mitwirkende, BSD-Lizenz (3 Klauseln).\n"
                      "C++-Standardbibliothek von GCC (libstdc++) – GPLv3 mit GCC Runtime Library Exception.")
                       .arg(QString::fromLatin1(qVersion())));
  layout->addWidget(notices);

  // The languages are named in their own language, so that a user who cannot
  // read the present one still finds theirs.
  auto* languageRow = new QHBoxLayout;
  auto* languageLabel = new QLabel(tr("Sprache"), this);
  FLanguage = new QComboBox(this);
  FLanguage->setObjectName(QStringLiteral("LanguageChoice"));
  // Each entry carries its TLanguageChoice as an int in its item data. Both the preset and the
  // write-back go through that data, never through the index or the shown name.
  FLanguage->addItem(tr("Systemsprache"), QVariant::fromValue(static_cast<int>(TLanguageChoice::System)));
  FLanguage->addItem(QStringLiteral("Deutsch"), QVariant::fromValue(static_cast<int>(TLanguageChoice::German)));
  FLanguage->addItem(QStringLiteral("English"), QVariant::fromValue(static_cast<int>(TLanguageChoice::English)));
  // If the stored value matches no entry, findData gives -1 and the box shows no selection.
  FLanguage->setCurrentIndex(FLanguage->findData(static_cast<int>(StoredLanguageChoice(*OpenUserSettings()))));
  languageLabel->setBuddy(FLanguage);
  auto* languageNote = new QLabel(tr("Wirksam beim nächsten Start."), this);
  // Disabled only so that the note is drawn greyed out.
  languageNote->setEnabled(false);
  languageRow->addWidget(languageLabel);
  languageRow->addWidget(FLanguage);
  languageRow->addWidget(languageNote, 1);
  layout->addLayout(languageRow);
  // activated fires only for user picks, not for the setCurrentIndex above, so opening the dialog
  // never rewrites the setting.
  connect(FLanguage, &QComboBox::activated, this, [this](int index) {
    StoreLanguageChoice(*OpenUserSettings(), static_cast<TLanguageChoice>(FLanguage->itemData(index).toInt()));
  });

  auto* close = new QPushButton(tr("Schließen"), this);
  close->setObjectName(QStringLiteral("ButtonClose"));
  connect(close, &QPushButton::clicked, this, &QDialog::close);
  layout->addWidget(close, 0, Qt::AlignRight);
  // The width is fixed; the height comes from the layout's size hint, which includes the wrapped
  // notices.
  resize(460, sizeHint().height());
}
