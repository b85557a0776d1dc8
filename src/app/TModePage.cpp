/*
 * Builds a mode page's single horizontal row: each Add call appends a captioned group or a
 * separator in call order, and EndRow closes the row. Every group goes through AddGroup, including
 * the connect and help groups. AddGroup records whether any group stretches, and EndRow reads
 * that, so EndRow belongs after the last Add call. The connect buttons come out as the page's
 * ConnectClicked and DisconnectClicked signals.
 */
#include "app/TModePage.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "services/ToolkitConversions.h"

TModePage::TModePage(const char* name) : FRow(new QHBoxLayout(this)) {
  setObjectName(QString::fromLatin1(name));
  FRow->setContentsMargins(4, 2, 4, 2);
}

void TModePage::AddGroup(const QString& caption, QLayout* content, int stretch) {
  auto* group = new QWidget(this);
  auto* layout = new QVBoxLayout(group);
  layout->setContentsMargins(6, 4, 6, 4);
  layout->setSpacing(4);
  auto* label = new QLabel(caption, group);
  QFont font = label->font();
  // The caption uses 85% of the group's font size; for example, 10 pt becomes 8.5 pt.
  font.setPointSizeF(font.pointSizeF() * 0.85);
  label->setFont(font);
  SetPaletteColor(label, QPalette::WindowText, ToQColor(kGroupCaptionColor));
  layout->addWidget(label);
  layout->addLayout(content);
  // The stretch below the content keeps the caption and the controls at the top when the row is
  // taller than the group.
  layout->addStretch(1);
  FRow->addWidget(group, stretch);
  // Remembered for EndRow: once any group takes free width, EndRow adds no trailing stretch.
  if (stretch > 0) FStretches = true;
}

void TModePage::AddSeparator() {
  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::VLine);
  line->setFrameShadow(QFrame::Sunken);
  FRow->addWidget(line);
}

void TModePage::AddConnectGroup() {
  auto* row = new QHBoxLayout;
  auto* connectButton = new QPushButton(tr("Verbinden"), this);
  auto* disconnectButton = new QPushButton(tr("Trennen"), this);
  connectButton->setObjectName(QStringLiteral("ButtonConnect"));
  disconnectButton->setObjectName(QStringLiteral("ButtonDisconnect"));
  // The button's signal is connected straight to the page's signal, so a click re-emits
  // ConnectClicked with no slot in between.
  connect(connectButton, &QPushButton::clicked, this, &TModePage::ConnectClicked);
  connect(disconnectButton, &QPushButton::clicked, this, &TModePage::DisconnectClicked);
  row->addWidget(connectButton);
  row->addWidget(disconnectButton);
  AddGroup(tr("Schnittstelle"), row);
}

void TModePage::EndRow() {
  // With no stretching group, this trailing stretch takes the free width, so the groups stay
  // packed at the left at their natural widths.
  if (!FStretches) FRow->addStretch(1);
}

QPushButton* TModePage::NewButton(const QString& caption, const char* name) {
  auto* button = new QPushButton(caption, this);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

QPlainTextEdit* TModePage::AddHelpGroup(const QStringList& lines, const char* name) {
  auto* memo = new QPlainTextEdit(this);
  memo->setObjectName(QString::fromLatin1(name));
  // The lines are joined with no separator, so line breaks come only from newlines the lines
  // already end in.
  memo->setPlainText(lines.join(QString()));
  memo->setReadOnly(true);
  memo->setFrameShape(QFrame::NoFrame);
  // Read-only but enabled, so that lines a narrow window leaves below the
  // page's height can still be scrolled to; on the page's colour and out of
  // the focus chain.
  memo->setFocusPolicy(Qt::NoFocus);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo->setBackgroundRole(QPalette::Window);
  memo->viewport()->setAutoFillBackground(false);
  // A little smaller than the controls, and close to the memo's edges: the
  // page has room for four lines.
  QFont font = memo->font();
  font.setPointSizeF(font.pointSizeF() * kHelpFontScale);
  memo->setFont(font);
  memo->document()->setDocumentMargin(1);
  memo->setMinimumWidth(kHelpMinWidth);
  auto* row = new QHBoxLayout;
  row->addWidget(memo);
  // Stretch 1 lets the help group take the row's free width, which also keeps EndRow from adding
  // its own stretch.
  AddGroup(tr("Hilfe"), row, 1);
  return memo;
}
