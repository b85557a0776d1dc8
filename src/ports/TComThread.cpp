/*
 * Fills in the serial receive thread's hooks for TReceiveThread's loop. It opens and probes a
 * fresh TBlockSerial, reads in rounds and routes each outcome, writes and flushes frames, and
 * closes. Once a loss reaches MarkLost, reads and writes are skipped while DeviceGone holds.
 */
#include "ports/TComThread.h"

#include "core/DebugLog.h"
#include "core/TCaptureWriter.h"
#include "ports/PortPolicy.h"

TComThread::TComThread(const TSerialSettings& settings, TTerminal& terminal, TTerminalSink* sink,
                       const std::atomic<bool>* terminalSource)
    : FSettings(settings), FAssembler(terminal, sink, terminalSource) {}

TComThread::~TComThread() { Stop(); }

bool TComThread::OpenDevice() {
  FSerial = std::make_unique<TBlockSerial>();
  if (!FSerial->Open(FSettings)) {
    SetLastError(FSerial->LastError());
    return false;
  }
  // The pause comes before Probe, so a device that hangs up right after opening counts as not
  // present.
  WaitUnlessStopped(kSettleTime);
  const bool present = FSerial->Probe();
  SetLastError(FSerial->LastError());
  return present;
}

void TComThread::ReceiveRound() {
  if (DeviceGone()) {
    // The device is gone; wait for the disconnect that IsLost brings about.
    WaitUnlessStopped(std::chrono::milliseconds(kReadTimeoutMs));
    return;
  }
  const std::size_t count = FSerial->Read(FBuffer.data(), FBuffer.size(), kReadTimeoutMs);
  const int code = FSerial->LastError();
  switch (ClassifyPortError(code)) {
    case TPortOutcome::Data:
      SetLastError(kPortOk);
      if (count > 0) NoteBlock();
      // Raw bytes reach the capture file before the assembler consumes them.
      if (TCaptureWriter* capture = Capture(); capture != nullptr && count > 0) capture->Add(FBuffer.data(), count);
      FAssembler.Feed(FBuffer.data(), count);
      break;
    case TPortOutcome::Timeout:
      SetLastError(code);
      break;
    case TPortOutcome::Lost:
      DebugLog("ComPort: device lost");
      FAssembler.Reset();  // a frame cut by the loss is never completed
      MarkLost(code);
      break;
    case TPortOutcome::Error:
      SetLastError(code);
      ReportError(code);
      WaitUnlessStopped(kErrorPause);
      break;
  }
}

void TComThread::WriteFrame(const std::string& frame) {
  if (!DeviceGone() && !FSerial->Write(frame)) NoteWriteFailure();
}

void TComThread::FlushWrites() {
  if (!DeviceGone() && !FSerial->Flush(kReadTimeoutMs)) NoteWriteFailure();
}

void TComThread::NoteWriteFailure() {
  DebugLog("ComPort: write failed ", FSerial->LastError());
  // Only a loss ends the device; any other write failure is just logged, and the next frame is
  // tried.
  if (ClassifyPortError(FSerial->LastError()) == TPortOutcome::Lost) MarkLost(kPortLost);
}

void TComThread::CloseDevice() {
  FAssembler.Reset();  // a frame still being collected is discarded
  if (FSerial) FSerial->Close();
  FSerial.reset();
}
