#pragma once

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

// The property editor: module state and class operations only. Every kind of
// editable object declares its listing once at start-up; Show makes that
// listing visible in PanelProperties and loads every row from the object, and
// each row writes back as soon as the user finishes editing it.
//
// A kind declares its listing once: NewListing(slot) hands out an empty
// listing (nullptr when the registry is full), and Add<Row>(captions...,
// accessors...) appends rows in display order; the accessors are the project
// engine's TFLAccessor pairs (Bind for getter/setter members, Field for data
// members). tests/propedit/PropertyEditorTest.cpp declares a listing with
// every row kind, and each instrument kind declares its own next to its
// project-file section.
//
// GetListing of the kind returns the slot handed to NewListing. A setter that
// shows or hides rows (a count of indexed rows) sets the rows' visibility and
// then calls TPropertyEditor::Relayout(); a setter that changes other settings
// calls TPropertyEditor::Refresh(). Both do nothing while the editor shows
// another listing.
class TPropertyEditor {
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

  static constexpr const char* kMissingListing = "EEList nicht initialisiert! Fehlender Aufruf von EEInit in uInit?";

  // Creates PropertyForm inside the host panel (PanelProperties); listings made
  // before are moved into it. The host is hidden: the editor starts closed.
  static void Init(QWidget* panelProperties);
  // Destroys every listing and clears the slots handed to NewListing; the
  // owner of PanelProperties calls it before the panel goes.
  static void Done();

  // A new listing, registered and made BuildListing and CurrentListing; slot
  // receives it and is cleared again by Done. nullptr when the registry is
  // full (the slot stays empty).
  static TEEListing* NewListing(TEEListing*& slot);

  static void Show(const TEEListing* listing, TFLObject* item);
  static void Hide();
  static void Refresh();
  // Called by an edited object after any change to it, from whatever path
  // (keys, drag, paste, setters): when the editor shows it, its rows reload
  // once the current event has been handled, however many changes it made.
  static void ItemChanged(const TFLObject* item);
  static void Relayout();
  // Called when an object goes away: if it is the edited one, the editor
  // closes without writing anything more into it.
  static void Forget(const TFLObject* item);

  static bool IsOpen();
  static TEEListing* CurrentListing() { return sCurrentListing; }
  static TFLObject* CurrentItem() { return sCurrentItem; }
  static TEEListing* BuildListing() { return sBuildListing; }
  static QWidget* PanelProperties() { return sPanelProperties; }
  static QWidget* PropertyForm() { return sPropertyForm; }
  static const std::vector<std::unique_ptr<TEEListing>>& Listings() { return sListings; }

  // Every write of a row into the edited object is one commit, and the hooks
  // see the object just before and just after it (the undo history makes it
  // one step). A commit inside a commit belongs to the outer one.
  struct TCommitHooks {
    std::function<void(TFLObject& item)> Begin;
    std::function<void(TFLObject& item)> End;
  };
  static TCommitHooks& CommitHooks();
  class TCommitScope {
   public:
    explicit TCommitScope(TFLObject& item);
    ~TCommitScope();
    TCommitScope(const TCommitScope&) = delete;
    TCommitScope& operator=(const TCommitScope&) = delete;

   private:
    TFLObject& FItem;
  };

  static TDialogs& Dialogs();
  static TPaths& Paths();
  // The built-in dialogs and paths (tests restore them after replacing).
  static TDialogs DefaultDialogs();
  static TPaths DefaultPaths();

 private:
  static std::vector<std::unique_ptr<TEEListing>> sListings;
  static std::vector<TEEListing**> sSlots;
  static TEEListing* sCurrentListing;
  static TFLObject* sCurrentItem;
  static bool sRefreshPending;
  static TEEListing* sBuildListing;
  static QWidget* sPanelProperties;
  static QWidget* sPropertyForm;
  static int sCommitDepth;
};
