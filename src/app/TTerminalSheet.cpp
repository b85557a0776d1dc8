/*
 * Builds the terminal view's form: log memo and frame list side by side above a status line.
 * ShowDropped and ShowConnectionState store their values and rebuild the status line only when
 * something changed; ShowStatus composes the line from all the stored values at once.
 */
#include "app/TTerminalSheet.h"

#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/TStatusShape.h"
#include "app/ViewFont.h"
#include "services/ToolkitConversions.h"

TTerminalSheet::TTerminalSheet(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TerminalSheet"));
  setAutoFillBackground(true);
  // Auto fill makes the widget paint its palette's window colour, kColor, as its background.
  SetPaletteColor(this, QPalette::Window, ToQColor(kColor));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 4);
  auto* row = new QHBoxLayout;
  // Stretch 1 lets the memo and list take all spare height while the status line keeps its own.
  layout->addLayout(row, 1);

  FMemo1 = new QPlainTextEdit(this);
  FMemo1->setObjectName(QStringLiteral("Memo1"));
  FMemo1->setReadOnly(true);
  FMemo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  FMemo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  FMemo1->setFont(ViewFont());
  // The memo and the list share the width 3 to 4.
  row->addWidget(FMemo1, 3);

  auto* listColumn = new QVBoxLayout;
  listColumn->setSpacing(0);
  auto* header = new TStatusShape(this);
  header->setObjectName(QStringLiteral("CommandHeader"));
  header->SetBrush(ToQColor(0xF4F4F4));
  header->SetPen(ToQColor(0xADADAD));
  header->setFixedHeight(22);
  auto* headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(6, 0, 6, 0);
  auto* filtered = new QLabel(tr("Gefilterte Befehle"), header);
  // The header margin of 6 is taken off so that "verarbeitet" starts above the list's second
  // column, whose first column is kColumnWidth wide.
  filtered->setFixedWidth(kColumnWidth - 6);
  headerRow->addWidget(filtered);
  headerRow->addWidget(new QLabel(tr("verarbeitet"), header));
  headerRow->addStretch(1);
  listColumn->addWidget(header);

  FCommandList = new QTableWidget(0, 2, this);
  FCommandList->setObjectName(QStringLiteral("CommandList"));
  FCommandList->horizontalHeader()->hide();
  FCommandList->verticalHeader()->hide();
  FCommandList->horizontalHeader()->setDefaultSectionSize(kColumnWidth);
  FCommandList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FCommandList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  FCommandList->setShowGrid(false);
  FCommandList->setStyleSheet(QStringLiteral("QTableWidget::item { border-bottom: 1px solid #D0D0D0; }"));
  listColumn->addWidget(FCommandList, 1);
  row->addLayout(listColumn, 4);

  FStatusLine = new QLabel(this);
  FStatusLine->setObjectName(QStringLiteral("StatusLine"));
  layout->addWidget(FStatusLine);
  // FDroppedCounted starts true and FShownDropped at its maximum, so this first call always
  // differs and the status line is written even when every value is zero.
  ShowDropped(false, 0);
}

void TTerminalSheet::ShowDropped(bool counted, unsigned long long dropped, unsigned long long droppedSends) {
  // Unchanged values leave the label untouched.
  if (counted == FDroppedCounted && dropped == FShownDropped && droppedSends == FShownDroppedSends) return;
  FDroppedCounted = counted;
  FShownDropped = dropped;
  FShownDroppedSends = droppedSends;
  ShowStatus();
}

void TTerminalSheet::ShowConnectionState(unsigned long long reconnections, const QString& waiting) {
  // Comparing the waiting text as well as the count rewrites the line when only the waiting cause
  // changes.
  if (reconnections == FShownReconnections && waiting == FShownWaiting) return;
  FShownReconnections = reconnections;
  FShownWaiting = waiting;
  ShowStatus();
}

void TTerminalSheet::ShowStatus() {
  // The reconnections always appear; dropped datagrams go in front only when counted, unsent
  // commands only when above zero, and the waiting text last. With 2 dropped datagrams, 1
  // reconnection and nothing else the line reads "Verworfene UDP-Datagramme fremder Absender: 2 |
  // Wiederverbindungen: 1".
  QString text = tr("Wiederverbindungen: %1").arg(FShownReconnections);
  if (FDroppedCounted)
    text.prepend(tr("Verworfene UDP-Datagramme fremder Absender: %1").arg(FShownDropped) + QStringLiteral(" | "));
  if (FShownDroppedSends > 0) text += QStringLiteral(" | ") + tr("Nicht gesendete Befehle: %1").arg(FShownDroppedSends);
  if (!FShownWaiting.isEmpty()) text += QStringLiteral(" | ") + FShownWaiting;
  FStatusLine->setText(text);
}
