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

namespace {

TPropertyEditor::TDialogs& DialogStore() {
  static TPropertyEditor::TDialogs dialogs = TPropertyEditor::DefaultDialogs();
  return dialogs;
}

TPropertyEditor::TPaths& PathStore() {
  static TPropertyEditor::TPaths paths = TPropertyEditor::DefaultPaths();
  return paths;
}

}  // namespace

std::vector<std::unique_ptr<TEEListing>> TPropertyEditor::sListings;
std::vector<TEEListing**> TPropertyEditor::sSlots;
TEEListing* TPropertyEditor::sCurrentListing = nullptr;
TFLObject* TPropertyEditor::sCurrentItem = nullptr;
bool TPropertyEditor::sRefreshPending = false;
TEEListing* TPropertyEditor::sBuildListing = nullptr;
QWidget* TPropertyEditor::sPanelProperties = nullptr;
QWidget* TPropertyEditor::sPropertyForm = nullptr;
int TPropertyEditor::sCommitDepth = 0;

void TPropertyEditor::Init(QWidget* panelProperties) {
  sPanelProperties = panelProperties;
  sPropertyForm = new QWidget(panelProperties);
  sPropertyForm->setObjectName(QStringLiteral("PropertyForm"));
  if (panelProperties->layout() == nullptr) new QGridLayout(panelProperties);
  panelProperties->layout()->setContentsMargins(0, 0, 0, 0);
  panelProperties->layout()->addWidget(sPropertyForm);
  // Every listing's panel lies in the same place; only the shown one is
  // visible, so it fills the form.
  auto* formLayout = new QGridLayout(sPropertyForm);
  formLayout->setContentsMargins(0, 0, 0, 0);
  for (const auto& listing : sListings) formLayout->addWidget(listing->Panel(), 0, 0);
  panelProperties->hide();
}

void TPropertyEditor::Done() {
  sCurrentItem = nullptr;
  sCurrentListing = nullptr;
  sBuildListing = nullptr;
  for (TEEListing** slot : sSlots) *slot = nullptr;
  sSlots.clear();
  sListings.clear();
  delete sPropertyForm;
  sPropertyForm = nullptr;
  sRefreshPending = false;
  sPanelProperties = nullptr;
}

TEEListing* TPropertyEditor::NewListing(TEEListing*& slot) {
  if (static_cast<int>(sListings.size()) >= kMaxListings) return nullptr;
  sListings.push_back(std::make_unique<TEEListing>());
  TEEListing* listing = sListings.back().get();
  if (sPropertyForm != nullptr)
    if (auto* layout = qobject_cast<QGridLayout*>(sPropertyForm->layout())) layout->addWidget(listing->Panel(), 0, 0);
  slot = listing;
  sSlots.push_back(&slot);
  sBuildListing = listing;
  sCurrentListing = listing;
  return listing;
}

bool TPropertyEditor::IsOpen() { return sPanelProperties != nullptr && !sPanelProperties->isHidden(); }

void TPropertyEditor::Show(const TEEListing* listing, TFLObject* item) {
  if (sPanelProperties != nullptr) sPanelProperties->show();
  sCurrentItem = item;
  if (listing != sCurrentListing && sCurrentListing != nullptr && sCurrentListing->Panel() != nullptr)
    sCurrentListing->Panel()->hide();
  sCurrentListing = const_cast<TEEListing*>(listing);
  if (listing == nullptr) {
    if (auto& message = Dialogs().Message) message(sPanelProperties, QString::fromUtf8(kMissingListing));
    return;
  }
  if (item != nullptr) listing->LoadAll(*item);
  listing->Panel()->show();
}

void TPropertyEditor::Hide() {
  if (!IsOpen()) return;
  // A text field that still has the focus finishes its editing and commits.
  if (sCurrentListing != nullptr && sCurrentListing->Panel() != nullptr) {
    QWidget* focused = QApplication::focusWidget();
    if (focused != nullptr && sCurrentListing->Panel()->isAncestorOf(focused))
      sCurrentListing->Panel()->setFocus(Qt::OtherFocusReason);
  }
  if (sPanelProperties != nullptr) sPanelProperties->hide();
}

void TPropertyEditor::Refresh() {
  if (sCurrentListing != nullptr && sCurrentItem != nullptr) sCurrentListing->LoadAll(*sCurrentItem);
}

void TPropertyEditor::ItemChanged(const TFLObject* item) {
  if (item == nullptr || item != sCurrentItem || sRefreshPending || !IsOpen()) return;
  sRefreshPending = true;
  // Queued on the form, so that nothing runs once the editor is gone.
  QMetaObject::invokeMethod(
      sPropertyForm,
      [] {
        sRefreshPending = false;
        if (IsOpen()) Refresh();
      },
      Qt::QueuedConnection);
}

void TPropertyEditor::Relayout() {
  if (sCurrentListing != nullptr) sCurrentListing->Relayout();
}

void TPropertyEditor::Forget(const TFLObject* item) {
  if (item == nullptr || item != sCurrentItem) return;
  // Nothing may be written into an object on its way out: the commit that
  // closing the editor triggers finds no item.
  sCurrentItem = nullptr;
  Hide();
}

TPropertyEditor::TCommitHooks& TPropertyEditor::CommitHooks() {
  static TCommitHooks hooks;
  return hooks;
}

TPropertyEditor::TCommitScope::TCommitScope(TFLObject& item) : FItem(item) {
  if (sCommitDepth++ == 0 && CommitHooks().Begin) CommitHooks().Begin(FItem);
}

TPropertyEditor::TCommitScope::~TCommitScope() {
  if (--sCommitDepth == 0 && CommitHooks().End) CommitHooks().End(FItem);
}

TPropertyEditor::TDialogs& TPropertyEditor::Dialogs() { return DialogStore(); }
TPropertyEditor::TPaths& TPropertyEditor::Paths() { return PathStore(); }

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
