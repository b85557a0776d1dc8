#pragma once

#include <QPointer>
#include <QWidget>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "core/CompileStateColors.h"
#include "core/Lists.h"
#include "core/TChannelDependent.h"
#include "formula/TCompiledFormula.h"
#include "project/TFLObject.h"

class TEEListing;
class TFLSet;
class TFrameShape;
class TInstrumentHost;

// Base of every instrument on a sheet: identity, the formula with its compiled
// form and compile state, the input (value or text) with its changed mark, and
// the frame and background all instruments share.
//
// The recalculation runs Calculate/UpdateText on a receive thread under the
// decoder lock; they only evaluate and store. Everything else runs on the GUI
// thread. The stored input crosses between the two whole: SetValue/SetText
// write it under FInputLock and then raise FChanged; the display cycle takes
// the mark down first (TakeChanged) and reads the input afterwards, so a value
// that arrives during a redraw leaves the mark up for the next cycle.
class TOVElement : public QWidget, public TChannelDependent, public TFLObject {
  Q_OBJECT

 public:
  enum InputKind : std::int32_t { kValue = 1, kText = 2, kOutput = 3 };

  static constexpr std::size_t kMaxName = 32;
  static constexpr std::size_t kMaxSource = 255;
  static constexpr int kMaxCoordinate = 9000;

  // Colours of the compile state and of a new frame ($00BBGGRR).
  static constexpr std::uint32_t kCompiledColor = CompileStateColors::kCompiled;
  static constexpr std::uint32_t kEmptyColor = CompileStateColors::kEmpty;
  static constexpr std::uint32_t kErrorColor = CompileStateColors::kError;
  static constexpr std::uint32_t kDefaultFrameColor = 0xC0C0C0;
  static constexpr std::int32_t kDefaultFrameWidth = 6;

  // A whole copy of the stored input, as the display cycle reads it.
  struct TInput {
    double Value = 0.0;
    std::string Text;
    bool IsNumeric = false;
  };

  // owner is the sheet's canvas (or, for a sub-element, the instrument);
  // host is the panel the instrument belongs to.
  TOVElement(QWidget* owner, TInstrumentHost& host);
  ~TOVElement() override;

  TInstrumentHost& Host() const noexcept { return FHost; }

  // --- virtual operations of all instruments ---
  virtual void SetValue(double value);
  virtual void UpdateView();
  virtual void Reset();
  virtual void StreamStart() = 0;
  virtual void StreamStop() = 0;
  virtual void NameChanged() = 0;
  virtual void SourceChanged() = 0;
  virtual void Arrange() = 0;
  // A new instrument of the same kind on the current sheet (made by the
  // host): in its element list and shown, with every project-file entry of
  // this one copied through the kind's section, then moved to (0, 0). None
  // when the host makes none.
  virtual TOVElement* Duplicate() const;
  // Hidden inputs this instrument owns and destroys with itself; the compile
  // pass treats them like instruments, so they leave the channel lists with
  // their owner.
  virtual std::vector<TOVElement*> SubElements() const { return {}; }
  // The property listing of the class (declared once at start-up); none for a
  // class without settings.
  virtual const TEEListing* GetListing() const { return nullptr; }
  virtual void ShowCheckState();
  virtual void ShowFrameColor();
  // The project moves to another folder: every stored file name is replaced
  // by what rebase makes of it, so that it still names the same file. Nothing
  // for kinds that store no file names.
  using TRebase = std::function<std::string(const std::string& fileName)>;
  virtual void RebaseFileNames(const TRebase& rebase) { (void)rebase; }
  virtual std::uint32_t GetBackColor() const;
  virtual void SetBackColor(std::uint32_t color);
  virtual void SetInitValue(double value);

  // --- recalculation (decoding thread, decoder lock held) ---
  void Calculate(const TTerminal& store) override;
  void UpdateText(const TTerminal& store) override;
  void SetText(const std::string& text);

  // Takes the changed mark down and reports whether it was up.
  bool TakeChanged() noexcept { return FChanged.exchange(false, std::memory_order_acq_rel); }
  bool IsChanged() const noexcept { return FChanged.load(std::memory_order_acquire); }
  void MarkChanged() noexcept { FChanged.store(true, std::memory_order_release); }
  TInput Input() const;
  // The stored value alone; copies no text, so a sampling thread may call it.
  double CurrentValue() const;

  // No port of the panel has received anything for its "Keine Daten nach":
  // an instrument showing received values lies under a translucent grey veil
  // until a block arrives (GUI thread, called on the change only; the veil is
  // a child widget, hidden when not stale, so the display cycle pays
  // nothing for it).
  void SetStale(bool stale);
  bool Stale() const noexcept { return FStale; }

  // --- editing ---
  // Every setter ends with it: the instrument announces its change (changed),
  // unless the update lock is set.
  void Changed();
  void SetUpdateLock(bool locked);
  // The instrument's picture in edit mode, which follows its changes; set by
  // edit mode, null while there is none.
  void SetEditMarker(QWidget* marker) { FEditComp = marker; }
  QWidget* EditMarker() const { return FEditComp; }

  // --- shared property accessors ---
  const std::string& Name() const { return FName; }
  void SetName(const std::string& name);
  const std::string& Source() const { return FSource; }
  void SetSource(const std::string& source);
  int X() const { return x(); }
  void SetX(int value);
  int Y() const { return y(); }
  void SetY(int value);
  int W() const { return width(); }
  void SetW(int value);
  int H() const { return height(); }
  void SetH(int value);
  std::uint32_t FrameColor() const { return FFrameColor; }
  void SetFrameColor(std::uint32_t color);
  std::int32_t FrameWidth() const { return FFrameWidth; }
  void SetFrameWidth(std::int32_t width);
  double InitValue() const { return FInitValue; }

  // --- identity and compile state ---
  std::int32_t KindCode() const { return FKindCode; }
  const std::string& TypeName() const { return FTypeName; }
  std::int32_t InputKindOf() const { return FInputKind; }
  TFLSet* FileSet() const { return FFileSet; }
  bool InDisplayList() const { return FInDisplayList; }
  bool IsSubElement() const { return FIsSubElement; }
  bool HideInRun() const { return FHideInRun; }
  bool Streaming() const { return FStreaming; }
  TFrameShape* Frame() const { return FFrame; }

  // --- compiled formula ---
  // Takes the outcome of a compile pass whole (GUI thread; the dependency
  // build holds the decoder lock meanwhile, so no recalculation sees a
  // mixture).
  void ApplyCompiled(TCompiledFormula compiled) noexcept { FFormula = std::move(compiled); }
  bool Compiled() const noexcept { return FFormula.Compiled; }
  bool SourceEmpty() const noexcept { return FFormula.SourceEmpty; }
  std::int32_t OutChannel() const noexcept { return FFormula.OutChannel; }
  const TIntList& Channels() const noexcept { return FFormula.Channels; }
  // Why the last compile pass refused the formula, as the lexer or parser put
  // it; empty after a good compile.
  const std::string& CompileError() const noexcept { return FFormula.Error; }
  // The message with its position, as the formula field's tooltip shows it.
  std::string CompileErrorText() const;

  // The one way to delete an instrument: the host first takes the instrument
  // and its sub-elements out of every channel's dependents and outputs and
  // out of the display list, under the decoder lock, so that no decoding
  // thread can reach any part of it; only then is it destroyed. A derived
  // destructor may therefore stop its own threads without racing a
  // recalculation.
  static void DeleteElement(TOVElement* element);

 signals:
  // A setting of the instrument changed (a setter, a drag, a paste): the
  // property editor and the edit-mode picture follow.
  void changed();
  // The instrument is about to be deleted: whoever shows it lets go.
  void deleting();
  // After the base destructor ran; the sheet drops the instrument from its
  // list (sub-elements are destroyed with their owner and leave this way).
  void ElementDestroyed(TOVElement* element);

 protected:
  void resizeEvent(QResizeEvent* event) override;

  std::int32_t FKindCode = 0;
  TFLSet* FFileSet = nullptr;
  std::string FName;
  std::string FSource;
  std::string FTypeName;
  std::int32_t FInputKind = kValue;
  bool FInDisplayList = false;
  bool FIsSubElement = false;
  bool FHideInRun = false;
  bool FStreaming = false;
  double FInitValue = 0.0;
  TFrameShape* FFrame = nullptr;
  std::int32_t FFrameWidth = kDefaultFrameWidth;
  std::uint32_t FFrameColor = kDefaultFrameColor;
  // The background colour as set (a system colour stays one); drawn by FFrame.
  std::uint32_t FBackColor = 0xFFFFFF;
  bool FUpdateLock = false;

  // Stores a value without raising the changed mark (used by overrides that
  // keep the base's storage).
  void StoreValue(double value);

 private:
  TCompiledFormula FFormula;
  mutable std::mutex FInputLock;
  double FValue = 0.0;
  std::string FText;
  bool FIsNumeric = false;
  std::atomic<bool> FChanged{false};
  QPointer<QWidget> FEditComp;
  QWidget* FStaleVeil = nullptr;  // made at the first stale state
  bool FStale = false;
  TInstrumentHost& FHost;
};
