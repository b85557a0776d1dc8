#pragma once

#include <QWidget>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "Lists.h"
#include "TChannelDependent.h"
#include "TFLObject.h"
#include "TToken.h"

class TEEListing;
class TEditMarker;
class TFLSet;
class TFrameShape;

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
  static constexpr std::uint32_t kCompiledColor = 0xAFD2AE;
  static constexpr std::uint32_t kEmptyColor = 0xC0C0C0;
  static constexpr std::uint32_t kErrorColor = 0xADADD3;
  static constexpr std::uint32_t kDefaultFrameColor = 0xC0C0C0;
  static constexpr std::int32_t kDefaultFrameWidth = 6;

  // A whole copy of the stored input, as the display cycle reads it.
  struct TInput {
    double Value = 0.0;
    std::string Text;
    bool IsNumeric = false;
  };

  explicit TOVElement(QWidget* owner);
  ~TOVElement() override;

  // --- virtual operations of all instruments ---
  virtual void SetValue(double value);
  virtual void UpdateView();
  virtual void Reset();
  virtual void StreamStart() = 0;
  virtual void StreamStop() = 0;
  virtual void NameChanged() = 0;
  virtual void SourceChanged() = 0;
  virtual void Arrange() = 0;
  // A new instrument of the same class on the given parent, with every setting
  // of this one, at position (0, 0).
  virtual TOVElement* Duplicate(QWidget* parent) const = 0;
  // Hidden inputs this instrument owns and destroys with itself; the compile
  // pass treats them like instruments, so they leave the channel lists with
  // their owner.
  virtual std::vector<TOVElement*> SubElements() const { return {}; }
  // The property listing of the class; none until the property editor exists.
  virtual const TEEListing* GetListing() const { return nullptr; }
  virtual void ShowCheckState();
  virtual void ShowFrameColor();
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

  // --- editing hooks ---
  void Changed();
  void SetUpdateLock(bool locked);
  void SetEditMarker(TEditMarker* marker) { FEditComp = marker; }
  TEditMarker* EditMarker() const { return FEditComp; }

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

  // Written by the dependency build (GUI thread, decoder lock held).
  TTokenList FTokens;
  TCodeList FCode;
  TIntList FChannels;
  bool FCompiled = false;
  bool FSourceEmpty = false;
  std::int32_t FOutChannel = 0;

  // Called from every instrument destructor, so that the program can forget
  // the instrument in its channel lists and display list.
  using DestroyHook = void (*)(TOVElement*);
  static void SetDestroyHook(DestroyHook hook) { sDestroyHook = hook; }

 signals:
  // After a destructor ran; the sheet drops the instrument from its list.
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
  bool FUpdateLock = false;

  // Stores a value without raising the changed mark (used by overrides that
  // keep the base's storage).
  void StoreValue(double value);

 private:
  mutable std::mutex FInputLock;
  double FValue = 0.0;
  std::string FText;
  bool FIsNumeric = false;
  std::atomic<bool> FChanged{false};
  TEditMarker* FEditComp = nullptr;

  static inline DestroyHook sDestroyHook = nullptr;
};
