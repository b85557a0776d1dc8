#pragma once

#include <QLineEdit>

#include "project/TFLAccessor.h"
#include "propedit/RowConversions.h"
#include "propedit/TEEEintrag.h"

// A caption and one number. A valid text is written and the field then shows
// the object's value (a clamped one, say); an invalid text writes nothing and
// stays as typed after Return, and gives way to the current value when the
// field loses the focus.
template <class Conversion>
class TEEEEinfachFeld : public TEEEintrag {
 public:
  using Value = typename Conversion::Value;

  TEEEEinfachFeld(TEEListing& listing, std::string_view caption, TFLAccessor<Value> value)
      : TEEEintrag(listing), FValue(std::move(value)), FEdit(NewEdit(140, 7, 90, 20, kNumberCapacity)) {
    MakeCaption(caption);
    QObject::connect(FEdit, &QLineEdit::editingFinished, this, [this] { Commit(); });
    WhenFocusLeaves(FEdit, [this] {
      Value value{};
      if (TFLObject* item = Item(); item != nullptr && !Conversion::FromText(RowText(FEdit->text()), value))
        LoadFrom(*item);
    });
  }

  void LoadFrom(const TFLObject& item) override {
    Value value{};
    if (FValue.Read(item, 0, value)) FEdit->setText(RowQString(Conversion::ToText(value)));
  }

  QLineEdit* Edit() const { return FEdit; }

 private:
  void Commit() {
    TFLObject* item = Item();
    Value value{};
    if (item == nullptr || !Conversion::FromText(RowText(FEdit->text()), value)) return;
    WriteItem(FValue, *item, 0, value);
    LoadFrom(*item);
  }

  TFLAccessor<Value> FValue;
  QLineEdit* FEdit;
};

using TEEEIntFeld = TEEEEinfachFeld<TRowInt>;
using TEEERealFeld = TEEEEinfachFeld<TRowReal>;
