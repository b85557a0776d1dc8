#include "portwidgets/TPortBox.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

#include "ports/TOVPort.h"
#include "portwidgets/PortIcons.h"
#include "services/ToolkitConversions.h"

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
  // Covers the end of a long info line rather than running into it.
  FCaptureLabel->setAutoFillBackground(true);
  SetPaletteColor(FCaptureLabel, QPalette::Window, ToQColor(FColor));
  FCaptureLabel->hide();
  // A click on the icon or a label is a click on the box.
  for (QLabel* label : {FIcon, FTitleLabel, FInfoLabel, FStateLabel, FCaptureLabel})
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
  resize(area->width(), kHeight);
}

TPortBox::~TPortBox() = default;

void TPortBox::UpdateState() {
  UpdateRun();
  const TPortCapture& capture = FPort->Capture();
  const QString captureText = QString::fromStdString(capture.StateText());
  if (captureText != FCaptureLabel->text()) {
    FCaptureLabel->setText(captureText);
    FCaptureLabel->setToolTip(QString::fromStdString(capture.Problem()));
    // Red when something was not written, as the recorder's file label.
    const bool bad = !capture.Problem().empty() || capture.Lost() > 0;
    SetPaletteColor(FCaptureLabel, QPalette::WindowText, bad ? Qt::red : palette().color(QPalette::WindowText));
    FCaptureLabel->setVisible(!captureText.isEmpty());
  }
  const QString text = FPort->Waiting() ? QStringLiteral("Warte auf Gerät …") : RunText();
  const QString tip = FPort->Waiting() ? QString::fromStdString(FPort->WaitingText()) : QString();
  if (text == FShownState && tip == FStateLabel->toolTip()) return;
  FShownState = text;
  FStateLabel->setText(text);
  FStateLabel->setToolTip(tip);
  // Yellow while waiting, as the status display of the main window.
  FStateLabel->setAutoFillBackground(FPort->Waiting());
  SetPaletteColor(FStateLabel, QPalette::Window, ToQColor(kWaitingColor));
}

QString TPortBox::RunText() const {
  if (FPort->Connected() || FPort->Reconnections() > 0)
    return QStringLiteral("Wiederverbindungen: %1").arg(FPort->Reconnections());
  return {};
}

void TPortBox::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  FStateLabel->setGeometry(width() - kStateWidth - 5, 5, kStateWidth, 18);
  FCaptureLabel->setGeometry(width() - kStateWidth - 5, 30, kStateWidth, 18);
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
