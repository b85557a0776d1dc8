#pragma once

#include <QObject>
#include <QPoint>

#include <string>

class QAction;
class QMenu;
class TOVChart;

// The menu a right click opens on a time chart in run mode (edit mode's
// overlay takes the click before the chart sees it): "Anhalten" or
// "Fortsetzen", "Zoom zurücksetzen", then "Als Bild speichern …", "Daten
// exportieren …" and "In die Zwischenablage kopieren". GUI thread.
class TChartMenu : public QObject {
  Q_OBJECT

 public:
  explicit TChartMenu(TOVChart& chart);

  QMenu* Menu() const { return FMenu; }
  // Opens the menu at a position of the chart widget.
  void Popup(const QPoint& position);

  // The commands. The file commands ask for the file (titles "Diagramm als
  // Bild speichern" and "Diagrammdaten exportieren") and tell a failure in a
  // message box.
  void TogglePause();
  void ResetZoom();
  void SavePicture();
  void ExportData();
  void CopyPicture();
  // What "Daten exportieren" writes: every shown curve, the visible time range
  // while zoomed, otherwise everything kept.
  std::string DataCsv() const;
  // Writes the picture of the chart to path, PNG or SVG by its extension;
  // false with the reason in error.
  bool SavePictureTo(const std::string& path, std::string& error) const;

 private:
  QString AskForFile(const QString& title, const QString& filters, QString& chosenFilter) const;
  void Report(const QString& title, const std::string& error) const;

  TOVChart& FChart;
  QMenu* FMenu = nullptr;
  QAction* FPause = nullptr;
};
