/*
 * A drop-down row that shows an int index of the item and writes the chosen index back.
 */
#include "propedit/TEEEAuswahlbox.h"

#include <QComboBox>

TEEEAuswahlbox::TEEEAuswahlbox(TEEListing& listing, std::string_view caption, const std::vector<std::string>& names,
                               TFLAccessor<std::int32_t> index)
    : TEEEintrag(listing), FIndex(std::move(index)), FBox(new QComboBox(this)) {
  MakeCaption(caption.empty() ? std::string_view("-") : caption);
  FBox->setGeometry(140, 6, 220, 20);
  FBox->setEditable(false);
  for (const std::string& name : names) FBox->addItem(RowCaption(name));
  // activated fires only when the user chooses, so setCurrentIndex in LoadFrom writes nothing
  // back.
  connect(FBox, &QComboBox::activated, this, &TEEEAuswahlbox::Commit);
}

void TEEEAuswahlbox::LoadFrom(const TFLObject& item) {
  std::int32_t index = 0;
  // An index out of range shows no selection (-1).
  if (FIndex.Read(item, Index, index)) FBox->setCurrentIndex(index >= 0 && index < FBox->count() ? index : -1);
}

void TEEEAuswahlbox::Commit(int index) {
  // An index of -1 means no selection and is never written.
  if (index < 0) return;
  if (TFLObject* item = Item()) WriteItem(FIndex, *item, Index, index);
}
