#include "app/TViewPage.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/TStatusShape.h"

TViewPage* TViewPage::NewConsolePage() {
  return new TViewPage({"PageConsole", "StatusFrame1", "CheckBox2", "Konsole aktiv", "ButtonClear1", "Memo1"},
                       {QStringLiteral("Wenn aktiviert, zeigt die Konsole alle Werte und Zeichenketten an, die \n"),
                        QStringLiteral("über Kanal 0 eingehen. Kanal 0 ist reserviert für die Konsole.\n"),
                        QStringLiteral("Zeilenumbrüche werden mit \"\\n\" erzeugt.\n"),
                        QStringLiteral("Bsp: \"#0F12,3;\" (=\"12,3\") oder \"#0SEins\\n;\" (=\"Eins\" mit Umbruch)")});
}

TViewPage* TViewPage::NewTerminalPage() {
  return new TViewPage({"PageTerm", "StatusFrame", "CheckBox1", "Terminal aktiv", "ButtonClear", "Memo3"},
                       {QStringLiteral("Wenn aktiviert, zeigt das Terminal alle eingehenden Zeichen jener \n"),
                        QStringLiteral("Schnittstelle an, welche in der Schnittstellenliste an erster Stelle steht.\n"),
                        QStringLiteral("Gültige Befehle werden im rechten Fenster aufgelistet.\n"),
                        QStringLiteral("Das 'x' zeigt an, dass der Befehl an ein Instrument weitergeleitet wurde.")});
}

TViewPage::TViewPage(const TNames& names, const QStringList& help)
    : TModePage(names.page), FStatusFrame(new TStatusShape(this)) {
  auto* action = new QVBoxLayout;
  FStatusFrame->setObjectName(QString::fromLatin1(names.frame));
  FStatusFrame->SetBrush(QColor());
  FStatusFrame->SetPen(QColor(0x82, 0x82, 0x82));
  auto* frameLayout = new QHBoxLayout(FStatusFrame);
  frameLayout->setContentsMargins(6, 3, 6, 3);
  auto* active = new QCheckBox(QString::fromUtf8(names.checkCaption), FStatusFrame);
  active->setObjectName(QString::fromLatin1(names.check));
  frameLayout->addWidget(active);
  auto* clear = NewButton(QStringLiteral("Anzeige Löschen"), names.clear);
  action->addWidget(FStatusFrame);
  action->addWidget(clear);
  connect(active, &QCheckBox::toggled, this, &TViewPage::ActiveToggled);
  connect(clear, &QPushButton::clicked, this, &TViewPage::ClearClicked);
  AddGroup(QStringLiteral("Aktion"), action);
  AddSeparator();
  AddConnectGroup();
  AddSeparator();
  auto* helpRow = new QHBoxLayout;
  helpRow->addWidget(NewHelpMemo(help, names.memo));
  AddGroup(QStringLiteral("Hilfe"), helpRow);
  EndRow();
}
