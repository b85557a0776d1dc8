#include "services/TAnim.h"

#include <QColor>
#include <QPalette>
#include <QTimer>
#include <QWidget>

#include <cstdint>

namespace {

// Colours are given as $00BBGGRR: red in the low byte, blue in the high byte.
QColor ColorFromBgr(std::uint32_t bgr) {
  return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

constexpr std::uint32_t kSentColor = 0x008000;          // green
constexpr std::uint32_t kNotConnectedColor = 0x00FFFF;  // yellow
constexpr std::uint32_t kInvalidColor = 0x0000FF;       // red
constexpr std::uint32_t kDefaultFill = 0xFFFFFF;        // plain shape fill

}  // namespace

QColor TAnim::KindColor(int kind) {
  switch (kind) {
    case 1:
      return ColorFromBgr(kSentColor);
    case 2:
      return ColorFromBgr(kNotConnectedColor);
    case 3:
      return ColorFromBgr(kInvalidColor);
    default:
      return ColorFromBgr(kDefaultFill);
  }
}

TAnim::TAnim(QWidget* host, int hostWidth, int barHeight, int kind) : QObject(host) {
  auto* shape = new QWidget(host);
  shape->setAttribute(Qt::WA_TransparentForMouseEvents);
  shape->setAutoFillBackground(true);
  QPalette palette = shape->palette();
  palette.setColor(QPalette::Window, KindColor(kind));
  shape->setPalette(palette);
  shape->setGeometry(hostWidth - kRightOffset, 0, kBarWidth, barHeight < 0 ? 0 : barHeight);
  shape->show();
  shape->raise();
  FShape = shape;

  FTimer = new QTimer(this);
  FTimer->setInterval(kTickMs);
  connect(FTimer, &QTimer::timeout, this, &TAnim::Step);
  FTimer->start();
}

TAnim::~TAnim() {
  // The host may already have deleted the bar if it goes before us.
  delete FShape.data();
}

void TAnim::Step() {
  if (FCount >= kSteps) return;
  if (FShape) FShape->move(FShape->x() + FStep, FShape->y());
  ++FCount;
  if (FCount >= kSteps) {
    FTimer->stop();
    FTimer->deleteLater();
    FTimer = nullptr;
    deleteLater();
  }
}
