#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/CaptureFormat.h"
#include "ports/TPortErrorReporter.h"
#include "project/TTargetWriter.h"
#include "project/TWriteGate.h"

class TCaptureWriter;

// A port's capture ("Mitschnitt in Datei", project key "capture"): the file
// every block the port receives while connected is written to, as received
// (CaptureFormat.h). An empty name is off. A relative name is taken from the
// project's folder, as the recorder's is.
//
// The file goes through the same write consent as a recorder's (TWriteGate of
// the capture kind): outside the project's folder only where the main window
// said so at connect or where the user typed or picked the name; a file that
// is no capture is never written over, an old capture is moved aside to a
// time-stamped name. Whatever refuses or fails is kept for the port's box and
// sent to the user; the capture then stays off and the connection goes on.
//
// GUI thread, except that the receive thread hands blocks to the writer
// (Writer) and the writer thread reports its failure on its own.
class TPortCapture {
 public:
  TPortCapture();
  ~TPortCapture();
  TPortCapture(const TPortCapture&) = delete;
  TPortCapture& operator=(const TPortCapture&) = delete;

  const std::string& FileName() const noexcept { return FFileName; }
  // The name as the project holds it; forgets the last run's problem.
  void SetFileName(std::string name);
  // The name as the user typed or picked it: the capture may write there,
  // outside the project's folder and hidden too.
  void ChooseFileName(std::string name);
  // The file the next start writes; an empty path while the capture is off.
  TWriteTarget Target() const;

  // For the write consent: who writes (for the user), where, and the answer.
  TTargetWriter::TRequest Request(const std::string& who) const;
  void Answer(bool allowed);

  // The writer the receive thread hands its blocks to, null while no file is
  // named; it lives as long as the capture and takes blocks only between
  // Start and Stop.
  TCaptureWriter* Writer() const noexcept { return FFileName.empty() ? nullptr : FWriter.get(); }
  // After the port connected: checks the file through the gate and starts
  // the writer with the first line for kind and comments naming the start and
  // description. Messages go to the target (may be null). Returns a refusal
  // or failure in words, empty when the writer runs or nothing is named.
  std::string Start(TCaptureKind kind, const std::string& description,
                    const std::shared_ptr<TPortErrorReporter::TTarget>& messages);
  // Writes what is queued and closes the file; safe when not started.
  void Stop();

  // --- what the port's box shows ---
  bool Running() const noexcept;
  std::uint64_t Written() const noexcept;
  std::uint64_t Lost() const noexcept;
  // Why the last start did not capture, or why the file failed; empty when
  // nothing went wrong.
  std::string Problem() const;
  // One line for the box: "Mitschnitt: 120 Blöcke", with the lost ones, or
  // the problem; empty while nothing is named.
  std::string StateText() const;

 private:
  std::string FFileName;
  TWriteGate FGate{TFileKind::Capture};
  std::unique_ptr<TCaptureWriter> FWriter;
  std::string FPath;     // of the running or last start
  std::string FRefusal;  // of the last start
  TPortErrorReporter FReporter;
};
