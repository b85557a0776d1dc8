#pragma once

#include <QCoreApplication>
#include <QString>

#include <string>

class TFileLoad;
class TInterfaceSheet;
class TOVPort;
class TPortList;
class TUndoHistory;

// Records the user's changes to the port list (a port added, removed, its
// settings edited on the interface page) as steps of the undo history and
// replays them. A step keeps the port's project-file section before and
// after, and its place in the port list, as a save writes them; replaying
// creates a removed port from its section at its place, removes an added one,
// or applies the settings to the port in place.
//
// GUI thread only.
class TPortUndo {
  Q_DECLARE_TR_FUNCTIONS(TPortUndo)

 public:
  // A port of a step: its place in the port list (-1: none) and its section.
  struct TPlaced {
    int Index = -1;
    std::string Text;
  };

  // The sheet's port list is the one whose changes are recorded; engine
  // holds the port kinds' sections.
  TPortUndo(TFileLoad& engine, TUndoHistory& history, TInterfaceSheet& sheet);

  TPlaced Capture(const TOVPort* port) const;
  // Records the change from before to after as one step; nothing when both
  // are the same.
  void Record(const QString& text, TPlaced before, TPlaced after);
  void RecordAdded(const TOVPort* port);

  // What the steps do: takes the port of from out (or changes it in place
  // when to has the same place) and creates the one of to.
  void Replace(const TPlaced& from, const TPlaced& to);

 private:
  TFileLoad& FEngine;
  TUndoHistory& FHistory;
  TInterfaceSheet& FSheet;
  TPortList& FPorts;
};
