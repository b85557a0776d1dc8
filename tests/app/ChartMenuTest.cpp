// A time chart's menu, read-out and exports through the program's own window:
// the right click and the pointer go through the window as the user's do.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ModalAnswers.h"
#include "app/TMainForm.h"
#include "core/Conversions.h"
#include "instruments/TChartMenu.h"
#include "instruments/TChartWidget.h"
#include "instruments/TOVMultiTimeChart.h"
#include "instruments/TOVTimeChart.h"
#include "ports/TOVPort.h"
#include "services/TCompareTimer.h"
#include "services/ToolkitConversions.h"
#include "workspace/TTabBar.h"

namespace {

// Marks a missing sample: the export writes it as an empty field and the read-out as a dash.
constexpr double kGap = std::numeric_limits<double>::quiet_NaN();

// Each test gets a fresh main window, shown and exposed so that mouse events sent to its window
// handle reach the chart, and a temporary folder for the exported files.
struct ChartMenuTest : ::testing::Test {
  std::unique_ptr<TMainForm> form;
  QTemporaryDir dir;

  void SetUp() override {
    form = std::make_unique<TMainForm>();
    // The expected texts below use a decimal comma, as in "0,2", so the separator is set only once
    // the window has been built.
    SetDecimalSeparator(',');  // after the window took the system's
    form->Ports().Clear();     // connecting needs no device
    form->resize(1000, 700);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }
  void TearDown() override {
    // A popup left open, for example after a failed assertion, is closed before the window is
    // destroyed.
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    form.reset();
  }

  template <class T>
  T* AddChart() {
    form->ModeBar()->SetTabIndex(TMainForm::kEdit);
    auto* chart = static_cast<T*>(form->AddInstrument(T::kKindCode));
    chart->move(400, 20);
    return chart;
  }
  void Run() {
    form->ModeBar()->SetTabIndex(TMainForm::kRun);
    QApplication::processEvents();
  }
  // A right click on the chart at a point of its plot, through the window.
  QMenu* RightClick(TOVChart* chart, QPoint at = QPoint(60, 40)) {
    QWidget* window = form->window();
    // The point is given in the plot widget's coordinates and mapped to the window, so the click
    // takes the same route through hit-testing as a user's and lands on whatever covers the chart
    // there.
    const QPoint inWindow = chart->Chart()->mapTo(window, at);
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, inWindow);
    QApplication::processEvents();
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
  }
  void Choose(QMenu* menu, const QString& item) {
    ASSERT_NE(menu, nullptr);
    QAction* found = nullptr;
    // The loop does not break, so the last action with exactly this text wins.
    for (QAction* action : menu->actions())
      if (action->text() == item) found = action;
    // An ASSERT in this helper ends only the helper; the calling test goes on.
    ASSERT_NE(found, nullptr) << item.toStdString();
    // The menu is hidden before the action runs, as when a user picks an item.
    menu->hide();
    found->trigger();
  }
  std::string FileText(const QString& name) {
    QFile file(dir.filePath(name));
    // A file that cannot be opened reads as an empty string, so a missing export fails the
    // comparison instead of stopping the test.
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
  }
};

// Whether any pixel of the rectangle has the colour.
bool HasColor(const QImage& image, const QRect& rect, const QColor& color) {
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x)
      if (image.pixelColor(x, y) == color) return true;
  return false;
}

}  // namespace

TEST_F(ChartMenuTest, RunModeOpensTheChartMenuAndEditModeKeepsItsOwn) {
  TOVTimeChart* chart = AddChart<TOVTimeChart>();
  // In edit mode the click reaches the edit overlay, so whatever popup opens is not the chart's
  // own menu.
  QMenu* menu = RightClick(chart);
  EXPECT_NE(menu, chart->findChild<QMenu*>()) << "edit mode's overlay takes the click";
  if (menu != nullptr) menu->close();

  Run();
  menu = RightClick(chart);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu, chart->findChild<QMenu*>());
  QStringList items;
  for (QAction* action : menu->actions()) items << (action->isSeparator() ? QStringLiteral("—") : action->text());
  EXPECT_EQ(items, QStringList({"Anhalten", "Zoom zurücksetzen", "—", "Als Bild speichern \u2026",
                                "Daten exportieren \u2026", "In die Zwischenablage kopieren"}));
  menu->close();
}

TEST_F(ChartMenuTest, APausedChartShowsWhatItShowedAndContinuingJumpsToThePresent) {
  TOVTimeChart* chart = AddChart<TOVTimeChart>();
  chart->SetSource("#1");
  Run();
  form->TerminalConnect();
  ASSERT_TRUE(form->Connected());
  chart->Timer().SetEnabled(false);  // the test takes the samples itself
  chart->SetValue(2);
  // Fifty samples 0,2 s apart cover 10 s at the value 2, which is drawn low on the plot.
  for (int i = 1; i <= 50; ++i) chart->SampleTick(i * 200);
  chart->UpdateView();
  Choose(RightClick(chart), "Anhalten");
  EXPECT_TRUE(chart->Paused());

  // Samples go on into the chart; high values would be drawn in the upper
  // half of the page, which must stay empty, and the page does not turn.
  chart->SetValue(9);
  for (int i = 51; i <= 150; ++i) chart->SampleTick(i * 200);
  form->RefreshChanged();
  // All 150 samples are stored while the chart is paused, and the view still starts at 0.
  EXPECT_EQ(chart->Chart()->Points(0).Count(), 150u);
  EXPECT_EQ(chart->Chart()->Extent().XMin, 0.0);
  const QImage paused = chart->Chart()->grab().toImage();
  const QRect plot = chart->Chart()->PlotRect();
  const QColor curve = ToQColor(TOVTimeChart::kCurveColor);
  // Curve pixels in the lower half but none in the top third show that the view still draws the
  // old samples of 2 and not the new ones of 9.
  EXPECT_TRUE(HasColor(paused, QRect(plot.left(), plot.center().y(), plot.width(), plot.height() / 2), curve));
  EXPECT_FALSE(HasColor(paused, QRect(plot.left(), plot.top(), plot.width(), plot.height() / 3), curve));

  QMenu* menu = RightClick(chart);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->actions().front()->text(), "Fortsetzen");
  Choose(menu, "Fortsetzen");
  EXPECT_FALSE(chart->Paused());
  EXPECT_FALSE(chart->Chart()->IsZoomed());
  // 150 samples of 0,2 s: the page of 30 s is 20 to 40.
  EXPECT_EQ(chart->Chart()->Extent().XMin, 20.0);
  EXPECT_EQ(chart->Chart()->Extent().XMax, 40.0);
  const QImage live = chart->Chart()->grab().toImage();
  EXPECT_TRUE(HasColor(live, QRect(plot.left(), plot.top(), plot.width(), plot.height() / 3), curve));
  form->TerminalDisconnect();
}

TEST_F(ChartMenuTest, ZoomResetReturnsToTheFullExtent) {
  TOVTimeChart* chart = AddChart<TOVTimeChart>();
  Run();
  QWidget* window = form->window();
  const QRect plot = chart->Chart()->PlotRect();
  const QPoint from = chart->Chart()->mapTo(window, plot.topLeft() + QPoint(20, 20));
  const QPoint to = chart->Chart()->mapTo(window, plot.topLeft() + QPoint(120, 90));
  // Press, move and release on the window handle make a drag from (20, 20) to (120, 90) inside the
  // plot, which the chart takes as a zoom box.
  QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, from);
  QTest::mouseMove(window->windowHandle(), to);
  QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, to);
  ASSERT_TRUE(chart->Chart()->IsZoomed());
  Choose(RightClick(chart), "Zoom zurücksetzen");
  EXPECT_FALSE(chart->Chart()->IsZoomed());
  // Resetting brings back the default extent {0, 20, 0, 10} of a chart with no samples.
  EXPECT_EQ(chart->Chart()->VisibleExtent(), (TChartWidget::TExtent{0, 20, 0, 10}));
}

TEST_F(ChartMenuTest, DataExportWritesEveryShownCurveWithGapsAsEmptyFieldsAndOnlyTheZoomedRange) {
  auto* chart = AddChart<TOVMultiTimeChart>();
  chart->SetCurveFormula(0, "#1");
  chart->SetCurveFormula(1, "#2*2");
  chart->SetCurveFormula(2, "#3;x");
  // Curve 3 is switched off but is still filled with 99s below; no 99 appears in the CSV, so
  // inactive curves are left out.
  chart->SetCurveActive(3, false);
  const std::vector<std::vector<double>> values = {{1.5, 2, 3.25, 4}, {-1, kGap, 0.001, 5}, {1e20, 7, kGap, 6}};
  for (int k = 0; k < 4; ++k)
    for (int i = 0; i < 4; ++i) chart->Chart()->Points(k).Add(0.2 * (i + 1), k < 3 ? values[k][i] : 99);
  Run();

  {
    // ModalAnswers answers the file dialog with the given path and records the dialog's title in
    // Seen; the block limits it to this one menu choice.
    ModalAnswers answers({ModalAnswers::Pick(dir.filePath(QStringLiteral("data.csv")))});
    Choose(RightClick(chart), "Daten exportieren \u2026");
    EXPECT_EQ(answers.Seen, QStringList({"Diagrammdaten exportieren"}));
  }
  // The expected file has a sep=; line, the formula "#3;x" quoted because it contains the
  // separator, decimal commas, 1e20 written as 1E20, gaps as empty fields and CRLF line ends.
  EXPECT_EQ(FileText(QStringLiteral("data.csv")),
            "sep=;\r\n"
            "Zeit [s];#1;#2*2;\"#3;x\"\r\n"
            "0,2;1,5;-1;1E20\r\n"
            "0,4;2;;7\r\n"
            "0,6;3,25;0,001;\r\n"
            "0,8;4;5;6\r\n");

  // Zooming to 0.3 to 0.7 s leaves only the rows at 0,4 and 0,6; the path picked below has no
  // extension and the file is expected as zoomed.csv.
  chart->Chart()->ZoomTo({0.3, 0.7, 0, 10});
  {
    ModalAnswers zoomed({ModalAnswers::Pick(dir.filePath(QStringLiteral("zoomed")))});
    Choose(RightClick(chart), "Daten exportieren \u2026");
  }
  EXPECT_EQ(FileText(QStringLiteral("zoomed.csv")),
            "sep=;\r\n"
            "Zeit [s];#1;#2*2;\"#3;x\"\r\n"
            "0,4;2;;7\r\n"
            "0,6;3,25;0,001;\r\n");
}

TEST_F(ChartMenuTest, ThePictureGoesToAPngOrSvgFileAndToTheClipboard) {
  TOVTimeChart* chart = AddChart<TOVTimeChart>();
  // A flat curve at 5 from 0 to 20 runs through the middle of the plot.
  for (int i = 0; i <= 20; ++i) chart->Chart()->Points(0).Add(i, 5);
  Run();

  {
    ModalAnswers png({ModalAnswers::Pick(dir.filePath(QStringLiteral("chart.png")))});
    Choose(RightClick(chart), "Als Bild speichern \u2026");
    EXPECT_EQ(png.Seen, QStringList({"Diagramm als Bild speichern"}));
  }
  const QImage image(dir.filePath(QStringLiteral("chart.png")));
  ASSERT_FALSE(image.isNull());
  EXPECT_GE(image.width(), chart->width());
  EXPECT_GE(image.height(), chart->height());
  // The curve across the middle of the plot.
  const QPoint middle = chart->Chart()->mapTo(chart, chart->Chart()->PlotRect().center());
  // The ratio scales widget coordinates to image pixels when the saved image is larger than the
  // widget.
  const double ratio = double(image.width()) / chart->width();
  EXPECT_TRUE(HasColor(image, QRect(int(middle.x() * ratio), int((middle.y() - 3) * ratio), 4, int(7 * ratio)),
                       ToQColor(TOVTimeChart::kCurveColor)));

  {
    ModalAnswers svg({ModalAnswers::Pick(dir.filePath(QStringLiteral("chart.SVG")))});
    Choose(RightClick(chart), "Als Bild speichern \u2026");
  }
  const std::string text = FileText(QStringLiteral("chart.SVG"));
  EXPECT_TRUE(text.starts_with("<?xml")) << text.substr(0, 80);
  EXPECT_NE(text.find("<svg"), std::string::npos) << text.substr(0, 200);

  // A pipe as target is refused at once: nothing waits for a reader.
  const QString fifo = dir.filePath(QStringLiteral("pipe.png"));
  // A named pipe with mode 0600; saving to it must fail at once with the message below instead of
  // blocking.
  ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
  std::string error;
  EXPECT_FALSE(chart->findChild<TChartMenu*>()->SavePictureTo(fifo.toStdString(), error));
  EXPECT_EQ(error, "Die Datei kann nicht angelegt werden (nur gewöhnliche Dateien werden geschrieben).");

  // Clearing first makes sure the image read back comes from this copy, which must match the saved
  // PNG in size.
  QApplication::clipboard()->clear();
  Choose(RightClick(chart), "In die Zwischenablage kopieren");
  const QImage copied = QApplication::clipboard()->image();
  EXPECT_EQ(copied.size(), image.size());
}

TEST_F(ChartMenuTest, HoveringShowsTheTimeAndEachCurvesValueAtThePointer) {
  auto* chart = AddChart<TOVMultiTimeChart>();
  chart->SetCurveActive(2, false);
  chart->SetCurveActive(3, false);
  for (int i = 0; i <= 20; ++i) {
    chart->Chart()->Points(0).Add(i, i / 2.0);
    // Curve 1 has a gap at t = 10, exactly where the pointer will stand.
    chart->Chart()->Points(1).Add(i, i == 10 ? kGap : 1);
  }
  Run();
  QWidget* window = form->window();
  const QRect plot = chart->Chart()->PlotRect();
  const QPointF at10 = TChartWidget::Map(plot, chart->Chart()->VisibleExtent(), 10, 0);
  const auto moveTo = [&](QPoint p) {
    QTest::mouseMove(window->windowHandle(), chart->Chart()->mapTo(window, p));
    QApplication::processEvents();
  };
  moveTo(QPoint(int(std::lround(at10.x())), plot.center().y()));
  QLabel* readout = chart->Chart()->findChild<QLabel*>(QStringLiteral("ChartReadout"));
  ASSERT_NE(readout, nullptr);
  EXPECT_TRUE(readout->isVisible());
  const QStringList lines = readout->text().split('\n');
  ASSERT_EQ(lines.size(), 3) << readout->text().toStdString();
  // The pointer's time, to the width of a pixel, and the values of the sample there.
  ASSERT_TRUE(lines[0].startsWith(QStringLiteral("Zeit: ")) && lines[0].endsWith(QStringLiteral(" s")));
  const double time = lines[0].mid(6, lines[0].size() - 8).replace(',', '.').toDouble();
  // 20.0 / plot.width() is the time one pixel spans when 20 s are visible.
  EXPECT_NEAR(time, 10, 20.0 / plot.width()) << lines[0].toStdString();
  // Curve 0 holds i / 2, so its value at time 10 is 5; the gap in curve 1 shows as a dash.
  EXPECT_EQ(lines[1], "#5: 5");
  EXPECT_EQ(lines[2], "#5+2: –");

  moveTo(QPoint(2, 2));  // beside the plot
  EXPECT_FALSE(readout->isVisible());
}
