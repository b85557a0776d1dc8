// The demo project in the program's own window, as a new user meets it in
// the first days: what its instruments show after loading, resizing and
// undoing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <memory>
#include <string>

#include "app/TFileHandling.h"
#include "app/TMainForm.h"
#include "app/TUndoControl.h"
#include "core/Conversions.h"
#include "instruments/TOVPicture.h"
#include "instruments/TPictureImage.h"
#include "project/TFileLoad.h"
#include "services/TUndoHistory.h"
#include "workspace/TPanelUndo.h"
#include "workspace/TRunSheet.h"
#include "workspace/TSheet.h"
#include "workspace/TTabBar.h"

namespace {

struct DemoPanelTest : ::testing::Test {
  std::unique_ptr<TMainForm> form;

  void SetUp() override {
    form = std::make_unique<TMainForm>();
    SetDecimalSeparator('.');  // the demo's
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->FileHandling().OpenFile(QString::fromUtf8(ORVANA_DEMO_PROJECT));
    ASSERT_EQ(form->RunSheet()->SheetList().size(), 2u);
    ASSERT_EQ(form->FileLoad().LastLoad().SkippedLines, 0u) << "the demo is read whole";
  }
  void TearDown() override { form.reset(); }

  TSheet* Sheet() const { return form->RunSheet()->CurrentSheet(); }
  template <class T>
  T* Named(const std::string& name) const {
    for (TOVElement* e : Sheet()->ElementList())
      if (auto* t = dynamic_cast<T*>(e); t != nullptr && e->Name() == name) return t;
    ADD_FAILURE() << "no instrument " << name;
    return nullptr;
  }
  // A frame through the run page's receive field.
  void Receive(const QString& frame) const {
    auto* field = form->findChild<QLineEdit*>(QStringLiteral("EditSimulateRecv"));
    ASSERT_NE(field, nullptr);
    field->setText(frame);
    QTest::keyClick(field, Qt::Key_Return);
    QApplication::processEvents();
  }
};

// The traffic light's three pictures are dark squares with a coloured disc in
// the middle. Shown whole, the picture's corner is dark and its middle
// coloured; drawn magnified and cut, the disc would fill the corner too.
void ExpectWholeDisc(TOVPicture& picture, int index) {
  SCOPED_TRACE(index);
  ASSERT_EQ(picture.Current(), index);
  TPictureImage* image = picture.Image(index);
  ASSERT_TRUE(image->HasPicture());
  EXPECT_TRUE(picture.Container()->rect().contains(image->geometry())) << "placed inside the display";
  const QImage shown = picture.Container()->grab().toImage();
  ASSERT_GT(shown.width(), 20);
  const QColor middle = shown.pixelColor(shown.rect().center());
  const QColor corner = shown.pixelColor(shown.rect().bottomRight() - QPoint(2, 2));
  EXPECT_GT(middle.saturation(), 150) << "the disc in the middle";
  EXPECT_LT(corner.saturation(), 60) << "the dark square in the corner";
}

}  // namespace

// Every picture of a display is drawn for the display's present size, also
// those not shown while the project was read, after a resize and after an
// undo.
TEST_F(DemoPanelTest, EveryPictureOfTheTrafficLightShowsWhole) {
  TOVPicture* light = Named<TOVPicture>("Ampel");
  ASSERT_NE(light, nullptr);
  form->ModeBar()->SetTabIndex(TMainForm::kRun);
  for (int index : {1, 2, 3, 1}) {
    Receive(QStringLiteral("#5F%1;").arg(index));
    ExpectWholeDisc(*light, index);
  }

  // Wider, in edit mode through the size setter, as the property editor
  // sets it; the height follows the pictures' proportions.
  form->ModeBar()->SetTabIndex(TMainForm::kEdit);
  TPanelUndo& undo = form->UndoControl().Panel();
  const TPanelUndo::TCapture before = undo.Capture(*Sheet(), {light});
  light->SetW(130);
  undo.RecordElements(QStringLiteral("Abmaße"), before, undo.Capture(*Sheet(), {light}));
  ASSERT_EQ(light->height(), 130);
  form->ModeBar()->SetTabIndex(TMainForm::kRun);
  for (int index : {3, 2}) {
    Receive(QStringLiteral("#5F%1;").arg(index));
    ExpectWholeDisc(*light, index);
  }

  // Undone, the display is made anew from the file text, pictures and all.
  form->ModeBar()->SetTabIndex(TMainForm::kEdit);
  form->UndoControl().History().Undo();
  light = Named<TOVPicture>("Ampel");
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(light->width(), 90);
  form->ModeBar()->SetTabIndex(TMainForm::kRun);
  for (int index : {2, 3}) {
    Receive(QStringLiteral("#5F%1;").arg(index));
    ExpectWholeDisc(*light, index);
  }
}
