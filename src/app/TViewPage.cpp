/*
 * Builds the page row that the console and terminal pages share. It holds a status frame with the
 * check box, the clear button beneath it, then the connect and help groups with separators, closed
 * by EndRow. The check box and the button only re-emit their signals as ActiveToggled and
 * ClearClicked, so subclasses react without reaching the widgets.
 */
#include "app/TViewPage.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/TStatusShape.h"

TViewPage::TViewPage(const TNames& names, const QStringList& help)
    : TModePage(names.page), FStatusFrame(new TStatusShape(this)) {
  auto* action = new QVBoxLayout;
  FStatusFrame->setObjectName(QString::fromLatin1(names.frame));
  FStatusFrame->SetBrush(QColor());
  FStatusFrame->SetPen(QColor(0x82, 0x82, 0x82));
  auto* frameLayout = new QHBoxLayout(FStatusFrame);
  frameLayout->setContentsMargins(6, 3, 6, 3);
  auto* active = new QCheckBox(tr(names.checkCaption), FStatusFrame);
  active->setObjectName(QString::fromLatin1(names.check));
  frameLayout->addWidget(active);
  auto* clear = NewButton(tr("Anzeige Löschen"), names.clear);
  action->addWidget(FStatusFrame);
  action->addWidget(clear);
  connect(active, &QCheckBox::toggled, this, &TViewPage::ActiveToggled);
  connect(clear, &QPushButton::clicked, this, &TViewPage::ClearClicked);
  AddGroup(tr("Aktion"), action);
  AddSeparator();
  AddConnectGroup();
  AddSeparator();
  AddHelpGroup(help, names.memo);
  EndRow();
}
