#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "ProjectTestSupport.h"

namespace {

// The objects a file must create: one per line (ended by LF) that starts with a
// declared section name; those names are no prefixes of one another.
int ExpectedObjects(const std::string& bytes) {
  static const char* const kNames[] = {"OVSHEET", "OVCOMPORT", "OVANALOGDISP", "OVLED"};
  int count = 0;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    const std::string_view line(bytes.data() + start, end - start);
    for (const char* name : kNames)
      if (line.starts_with(name)) ++count;
    start = end + 1;
  }
  return count;
}

std::string ValidProjectBytes() {
  auto ws = std::make_unique<TFakeWorkspace>();
  TFakeProject& p = ws->project;
  p.AddPort();
  p.AddInstrument<TFakeLed>(p.ledSet).denom = "LED \"1\"";
  p.AddSheet();
  p.AddInstrument<TFakeGauge>(p.gaugeSet).minValue = -3.5;
  const auto file = ScratchDir() / "fuzz-seed.orvn";
  EXPECT_TRUE(ws->SaveTo(file));
  return ReadBytes(file);
}

void CheckLoads(const std::string& bytes) {
  auto ws = std::make_unique<TFakeWorkspace>();
  ASSERT_TRUE(ws->LoadText(bytes, "fuzz.orvn"));
  const TFakeProject& p = ws->project;
  EXPECT_EQ(p.created, ExpectedObjects(bytes));
  std::size_t instruments = 0;
  for (const auto& sheet : p.sheets) instruments += sheet->instruments.size();
  // Every created object sits in exactly one list; the first sheet existed before.
  EXPECT_EQ(static_cast<std::size_t>(p.created),
            p.ports.size() + p.sheets.size() - 1 + instruments + (p.reuseFirstSheet ? 0 : 1));
  // The loaded project saves again.
  EXPECT_TRUE(ws->SaveTo(ScratchDir() / "fuzz-resaved.orvn"));
}

TEST(LoadFuzz, RandomBytesAndMutatedProjectsLoadWithoutHarm) {
  std::mt19937 random(20261215);
  const std::string seed = ValidProjectBytes();
  const std::string alphabet = "OVSHEETLDCMPRANxy=-$\"\r\n \t\0019,.";
  for (int round = 0; round < 300; ++round) {
    std::string bytes;
    if (round % 3 == 0) {
      // Pure noise, sometimes from a small alphabet close to the syntax.
      const std::size_t size = random() % 2048;
      const bool structured = random() % 2 == 0;
      for (std::size_t i = 0; i < size; ++i)
        bytes += structured ? alphabet[random() % alphabet.size()] : static_cast<char>(random() % 256);
    } else {
      // A valid file with bytes flipped, inserted, deleted and lines cut short.
      bytes = seed;
      const int edits = 1 + static_cast<int>(random() % 12);
      for (int e = 0; e < edits && !bytes.empty(); ++e) {
        const std::size_t at = random() % bytes.size();
        switch (random() % 4) {
          case 0:
            bytes[at] = static_cast<char>(random() % 256);
            break;
          case 1:
            bytes.insert(at, 1, alphabet[random() % alphabet.size()]);
            break;
          case 2:
            bytes.erase(at, 1 + random() % 8);
            break;
          default:
            bytes.resize(at);
            break;
        }
      }
    }
    SCOPED_TRACE("round " + std::to_string(round));
    CheckLoads(bytes);
    if (HasFatalFailure()) return;
  }
}

TEST(LoadFuzz, HugeLinesAndHeaderRunsStayBounded) {
  std::string bytes = "OVLED\ndenom \"" + std::string(1 << 20, 'x') + "\"\n";
  bytes += std::string(1 << 16, 'O') + "\n";  // a header that names nothing
  for (int i = 0; i < 1000; ++i) bytes += "OVSHEET\n";
  CheckLoads(bytes);
}

}  // namespace
