#pragma once

#include <string>

#include "project/WritePolicy.h"

// A part of the panel that writes a file the project names (a recorder, a
// capture). Before the connection starts the main window asks every writer
// where it will write and tells it whether it may; the writer keeps the
// answer in its TWriteGate and checks it when it opens the file. GUI thread.
class TTargetWriter {
 public:
  struct TRequest {
    // Names the writer for the user: its kind and its name.
    std::string Writer;
    TWriteTarget Target;
    TFileKind Kind = TFileKind::Recording;
    // The user typed or picked this file himself.
    bool Chosen = false;
  };

  // Where the next start writes; an empty target path when it writes
  // nothing (a port without a capture), which is not asked about.
  virtual TRequest WriteRequest() const = 0;
  // Whether it may write there (for the target of the last WriteRequest).
  virtual void AnswerWrite(bool allowed) = 0;

 protected:
  ~TTargetWriter() = default;
};
