#pragma once

#include <cstdint>
#include <memory>

class QWidget;
class TFLSet;
class TOVPort;
class TPortBox;
class TPortList;
class TPortPage;

// Everything the program needs to know about one port kind, in one record:
// the interface page makes its add button, its box and its settings page from
// it, and start-up declares its project-file section from it. Each kind
// defines its record next to its settings page (kKind); PortRegistry.cpp lists
// the records. The settings every kind shares are added by the section and
// the page base, not by the record.
struct TPortKind {
  std::int32_t KindCode;
  // The section header in the project file ("OVCOMPORT").
  const char* SectionKey;
  // The caption and the object name of the add button on the interface page;
  // the caption is a German source text, AddButtonText gives it in the
  // program's language.
  const char* AddCaption;
  const char* AddButtonName;
  // A new port of the kind with its default settings.
  std::unique_ptr<TOVPort> (*Create)();
  // Adds the kind's own entries to its section, in file order.
  void (*DeclareSection)(TFLSet& set);
  // The box of a port of the kind, a child of the box area.
  TPortBox* (*MakeBox)(TOVPort& port, QWidget* area);
  // The kind's settings page; ports is the list whose ports it edits, parent
  // the page's dialogs' parent.
  TPortPage* (*MakePage)(TPortList& ports, QWidget* parent);
};
