/*
 * Builds the chart's right-click menu and carries out its commands on the TOVChart it belongs to.
 * The constructor fills a QMenu parented to the chart and keeps the pause action so it can be
 * relabelled. It also switches the chart widget to custom context menus, so a right click emits a
 * signal that Popup handles. The file commands ask for a path through AskForFile, write it with
 * ChartExport and show any error through Report.
 */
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

TChartMenu::TChartMenu(TOVChart& chart) : QObject(&chart), FChart(chart) {
  FMenu = new QMenu(&chart);
  // Kept so that Popup can swap its label between pausing and resuming.
  FPause = FMenu->addAction(tr("Anhalten"), this, &TChartMenu::TogglePause);
  FMenu->addAction(tr("Zoom zurücksetzen"), this, &TChartMenu::ResetZoom);
  FMenu->addSeparator();
  FMenu->addAction(tr("Als Bild speichern \u2026"), this, &TChartMenu::SavePicture);
  FMenu->addAction(tr("Daten exportieren \u2026"), this, &TChartMenu::ExportData);
  FMenu->addAction(tr("In die Zwischenablage kopieren"), this, &TChartMenu::CopyPicture);
  TChartWidget* widget = chart.Chart();
  widget->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(widget, &QWidget::customContextMenuRequested, this, &TChartMenu::Popup);
}

void TChartMenu::Popup(const QPoint& position) {
  // Relabelled at each opening, because the pause state can change without the menu.
  FPause->setText(FChart.Paused() ? tr("Fortsetzen") : tr("Anhalten"));
  FMenu->popup(FChart.Chart()->mapToGlobal(position));
}

void TChartMenu::TogglePause() { FChart.SetPaused(!FChart.Paused()); }

void TChartMenu::ResetZoom() { FChart.Chart()->UnZoom(); }

std::string TChartMenu::DataCsv() const {
  std::vector<ChartExport::TCurve> curves;
  const TChartWidget* widget = FChart.Chart();
  // Hidden curves are left out; each shown curve passes its series by pointer.
  for (int k = 0; k < FChart.CurveCount(); ++k)
    if (widget->SeriesActive(k)) curves.push_back({FChart.CurveName(k), &widget->Points(k)});
  // Unzoomed, the range spans every double, so every kept point is included; zoomed, only the
  // visible time range is.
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
  // The suggested name is the chart's own, or "Diagramm" when it has none, placed in the project
  // folder when one is known.
  const QString name = QString::fromStdString(FChart.Name().empty() ? tr("Diagramm").toStdString() : FChart.Name());
  const QString folder = QString::fromStdString(ProjectDir());
  QString file = QFileDialog::getSaveFileName(FChart.window(), title, folder.isEmpty() ? name : folder + "/" + name,
                                              filters, &chosenFilter);
  // An empty result means the dialog was cancelled; a name that already has an extension is kept
  // as typed.
  if (file.isEmpty() || !QFileInfo(file).suffix().isEmpty()) return file;
  // No extension typed: the chosen filter's.
  const qsizetype star = chosenFilter.indexOf(QStringLiteral("*."));
  // Takes the text from the dot after "*" up to ")". For "PNG-Bild (*.png)" the star is at 10 and
  // the bracket at 15, so mid(11, 4) gives ".png". A filter without "*." leaves the name
  // unchanged.
  return star < 0 ? file : file + chosenFilter.mid(star + 1, chosenFilter.indexOf(')', star) - star - 1);
}

void TChartMenu::Report(const QString& title, const std::string& error) const {
  QMessageBox::warning(FChart.window(), title, QString::fromStdString(error));
}

void TChartMenu::SavePicture() {
  const QString title = tr("Diagramm als Bild speichern");
  const QString png = tr("PNG-Bild (*.png)");
  QString filter = png;
  const QString file = AskForFile(title, png + ";;" + tr("SVG-Grafik (*.svg)"), filter);
  if (file.isEmpty()) return;
  std::string error;
  if (!SavePictureTo(file.toStdString(), error)) Report(title, error);
}

void TChartMenu::ExportData() {
  const QString title = tr("Diagrammdaten exportieren");
  QString filter = tr("CSV-Datei (*.csv)");
  // The one filter serves both as the list offered and as the chosen filter.
  const QString file = AskForFile(title, filter, filter);
  if (file.isEmpty()) return;
  std::string error;
  if (!ChartExport::WriteFile(file.toStdString(), DataCsv(), error)) Report(title, error);
}

// Copies a grab of the whole chart element, not only its plot widget.
void TChartMenu::CopyPicture() { QApplication::clipboard()->setPixmap(FChart.grab()); }
