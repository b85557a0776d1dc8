#include "propedit/TPropertyEditor.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QMessageBox>

#include <algorithm>

#include "project/ProjectPaths.h"
#include "propedit/TEEEintrag.h"
#include "propedit/TEEListing.h"
#include "services/ToolkitConversions.h"

TPropertyEditor::TPropertyEditor(QWidget* panelProperties)
    : QObject(panelProperties), FPanelProperties(panelProperties) {
  FPropertyForm = new QWidget(panelProperties);
  FPropertyForm->setObjectName(QStringLiteral("PropertyForm"));
  if (panelProperties->layout() == nullptr) new QGridLayout(panelProperties);
  panelProperties->layout()->setContentsMargins(0, 0, 0, 0);
  panelProperties->layout()->addWidget(FPropertyForm);
  // Every listing's panel lies in the same place; only the shown one is
  // visible, so it fills the form.
  auto* formLayout = new QGridLayout(FPropertyForm);
  formLayout->setContentsMargins(0, 0, 0, 0);
  panelProperties->hide();
}

TPropertyEditor::~TPropertyEditor() {
  DropItemSignals();
  FCurrentItem = nullptr;
  for (TEEListing** slot : FSlots) *slot = nullptr;
  FListings.clear();
  delete FPropertyForm.data();
}

TEEListing* TPropertyEditor::NewListing(TEEListing*& slot) {
  if (static_cast<int>(FListings.size()) >= kMaxListings) return nullptr;
  FListings.push_back(std::make_unique<TEEListing>(*this));
  TEEListing* listing = FListings.back().get();
  if (FPropertyForm != nullptr)
    if (auto* layout = qobject_cast<QGridLayout*>(FPropertyForm->layout())) layout->addWidget(listing->Panel(), 0, 0);
  slot = listing;
  FSlots.push_back(&slot);
  FBuildListing = listing;
  FCurrentListing = listing;
  return listing;
}

bool TPropertyEditor::IsOpen() const { return FPanelProperties != nullptr && !FPanelProperties->isHidden(); }

void TPropertyEditor::DropItemSignals() {
  for (QMetaObject::Connection& connection : FItemSignals) disconnect(connection);
}

void TPropertyEditor::Show(const TEEListing* listing, TFLObject* item) {
  DropItemSignals();
  if (FPanelProperties != nullptr) FPanelProperties->show();
  FCurrentItem = item;
  if (listing != FCurrentListing && FCurrentListing != nullptr && FCurrentListing->Panel() != nullptr)
    FCurrentListing->Panel()->hide();
  FCurrentListing = const_cast<TEEListing*>(listing);
  if (listing == nullptr) {
    if (auto& message = FDialogs.Message) message(FPanelProperties, tr(kMissingListing));
    return;
  }
  if (item != nullptr) {
    ShowRowsFor(*listing, *item);
    listing->LoadAll(*item);
  }
  listing->Panel()->show();
}

void TPropertyEditor::ShowRowsFor(const TEEListing& listing, const TFLObject& item) {
  bool changed = false;
  for (TEEEintrag* row : listing.Rows()) {
    const bool hidden = !row->ActiveFor(item);
    if (row->isHidden() == hidden) continue;
    row->setVisible(!hidden);
    changed = true;
  }
  if (changed) listing.Relayout();
}

void TPropertyEditor::Hide() {
  if (!IsOpen()) return;
  // A text field that still has the focus finishes its editing and commits.
  if (FCurrentListing != nullptr && FCurrentListing->Panel() != nullptr) {
    QWidget* focused = QApplication::focusWidget();
    if (focused != nullptr && FCurrentListing->Panel()->isAncestorOf(focused))
      FCurrentListing->Panel()->setFocus(Qt::OtherFocusReason);
  }
  if (FPanelProperties != nullptr) FPanelProperties->hide();
}

void TPropertyEditor::Refresh() {
  if (FCurrentListing == nullptr || FCurrentItem == nullptr) return;
  ShowRowsFor(*FCurrentListing, *FCurrentItem);
  FCurrentListing->LoadAll(*FCurrentItem);
}

void TPropertyEditor::ItemChanged(const TFLObject* item) {
  if (item == nullptr || item != FCurrentItem || !IsOpen()) return;
  if (FCommitDepth > 0) {
    FChangedInCommit = true;
    return;
  }
  if (FRefreshPending) return;
  FRefreshPending = true;
  // Queued on the editor, so that nothing runs once it is gone.
  QMetaObject::invokeMethod(
      this,
      [this] {
        FRefreshPending = false;
        if (IsOpen()) Refresh();
      },
      Qt::QueuedConnection);
}

void TPropertyEditor::Relayout() {
  if (FCurrentListing != nullptr) FCurrentListing->Relayout();
}

void TPropertyEditor::Forget(const TFLObject* item) {
  if (item == nullptr || item != FCurrentItem) return;
  // Nothing may be written into an object on its way out: the commit that
  // closing the editor triggers finds no item.
  DropItemSignals();
  FCurrentItem = nullptr;
  Hide();
}

TPropertyEditor::TCommitScope::TCommitScope(TPropertyEditor& editor, TFLObject& item) : FEditor(editor), FItem(item) {
  if (FEditor.FCommitDepth++ == 0 && FEditor.FCommitHooks.Begin) FEditor.FCommitHooks.Begin(FItem);
}

TPropertyEditor::TCommitScope::~TCommitScope() {
  if (--FEditor.FCommitDepth > 0) return;
  if (FEditor.FCommitHooks.End) FEditor.FCommitHooks.End(FItem);
  // The rows follow what the commit changed (other rows, which rows an
  // object lists) before the next event.
  if (!FEditor.FChangedInCommit) return;
  FEditor.FChangedInCommit = false;
  if (FEditor.IsOpen()) FEditor.Refresh();
}

TPropertyEditor::TDialogs TPropertyEditor::DefaultDialogs() {
  TDialogs dialogs;
  dialogs.PickColor = [](QWidget* parent, std::uint32_t& color) {
    const QColor chosen = QColorDialog::getColor(ToQColor(color), parent);
    if (!chosen.isValid()) return false;
    color = FromQColor(chosen);
    return true;
  };
  dialogs.PickFont = [](QWidget* parent, TFontDesc& font) {
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, ToQFont(font), parent);
    if (ok) font = FromQFont(chosen, font.Color);
    return ok;
  };
  dialogs.PickFile = [](QWidget* parent, const TFileRequest& request, std::string& file) {
    const QString chosen = request.MustExist
                               ? QFileDialog::getOpenFileName(parent, request.Title, request.Directory, request.Filter)
                               : QFileDialog::getSaveFileName(parent, request.Title, request.Directory, request.Filter);
    if (chosen.isEmpty()) return false;
    file = chosen.toStdString();
    return true;
  };
  // Not modal: the editor is opened from mouse handlers and must not stop
  // there until the message is closed.
  dialogs.Message = [](QWidget* parent, const QString& message) {
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Orvana"), message, QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
  };
  return dialogs;
}

TPropertyEditor::TPaths TPropertyEditor::DefaultPaths() {
  TPaths paths;
  // The folder of the open project file; empty (the dialogs then start in
  // the working directory) until a project has been opened or saved.
  paths.ProjectDir = [] { return ::ProjectDir(); };
  // A file directly inside the project folder is kept by its name alone.
  paths.MakeRelative = [](const std::string& file) { return ::MakeRelative(file); };
  return paths;
}
