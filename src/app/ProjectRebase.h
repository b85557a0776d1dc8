#pragma once

#include <string>
#include <vector>

class TFileLoad;
class TFLObject;
class TFLSet;
class TPortList;
class TRunSheet;

// One object's section as a save writes it.
struct TStoredSection {
  TFLObject* Object;
  const TFLSet* Set;
  std::string Text;
};

// Relative names of a saved project name files from its folder; they are
// rewritten to name the same files from the new one. A project that was never
// saved has no folder yet: its relative names (the recorder's default file)
// then lie beside the new project file. Returns the sections of the sheets, instruments and
// ports as they were before, for PutBack.
std::vector<TStoredSection> RebaseFileNames(TRunSheet& runSheet, TPortList& ports, TFileLoad& engine,
                                            const std::string& oldDir, const std::string& newDir);

// Sets every section that differs from its stored text back to that text.
void PutBack(TFileLoad& engine, const std::vector<TStoredSection>& sections);
