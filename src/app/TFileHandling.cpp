#include "app/TFileHandling.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "app/TMainForm.h"
#include "instruments/TOVElement.h"
#include "ports/TPortList.h"
#include "project/ProjectPaths.h"
#include "project/TFileLoad.h"
#include "services/ToolkitConversions.h"
#include "workspace/TRunSheet.h"
#include "workspace/TSheet.h"
#include "workspace/TTabBar.h"
#include "workspace/TTabLeiste.h"

namespace {

const QString kFilter = QStringLiteral("Orvana Projekt (*.orvn)");
// How long the user pauses before the modified mark is brought up to date.
constexpr int kModifiedCheckMs = 100;

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace

TFileHandling::TFileHandling(TMainForm& form, QWidget* sheetArea)
    : QObject(&form), FForm(form), FEngine(form.FileLoad()), FProject(*form.RunSheet(), form.Ports()) {
  FProject.SetPanel(&form.DisplayCycle());
  FProject.OnClosePropertyEditor = [this] { ClosePropertyEditor(); };
  FProject.OnShowMessage = [this](const std::string& text) { ShowMessage(QString::fromStdString(text)); };

  FOpenDialog = new QFileDialog(&form, QStringLiteral("Öffnen"), QDir::currentPath(), kFilter);
  FOpenDialog->setObjectName(QStringLiteral("OpenDialog"));
  FOpenDialog->setAcceptMode(QFileDialog::AcceptOpen);
  FOpenDialog->setFileMode(QFileDialog::ExistingFile);

  FSaveDialog = new QFileDialog(&form, QStringLiteral("Speichern unter"), QDir::currentPath(), kFilter);
  FSaveDialog->setObjectName(QStringLiteral("SaveDialog"));
  FSaveDialog->setAcceptMode(QFileDialog::AcceptSave);
  FSaveDialog->setFileMode(QFileDialog::AnyFile);
  FSaveDialog->setDefaultSuffix(QStringLiteral("orvn"));

  // Covers the sheet area while a project loads, so that the sheets are not
  // seen building up.
  FCover = new QLabel(QStringLiteral("..."), sheetArea);
  FCover->setObjectName(QStringLiteral("LoadingCover"));
  FCover->setAlignment(Qt::AlignCenter);
  FCover->setAutoFillBackground(true);
  SetPaletteColor(FCover, QPalette::Window, ToQColor(kCoverColor));
  FCover->hide();

  // Every change to the panel comes from the user's keys and mouse (dialogs
  // included); a short pause after them compares the panel with its saved
  // state and sets the caption's modified mark.
  FModifiedCheck = new QTimer(this);
  FModifiedCheck->setSingleShot(true);
  FModifiedCheck->setInterval(kModifiedCheckMs);
  connect(FModifiedCheck, &QTimer::timeout, this, [this] { UpdateModifiedMark(); });
  qApp->installEventFilter(this);

  // The toolkit's standard keys of the four commands (Ctrl+N, Ctrl+O, Ctrl+S,
  // Ctrl+Shift+S), anywhere in the window.
  const struct {
    QKeySequence::StandardKey key;
    QKeySequence fallback;
    void (TFileHandling::*command)();
  } keys[] = {
      {QKeySequence::New, QKeySequence(Qt::CTRL | Qt::Key_N), &TFileHandling::NewProject},
      {QKeySequence::Open, QKeySequence(Qt::CTRL | Qt::Key_O), &TFileHandling::OpenProject},
      {QKeySequence::Save, QKeySequence(Qt::CTRL | Qt::Key_S), &TFileHandling::SaveProject},
      {QKeySequence::SaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), &TFileHandling::SaveProjectAs},
  };
  for (const auto& k : keys) {
    QList<QKeySequence> sequences = QKeySequence::keyBindings(k.key);
    if (!sequences.contains(k.fallback)) sequences << k.fallback;
    auto* action = new QAction(&form);
    action->setShortcuts(sequences);
    action->setShortcutContext(Qt::WindowShortcut);
    form.addAction(action);
    connect(action, &QAction::triggered, this, k.command);
  }
}

TFileHandling::~TFileHandling() = default;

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

void TFileHandling::UpdateModifiedMark() { FForm.setWindowModified(Modified()); }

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

bool TFileHandling::Modified() { return FEngine.SaveToText(FProject) != FSavedText; }

void TFileHandling::MarkUnmodified() {
  FSavedText = FEngine.SaveToText(FProject);
  FModifiedCheck->stop();
  FForm.setWindowModified(false);
}

bool TFileHandling::MayDiscard() {
  if (!Modified()) return true;
  QMessageBox box(QMessageBox::Question, Text(kAppTitle), Text(kSaveQuestion),
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, &FForm);
  box.setObjectName(QStringLiteral("SaveQuestion"));
  box.button(QMessageBox::Save)->setText(QStringLiteral("Speichern"));
  box.button(QMessageBox::Discard)->setText(QStringLiteral("Verwerfen"));
  box.button(QMessageBox::Cancel)->setText(QStringLiteral("Abbrechen"));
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
  if (FOpenDialog->exec() != QDialog::Accepted) return;
  const QStringList files = FOpenDialog->selectedFiles();
  if (files.isEmpty()) return;
  OpenFile(files.front());
}

void TFileHandling::OpenFile(const QString& fileName) {
  ResetProject();
  SetFileName(fileName.isEmpty() ? std::string() : QFileInfo(fileName).absoluteFilePath().toStdString());
  QWidget* area = FCover->parentWidget();
  FCover->setGeometry(area->rect());
  FCover->raise();
  FCover->show();
  FForm.RunSheet()->BeginReading();
  const bool ok = FEngine.LoadAll(FProject);
  FForm.RunSheet()->TabStrip()->SelectTab(0);
  FForm.RunSheet()->EndReading();
  if (!ok) ShowMessage(Text(kOpenError));
  FCover->hide();
  FForm.ModeBar()->SetTabIndex(TMainForm::kEdit);
  UpdateCaption(true);
  // A file that could not be read is not overwritten by a plain save.
  FSaveAsNext = !ok;
  MarkUnmodified();
  if (OnProjectReplaced) OnProjectReplaced();
}

void TFileHandling::OpenArguments(const QStringList& arguments) {
  if (arguments.size() < 2) return;
  OpenFile(arguments.at(1));
}

bool TFileHandling::Save() {
  if (!FEngine.SaveAll(FProject)) return false;
  FSaveAsNext = false;
  MarkUnmodified();
  if (OnSaved) OnSaved();
  return true;
}

void TFileHandling::SaveProjectAs() {
  // Starts in the project's folder; the dialog asks before it replaces a file.
  if (!ProjectDir().empty()) FSaveDialog->setDirectory(QString::fromStdString(ProjectDir()));
  if (FSaveDialog->exec() != QDialog::Accepted || FSaveDialog->selectedFiles().isEmpty()) {
    ClosePropertyEditor();
    return;
  }
  SaveFileAs(FSaveDialog->selectedFiles().front());
}

bool TFileHandling::SaveFileAs(const QString& fileName) {
  const std::string oldDir = ProjectDir();
  SetFileName(QFileInfo(fileName).absoluteFilePath().toStdString());
  RebaseFileNames(oldDir, ProjectDir());
  const bool ok = Save();
  UpdateCaption(true);
  if (!ok) ShowMessage(Text(kSaveError));
  ClosePropertyEditor();
  return ok;
}

void TFileHandling::SaveProject() {
  if (FEngine.FileName.empty() || FSaveAsNext) {
    SaveProjectAs();
    return;
  }
  if (!Save()) ShowMessage(Text(kSaveError));
  ClosePropertyEditor();
}

// Relative names of a saved project name files from its folder; they are
// rewritten to name the same files from the new one. A project that was never
// saved has no folder yet: its relative names (the recorder's default file)
// then lie beside the new project file.
void TFileHandling::RebaseFileNames(const std::string& oldDir, const std::string& newDir) {
  if (oldDir.empty() || oldDir == newDir) return;
  const auto rebase = [&](const std::string& name) { return RebasePath(name, oldDir, newDir); };
  for (TSheet* sheet : FForm.RunSheet()->SheetList()) {
    sheet->Background().RebasePicFile(rebase);
    for (TOVElement* element : sheet->ElementList()) element->RebaseFileNames(rebase);
  }
  for (TOVPort* port : FForm.Ports().Ports()) port->RebaseFileNames(rebase);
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
