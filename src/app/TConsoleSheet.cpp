/*
 * Builds the console form: the sheet's colour around an 8 px margin, then a grey frame with a 6 px
 * inner margin. Inside it sits a read-only, frameless memo in the view font, dark base with light
 * text, that scrolls vertically only when needed.
 */
#include "app/TConsoleSheet.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "app/ViewFont.h"
#include "services/ToolkitConversions.h"

TConsoleSheet::TConsoleSheet(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ConsoleSheet"));
  // Without auto-fill, the Window colour set below would not be painted.
  setAutoFillBackground(true);
  SetPaletteColor(this, QPalette::Window, ToQColor(kColor));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  auto* frame = new QWidget(this);
  frame->setObjectName(QStringLiteral("ConsoleFrame"));
  frame->setAutoFillBackground(true);
  SetPaletteColor(frame, QPalette::Window, ToQColor(kFrameColor));
  auto* frameLayout = new QVBoxLayout(frame);
  frameLayout->setContentsMargins(6, 6, 6, 6);
  FMemo1 = new QPlainTextEdit(tr("Konsole"), frame);
  FMemo1->setObjectName(QStringLiteral("Memo1"));
  FMemo1->setReadOnly(true);
  FMemo1->setFrameShape(QFrame::NoFrame);
  FMemo1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  FMemo1->setFont(ViewFont());
  QPalette palette = FMemo1->palette();
  palette.setColor(QPalette::Base, ToQColor(kMemoColor));
  palette.setColor(QPalette::Text, ToQColor(kTextColor));
  FMemo1->setPalette(palette);
  frameLayout->addWidget(FMemo1);
  layout->addWidget(frame);
}
