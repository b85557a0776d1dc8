/*
 * Holds the shared machinery of rows: UTF-8 conversion, translated captions, a focus-leave hook,
 * and factories that place labels, fields, check boxes and arrow buttons on the row. The
 * constructor parents the row to the listing's content and appends it there, so a row is placed
 * and counted as soon as it is built.
 */
#include "propedit/TEEEintrag.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

#include "core/Conversions.h"
#include "propedit/ArrowGlyph.h"
#include "propedit/TEEListing.h"
#include "propedit/TPropertyEditor.h"
#include "services/ToolkitConversions.h"

std::string RowText(const QString& text) { return text.toStdString(); }
QString RowQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString RowCaption(std::string_view caption, std::size_t maxChars) {
  // The copy gives translate a null-terminated key; the cut to maxChars applies to the translated
  // text, not to the source.
  const std::string source(caption);
  const QString shown = QCoreApplication::translate(kRowTextContext, source.c_str());
  return RowQString(Utf8Left(RowText(shown), maxChars));
}

std::string RowCaption(const char* source, int number) {
  // arg fills %1 after translation: "Leuchtfarbe (=%1)" with 3 gives "Leuchtfarbe (=3)" when the
  // catalogue keeps the text.
  return RowText(QCoreApplication::translate(kRowTextContext, source).arg(number));
}

namespace {

class TFocusLeaveFilter : public QObject {
 public:
  TFocusLeaveFilter(QObject* parent, std::function<void()> action) : QObject(parent), FAction(std::move(action)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusOut) FAction();
    // Passing the event on (the base returns false) lets the field still handle its own focus loss
    // after the action.
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> FAction;
};

}  // namespace

void TEEEintrag::WhenFocusLeaves(QLineEdit* edit, std::function<void()> action) {
  // The filter is a child of the field, so it lives exactly as long as the field.
  edit->installEventFilter(new TFocusLeaveFilter(edit, std::move(action)));
}

TEEEintrag::TEEEintrag(TEEListing& listing, int height) : QWidget(listing.Content()), FEditor(listing.Editor()) {
  setAutoFillBackground(false);  // the listing's colour shows through
  listing.Append(this, height);
}

TFLObject* TEEEintrag::Item() const { return FEditor.CurrentItem(); }

namespace {

// Widens a caption that its given width would clip to the width its text
// needs (fonts differ between systems); the place stays.
void FitToText(QWidget* widget, int width) {
  // A label given 130 whose text needs 150 becomes 150 wide; one that needs 90 stays 130.
  widget->resize(std::max(width, widget->sizeHint().width()), widget->height());
}

}  // namespace

QLabel* TEEEintrag::NewLabel(std::string_view text, int left, int top, int width, int height, std::size_t maxChars) {
  auto* label = new QLabel(RowCaption(text, maxChars), this);
  label->setGeometry(left, top, width, height);
  FitToText(label, width);
  return label;
}

QLineEdit* TEEEintrag::NewEdit(int left, int top, int width, int height, int capacity) {
  auto* edit = new QLineEdit(this);
  edit->setGeometry(left, top, width, height);
  edit->setMaxLength(capacity);
  return edit;
}

QCheckBox* TEEEintrag::NewCheck(std::string_view caption, int left, int top, int width, int height) {
  auto* check = new QCheckBox(RowCaption(caption, kMaxCaption), this);
  check->setGeometry(left, top, width, height);
  FitToText(check, width);
  return check;
}

QToolButton* TEEEintrag::NewArrowButton(int left, int top) {
  auto* button = new QToolButton(this);
  button->setGeometry(left, top, 28, 28);
  button->setIcon(QIcon(ArrowGlyph()));
  return button;
}

void TEEEintrag::MakeCaption(std::string_view caption) {
  FCaption = NewLabel(caption, 10, 10, kCaptionWidth, 20, kMaxCaption);
}

void TEEEintrag::SetCaption(std::string_view caption) {
  // Rows built without MakeCaption have no caption to change.
  if (FCaption == nullptr) return;
  FCaption->setText(RowCaption(caption, kMaxCaption));
  FitToText(FCaption, kCaptionWidth);
}

void TEEEintrag::SetRowColor(std::uint32_t color) {
  // Turns on the fill the constructor turned off, so this colour replaces the listing's
  // background.
  setAutoFillBackground(true);
  SetPaletteColor(this, QPalette::Window, ToQColor(color));
}
