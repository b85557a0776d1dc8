#include "app/TFormAbout.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtGlobal>

TFormAbout::TFormAbout(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Über Orvana"));
  setModal(false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 20, 24, 16);
  layout->setSpacing(10);

  auto* title = new QLabel(QStringLiteral("Orvana"), this);
  QFont titleFont = title->font();
  titleFont.setPointSize(titleFont.pointSize() + 8);
  titleFont.setBold(true);
  title->setFont(titleFont);
  layout->addWidget(title);

  auto* version =
      new QLabel(QStringLiteral("Instrumententafel für Geräte an seriellen, UDP- und MQTT-Verbindungen – Version %1")
                     .arg(kVersion),
                 this);
  version->setObjectName(QStringLiteral("LabelVersion"));
  version->setWordWrap(true);
  layout->addWidget(version);

  auto* notices = new QLabel(this);
  notices->setWordWrap(true);
  notices->setTextFormat(Qt::PlainText);
  notices->setText(
      QStringLiteral("Verwendete Bibliotheken:\n"
                     "Qt %1 (Qt Core, Qt Gui, Qt Widgets, Qt Network, Qt Serial Port) – "
                     "© The Qt Company Ltd. und weitere Mitwirkende, verwendet unter der "
                     "GNU Lesser General Public License, Version 3.\n"
                     "libmosquitto (MQTT-Client) – © Roger Light und weitere Mitwirkende, Eclipse Public "
                     "License 2.0 / Eclipse Distribution License 1.0.\n"
                     "QtKeychain (Ablage der MQTT-Passwörter) – © Frank Osterfeld und weitere Mitwirkende, "
                     "BSD-Lizenz (3 Klauseln).\n"
                     "C++-Standardbibliothek von GCC (libstdc++) – GPLv3 mit GCC Runtime Library Exception.")
          .arg(QString::fromLatin1(qVersion())));
  layout->addWidget(notices);

  auto* close = new QPushButton(QStringLiteral("Schließen"), this);
  close->setObjectName(QStringLiteral("ButtonClose"));
  connect(close, &QPushButton::clicked, this, &QDialog::close);
  layout->addWidget(close, 0, Qt::AlignRight);
  resize(460, sizeHint().height());
}
