/*
 * A read-only help text shown on the row's own background, with no frame and no scroll bar.
 */
#include "propedit/TEEEBeschreibung.h"

#include <QPlainTextEdit>

TEEEBeschreibung::TEEEBeschreibung(TEEListing& listing, int height, std::string_view text)
    : TEEEintrag(listing, height), FMemo(new QPlainTextEdit(this)) {
  FMemo->setGeometry(6, 10, 360, height);
  FMemo->setReadOnly(true);
  FMemo->setFrameShape(QFrame::NoFrame);
  FMemo->setWordWrapMode(QTextOption::WordWrap);
  FMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  FMemo->viewport()->setAutoFillBackground(false);
  FMemo->setStyleSheet(QStringLiteral("background: transparent;"));
  // Line breaks come as CR LF or a lone CR.
  QString shown = RowCaption(text);
  // CR LF is replaced first; replacing lone CRs first would turn each CR LF into two line breaks.
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  FMemo->setPlainText(shown);
}
