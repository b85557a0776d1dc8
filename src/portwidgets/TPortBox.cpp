#include "portwidgets/TPortBox.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStringList>

#include <algorithm>

#include "ports/TOVPort.h"
#include "portwidgets/PortIcons.h"
#include "services/ToolkitConversions.h"

namespace {

constexpr int kMargin = 5;
constexpr int kStatePadding = 6;  // around the state text on its yellow ground
constexpr int kStateHeight = 18;

}  // namespace

TPortBox::TPortBox(QWidget* area, TOVPort& port, const QString& title, const QString& iconName)
    : QFrame(area), FPort(&port) {
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::ClickFocus);
  setAutoFillBackground(true);
  SetColor(kColor);
  FIcon = new QLabel(this);
  FIcon->setPixmap(PortIcons::Icon(iconName));
  FIcon->setGeometry(5, 20, PortIcons::kWidth, PortIcons::kHeight);
  FTitleLabel = new QLabel(title, this);
  FTitleLabel->move(55, 5);
  QFont bold = FTitleLabel->font();
  bold.setBold(true);
  FTitleLabel->setFont(bold);
  FTitleLabel->adjustSize();
  FInfoLabel = new QLabel(this);
  FInfoLabel->move(55, 30);
  FStateLabel = new QLabel(this);
  FStateLabel->setObjectName(QStringLiteral("StateLabel"));
  FStateLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  FCaptureLabel = new QLabel(this);
  FCaptureLabel->setObjectName(QStringLiteral("CaptureLabel"));
  FCaptureLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  FCaptureLabel->hide();
  // A click on the icon or a label is a click on the box.
  for (QLabel* label : {FIcon, FTitleLabel, FInfoLabel, FStateLabel, FCaptureLabel})
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
  resize(area->width(), kHeight);
}

TPortBox::~TPortBox() = default;

QString TPortBox::StateText() const {
  if (FPort->Waiting()) return tr("Warte auf Gerät …");
  return RunText();
}

QString SilenceCaption(std::int64_t seconds) { return TPortBox::tr("Keine Daten seit %1 s").arg(seconds); }

QString TPortBox::StateTip() const {
  return FPort->Waiting() ? QString::fromStdString(FPort->WaitingText()) : QString();
}

bool TPortBox::ShowCapture() {
  const TPortCapture& capture = FPort->Capture();
  const QString captureText = QString::fromStdString(capture.StateText());
  if (captureText == FCaptureLabel->text()) return false;
  FCaptureLabel->setText(captureText);
  FCaptureLabel->setToolTip(QString::fromStdString(capture.Problem()));
  // Red when something was not written, as the recorder's file label.
  const bool bad = !capture.Problem().empty() || capture.Lost() > 0;
  SetPaletteColor(FCaptureLabel, QPalette::WindowText, bad ? Qt::red : palette().color(QPalette::WindowText));
  FCaptureLabel->setVisible(!captureText.isEmpty());
  return true;
}

void TPortBox::UpdateState() {
  UpdateRun();
  const bool captureChanged = ShowCapture();
  // A silent port says so in place of its state, in the same words for every kind.
  const std::int64_t silent = FPort->SilentSeconds();
  const QString text = silent > 0 ? SilenceCaption(silent) : StateText();
  const QString tip = silent > 0 ? QString::fromStdString(FPort->SilenceText()) : StateTip();
  if (text == FShownState && tip == FShownTip) {
    if (captureChanged) PlaceState();
    return;
  }
  FShownState = text;
  FShownTip = tip;
  // Yellow while waiting or silent, as the status display of the main window.
  FStateLabel->setAutoFillBackground(silent > 0 || FPort->Waiting());
  SetPaletteColor(FStateLabel, QPalette::Window, ToQColor(kWaitingColor));
  PlaceState();
}

// The state line stands right-aligned beside the title; where the title
// leaves too little room, it stands at the right end of the info row, and the
// summary gives way to it. Only a text wider than the whole row is shortened.
void TPortBox::PlaceState() {
  const int rowWidth = std::max(width() - kMargin - FInfoLabel->x(), 0);
  const QFontMetrics metrics(FStateLabel->font());
  const QString shown = metrics.elidedText(FShownState, Qt::ElideRight, std::max(rowWidth - kStatePadding, 0));
  FStateLabel->setText(shown);
  // A shortened text shows whole in the tooltip, above the tip.
  QStringList tip;
  if (shown != FShownState) tip << FShownState;
  if (!FShownTip.isEmpty()) tip << FShownTip;
  FStateLabel->setToolTip(tip.join(QLatin1Char('\n')));
  const int shownWidth = shown.isEmpty() ? 0 : std::min(metrics.horizontalAdvance(shown) + kStatePadding, rowWidth);
  const int besideTitle = width() - kMargin - (FTitleLabel->geometry().right() + 2 * kMargin);
  FStateOnInfoRow = shownWidth > besideTitle;
  FStateLabel->setGeometry(width() - kMargin - shownWidth, FStateOnInfoRow ? FInfoLabel->y() : kMargin, shownWidth,
                           kStateHeight);
  // The capture's line stands at the end of the info row, left of a state
  // line there.
  if (!FCaptureLabel->isHidden()) {
    const int end = FStateOnInfoRow ? FStateLabel->x() - kMargin : width() - kMargin;
    const QFontMetrics captureMetrics(FCaptureLabel->font());
    const int captureWidth = std::min(captureMetrics.horizontalAdvance(FCaptureLabel->text()) + kStatePadding,
                                      std::max(end - FInfoLabel->x(), 0));
    FCaptureLabel->setGeometry(end - captureWidth, FInfoLabel->y(), captureWidth, kStateHeight);
  }
  PlaceInfo();
}

void TPortBox::ShowInfo(const QString& info) {
  FInfo = info;
  PlaceInfo();
}

void TPortBox::PlaceInfo() {
  int end = FStateOnInfoRow ? FStateLabel->x() - 2 * kMargin : width() - kMargin;
  if (!FCaptureLabel->isHidden()) end = std::min(end, FCaptureLabel->x() - 2 * kMargin);
  const int room = std::max(end - FInfoLabel->x(), 0);
  const QFontMetrics metrics(FInfoLabel->font());
  const QString shown = metrics.elidedText(FInfo, Qt::ElideRight, room);
  FInfoLabel->setText(shown);
  FInfoLabel->setToolTip(shown != FInfo ? FInfo : QString());
  FInfoLabel->resize(room, metrics.height() + 2);
}

QString TPortBox::RunText() const {
  if (FPort->Connected() || FPort->Reconnections() > 0) return tr("Wiederverbindungen: %1").arg(FPort->Reconnections());
  return {};
}

void TPortBox::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  PlaceState();  // and the capture and the summary beside it
}

void TPortBox::SetColor(std::uint32_t color) {
  FColor = color;
  SetPaletteColor(this, QPalette::Window, ToQColor(color));
  if (FCaptureLabel != nullptr) SetPaletteColor(FCaptureLabel, QPalette::Window, ToQColor(color));
}

void TPortBox::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit Clicked(this);
  event->accept();
}

void TPortBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Delete) {
    emit DeletePressed();
    return;
  }
  QFrame::keyPressEvent(event);
}
