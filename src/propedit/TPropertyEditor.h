#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/TFontDesc.h"

class QWidget;
class TEEListing;
class TFLObject;

// The property editor of a panel: one object, made by the main window with the
// panel it lives in (PanelProperties), holding the listings of every kind and
// what it shows now. Show makes a listing visible and loads every row from the
// object, and each row writes back as soon as the user finishes editing it.
//
// A kind declares its listing once: NewListing(slot) hands out an empty
// listing (nullptr when the registry is full), and Add<Row>(captions...,
// accessors...) appends rows in display order; the accessors are the project
// engine's TFLAccessor pairs (Bind for getter/setter members, Field for data
// members). tests/propedit/PropertyEditorTest.cpp declares a listing with
// every row kind, and each instrument kind declares its own next to its
// project-file section.
//
// The editor listens, the objects do not call it: an object that announces its
// changes is shown with Show(listing, object, changed) and its rows reload
// once the current event is handled, however many changes it made; a row that
// belongs to some objects only (an indexed colour, file or caption) shows for
// the objects its ActiveFor accepts. Whoever deletes a shown object tells the
// editor first (Forget).
//
// GUI thread only.
class TPropertyEditor : public QObject {
 public:
  static constexpr int kMaxListings = 100;
  static constexpr int kPanelWidth = 400;

  // The user-facing dialogs, replaceable so tests can answer them. Each
  // returns true only when the user confirmed.
  struct TFileRequest {
    QString Title;
    QString Filter;
    QString Directory;
    bool MustExist = false;  // an open dialog; otherwise a save dialog
  };
  struct TDialogs {
    std::function<bool(QWidget* parent, std::uint32_t& color)> PickColor;
    std::function<bool(QWidget* parent, TFontDesc& font)> PickFont;
    std::function<bool(QWidget* parent, const TFileRequest& request, std::string& file)> PickFile;
    std::function<void(QWidget* parent, const QString& message)> Message;
  };
  // The project folder and the shortening of a chosen file name relative to
  // it; by default those of the open project file (ProjectPaths.h).
  struct TPaths {
    std::function<std::string()> ProjectDir;
    std::function<std::string(const std::string& file)> MakeRelative;
  };

  static constexpr const char* kMissingListing =
      QT_TRANSLATE_NOOP("TPropertyEditor", "EEList nicht initialisiert! Fehlender Aufruf von EEInit in uInit?");

  // Creates PropertyForm inside the host panel (PanelProperties), which owns
  // the editor. The host is hidden: the editor starts closed.
  explicit TPropertyEditor(QWidget* panelProperties);
  // Destroys every listing and clears the slots handed to NewListing.
  ~TPropertyEditor() override;
  TPropertyEditor(const TPropertyEditor&) = delete;
  TPropertyEditor& operator=(const TPropertyEditor&) = delete;

  // A new listing, registered and made BuildListing and CurrentListing; slot
  // receives it and is cleared again when the editor goes. nullptr when the
  // registry is full (the slot stays empty).
  TEEListing* NewListing(TEEListing*& slot);

  void Show(const TEEListing* listing, TFLObject* item);
  // Shows an object that announces its changes with the signal changed: its
  // rows reload after every change, once the current event is handled.
  template <class T, class Changed>
  void Show(const TEEListing* listing, T* item, Changed changed) {
    Show(listing, item);
    if (item != nullptr) FItemSignals[0] = connect(item, changed, this, [this, item] { ItemChanged(item); });
  }
  // The same for an object that also announces its end with the signal
  // deleting: the editor lets go of it then (Forget).
  template <class T, class Changed, class Deleting>
  void Show(const TEEListing* listing, T* item, Changed changed, Deleting deleting) {
    Show(listing, item, changed);
    if (item != nullptr) FItemSignals[1] = connect(item, deleting, this, [this, item] { Forget(item); });
  }
  void Hide();
  void Refresh();
  // When the editor shows item, its rows reload once the current event has
  // been handled; a change made by a row's commit reloads them when the
  // commit ends.
  void ItemChanged(const TFLObject* item);
  void Relayout();
  // Called before an object goes away: if it is the edited one, the editor
  // closes without writing anything more into it.
  void Forget(const TFLObject* item);

  bool IsOpen() const;
  TEEListing* CurrentListing() const { return FCurrentListing; }
  TFLObject* CurrentItem() const { return FCurrentItem; }
  TEEListing* BuildListing() const { return FBuildListing; }
  QWidget* PanelProperties() const { return FPanelProperties; }
  QWidget* PropertyForm() const { return FPropertyForm; }
  const std::vector<std::unique_ptr<TEEListing>>& Listings() const { return FListings; }

  // Every write of a row into the edited object is one commit, and the hooks
  // see the object just before and just after it (the undo history makes it
  // one step). A commit inside a commit belongs to the outer one.
  struct TCommitHooks {
    std::function<void(TFLObject& item)> Begin;
    std::function<void(TFLObject& item)> End;
  };
  TCommitHooks& CommitHooks() { return FCommitHooks; }
  class TCommitScope {
   public:
    TCommitScope(TPropertyEditor& editor, TFLObject& item);
    ~TCommitScope();
    TCommitScope(const TCommitScope&) = delete;
    TCommitScope& operator=(const TCommitScope&) = delete;

   private:
    TPropertyEditor& FEditor;
    TFLObject& FItem;
  };

  TDialogs& Dialogs() { return FDialogs; }
  TPaths& Paths() { return FPaths; }
  // The built-in dialogs and paths.
  static TDialogs DefaultDialogs();
  static TPaths DefaultPaths();

 private:
  // Shows the rows of the listing the item has, hides the others.
  void ShowRowsFor(const TEEListing& listing, const TFLObject& item);
  // Lets go of the shown object's signals.
  void DropItemSignals();

  std::vector<std::unique_ptr<TEEListing>> FListings;
  std::vector<TEEListing**> FSlots;
  TEEListing* FCurrentListing = nullptr;
  TFLObject* FCurrentItem = nullptr;
  QMetaObject::Connection FItemSignals[2];  // to the shown object's changes and end
  bool FRefreshPending = false;
  TEEListing* FBuildListing = nullptr;
  QPointer<QWidget> FPanelProperties;
  QPointer<QWidget> FPropertyForm;
  int FCommitDepth = 0;
  bool FChangedInCommit = false;
  TCommitHooks FCommitHooks;
  TDialogs FDialogs = DefaultDialogs();
  TPaths FPaths = DefaultPaths();
};
