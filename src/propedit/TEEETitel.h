#pragma once

#include "propedit/TEEEintrag.h"

// The bold title of a listing.
class TEEETitel : public TEEEintrag {
  Q_OBJECT

 public:
  TEEETitel(TEEListing& listing, std::string_view title);
  void LoadFrom(const TFLObject&) override {}
};
