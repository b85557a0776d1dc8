/*
 * Keeps the connection status shape, its caption label and the Alive square. Every Show variant
 * stores the caption and tooltip text and calls Arrange, which sizes the shape leftwards from
 * FRight within the room Place allows and fits the caption with FittedCaption. Show clears the
 * tooltip and the waiting text, so ShowConnected and ShowWaiting set theirs after calling it and
 * arrange again.
 */
#include "app/TStatusDisplay.h"

#include <QFontMetrics>
#include <QLabel>

#include <algorithm>
#include <limits>

#include "app/TStatusShape.h"
#include "services/ToolkitConversions.h"

TStatusDisplay::TStatusDisplay(QWidget* window)
    : FShape(new TStatusShape(window)), FLabel(new QLabel(tr("Getrennt"), FShape)), FAlive(new TStatusShape(window)) {
  FShape->setObjectName(QStringLiteral("ConnectStatus3"));
  FLabel->setObjectName(QStringLiteral("StatusLabel"));
  FLabel->setAlignment(Qt::AlignCenter);
  FAlive->setObjectName(QStringLiteral("Alive"));
  FAlive->resize(5, 5);
  FAlive->hide();
  ShowDisconnected();
}

namespace {

// Room for the caption between the shape's edges.
constexpr int kPadding = 12;

}  // namespace

void TStatusDisplay::Show(std::uint32_t color, const QString& caption, bool alive) {
  FShape->SetBrush(ToQColor(color));
  FCaption = caption;
  FTip.clear();
  FAlive->setVisible(alive);
  FWaiting.clear();
  Arrange();
}

void TStatusDisplay::ShowConnected() {
  // Show has just cleared FTip, so the notice is set afterwards and Arrange runs a second time to
  // put it into the tooltip.
  Show(kConnectedColor, FNotice.isEmpty() ? tr("Verbunden") : tr("Verbunden (!)"), true);
  FTip = FNotice;
  Arrange();
}

void TStatusDisplay::ShowWaiting(const QString& why, const QString& caption) {
  Show(kConnectingColor, caption, true);
  FTip = why;
  // Waiting() reports this until the next Show call clears it.
  FWaiting = why;
  Arrange();
}

QString TStatusDisplay::ToolTip() const { return FShape->toolTip(); }

QString TStatusDisplay::FittedCaption(const QString& caption, const QFontMetrics& metrics, int width) {
  if (metrics.horizontalAdvance(caption) <= width) return caption;
  // Whole characters from the start, "…" after them (a pair of surrogates
  // stays together).
  const QString ellipsis(QChar(0x2026));
  QString text = caption;
  while (!text.isEmpty()) {
    // When the last unit is a low surrogate both halves are chopped, so no half character is ever
    // measured or shown.
    text.chop(text.size() >= 2 && text.at(text.size() - 1).isLowSurrogate() ? 2 : 1);
    QString shortened = text;
    while (shortened.endsWith(QLatin1Char(' '))) shortened.chop(1);
    shortened += ellipsis;
    if (metrics.horizontalAdvance(shortened) <= width) return shortened;
  }
  // When not even one character fits, the shape shows the ellipsis alone.
  return ellipsis;
}

void TStatusDisplay::Arrange() {
  const QFontMetrics metrics(FLabel->font());
  // Until the row is placed there is no room to judge: the whole caption.
  const int room = FPlaced ? std::max(FRight - FMinLeft, kWidth) : std::numeric_limits<int>::max() / 2;
  // Continuing that example, a caption of 150 px gives width 162; one of 250 px is capped at 200
  // and then fitted into 188 px.
  const int width = std::clamp(metrics.horizontalAdvance(FCaption) + kPadding, kWidth, room);
  FShape->setGeometry(FRight - width, 5, width, kHeight);
  FShape->raise();  // over the empty end of the mode bar
  FLabel->setGeometry(0, 0, width, kHeight);
  const QString shown = FittedCaption(FCaption, metrics, width - kPadding);
  FLabel->setText(shown);
  // The why or notice wins; otherwise the full caption appears only when the shown one was
  // shortened.
  FShape->setToolTip(!FTip.isEmpty() ? FTip : shown != FCaption ? FCaption : QString());
}

void TStatusDisplay::Blink() {
  FAliveToggle = !FAliveToggle;
  FAlive->SetBrush(FAliveToggle ? QColor(Qt::white) : QColor(Qt::black));
}

void TStatusDisplay::Place(int minLeft, int right) {
  FMinLeft = minLeft;
  FRight = right;
  FPlaced = true;
  Arrange();
  // The Alive square sits 3 px right of the shape's right edge.
  FAlive->move(right + 3, 20);
}
