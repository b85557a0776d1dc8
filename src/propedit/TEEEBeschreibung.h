#pragma once

#include "propedit/TEEEintrag.h"

class QPlainTextEdit;

// A help text: a read-only, word-wrapped memo of the given height.
class TEEEBeschreibung : public TEEEintrag {
  Q_OBJECT

 public:
  TEEEBeschreibung(TEEListing& listing, int height, std::string_view text);
  void LoadFrom(const TFLObject&) override {}
  QPlainTextEdit* Memo() const { return FMemo; }

 private:
  QPlainTextEdit* FMemo;
};
