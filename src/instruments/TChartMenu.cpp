#include "instruments/TChartMenu.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>

#include <limits>
#include <vector>

#include "instruments/ChartExport.h"
#include "instruments/TOVChart.h"
#include "project/ProjectPaths.h"

namespace {

const QString kPictureTitle = QStringLiteral("Diagramm als Bild speichern");
const QString kDataTitle = QStringLiteral("Diagrammdaten exportieren");
const QString kPngFilter = QStringLiteral("PNG-Bild (*.png)");
const QString kSvgFilter = QStringLiteral("SVG-Grafik (*.svg)");
const QString kCsvFilter = QStringLiteral("CSV-Datei (*.csv)");

}  // namespace

TChartMenu::TChartMenu(TOVChart& chart) : QObject(&chart), FChart(chart) {
  FMenu = new QMenu(&chart);
  FPause = FMenu->addAction(QStringLiteral("Anhalten"), this, &TChartMenu::TogglePause);
  FMenu->addAction(QStringLiteral("Zoom zurücksetzen"), this, &TChartMenu::ResetZoom);
  FMenu->addSeparator();
  FMenu->addAction(QStringLiteral("Als Bild speichern \u2026"), this, &TChartMenu::SavePicture);
  FMenu->addAction(QStringLiteral("Daten exportieren \u2026"), this, &TChartMenu::ExportData);
  FMenu->addAction(QStringLiteral("In die Zwischenablage kopieren"), this, &TChartMenu::CopyPicture);
  TChartWidget* widget = chart.Chart();
  widget->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(widget, &QWidget::customContextMenuRequested, this, &TChartMenu::Popup);
}

void TChartMenu::Popup(const QPoint& position) {
  FPause->setText(FChart.Paused() ? QStringLiteral("Fortsetzen") : QStringLiteral("Anhalten"));
  FMenu->popup(FChart.Chart()->mapToGlobal(position));
}

void TChartMenu::TogglePause() { FChart.SetPaused(!FChart.Paused()); }

void TChartMenu::ResetZoom() { FChart.Chart()->UnZoom(); }

std::string TChartMenu::DataCsv() const {
  std::vector<ChartExport::TCurve> curves;
  const TChartWidget* widget = FChart.Chart();
  for (int k = 0; k < FChart.CurveCount(); ++k)
    if (widget->SeriesActive(k)) curves.push_back({FChart.CurveName(k), &widget->Points(k)});
  double from = std::numeric_limits<double>::lowest();
  double to = std::numeric_limits<double>::max();
  if (widget->IsZoomed()) {
    from = widget->VisibleExtent().XMin;
    to = widget->VisibleExtent().XMax;
  }
  return ChartExport::CsvText(curves, from, to);
}

bool TChartMenu::SavePictureTo(const std::string& path, std::string& error) const {
  const QByteArray bytes =
      ChartExport::PictureBytes(FChart, ChartExport::PictureFormatFor(QString::fromStdString(path)));
  return ChartExport::WriteFile(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                                error);
}

QString TChartMenu::AskForFile(const QString& title, const QString& filters, QString& chosenFilter) const {
  const QString name = QString::fromStdString(FChart.Name().empty() ? std::string("Diagramm") : FChart.Name());
  const QString folder = QString::fromStdString(ProjectDir());
  QString file = QFileDialog::getSaveFileName(FChart.window(), title, folder.isEmpty() ? name : folder + "/" + name,
                                              filters, &chosenFilter);
  if (file.isEmpty() || !QFileInfo(file).suffix().isEmpty()) return file;
  // No extension typed: the chosen filter's.
  const qsizetype star = chosenFilter.indexOf(QStringLiteral("*."));
  return star < 0 ? file : file + chosenFilter.mid(star + 1, chosenFilter.indexOf(')', star) - star - 1);
}

void TChartMenu::Report(const QString& title, const std::string& error) const {
  QMessageBox::warning(FChart.window(), title, QString::fromStdString(error));
}

void TChartMenu::SavePicture() {
  QString filter = kPngFilter;
  const QString file = AskForFile(kPictureTitle, kPngFilter + ";;" + kSvgFilter, filter);
  if (file.isEmpty()) return;
  std::string error;
  if (!SavePictureTo(file.toStdString(), error)) Report(kPictureTitle, error);
}

void TChartMenu::ExportData() {
  QString filter = kCsvFilter;
  const QString file = AskForFile(kDataTitle, kCsvFilter, filter);
  if (file.isEmpty()) return;
  std::string error;
  if (!ChartExport::WriteFile(file.toStdString(), DataCsv(), error)) Report(kDataTitle, error);
}

void TChartMenu::CopyPicture() { QApplication::clipboard()->setPixmap(FChart.grab()); }
