/*
 * Checks the TAnim indicator on a 125 by 40 host. It makes a 40 by 6 child bar that starts 80
 * pixels before the right edge and moves 13 pixels per Step. After the last step, deferred
 * deletion removes it together with its bar. The tests also check that the fill follows the kind,
 * that its own timer finishes it, and that destroying the host destroys it.
 */
#include "services/TAnim.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace {

class AnimTest : public ::testing::Test {
 protected:
  // QApplication keeps references to argc and argv, so they are static; the one instance is shared
  // by every test and is never deleted.
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "test_anim";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
  }

  void SetUp() override {
    FHost = std::make_unique<QWidget>();
    FHost->resize(125, 40);
  }

  // Runs deleteLater requests without an event loop, so a test sees at once whether the indicator
  // has removed itself.
  static void DeletePending() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  std::unique_ptr<QWidget> FHost;
};

TEST_F(AnimTest, SlidesFromEightyPixelsBeforeTheRightEdgeAndVanishes) {
  QPointer<TAnim> anim = new TAnim(FHost.get(), FHost->width(), 6, 1);
  QPointer<QWidget> bar = anim->Shape();
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->parentWidget(), FHost.get());
  EXPECT_EQ(bar->geometry(), QRect(45, 0, 40, 6));

  for (int step = 1; step < TAnim::kSteps; ++step) {
    anim->Step();
    EXPECT_EQ(bar->x(), 45 + 13 * step);
  }
  // After all but the last step, no deletion may have been queued.
  DeletePending();
  ASSERT_TRUE(anim) << "gone before the last step";

  anim->Step();
  EXPECT_EQ(bar->x(), 123);
  DeletePending();
  EXPECT_FALSE(anim);
  EXPECT_FALSE(bar);
}

TEST_F(AnimTest, BarColourFollowsTheKind) {
  struct Case {
    int kind;
    QColor colour;
  } const cases[] = {
      {1, QColor(0x00, 0x80, 0x00)},  // $008000 green
      {2, QColor(0xFF, 0xFF, 0x00)},  // $00FFFF yellow
      {3, QColor(0xFF, 0x00, 0x00)},  // $0000FF red
      {7, QColor(Qt::white)},         // unknown kind: plain fill
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    auto* anim = new TAnim(FHost.get(), FHost->width(), 6, c.kind);
    const QImage image = anim->Shape()->grab().toImage();
    ASSERT_EQ(image.size(), QSize(40, 6));
    EXPECT_EQ(image.pixelColor(0, 0), c.colour);
    EXPECT_EQ(image.pixelColor(39, 5), c.colour);
    // Deleting the indicator must delete its bar too; the child check after the loop relies on it.
    delete anim;
  }
  EXPECT_TRUE(FHost->findChildren<QWidget*>().isEmpty()) << "a bar outlived its indicator";
}

TEST_F(AnimTest, TimerRunsItToTheEnd) {
  QPointer<TAnim> first = new TAnim(FHost.get(), FHost->width(), 6, 2);
  QPointer<TAnim> second = new TAnim(FHost.get(), FHost->width(), 6, 3);
  const QDeadlineTimer deadline(5000);
  while ((first || second) && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_FALSE(first);
  EXPECT_FALSE(second);
  EXPECT_TRUE(FHost->findChildren<QWidget*>().isEmpty());
}

TEST_F(AnimTest, HostMayGoFirst) {
  QPointer<TAnim> anim = new TAnim(FHost.get(), FHost->width(), 6, 1);
  anim->Step();
  // The indicator goes with its host, so the guard is null at once, with no deferred deletion run.
  FHost.reset();
  EXPECT_FALSE(anim);
}

}  // namespace
