/*
 * Holds the state shared by every instrument widget and the paths that update it. Calculate and
 * UpdateText evaluate the compiled formula on the decoding thread and pass the result to SetValue
 * or SetText. Those store the input under FInputLock and only then raise the changed mark, which
 * the GUI-side UpdateView takes down. Every setter checks or limits its argument, updates the
 * frame shape and ends in Changed, which emits changed unless the update lock is set. A
 * translucent veil child covers the instrument while it is stale. Deletion goes through
 * DeleteElement, so listeners and the host let go before the destructor runs.
 */
#include "instruments/TOVElement.h"

#include <QPainter>

#include <algorithm>

#include "core/Conversions.h"
#include "core/DebugLog.h"
#include "core/TTerminal.h"
#include "formula/UInterpreter.h"
#include "instruments/TFrameShape.h"
#include "instruments/TInstrumentHost.h"
#include "project/TFLSet.h"
#include "services/ToolkitConversions.h"

namespace {

// Light grey at two thirds: values stay readable, colours fade.
constexpr QColor kStaleVeilColor(200, 200, 200, 170);

// An overlay that fills its whole rectangle with the veil colour; mouse events pass through it to
// the instrument beneath.
class TStaleVeil final : public QWidget {
 public:
  explicit TStaleVeil(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("StaleVeil"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), kStaleVeilColor); }
};

}  // namespace

// The widget and its frame start at 0×0, and resizeEvent keeps the frame matched to later sizes;
// the pen uses the field defaults (0xC0C0C0, width 6), so a subclass that changes FFrameWidth must
// also set the pen itself.
TOVElement::TOVElement(QWidget* owner, TInstrumentHost& host) : QWidget(owner), FHost(host) {
  setAutoFillBackground(false);
  setGeometry(0, 0, 0, 0);
  FFrame = new TFrameShape(this);
  FFrame->setGeometry(0, 0, width(), height());
  FFrame->SetBrushColor(Qt::white);
  FFrame->SetPenColor(ToQColor(FFrameColor));
  FFrame->SetPenWidth(FFrameWidth);
}

// The derived destructor has already finished here, so ElementDestroyed carries an object that is
// only a TOVElement; after DeleteElement, deleting is emitted a second time.
TOVElement::~TOVElement() {
  emit deleting();
  emit ElementDestroyed(this);
  DebugLog("TOVElement.Destroy");
}

std::string TOVElement::CompileErrorText() const {
  // Example: error "unexpected )" at position 5 gives "unexpected ) (Position 5)"; a position of 0
  // or below, or an empty error, returns the error unchanged.
  if (FFormula.Error.empty() || FFormula.ErrorPosition <= 0) return FFormula.Error;
  return FFormula.Error + " (Position " + std::to_string(FFormula.ErrorPosition) + ")";
}

void TOVElement::DeleteElement(TOVElement* element) {
  if (element == nullptr) return;
  // Whoever shows it lets go first, so that closing the property editor
  // writes nothing into an instrument that is half destroyed.
  emit element->deleting();
  element->Host().Forget(*element);
  delete element;
}

TOVElement* TOVElement::Duplicate() const {
  // Without a project-file section there is nothing to copy the entries through, so no copy is
  // made.
  if (FFileSet == nullptr) return nullptr;
  TOVElement* copy = FHost.CreateOnCurrentSheet(FKindCode);
  if (copy == nullptr) return nullptr;
  // ValueCopy also copies the position, so the move that follows overrides the copied one.
  FFileSet->ValueCopy(*copy, *this);
  copy->move(0, 0);
  copy->Changed();
  return copy;
}

// --- input ---

void TOVElement::StoreValue(double value) {
  // The value and the numeric flag change together, so Input never pairs a new value with the old
  // flag.
  std::lock_guard<std::mutex> lock(FInputLock);
  FValue = value;
  FIsNumeric = true;
}

void TOVElement::SetValue(double value) {
  // Store first, mark second: if the order were reversed, a display cycle could take the mark and
  // still read the old value, and the new one would stay hidden until the next change.
  StoreValue(value);
  MarkChanged();
}

void TOVElement::SetText(const std::string& text) {
  {
    std::lock_guard<std::mutex> lock(FInputLock);
    FText = text;
    FIsNumeric = false;
  }
  MarkChanged();
}

TOVElement::TInput TOVElement::Input() const {
  std::lock_guard<std::mutex> lock(FInputLock);
  return TInput{FValue, FText, FIsNumeric};
}

double TOVElement::CurrentValue() const {
  std::lock_guard<std::mutex> lock(FInputLock);
  return FValue;
}

// The base draws nothing and only takes the mark down; subclasses that draw override this.
void TOVElement::UpdateView() { TakeChanged(); }

// In the base, SetValue raises the mark and UpdateView takes it down straight away; an overriding
// UpdateView shows the init value.
void TOVElement::Reset() {
  SetValue(FInitValue);
  UpdateView();
}

void TOVElement::SetInitValue(double value) {
  FInitValue = value;
  // The changed mark is not raised, so the new init value appears only on the next redraw or
  // Reset.
  StoreValue(value);
}

void TOVElement::Calculate(const TTerminal& store) {
  // Text and output kinds, and formulas that did not compile, are skipped here with only a log
  // line.
  if (!FFormula.Compiled || FInputKind != kValue) {
    DebugLog("Type:", FTypeName);
    DebugLog("Calculate:Exit");
    return;
  }
  SetValue(TInterpreter::Interpret(FFormula.Code, store, FHost.SheetSelector()));
}

void TOVElement::UpdateText(const TTerminal& store) {
  // Only the first channel of the formula supplies the text; without channels nothing changes.
  if (!FFormula.Compiled || FInputKind != kText || FFormula.Channels.empty()) return;
  SetText(store.Text(FFormula.Channels.front()));
}

// --- look ---

void TOVElement::ShowCheckState() {
  if (FIsSubElement) return;
  // Compiled takes precedence over empty source: an uncompiled formula with empty source gets
  // kEmptyColor, and any other uncompiled one gets kErrorColor.
  const std::uint32_t color = FFormula.Compiled ? kCompiledColor : FFormula.SourceEmpty ? kEmptyColor : kErrorColor;
  FFrame->SetPenColor(ToQColor(color));
}

void TOVElement::ShowFrameColor() {
  if (FIsSubElement) return;
  // Restores the user's frame colour after ShowCheckState has replaced it.
  FFrame->SetPenColor(ToQColor(FFrameColor));
}

std::uint32_t TOVElement::GetBackColor() const { return KeptColor(FBackColor, FFrame->BrushColor()); }

void TOVElement::SetBackColor(std::uint32_t color) {
  FBackColor = color;
  FFrame->SetBrushColor(ToQColor(color));
  Changed();
}

void TOVElement::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FFrame->setGeometry(0, 0, width(), height());
  // The veil has to follow the size because it is created only once, at the first stale state.
  if (FStaleVeil != nullptr) FStaleVeil->setGeometry(rect());
  Arrange();
}

void TOVElement::SetStale(bool stale) {
  if (stale == FStale) return;
  FStale = stale;
  // The veil is created lazily; if it was never needed, turning stale off returns at the next
  // line.
  if (stale && FStaleVeil == nullptr) FStaleVeil = new TStaleVeil(this);
  if (FStaleVeil == nullptr) return;
  FStaleVeil->setGeometry(rect());
  // Raising keeps the veil above any children added after it was created.
  FStaleVeil->raise();
  FStaleVeil->setVisible(stale);
}

// --- editing hooks ---

void TOVElement::Changed() {
  if (FUpdateLock) return;
  emit changed();
}

void TOVElement::SetUpdateLock(bool locked) {
  // Unlocking emits a single changed that covers every edit made while the lock was set.
  FUpdateLock = locked;
  if (!locked) Changed();
}

// --- shared property accessors ---

void TOVElement::SetName(const std::string& name) {
  FName = Utf8Left(name, kMaxName);
  NameChanged();
  Changed();
}

void TOVElement::SetSource(const std::string& source) {
  FSource = Utf8Left(source, kMaxSource);
  // The host compiles before SourceChanged and changed run, so the derived hook and the listeners
  // come after the compile.
  FHost.CompileNow(*this);
  SourceChanged();
  Changed();
}

// Coordinates and sizes above 9000 or below -9000 are ignored; other negative
// ones are accepted (a size below 0 becomes an empty widget). So no value from
// a file can take the layout arithmetic near the integer limits.
namespace {

bool CoordinateAllowed(int value) {
  return value >= -TOVElement::kMaxCoordinate && value <= TOVElement::kMaxCoordinate;
}

// Wider frames are drawn at this width: half the largest instrument.
constexpr std::int32_t kMaxFrameWidth = TOVElement::kMaxCoordinate / 2;

}  // namespace

void TOVElement::SetX(int value) {
  // An out-of-range coordinate is dropped silently: nothing moves and no changed is emitted.
  if (!CoordinateAllowed(value)) return;
  move(value, y());
  Changed();
}

void TOVElement::SetY(int value) {
  if (!CoordinateAllowed(value)) return;
  move(x(), value);
  Changed();
}

void TOVElement::SetW(int value) {
  if (!CoordinateAllowed(value)) return;
  // Example: -50 is allowed and gives width 0; -9001 is ignored, and the width stays as it was.
  resize(std::max(value, 0), height());
  Changed();
}

void TOVElement::SetH(int value) {
  if (!CoordinateAllowed(value)) return;
  resize(width(), std::max(value, 0));
  Changed();
}

void TOVElement::SetFrameColor(std::uint32_t color) {
  FFrameColor = color;
  FFrame->SetPenColor(ToQColor(color));
  Changed();
}

void TOVElement::SetFrameWidth(std::int32_t width) {
  // Example: -3 becomes 0 and 6000 becomes 4500; Arrange lets a subclass lay out again inside the
  // new frame width.
  width = std::clamp(width, 0, kMaxFrameWidth);
  FFrameWidth = width;
  FFrame->SetPenWidth(width);
  Arrange();
  Changed();
}
