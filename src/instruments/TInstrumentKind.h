#pragma once

#include <cstdint>

class QWidget;
class TEEListing;
class TFLSet;
class TInstrumentHost;
class TOVElement;

// Everything the program needs to know about one instrument kind, in one
// record: the main window makes its add button and creates its instruments
// from it, and start-up declares its project-file section and its property
// listing from it. Each kind defines its record next to its class (kKind);
// InstrumentRegistry.cpp lists the records.
struct TInstrumentKind {
  std::int32_t KindCode;
  // The section header in the project file ("OVLED").
  const char* SectionKey;
  // The caption of the add button in the edit page ("+ LED"), a German
  // source text; AddButtonText gives it in the program's language.
  const char* AddCaption;
  // A new instrument of the kind on the canvas of a sheet, belonging to the
  // host's panel; the caller puts it into the sheet's element list.
  TOVElement* (*Create)(QWidget* canvas, TInstrumentHost& host);
  // Adds the entries of the section, in file order, and hands the section to
  // the class, which gives it to every instrument it creates.
  void (*DeclareSection)(TFLSet& set);
  // The class's listing slot (handed to the editor's NewListing) and the
  // rows of the listing, in display order.
  TEEListing** ListingSlot;
  void (*DeclareListing)(TEEListing& listing);
};

// The create function of a kind whose constructor takes the canvas and the
// host.
template <class T>
TOVElement* NewInstrument(QWidget* canvas, TInstrumentHost& host) {
  return new T(canvas, host);
}
