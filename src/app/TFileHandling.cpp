#include "app/TFileHandling.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "app/FileMessages.h"
#include "app/NonModalMessage.h"
#include "app/ProjectRebase.h"
#include "app/TMainForm.h"
#include "ports/TPortList.h"
#include "project/ProjectPaths.h"
#include "project/TFileLoad.h"
#include "services/ToolkitConversions.h"
#include "workspace/TRunSheet.h"
#include "workspace/TSheet.h"
#include "workspace/TTabBar.h"
#include "workspace/TTabLeiste.h"

namespace {

// How long the user pauses before the modified mark is brought up to date.
constexpr int kModifiedCheckMs = 100;

// One of the texts named in the class, in the user's language.
QString Text(const char* source) { return TFileHandling::tr(source); }

// The file dialogs' filter: its caption translated, its pattern never.
QString Filter() { return TFileHandling::tr("Orvana Projekt") + QStringLiteral(" (*.orvn)"); }

// An open dialog (an existing file) or a save dialog (any file) for project
// files.
QFileDialog* NewDialog(QWidget* parent, const QString& folder, const QString& name, const QString& title,
                       QFileDialog::AcceptMode mode) {
  auto* dialog = new QFileDialog(parent, title, folder, Filter());
  dialog->setObjectName(name);
  dialog->setAcceptMode(mode);
  dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  return dialog;
}

}  // namespace

TFileHandling::TFileHandling(TMainForm& form, QWidget* sheetArea, const QString& recoveryFolder,
                             const QString& recentStorage)
    : QObject(&form),
      FForm(form),
      FEngine(form.FileLoad()),
      FProject(*form.RunSheet(), form.Ports()),
      FRecovery(new TRecovery(recoveryFolder, this)),
      FRecent(recentStorage) {
  FProject.SetPanel(&form.DisplayCycle());
  FProject.OnClosePropertyEditor = [this] { ClosePropertyEditor(); };
  FProject.OnShowMessage = [this](const std::string& text) { ShowMessage(QString::fromStdString(text)); };

  FStartFolder = QDir::currentPath();

  // Covers the sheet area while a project loads, so that the sheets are not
  // seen building up.
  FCover = new QLabel(QStringLiteral("..."), sheetArea);
  FCover->setObjectName(QStringLiteral("LoadingCover"));
  FCover->setAlignment(Qt::AlignCenter);
  FCover->setAutoFillBackground(true);
  SetPaletteColor(FCover, QPalette::Window, ToQColor(kCoverColor));
  FCover->hide();

  FRecentMenu = new QMenu(&form);
  FRecentMenu->setObjectName(QStringLiteral("RecentMenu"));
  FRecentMenu->setToolTipsVisible(true);
  connect(FRecentMenu, &QMenu::aboutToShow, this, &TFileHandling::FillRecentMenu);
  FillRecentMenu();

  // Every change to the panel comes from the user's keys and mouse (dialogs
  // included); a short pause after them compares the panel with its saved
  // state and sets the caption's modified mark.
  FModifiedCheck = new QTimer(this);
  FModifiedCheck->setSingleShot(true);
  FModifiedCheck->setInterval(kModifiedCheckMs);
  connect(FModifiedCheck, &QTimer::timeout, this, [this] { UpdateModifiedMark(); });
  qApp->installEventFilter(this);

  // The toolkit's standard keys of the four commands (Ctrl+N, Ctrl+O,
  // Ctrl+Shift+S, Ctrl+S), anywhere in the window, in the tool row's order.
  const struct {
    QKeySequence::StandardKey key;
    QKeySequence fallback;
    void (TFileHandling::*command)();
  } keys[] = {
      {QKeySequence::New, QKeySequence(Qt::CTRL | Qt::Key_N), &TFileHandling::NewProject},
      {QKeySequence::Open, QKeySequence(Qt::CTRL | Qt::Key_O), &TFileHandling::OpenProject},
      {QKeySequence::SaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), &TFileHandling::SaveProjectAs},
      {QKeySequence::Save, QKeySequence(Qt::CTRL | Qt::Key_S), &TFileHandling::SaveProject},
  };
  int command = 0;
  for (const auto& k : keys) {
    QList<QKeySequence> sequences = QKeySequence::keyBindings(k.key);
    if (!sequences.contains(k.fallback)) sequences << k.fallback;
    // The fallback is bound on every platform: the one the tooltip names.
    FShortcuts[command++] = k.fallback;
    auto* action = new QAction(&form);
    action->setShortcuts(sequences);
    action->setShortcutContext(Qt::WindowShortcut);
    form.addAction(action);
    connect(action, &QAction::triggered, this, k.command);
  }
}

TFileHandling::~TFileHandling() = default;

QFileDialog* TFileHandling::OpenDialog() {
  if (FOpenDialog == nullptr)
    FOpenDialog =
        NewDialog(&FForm, FStartFolder, QStringLiteral("OpenDialog"), tr("Öffnen"), QFileDialog::AcceptOpen);
  return FOpenDialog;
}

QFileDialog* TFileHandling::SaveDialog() {
  if (FSaveDialog == nullptr) {
    FSaveDialog = NewDialog(&FForm, FStartFolder, QStringLiteral("SaveDialog"), tr("Speichern unter"),
                            QFileDialog::AcceptSave);
    FSaveDialog->setDefaultSuffix(QStringLiteral("orvn"));
  }
  return FSaveDialog;
}

QKeySequence TFileHandling::Shortcut(int command) const {
  return command >= 0 && command < 4 ? FShortcuts[command] : QKeySequence();
}

bool TFileHandling::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyRelease:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::Drop:
      FModifiedCheck->start();
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

// The same comparison keeps the recovery file up to date.
void TFileHandling::UpdateModifiedMark() {
  const std::string text = FEngine.SaveToText(FProject);
  const bool modified = FRestored || text != FSavedText;
  FForm.setWindowModified(modified);
  FRecovery->Update(text, FEngine.FileName, modified);
  if (modified != FShownModified) {
    FShownModified = modified;
    emit ModifiedChanged(modified);
  }
}

// --- the recent projects ---

void TFileHandling::FillRecentMenu() {
  FRecentMenu->clear();
  int number = 0;
  for (const QString& file : FRecent.Files()) {
    QAction* action = FRecentMenu->addAction(QStringLiteral("&%1  %2").arg(++number).arg(QFileInfo(file).fileName()));
    action->setToolTip(QDir::toNativeSeparators(file));
    connect(action, &QAction::triggered, this, [this, file] { OpenRecent(file); });
  }
  if (number == 0) FRecentMenu->addAction(tr("Keine zuletzt geöffneten Projekte"))->setEnabled(false);
}

void TFileHandling::NoteRecent(const QString& fileName) {
  FRecent.Add(fileName);
  emit RecentChanged();
}

void TFileHandling::OpenRecent(const QString& fileName) {
  if (!QFileInfo(fileName).isFile()) {
    FRecent.Remove(fileName);
    emit RecentChanged();
    ShowMessage(tr("%1 gibt es nicht mehr; der Eintrag wurde aus der Liste entfernt.")
                    .arg(Quoted(QDir::toNativeSeparators(fileName))));
    return;
  }
  if (!MayDiscard()) return;
  OpenFile(fileName);
}

const std::string& TFileHandling::FileName() const { return FEngine.FileName; }

void TFileHandling::SetFileName(const std::string& fileName) {
  FEngine.FileName = fileName;
  SetProjectDir(ExtractProjectDir(fileName));
}

void TFileHandling::ShowMessage(const QString& text) { QMessageBox::warning(&FForm, Text(kAppTitle), text); }

void TFileHandling::ClosePropertyEditor() {
  if (OnClosePropertyEditor) OnClosePropertyEditor();
}

// --- the modified state ---

bool TFileHandling::Modified() { return FRestored || FEngine.SaveToText(FProject) != FSavedText; }

void TFileHandling::MarkUnmodified() {
  FSavedText = FEngine.SaveToText(FProject);
  FRestored = false;
  FModifiedCheck->stop();
  FForm.setWindowModified(false);
  FRecovery->Discard();
  if (FShownModified) {
    FShownModified = false;
    emit ModifiedChanged(false);
  }
}

bool TFileHandling::MayDiscard() {
  if (!Modified()) return true;
  QMessageBox box(QMessageBox::Question, Text(kAppTitle), Text(kSaveQuestion),
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, &FForm);
  box.setObjectName(QStringLiteral("SaveQuestion"));
  box.setInformativeText(FEngine.FileName.empty()
                             ? tr("Das neue Projekt wurde noch nicht gespeichert.")
                             : tr("%1 wurde seit dem letzten Speichern geändert.")
                                   .arg(Quoted(QFileInfo(QString::fromStdString(FEngine.FileName)).fileName())));
  box.button(QMessageBox::Save)->setText(tr("Speichern"));
  box.button(QMessageBox::Discard)->setText(tr("Verwerfen"));
  box.button(QMessageBox::Cancel)->setText(tr("Abbrechen"));
  box.setDefaultButton(QMessageBox::Save);
  box.setEscapeButton(QMessageBox::Cancel);
  switch (box.exec()) {
    case QMessageBox::Save:
      SaveProject();
      return !Modified();  // not when the save was cancelled or failed
    case QMessageBox::Discard:
      return true;
    default:
      return false;
  }
}

// --- the commands ---

void TFileHandling::ResetProject() {
  FForm.TerminalDisconnect();
  if (OnClearSelection) OnClearSelection();
  ClosePropertyEditor();
  FForm.Ports().Clear();
  // Hides the current sheet, deletes every sheet but the first with its
  // instruments, empties the first, resets the tabs and the background, and
  // lets the next "OVSHEET" section reuse the first sheet.
  FForm.RunSheet()->ResetSheets();
  FForm.DisplayCycle().Reset();  // a file without "OVPANEL" runs at 400 ms
  SetFileName({});
  FSaveAsNext = false;
  FOverwriteAsks = false;
  FForm.ModeBar()->SetTabIndex(TMainForm::kEdit);
  UpdateCaption(false);
  MarkUnmodified();
  if (OnProjectReplaced) OnProjectReplaced();
}

void TFileHandling::NewProject() {
  if (!MayDiscard()) return;
  ResetProject();
}

void TFileHandling::OpenProject() {
  if (!MayDiscard()) return;
  QFileDialog* dialog = OpenDialog();
  if (dialog->exec() != QDialog::Accepted) return;
  const QStringList files = dialog->selectedFiles();
  if (files.isEmpty()) return;
  OpenFile(files.front());
}

void TFileHandling::OpenFile(const QString& fileName) {
  const QString path = fileName.isEmpty() ? QString() : QFileInfo(fileName).absoluteFilePath();
  // Looked at first: a file that cannot be read, or holds no panel, replaces
  // nothing.
  const TFileLoad::TFileCheck check = FEngine.Inspect(path.toStdString());
  if (check.Failure != TFLTextFile::TReadFailure::None) {
    ShowMessage(Text(kOpenError) + QLatin1Char('\n') + Quoted(QDir::toNativeSeparators(path)) + QStringLiteral(": ") +
                ReadFailureText(check.Failure));
    return;
  }
  if (check.Sections == 0) {
    ShowMessage(Quoted(QDir::toNativeSeparators(path)) + QLatin1Char(' ') + Text(kNoPanel));
    return;
  }
  const bool ok = Load(path.toStdString(), [this] { return FEngine.LoadAll(FProject); });
  // A file that could not be read is not overwritten by a plain save, one
  // read in part not without asking.
  FSaveAsNext = !ok;
  const std::size_t skipped = FEngine.LastLoad().SkippedLines;
  FOverwriteAsks = ok && skipped > 0;
  MarkUnmodified();
  if (OnProjectReplaced) OnProjectReplaced();
  if (ok) NoteRecent(path);
  if (ok && skipped > 0)
    ShowLoadReport(tr("%1 wurde nicht vollständig gelesen: %2 übersprungen.\nVor dem ersten Speichern in diese Datei "
                      "wird gefragt.")
                       .arg(Quoted(QFileInfo(path).fileName()), LinesText(skipped)));
}

// Not modal: the panel is open and usable, the note only tells what is
// missing from it; a later note replaces the text.
void TFileHandling::ShowLoadReport(const QString& text) {
  ShowNonModalMessage(FLoadReport, &FForm, QMessageBox::Information, QStringLiteral("LoadReport"), text);
}

bool TFileHandling::Load(const std::string& fileName, const std::function<bool()>& read) {
  ResetProject();
  SetFileName(fileName);
  QWidget* area = FCover->parentWidget();
  FCover->setGeometry(area->rect());
  FCover->raise();
  FCover->show();
  FForm.RunSheet()->BeginReading();
  const bool ok = read();
  FForm.RunSheet()->TabStrip()->SelectTab(0);
  FForm.RunSheet()->EndReading();
  if (!ok) ShowMessage(Text(kOpenError));
  FCover->hide();
  FForm.ModeBar()->SetTabIndex(TMainForm::kEdit);
  UpdateCaption(!fileName.empty());
  return ok;
}

void TFileHandling::OpenArguments(const QStringList& arguments) {
  const bool restored = OfferRecovery();
  if (arguments.size() < 2) return;
  const QString file = QFileInfo(arguments.at(1)).absoluteFilePath();
  if (restored && (file.toStdString() == FEngine.FileName || !MayDiscard())) return;
  OpenFile(arguments.at(1));
}

// --- unsaved work of a killed program ---

bool TFileHandling::OfferRecovery() {
  while (std::optional<TRecovery::TLeftover> leftover = FRecovery->ClaimLeftover()) {
    switch (AskRecovery(&FForm, *leftover)) {
      case TRecoveryAnswer::Restore:
        Restore(*leftover);
        return true;
      case TRecoveryAnswer::Discard:
        FRecovery->Remove(*leftover);
        break;
      case TRecoveryAnswer::Later:
        FRecovery->Release(*leftover);
        return false;
    }
  }
  return false;
}

// The panel as the killed program had it: modified, under its old name, so
// that "Speichern" writes it there; its recovery file is now this panel's.
void TFileHandling::Restore(const TRecovery::TLeftover& leftover) {
  Load(leftover.ProjectFile, [this, &leftover] { return FEngine.LoadText(FProject, leftover.Text); });
  FSaveAsNext = false;
  MarkUnmodified();
  FRestored = true;
  FForm.setWindowModified(true);
  FRecovery->Adopt(leftover, FEngine.FileName);
  if (OnProjectReplaced) OnProjectReplaced();
}

bool TFileHandling::Save() {
  if (!FEngine.SaveAll(FProject)) return false;
  FSaveAsNext = false;
  FOverwriteAsks = false;
  MarkUnmodified();
  if (OnSaved) OnSaved();
  return true;
}

void TFileHandling::SaveProjectAs() {
  // Starts in the project's folder; the dialog asks before it replaces a file.
  QFileDialog* dialog = SaveDialog();
  if (!ProjectDir().empty()) dialog->setDirectory(QString::fromStdString(ProjectDir()));
  if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
    ClosePropertyEditor();
    return;
  }
  SaveFileAs(dialog->selectedFiles().front());
}

bool TFileHandling::SaveFileAs(const QString& fileName) {
  const std::string oldName = FEngine.FileName;
  const std::string oldDir = ProjectDir();
  const bool oldSaveAsNext = FSaveAsNext;
  SetFileName(QFileInfo(fileName).absoluteFilePath().toStdString());
  const std::vector<TStoredSection> before =
      RebaseFileNames(*FForm.RunSheet(), FForm.Ports(), FEngine, oldDir, ProjectDir());
  const bool ok = Save();
  if (!ok) {
    // Nothing was written: the panel keeps its file, folder and file names.
    SetFileName(oldName);
    PutBack(FEngine, before);
    FSaveAsNext = oldSaveAsNext;
  }
  UpdateCaption(!FEngine.FileName.empty());
  if (ok) NoteRecent(QString::fromStdString(FEngine.FileName));
  if (!ok) ShowMessage(Text(kSaveError));
  ClosePropertyEditor();
  return ok;
}

void TFileHandling::SaveProject() {
  if (FEngine.FileName.empty() || FSaveAsNext) {
    SaveProjectAs();
    return;
  }
  if (!MayOverwrite()) return;
  if (!Save()) ShowMessage(Text(kSaveError));
  ClosePropertyEditor();
}

bool TFileHandling::MayOverwrite() {
  if (!FOverwriteAsks) return true;
  QMessageBox box(QMessageBox::Question, Text(kAppTitle),
                  tr("%1 wurde nicht vollständig gelesen. Überschrieben gehen die übersprungenen Zeilen verloren.")
                      .arg(Quoted(QFileInfo(QString::fromStdString(FEngine.FileName)).fileName())),
                  QMessageBox::NoButton, &FForm);
  box.setObjectName(QStringLiteral("OverwriteQuestion"));
  QPushButton* overwrite = box.addButton(tr("Überschreiben"), QMessageBox::AcceptRole);
  QPushButton* saveAs = box.addButton(tr("Speichern unter …"), QMessageBox::ActionRole);
  QPushButton* cancel = box.addButton(tr("Abbrechen"), QMessageBox::RejectRole);
  box.setDefaultButton(saveAs);
  box.setEscapeButton(cancel);
  box.exec();
  if (box.clickedButton() == overwrite) return true;
  if (box.clickedButton() == saveAs) SaveProjectAs();
  return false;
}

// --- the caption ---

QString TFileHandling::CaptionFor(const std::string& fileName) {
  QString name = QString::fromStdString(StripExtension(MakeRelative(fileName)));
  if (name.size() > kMaxCaptionName) {
    // Counted in characters: a character outside the basic plane is not split.
    const bool splitsPair = name.at(kMaxCaptionName - 1).isHighSurrogate();
    name.truncate(splitsPair ? kMaxCaptionName - 1 : kMaxCaptionName);
  }
  return name + QStringLiteral(" - ") + Text(kAppTitle);
}

// The caption carries the toolkit's modified placeholder after the name
// ("Anlage* - Orvana" while modified); a "[*]" in the name itself is doubled,
// which the toolkit shows as it is.
void TFileHandling::UpdateCaption(bool withName) {
  const QString app = Text(kAppTitle);
  QString caption = withName ? CaptionFor(FEngine.FileName) : app;
  const QString suffix = withName ? QStringLiteral(" - ") + app : QString();
  QString name = caption.left(caption.size() - suffix.size());
  name.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
  FForm.setWindowTitle(name + QStringLiteral("[*]") + suffix);
}
