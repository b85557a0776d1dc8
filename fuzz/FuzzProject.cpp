// Project files: the reader with sections of every entry kind. Every input
// loads and saves again, and what was saved loads and saves to the same bytes
// (the first save may differ from the input: it always holds the first sheet).
#include <memory>
#include <string>

#include "FuzzTargets.h"
#include "ProjectTestSupport.h"

void FuzzProject(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  auto first = std::make_unique<TFakeWorkspace>();
  FUZZ_CHECK(first->LoadText(bytes, "fuzz-input.orvn"));
  const auto saved = ScratchDir() / "fuzz-saved.orvn";
  FUZZ_CHECK(first->SaveTo(saved));
  const std::string once = ReadBytes(saved);
  auto second = std::make_unique<TFakeWorkspace>();
  FUZZ_CHECK(second->LoadText(once, "fuzz-again.orvn"));
  FUZZ_CHECK(second->SaveTo(saved));
  FUZZ_CHECK(ReadBytes(saved) == once);
}
