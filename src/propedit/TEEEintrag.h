#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "project/TFLAccessor.h"
#include "propedit/TPropertyEditor.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;
class TEEListing;
class TFLObject;

// Base of every row of a listing: a borderless panel 380 wide at the
// listing's NextRowTop. Rows load their controls from an object (LoadFrom)
// and write back into the object their editor shows when the user finishes
// editing a control. Index is handed to indexed accessors (a family such as
// ten LED colours sharing one pair); ActiveFor, where set, tells the objects
// the row is listed for (the first n of such a family), so that the editor
// shows it for those only.
class TEEEintrag : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kRowWidth = 380;
  static constexpr int kRowHeight = 40;
  static constexpr int kCaptionWidth = 130;
  static constexpr int kMaxCaption = 32;
  static constexpr int kMaxSubCaption = 10;
  // Capacity of a text field: the longest text an instrument keeps.
  static constexpr int kTextCapacity = 255;
  static constexpr int kNumberCapacity = 40;
  static constexpr std::uint32_t kInputRowColor = 0xFEEDDC;

  TEEEintrag(TEEListing& listing, int height = kRowHeight);

  virtual void LoadFrom(const TFLObject& item) = 0;

  std::int32_t Index = 0;
  // Whether the row is listed for the item; every row is, unless its kind
  // limited it to some objects.
  bool ActiveFor(const TFLObject& item) const { return !FActiveFor || FActiveFor(item); }
  void SetActiveFor(std::function<bool(const TFLObject& item)> active) { FActiveFor = std::move(active); }

  QLabel* Caption() const { return FCaption; }
  void SetCaption(std::string_view caption);

 protected:
  TPropertyEditor& Editor() const noexcept { return FEditor; }
  // The object being edited, or nullptr once it is gone.
  TFLObject* Item() const;
  // Writes one value of the row into item as one commit of the editor.
  template <class V>
  bool WriteItem(const TFLAccessor<V>& accessor, TFLObject& item, std::int32_t index, const V& value) const {
    const TPropertyEditor::TCommitScope commit(FEditor, item);
    return accessor.Write(item, index, value);
  }

  // Labels and check boxes take at least the width their text needs.
  QLabel* NewLabel(std::string_view text, int left, int top, int width, int height, std::size_t maxChars);
  QLineEdit* NewEdit(int left, int top, int width, int height, int capacity = kTextCapacity);
  QCheckBox* NewCheck(std::string_view caption, int left, int top, int width, int height);
  QToolButton* NewArrowButton(int left, int top);
  // The main caption at 10, 10, 130 x 20.
  void MakeCaption(std::string_view caption);
  void SetRowColor(std::uint32_t color);
  // Runs action whenever the field loses the focus (before it ends its
  // editing): number rows put the current value back over a text they
  // refuse, which Return leaves in place to be corrected.
  static void WhenFocusLeaves(QLineEdit* edit, std::function<void()> action);

 private:
  TPropertyEditor& FEditor;
  std::function<bool(const TFLObject& item)> FActiveFor;
  QLabel* FCaption = nullptr;
};

// The text of a QString as UTF-8, and back.
std::string RowText(const QString& text);
QString RowQString(std::string_view text);

// The texts a listing hands its rows (captions, sub-captions, check boxes,
// choices, titles and descriptions) are German source texts, marked where
// they are written with QT_TRANSLATE_NOOP(kRowTextContext's text, ...); the
// row shows them in the program's language, cut to maxChars. A text that the
// catalogue does not know (a user's name, a number) shows as it is.
inline constexpr const char* kRowTextContext = "TEEEintrag";
QString RowCaption(std::string_view caption, std::size_t maxChars = std::string_view::npos);
// A numbered caption ("Leuchtfarbe (=%1)") in the program's language, as the
// UTF-8 text a row takes.
std::string RowCaption(const char* source, int number);
