// Hostile projects: what pictures, edit-mode pictures and chart history cost
// in memory, and how opening a project grows with its instrument count. Each
// case reports the growth of the resident set (RSS_MB) while its objects are
// alive; times are CPU times of the GUI thread. Runs on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/TFileHandling.h"
#include "app/TMainForm.h"
#include "instruments/TChartWidget.h"
#include "instruments/TOVMultiTimeChart.h"
#include "instruments/TOVNumericDisp.h"
#include "instruments/TOVPicture.h"
#include "workspace/TRunSheet.h"
#include "workspace/TSheet.h"

namespace {

// Reads /proc/self/statm, whose second field is the resident page count, and turns pages into MiB
// with the system page size; 25600 resident pages of 4096 bytes give 100 MB. If the file cannot be
// read, both counts stay 0 and the result is 0.
double ResidentMb() {
  long pages = 0, resident = 0;
  std::ifstream statm("/proc/self/statm");
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// A picture that compresses well (a few stripes), saved once.
QString PictureFile(const QString& name, QSize size) {
  const QString path = QDir::temp().filePath(name);
  // An existing file of that name in the temporary directory is reused without checking its size,
  // so only the first run pays for drawing and saving.
  if (QFile::exists(path)) return path;
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  // Stripes 256 pixels wide every 512 pixels: 16 stripes across 8192 pixels. The PNG stays small,
  // while the RGB32 image drawn here takes 8192 × 2048 × 4 bytes, 64 MiB, in memory.
  for (int x = 0; x < size.width(); x += 512) painter.fillRect(x, 0, 256, size.height(), Qt::darkGreen);
  painter.end();
  image.save(path);
  return path;
}

// The window with an empty project, shown.
std::unique_ptr<TMainForm> EmptyWindow() {
  auto form = std::make_unique<TMainForm>();
  form->resize(1200, 900);
  form->show();
  // The project is reset after the window is shown, so every case starts from an empty project;
  // the event pass lets the show settle before any case samples memory.
  form->FileHandling().ResetProject();
  QApplication::processEvents();
  return form;
}

// Four picture displays of 200 × 200, each showing one 8192 × 2048 PNG
// (about 70 kB) as all of its ten pictures.
void BM_PictureDisplays(benchmark::State& state) {
  const std::string file = PictureFile(QStringLiteral("orvana_bench_wide.png"), {8192, 2048}).toStdString();
  auto form = EmptyWindow();
  double grown = 0;
  for (auto _ : state) {
    // Sampled anew in each iteration, so the reported growth is that of the last iteration, not a
    // sum.
    const double before = ResidentMb();
    std::vector<TOVElement*> displays;
    for (int d = 0; d < 4; ++d) {
      auto* picture = static_cast<TOVPicture*>(form->AddInstrument(TOVPicture::kKindCode));
      picture->SetViewMode(TOVPicture::kStretch);
      picture->SetPictureCount(TOVPicture::kMaxPictures);
      // Picture numbers run from 1 to kMaxPictures, and all of them name the same file.
      for (int i = 1; i <= TOVPicture::kMaxPictures; ++i) picture->SetFileName(i, file);
      displays.push_back(picture);
    }
    // The forced repaint and the event pass come before the second sample, so memory that painting
    // allocates is counted.
    form->repaint();
    QApplication::processEvents();
    grown = ResidentMb() - before;
    // Deleting the displays is left out of the time; the event pass lets events queued by the
    // deletion run before the next iteration takes its first sample.
    state.PauseTiming();
    for (TOVElement* e : displays) TOVElement::DeleteElement(e);
    QApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["RSS_MB"] = grown;
}
BENCHMARK(BM_PictureDisplays)->Iterations(3)->Unit(benchmark::kMillisecond);

// A 4000 × 4000 PNG as the background of one sheet, drawn 9000 wide.
void BM_SheetBackground(benchmark::State& state) {
  const std::string file = PictureFile(QStringLiteral("orvana_bench_square.png"), {4000, 4000}).toStdString();
  auto form = EmptyWindow();
  TSheetBckgnd& background = form->RunSheet()->CurrentSheet()->Background();
  double grown = 0;
  for (auto _ : state) {
    const double before = ResidentMb();
    // Mode and width are set before the file, so the picture is loaded for a fixed width of 9000.
    background.SetPicMode(TSheetBckgnd::kFixWidth);
    background.SetPicWidth(9000);
    background.SetPicFile(file);
    form->repaint();
    QApplication::processEvents();
    grown = ResidentMb() - before;
    state.PauseTiming();
    background.SetPicFile("");
    QApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["RSS_MB"] = grown;
}
BENCHMARK(BM_SheetBackground)->Iterations(3)->Unit(benchmark::kMillisecond);

// Eight numeric displays of 9000 × 9000, then edit mode.
void BM_EditModeEightHugeInstruments(benchmark::State& state) {
  auto form = EmptyWindow();
  // Adding the instruments in run mode means each timed switch to edit mode is a real change; the
  // switch back is untimed.
  form->ModeChange(TMainForm::kRun);
  std::vector<TOVElement*> huge;
  for (int i = 0; i < 8; ++i) {
    TOVElement* e = form->AddInstrument(TOVNumericDisp::kKindCode);
    // Only 10 pixels apart, so the eight 9000 × 9000 instruments overlap almost entirely.
    e->SetX(i * 10);
    e->SetW(9000);
    e->SetH(9000);
    huge.push_back(e);
  }
  QApplication::processEvents();
  double grown = 0;
  for (auto _ : state) {
    const double before = ResidentMb();
    form->ModeChange(TMainForm::kEdit);
    form->repaint();
    QApplication::processEvents();
    grown = ResidentMb() - before;
    state.PauseTiming();
    form->ModeChange(TMainForm::kRun);
    QApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["RSS_MB"] = grown;
}
BENCHMARK(BM_EditModeEightHugeInstruments)->Iterations(3)->Unit(benchmark::kMillisecond);

// One multi time chart (four curves) with 24 million points each curve.
void BM_ChartHistory(benchmark::State& state) {
  auto form = EmptyWindow();
  double grown = 0;
  double points = 0;
  for (auto _ : state) {
    const double before = ResidentMb();
    std::vector<TOVElement*> charts;
    charts.push_back(form->AddInstrument(TOVMultiTimeChart::kKindCode));
    // 24 million points on each of the four curves makes 96 million Add calls; y = (i * 7 + k) %
    // 1000 stays in 0..999, and i * 7 peaks near 168 million, well inside int.
    constexpr int kPoints = 24'000'000;
    for (int i = 0; i < kPoints; ++i)
      for (TOVElement* chart : charts)
        for (int k = 0; k < TOVMultiTimeChart::kCurves; ++k)
          static_cast<TOVChart*>(chart)->Chart()->Points(k).Add(i * 0.01, (i * 7 + k) % 1000);
    grown = ResidentMb() - before;
    points = 0;
    // Counted after adding, so a total below 96 million shows that the curves kept fewer points
    // than were added.
    for (TOVElement* chart : charts)
      for (int k = 0; k < TOVMultiTimeChart::kCurves; ++k)
        points += static_cast<double>(static_cast<TOVChart*>(chart)->Chart()->Points(k).Count());
    state.PauseTiming();
    for (TOVElement* e : charts) TOVElement::DeleteElement(e);
    QApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["RSS_MB"] = grown;
  state.counters["points_kept"] = points;
}
// A single iteration, since one pass alone adds 96 million points.
BENCHMARK(BM_ChartHistory)->Iterations(1)->Unit(benchmark::kMillisecond);

// A project of n LEDs on 10 sheets, from the open command to the painted
// window.
void BM_OpenLeds(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  // The instrument count is part of the file name, so each argument writes its own project.
  const QString file = QDir::temp().filePath(QStringLiteral("orvana_bench_leds_%1.orvn").arg(n));
  {
    // The stream lives in its own block, so the file is closed before OpenFile reads it.
    std::ofstream out(file.toStdString(), std::ios::binary | std::ios::trunc);
    for (int s = 0; s < 10; ++s) {
      out << "OVSHEET\r\nname \"Blatt " << s + 1 << "\"\r\n";
      // n / 10 LEDs per sheet, in a grid of 40 columns 30 pixels apart, with sources cycling
      // through #1..#999; for i = 45 that gives source "#46" at x=150 y=30.
      for (int i = 0; i < n / 10; ++i)
        out << "OVLED\r\ndenom \"L" << i << "\"\r\nsource \"#" << 1 + i % 999 << "\"\r\nposition x=" << (i % 40) * 30
            << " y=" << (i / 40) * 30 << "\r\nsize x=25 y=25\r\n";
    }
  }
  auto form = EmptyWindow();
  double grown = 0;
  for (auto _ : state) {
    const double before = ResidentMb();
    form->FileHandling().OpenFile(file);
    form->repaint();
    QApplication::processEvents();
    grown = ResidentMb() - before;
    state.PauseTiming();
    // Resetting the project is untimed, so every timed open starts from an empty window.
    form->FileHandling().ResetProject();
    QApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["RSS_MB"] = grown;
  state.counters["instruments"] = n;
  QFile::remove(file);
}
BENCHMARK(BM_OpenLeds)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(10000)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
