#include "app/TStatusDisplay.h"

#include <QLabel>

#include "app/TStatusShape.h"
#include "services/ToolkitConversions.h"

TStatusDisplay::TStatusDisplay(QWidget* window)
    : FShape(new TStatusShape(window)),
      FLabel(new QLabel(QStringLiteral("Getrennt"), FShape)),
      FAlive(new TStatusShape(window)) {
  FShape->setObjectName(QStringLiteral("ConnectStatus3"));
  FLabel->setObjectName(QStringLiteral("StatusLabel"));
  FLabel->setAlignment(Qt::AlignCenter);
  FAlive->setObjectName(QStringLiteral("Alive"));
  FAlive->resize(5, 5);
  FAlive->hide();
  ShowDisconnected();
}

void TStatusDisplay::Show(std::uint32_t color, const QString& caption, bool alive) {
  FShape->SetBrush(ToQColor(color));
  FShape->setToolTip(QString());
  FLabel->setText(caption);
  FAlive->setVisible(alive);
  FWaiting.clear();
}

void TStatusDisplay::ShowConnected() {
  Show(kConnectedColor, FNotice.isEmpty() ? QStringLiteral("Verbunden") : QStringLiteral("Verbunden (!)"), true);
  FShape->setToolTip(FNotice);
}

void TStatusDisplay::ShowWaiting(const QString& why, const QString& caption) {
  Show(kConnectingColor, caption, true);
  FShape->setToolTip(why);
  FWaiting = why;
}

QString TStatusDisplay::ToolTip() const { return FShape->toolTip(); }

void TStatusDisplay::Blink() {
  FAliveToggle = !FAliveToggle;
  FAlive->SetBrush(FAliveToggle ? QColor(Qt::white) : QColor(Qt::black));
}

void TStatusDisplay::Place(int left) {
  FShape->setGeometry(left, 5, kWidth, kHeight);
  FLabel->setGeometry(0, 0, FShape->width(), FShape->height());
  FAlive->move(left + FShape->width() + 3, 20);
}
