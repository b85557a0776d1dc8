#pragma once

#include <vector>

#include "project/TFLAccessor.h"
#include "propedit/TEEEintrag.h"

class QComboBox;

// A caption and a drop-down list of fixed names; choosing an item writes its
// index.
class TEEEAuswahlbox : public TEEEintrag {
  Q_OBJECT

 public:
  TEEEAuswahlbox(TEEListing& listing, std::string_view caption, const std::vector<std::string>& names,
                 TFLAccessor<std::int32_t> index);
  void LoadFrom(const TFLObject& item) override;
  QComboBox* Box() const { return FBox; }

 private:
  void Commit(int index);

  TFLAccessor<std::int32_t> FIndex;
  QComboBox* FBox;
};
