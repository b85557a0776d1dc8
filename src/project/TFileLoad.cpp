#include "project/TFileLoad.h"

#include <vector>

namespace {

// Closes the file on every way out, also when an owner's accessor throws; a
// file left half-written that way is thrown away.
class CloseGuard {
 public:
  explicit CloseGuard(TFLTextFile& file) : FFile(file) {}
  ~CloseGuard() {
    if (FArmed) FFile.DiscardFile();
  }
  bool Close() {
    FArmed = false;
    return FFile.CloseFile();
  }
  CloseGuard(const CloseGuard&) = delete;
  CloseGuard& operator=(const CloseGuard&) = delete;

 private:
  TFLTextFile& FFile;
  bool FArmed = true;
};

bool IsHeader(const std::string& line) noexcept { return !line.empty() && line.front() == 'O'; }

// Empty, or blanks and tabs only: no line to read, none to miss.
bool IsBlank(const std::string& line) noexcept { return line.find_first_not_of(" \t") == std::string::npos; }

}  // namespace

void TFileLoad::SaveSet(const TFLSet& set, const TFLObject& item) {
  FCurrentItem = &item;
  FFile.WriteLine(set.Name());
  std::string value;
  for (const auto& entry : set.Entries()) {
    if (!entry->ActiveFor(item)) continue;
    value.clear();
    if (!entry->Save(item, value)) continue;
    FLine.assign(entry->Name());
    FLine += ' ';
    FLine += value;
    FFile.WriteLine(FLine);
  }
}

bool TFileLoad::SaveAll(TFLProject& project) {
  // A failure of an owner while its section is written ends the save as a
  // failed one; the guard throws the unfinished file away.
  try {
    if (!FFile.OpenWrite(FileName)) return false;
    CloseGuard guard(FFile);
    WriteProject(project);
    return guard.Close();
  } catch (...) {
    return false;
  }
}

std::string TFileLoad::SaveToText(TFLProject& project) {
  std::string text;
  FFile.OpenWriteText(text);
  CloseGuard guard(FFile);
  WriteProject(project);
  guard.Close();
  return text;
}

void TFileLoad::WriteProject(TFLProject& project) {
  for (const TFLStoredObject& port : project.Ports())
    if (port.Object != nullptr && port.Set != nullptr) SaveSet(*port.Set, *port.Object);
  if (const TFLStoredObject panel = project.Panel(); panel.Object != nullptr && panel.Set != nullptr)
    SaveSet(*panel.Set, *panel.Object);
  const TFLSet* sheetSet = project.SheetSet();
  for (const TFLObject* sheet : project.Sheets()) {
    if (sheet == nullptr) continue;
    if (sheetSet != nullptr) SaveSet(*sheetSet, *sheet);
    for (const TFLStoredObject& instrument : project.Instruments(*sheet)) {
      if (instrument.Object == nullptr) continue;
      FCurrentItem = instrument.Object;
      if (instrument.Set == nullptr) {
        project.ShowMessage(kMissingSetMessage);
        continue;
      }
      SaveSet(*instrument.Set, *instrument.Object);
    }
  }
}

TFLObject* TFileLoad::LoadSet(const TFLSet& set) {
  TFLObject* item = set.OnCreateItem ? set.OnCreateItem() : nullptr;
  ApplyLines(set, item);
  return item;
}

void TFileLoad::ApplyLines(const TFLSet& set, TFLObject* item) {
  FCurrentItem = item;
  while (FFile.ReadLine(FLine)) {
    if (IsBlank(FLine)) continue;
    if (IsHeader(FLine)) {
      FFile.UnreadLine(std::move(FLine));
      break;
    }
    // Without an object the section's lines are only consumed.
    bool applied = false;
    // Every matching entry receives the line: a key declared twice is applied twice.
    if (item != nullptr)
      for (const auto& entry : set.Entries())
        if (entry->Matches(FLine) && entry->Load(FLine, *item)) applied = true;
    if (!applied) ++FReport.SkippedLines;
  }
}

bool TFileLoad::LoadAll(TFLProject& project) {
  project.ClosePropertyEditor();
  return ReadProject([this] { return FFile.OpenRead(FileName); });
}

bool TFileLoad::LoadText(TFLProject& project, std::string text) {
  project.ClosePropertyEditor();
  return ReadProject([this, &text] {
    FFile.OpenReadText(std::move(text));
    return true;
  });
}

bool TFileLoad::ReadProject(const std::function<bool()>& open) {
  FReport = {};
  // A failure of an owner while objects are created (out of memory, say) ends
  // the load as a failed one; what was created so far stays.
  try {
    if (!open()) return false;
    CloseGuard guard(FFile);
    while (FFile.ReadLine(FLine)) {
      if (IsBlank(FLine)) continue;
      // Entry lines outside a known section and unknown headers.
      const TFLSet* set = IsHeader(FLine) ? SetList.Match(FLine) : nullptr;
      if (set == nullptr) {
        ++FReport.SkippedLines;
        continue;
      }
      ++FReport.Sections;
      LoadSet(*set);
    }
    guard.Close();
    return true;
  } catch (...) {
    return false;
  }
}

TFileLoad::TFileCheck TFileLoad::Inspect(const std::string& fileName) const {
  TFileCheck check;
  TFLTextFile file;
  if (!file.OpenRead(fileName)) {
    check.Failure = file.ReadFailure();
    return check;
  }
  std::string line;
  while (file.ReadLine(line))
    if (IsHeader(line) && SetList.Match(line) != nullptr) ++check.Sections;
  return check;
}

std::string TFileLoad::SaveSetText(const TFLSet& set, const TFLObject& item) {
  std::string text;
  FFile.OpenWriteText(text);
  SaveSet(set, item);
  FFile.CloseFile();
  return text;
}

const TFLSet* TFileLoad::FirstSetOfText() {
  while (FFile.ReadLine(FLine))
    if (IsHeader(FLine)) return SetList.Match(FLine);
  return nullptr;
}

TFLObject* TFileLoad::LoadSetText(std::string text, const std::function<bool(const TFLSet&)>& accept) {
  return LoadSetText(std::move(text), accept, {});
}

TFLObject* TFileLoad::LoadSetText(std::string text, const std::function<bool(const TFLSet&)>& accept,
                                  const TCreate& create) {
  // As in LoadAll, a failing owner ends the reading; nothing escapes.
  try {
    FFile.OpenReadText(std::move(text));
    CloseGuard guard(FFile);
    const TFLSet* set = FirstSetOfText();
    if (set == nullptr || !accept || !accept(*set)) return nullptr;
    if (!create) return LoadSet(*set);
    TFLObject* item = create(*set);
    ApplyLines(*set, item);
    return item;
  } catch (...) {}
  return nullptr;
}

bool TFileLoad::ApplySetText(std::string text, TFLObject& item) {
  try {
    FFile.OpenReadText(std::move(text));
    CloseGuard guard(FFile);
    const TFLSet* set = FirstSetOfText();
    if (set == nullptr) return false;
    ApplyLines(*set, &item);
    return true;
  } catch (...) {}
  return false;
}
