#pragma once

#include "propedit/TEEEintrag.h"

// A grey separator line, one pixel high.
class TEEELinie : public TEEEintrag {
  Q_OBJECT

 public:
  static constexpr std::uint32_t kLineColor = 0xC0C0C0;

  explicit TEEELinie(TEEListing& listing);
  void LoadFrom(const TFLObject&) override {}
};
