#pragma once

#include <QLineEdit>

#include <array>
#include <functional>

#include "project/TFLAccessor.h"
#include "propedit/RowConversions.h"
#include "propedit/TEEEintrag.h"

// A caption and two numbers with sub-captions ("Position": "X =" and "Y =").
// Ending the editing of one field converts that field alone and, if its text
// is valid, writes it; the Real kind then shows the object's values again,
// the Int kind leaves both texts as they are. An invalid text stays after
// Return and gives way to the current value when the field loses the focus.
template <class Conversion, bool kReload>
class TEEEPaarFeld : public TEEEintrag {
 public:
  using Value = typename Conversion::Value;

  TEEEPaarFeld(TEEListing& listing, std::string_view caption, std::string_view caption1, std::string_view caption2,
               TFLAccessor<Value> value1, TFLAccessor<Value> value2)
      : TEEEintrag(listing), FValues{std::move(value1), std::move(value2)} {
    MakeCaption(caption);
    NewLabel(caption1, 145, 10, 50, 20, kMaxSubCaption);
    FEdits[0] = NewEdit(195, 7, 50, 20, kNumberCapacity);
    NewLabel(caption2, 260, 10, 50, 20, kMaxSubCaption);
    FEdits[1] = NewEdit(310, 7, 50, 20, kNumberCapacity);
    for (int k = 0; k < 2; ++k) {
      QObject::connect(FEdits[k], &QLineEdit::editingFinished, this, [this, k] { Commit(k); });
      WhenFocusLeaves(FEdits[k], [this, k] { RevertRefused(FEdits[k], FValues[k]); });
    }
  }

  void LoadFrom(const TFLObject& item) override {
    const std::array<bool, 2> editable = FEditableFor ? FEditableFor(item) : std::array<bool, 2>{true, true};
    for (int k = 0; k < 2; ++k) {
      FEdits[k]->setEnabled(editable[k]);
      Value value{};
      if (FValues[k].Read(item, 0, value)) FEdits[k]->setText(RowQString(Conversion::ToText(value)));
    }
  }

  QLineEdit* Edit(int k) const { return FEdits[k]; }
  // Which of the two numbers the item lets the user type (a size the item
  // derives itself is shown but not editable); both unless set.
  void SetEditableFor(std::function<std::array<bool, 2>(const TFLObject& item)> editable) {
    FEditableFor = std::move(editable);
  }

 private:
  void Commit(int k) {
    TFLObject* item = Item();
    Value value{};
    if (item == nullptr || !Conversion::FromText(RowText(FEdits[k]->text()), value)) return;
    WriteItem(FValues[k], *item, 0, value);
    if constexpr (kReload) LoadFrom(*item);
  }

  void RevertRefused(QLineEdit* edit, const TFLAccessor<Value>& accessor) const {
    Value value{};
    TFLObject* item = Item();
    if (item == nullptr || Conversion::FromText(RowText(edit->text()), value)) return;
    if (accessor.Read(*item, 0, value)) edit->setText(RowQString(Conversion::ToText(value)));
  }

  std::array<TFLAccessor<Value>, 2> FValues;
  std::array<QLineEdit*, 2> FEdits{};
  std::function<std::array<bool, 2>(const TFLObject& item)> FEditableFor;
};

using TEEEIntPaar = TEEEPaarFeld<TRowInt, false>;
using TEEERealPaar = TEEEPaarFeld<TRowReal, true>;
