#pragma once

#include <QLineEdit>

#include <array>

#include "project/TFLAccessor.h"
#include "propedit/RowConversions.h"
#include "propedit/TEEEintrag.h"

// Two captioned numbers in one row ("Teilung" and "Feinteilung"). Ending the
// editing of either field converts both and writes each valid one; the texts
// stay as typed, except that an invalid one gives way to the current value
// when its field loses the focus.
template <class Conversion>
class TEEEDoppelFeld : public TEEEintrag {
 public:
  using Value = typename Conversion::Value;

  TEEEDoppelFeld(TEEListing& listing, std::string_view caption1, std::string_view caption2, TFLAccessor<Value> value1,
                 TFLAccessor<Value> value2)
      : TEEEintrag(listing), FValues{std::move(value1), std::move(value2)} {
    MakeCaption(caption1);
    FEdits[0] = NewEdit(140, 7, 50, 20, kNumberCapacity);
    NewLabel(caption2, 200, 10, 110, 20, kMaxCaption);
    FEdits[1] = NewEdit(310, 7, 50, 20, kNumberCapacity);
    for (int k = 0; k < 2; ++k) {
      QObject::connect(FEdits[k], &QLineEdit::editingFinished, this, [this] { Commit(); });
      WhenFocusLeaves(FEdits[k], [this, k] {
        Value value{};
        TFLObject* item = Item();
        if (item == nullptr || Conversion::FromText(RowText(FEdits[k]->text()), value)) return;
        if (FValues[k].Read(*item, 0, value)) FEdits[k]->setText(RowQString(Conversion::ToText(value)));
      });
    }
  }

  void LoadFrom(const TFLObject& item) override {
    for (int k = 0; k < 2; ++k) {
      Value value{};
      if (FValues[k].Read(item, 0, value)) FEdits[k]->setText(RowQString(Conversion::ToText(value)));
    }
  }

  QLineEdit* Edit(int k) const { return FEdits[k]; }

 private:
  void Commit() {
    TFLObject* item = Item();
    if (item == nullptr) return;
    // Both fields are one change.
    const TPropertyEditor::TCommitScope commit(Editor(), *item);
    for (int k = 0; k < 2; ++k) {
      Value value{};
      if (Conversion::FromText(RowText(FEdits[k]->text()), value)) WriteItem(FValues[k], *item, 0, value);
    }
  }

  std::array<TFLAccessor<Value>, 2> FValues;
  std::array<QLineEdit*, 2> FEdits{};
};

using TEEEIntDoppel = TEEEDoppelFeld<TRowInt>;
using TEEERealDoppel = TEEEDoppelFeld<TRowReal>;
