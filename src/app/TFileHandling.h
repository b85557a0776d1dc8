#pragma once

#include <QKeySequence>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <string>
#include <vector>

#include "app/TPanelProject.h"
#include "app/TRecentFiles.h"
#include "app/TRecovery.h"

class QFileDialog;
class QMenu;
class QLabel;
class QTimer;
class TFileLoad;
class TFLObject;
class TFLSet;
class TMainForm;

// The project commands behind the four file buttons: new, open, save as and
// save. Owns the two file dialogs and the loading cover, resets the panel for a
// new project, drives the file engine, reports failures and puts the project
// name into the window caption. Everything runs on the GUI thread.
//
// Nothing is discarded without asking: the panel counts as modified when the
// text it would save differs from the text of the last load, save or reset, and
// only then "Neu", "Öffnen" and closing the window ask whether to save first.
//
// A file is looked at before anything is replaced: one that cannot be read
// (the message names it and why) or that holds no section of an Orvana panel
// opens nothing, and the panel, its file name and the caption stay as they
// were. A file read with lines passed over (an unknown section or key, a value
// that does not convert) opens with a note saying how many (not modal); it counts as
// unmodified, but the first "Speichern" asks before it overwrites that file,
// which would lose those lines. Should reading fail halfway all the same, the
// caption keeps the file's name and the next "Speichern" asks for a new one.
// A "Speichern unter" that fails leaves the name, the project folder and the
// stored file names as they were.
//
// Unsaved work survives a crash: while the panel is modified, TRecovery keeps
// its text in a recovery file, and the start of the program offers what a
// killed program left ("Ungespeicherte Änderungen").
class TFileHandling : public QObject {
  Q_OBJECT

 public:
  static constexpr const char* kOpenError = QT_TRANSLATE_NOOP("TFileHandling", "Fehler beim Öffnen der Datei.");
  static constexpr const char* kNoPanel = QT_TRANSLATE_NOOP("TFileHandling", "enthält keine Orvana-Anlage.");
  static constexpr const char* kSaveError =
      QT_TRANSLATE_NOOP("TFileHandling", "Fehler beim Speichern: Datei kann nicht geöffnet werden.");
  static constexpr const char* kSaveQuestion = QT_TRANSLATE_NOOP("TFileHandling", "Änderungen speichern?");
  static constexpr const char* kAppTitle = "Orvana";
  static constexpr int kMaxCaptionName = 32;
  static constexpr std::uint32_t kCoverColor = 0xD2EAEC;
  static constexpr const char* kRecoveryTitle = QT_TRANSLATE_NOOP("TFileHandling", "Ungespeicherte Änderungen");

  // recoveryFolder: where the recovery files of unsaved panels are kept;
  // recentStorage: where the list of recent projects is kept (empty: for the
  // run only).
  TFileHandling(TMainForm& form, QWidget* sheetArea, const QString& recoveryFolder, const QString& recentStorage = {});
  ~TFileHandling() override;

  // --- the commands of the tool row ---
  void NewProject();
  void OpenProject();
  void SaveProjectAs();
  void SaveProject();

  // Opens a file as if it had been picked in the open dialog.
  void OpenFile(const QString& fileName);
  // Saves under a new name as if it had been picked in the save dialog. True
  // when the file was written.
  bool SaveFileAs(const QString& fileName);
  // The program's start: first the unsaved work a killed program left is
  // offered (OfferRecovery), then the first argument after the program names a
  // project file to open. A restored panel stays unless the argument names
  // another file and the save question lets it go.
  void OpenArguments(const QStringList& arguments);
  // Asks "Ungespeicherte Änderungen" for each recovery file no running program
  // holds, newest first, until one is restored ("Wiederherstellen": the panel
  // as it was, modified, under its old file name) or none is left
  // ("Verwerfen" deletes the file; closing the question keeps it for a later
  // start). True when a panel was restored.
  bool OfferRecovery();

  // The projects opened or saved last, newest first; the open button's menu
  // lists them.
  const TRecentFiles& Recent() const { return FRecent; }
  QMenu* RecentMenu() const { return FRecentMenu; }
  // Opens a project of the list, after asking about unsaved changes; one that
  // is no longer there leaves the list, with a message.
  void OpenRecent(const QString& fileName);

  // Back to the empty project, without asking.
  void ResetProject();
  // Asks "Änderungen speichern?" when the panel was modified. False when the
  // user cancelled, or chose to save and the save did not succeed.
  bool MayDiscard();
  bool Modified();
  // Takes the panel as it is now as the unmodified state.
  void MarkUnmodified();
  // The next SaveProject asks for a file name.
  bool SaveAsNext() const { return FSaveAsNext; }
  // The file was read with lines passed over: the next SaveProject asks
  // before it overwrites it.
  bool OverwriteAsks() const { return FOverwriteAsks; }

  // "name - Orvana" for the current file, or "Orvana" without a name; the
  // toolkit's modified mark follows the name while the panel differs from its
  // saved state.
  void UpdateCaption(bool withName);
  // The caption for a project file name, with the project folder already set.
  static QString CaptionFor(const std::string& fileName);

  // The key of a command, in the tool row's order (new, open, save as,
  // save), as the buttons' tooltips name it.
  QKeySequence Shortcut(int command) const;

  // Made when first asked for: the start of the program does not wait for
  // two file dialogs (their folder view reads and watches the folder).
  QFileDialog* OpenDialog();
  QFileDialog* SaveDialog();
  QLabel* LoadingCover() const { return FCover; }
  TPanelProject& Project() { return FProject; }
  TRecovery& Recovery() { return *FRecovery; }
  const std::string& FileName() const;

  // Run before the panel's instruments are replaced: the edit mode lets go of
  // its selection and the property editor closes. Nothing while unset.
  std::function<void()> OnClearSelection;
  std::function<void()> OnClosePropertyEditor;
  // After a new project was set up or a file was opened (the undo history
  // starts afresh), and after a save (the saved state is the clean one).
  std::function<void()> OnProjectReplaced;
  std::function<void()> OnSaved;

 signals:
  void RecentChanged();
  // The panel now differs from its saved state, or no longer.
  void ModifiedChanged(bool modified);

 private:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void FillRecentMenu();
  void NoteRecent(const QString& fileName);
  void UpdateModifiedMark();
  // Replaces the panel by what read() creates, with the loading cover up;
  // false (after the message) when it failed.
  bool Load(const std::string& fileName, const std::function<bool()>& read);
  void Restore(const TRecovery::TLeftover& leftover);
  void SetFileName(const std::string& fileName);
  bool Save();
  // Asks before a save overwrites a file that was read with lines passed
  // over; false when the user chose another name or cancelled (the choice is
  // carried out).
  bool MayOverwrite();
  void ShowMessage(const QString& text);
  void ShowLoadReport(const QString& text);
  void ClosePropertyEditor();

  TMainForm& FForm;
  TFileLoad& FEngine;
  TPanelProject FProject;
  QString FStartFolder;  // where the dialogs open first: the current folder at the start
  QFileDialog* FOpenDialog = nullptr;
  QFileDialog* FSaveDialog = nullptr;
  QLabel* FCover;
  QTimer* FModifiedCheck;
  TRecovery* FRecovery;
  std::string FSavedText;
  // A restored panel counts as modified until it is saved or replaced.
  bool FRestored = false;
  bool FSaveAsNext = false;
  bool FOverwriteAsks = false;
  QKeySequence FShortcuts[4];
  TRecentFiles FRecent;
  QMenu* FRecentMenu;
  bool FShownModified = false;
  QPointer<QMessageBox> FLoadReport;
};
