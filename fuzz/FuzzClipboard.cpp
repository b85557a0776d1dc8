// Clipboard payloads: one instrument section as the paste command reads it.
// Only instrument sections create anything; a created instrument is written
// back as section text, and that text pastes into a second workspace as an
// instrument that writes the very same text. Ports and sheets never appear.
#include <string>

#include "FuzzTargets.h"
#include "ProjectTestSupport.h"

namespace {

struct Pasted {
  TFakeWorkspace workspace;
  const TFakeInstrument* instrument = nullptr;
};

// Pastes text into w the way the paste command does: instrument sections only.
const TFakeInstrument* Paste(TFakeWorkspace& w, const std::string& text) {
  const TFLSet* gauge = w.project.gaugeSet;
  const TFLSet* led = w.project.ledSet;
  TFLObject* created =
      w.engine.LoadSetText(text, [gauge, led](const TFLSet& set) { return &set == gauge || &set == led; });
  FUZZ_CHECK(w.project.ports.empty());
  FUZZ_CHECK(w.project.sheets.size() == 1);
  FUZZ_CHECK(w.project.created == (created != nullptr ? 1 : 0));
  if (created == nullptr) return nullptr;
  const auto* instrument = dynamic_cast<const TFakeInstrument*>(created);
  FUZZ_CHECK(instrument != nullptr);
  FUZZ_CHECK(w.Sheet(0).instruments.size() == 1 && w.Sheet(0).instruments.front().get() == instrument);
  return instrument;
}

}  // namespace

void FuzzClipboard(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  // A paste that accepts no section creates nothing.
  {
    TFakeWorkspace refusing;
    FUZZ_CHECK(refusing.engine.LoadSetText(bytes, [](const TFLSet&) { return false; }) == nullptr);
    FUZZ_CHECK(refusing.project.created == 0);
  }

  TFakeWorkspace first;
  const TFakeInstrument* pasted = Paste(first, bytes);
  if (pasted == nullptr) return;
  const std::string copied = first.engine.SaveSetText(*pasted->fileSet, *pasted);

  TFakeWorkspace second;
  const TFakeInstrument* again = Paste(second, copied);
  FUZZ_CHECK(again != nullptr);
  FUZZ_CHECK(again->fileSet == second.project.gaugeSet || again->fileSet == second.project.ledSet);
  FUZZ_CHECK(second.engine.SaveSetText(*again->fileSet, *again) == copied);
}
