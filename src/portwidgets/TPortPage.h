#pragma once

#include <QWidget>

#include <cstdint>

class QCheckBox;
class QFrame;
class QLayout;
class QLineEdit;
class QSpinBox;
class QToolButton;
class QVBoxLayout;
class TOVPort;

// The settings page of one port kind on the interface page, filled from the
// port it shows. The page never writes a port by itself: when the user has
// finished an edit it says so (Edited), and the interface page stores the
// controls into the port (Store) as one step of the undo history. The rows of
// the settings every kind shares ("Automatisch wiederverbinden", "Mitschnitt
// in Datei", "Keine Daten nach") are made, filled and stored here once; each
// page places them (SharedRows).
//
// GUI thread only.
class TPortPage : public QWidget {
  Q_OBJECT

 public:
  ~TPortPage() override;

  // Shows the settings of the port; null shows nothing and edits nothing. The
  // controls' own signals while it fills them are no edits.
  void Show(TOVPort* port);
  TOVPort* Port() const noexcept { return FPort; }
  // Controls to port: the texts as typed, every other value only where it is
  // valid; a value the port cannot take leaves its setting as it was.
  void Store();
  // The interface page was shown (a page that lists what the system offers
  // looks again).
  virtual void PageShown() {}
  // Completes the default settings of a new port of the page's kind before it
  // joins the list (what the system offers may name it).
  virtual void PrepareNew(TOVPort& port) { (void)port; }

  QCheckBox* CheckReconnect() const noexcept { return FReconnect; }
  QLineEdit* EditCapture() const noexcept { return FCapture; }
  QToolButton* ButtonCapture() const noexcept { return FCaptureButton; }
  QSpinBox* SpinSilence() const noexcept { return FSilence; }

  // A coloured panel with a thin grey outline and a bold caption, as the
  // pages group their settings; body receives what the panel holds.
  static QFrame* Panel(QWidget* parent, const QString& caption, QVBoxLayout*& body);

  static constexpr std::uint32_t kPanelColor = 0xE1DEC4;

 signals:
  // The user finished an edit on the page.
  void Edited();

 protected:
  explicit TPortPage(const char* objectName);

  // Port to controls and controls to port, for the kind's own settings; the
  // port is of the page's kind.
  virtual void Load(const TOVPort& port) = 0;
  virtual void Save(TOVPort& port) = 0;

  // The shared rows, for the page to place once in its layout.
  QWidget* SharedRows() const noexcept { return FSharedRows; }
  // For the controls' signals: Edited, unless the page is being filled or
  // shows no port.
  void NoteEdited();
  // The page is being filled from its port.
  bool Loading() const noexcept { return FLoading; }

 private:
  TOVPort* FPort = nullptr;
  bool FLoading = false;
  // Picks the capture file in a dialog.
  void PickCaptureFile();

  QWidget* FSharedRows;
  QCheckBox* FReconnect;
  QLineEdit* FCapture;
  QToolButton* FCaptureButton;
  QSpinBox* FSilence;
};
