/*
 * Compiles instrument formulas, registers each compiled instrument with the terminal's channels,
 * and keeps the display list that the GUI-thread cycle redraws. It also counts devices that are
 * away or silent so that chart gaps switch on at the first and off at the last. BuildDependencies,
 * BeginConnection, the Note methods, Forget and CompileNow's handover take the terminal's decoder
 * lock. RefreshChanged, ShowSilence and Start/StopInstruments run without it. SetChartGaps is only
 * reached from methods that hold the lock.
 */
#include "workspace/Recalculation.h"

#include <algorithm>
#include <mutex>

#include "core/TTerminal.h"
#include "formula/ULexer.h"
#include "formula/UParser.h"
#include "formula/UReportError.h"
#include "instruments/TOVChart.h"
#include "instruments/TOVElement.h"
#include "instruments/TOVFileRec.h"
#include "workspace/TSheet.h"

TRecalculation::TRecalculation(TTerminal& terminal) : FTerminal(terminal) {}

void TRecalculation::CompileNow(TOVElement& element) {
  // Compiling before locking keeps the decoder held only for the handover.
  TCompiledFormula compiled = CompileFormula(element.Source(), element.InputKindOf());
  std::lock_guard<std::mutex> lock(FTerminal.DecoderLock());
  element.ApplyCompiled(std::move(compiled));
}

TCompiledFormula TRecalculation::CompileFormula(const std::string& source, std::int32_t inputKind) {
  TCompiledFormula out;
  // Tokenise fills the token and channel lists; on a lex failure the error text and position come
  // from the last compile error.
  const TLexResult lex = TLexer::Tokenise(source, out.Tokens, out.Channels);
  out.Compiled = lex.LexOk;
  out.SourceEmpty = lex.LexEmpty;
  if (!lex.LexOk) {
    out.Error = LastCompileError();
    out.ErrorPosition = LastCompileErrorPosition();
  }
  switch (inputKind) {
    case TOVElement::kValue:
      if (out.Compiled) {
        // Only a formula that lexed is parsed into code; a parse failure replaces Error.
        out.Compiled = TParser::Parse(out.Tokens, out.Code).ParseOk;
        if (!out.Compiled) out.Error = LastCompileError();
      }
      break;
    case TOVElement::kText:
    case TOVElement::kOutput:
      // Exactly one channel reference.
      if (out.Compiled && (out.Tokens.size() != 1 || out.Channels.size() != 1)) out.Compiled = false;
      if (inputKind == TOVElement::kOutput) {
        if (out.Compiled) out.OutChannel = out.Channels.front();
        // The channel list is emptied even when compiling failed, so an output instrument is never
        // registered as a dependent.
        out.Channels.clear();  // an output instrument lists no input channels
      }
      break;
    default:
      break;
  }
  return out;
}

void TRecalculation::Compile(TOVElement& element) {
  element.ApplyCompiled(CompileFormula(element.Source(), element.InputKindOf()));
}

void TRecalculation::BuildDependencies(const std::vector<TSheet*>& sheets) {
  // The whole rebuild runs under one lock, so no decode sees the dependents cleared and half
  // refilled.
  std::lock_guard<std::mutex> lock(FTerminal.DecoderLock());
  FTerminal.ClearDependents();
  FTerminal.ClearOutputs();
  FDisplayList.clear();
  for (TSheet* sheet : sheets) {
    for (TOVElement* element : sheet->ElementList()) {
      // Compile and not CompileNow: the non-recursive std::mutex is already held here, and locking
      // it again in the same thread is undefined behaviour.
      Compile(*element);
      if (element->Compiled()) {
        if (element->InputKindOf() == TOVElement::kOutput)
          FTerminal.AddOutput(element->OutChannel(), element);
        else if (element->InputKindOf() == TOVElement::kValue || element->InputKindOf() == TOVElement::kText)
          for (int channel : element->Channels()) FTerminal.AddDependent(channel, element);
      }
      // An instrument joins the display list whether or not its formula compiled.
      if (element->InDisplayList()) FDisplayList.push_back(element);
    }
  }
}

void TRecalculation::RefreshChanged() {
  // Only instruments whose changed mark is up are redrawn; the others keep their last view.
  for (TOVElement* element : FDisplayList)
    if (element->IsChanged()) element->UpdateView();
}

void TRecalculation::BeginConnection() {
  std::lock_guard<std::mutex> lock(FTerminal.DecoderLock());
  // The counter restarts at zero, and any gap from the last connection is cleared.
  FDevicesAway = 0;
  SetChartGaps(false);
}

void TRecalculation::StartInstruments(const std::vector<TSheet*>& sheets) {
  // The devices away stay counted: ports that wait from their connect on
  // announced it before.
  for (TSheet* sheet : sheets)
    for (TOVElement* element : sheet->ElementList())
      if (element->Streaming()) element->StreamStart();
}

void TRecalculation::StopInstruments(const std::vector<TSheet*>& sheets) {
  for (TSheet* sheet : sheets)
    for (TOVElement* element : sheet->ElementList())
      if (element->Streaming()) element->StreamStop();
}

void TRecalculation::NoteResumed() {
  std::lock_guard<std::mutex> lock(FTerminal.DecoderLock());
  for (TOVElement* element : FDisplayList)
    if (auto* recorder = dynamic_cast<TOVFileRec*>(element)) recorder->Resumed();
  // The check for a count above zero keeps an unmatched resume, for example one after
  // BeginConnection reset the count, from driving the count below zero.
  if (FDevicesAway > 0 && --FDevicesAway == 0) SetChartGaps(false);
}

void TRecalculation::NoteWaiting() {
  std::lock_guard<std::mutex> lock(FTerminal.DecoderLock());
  // Only the step from 0 to 1 turns gaps on; a second device going away just raises the count.
  if (FDevicesAway++ == 0) SetChartGaps(true);
}

void TRecalculation::NoteSilence(bool silent) {
  std::lock_guard<std::mutex> lock(FTerminal.DecoderLock());
  if (silent) {
    // Silence shares the counter with away devices, so gaps end only when silence has ended and
    // every device is back.
    if (FDevicesAway++ == 0) SetChartGaps(true);
  } else if (FDevicesAway > 0 && --FDevicesAway == 0) {
    SetChartGaps(false);
  }
}

void TRecalculation::ShowSilence(const std::vector<TSheet*>& sheets, bool silent) {
  for (TSheet* sheet : sheets)
    for (TOVElement* element : sheet->ElementList())
      if (!element->IsSubElement() && element->Compiled() && !element->Channels().empty() &&
          dynamic_cast<TOVChart*>(element) == nullptr && dynamic_cast<TOVFileRec*>(element) == nullptr)
        element->SetStale(silent);
}

void TRecalculation::SetChartGaps(bool gap) {
  for (TOVElement* element : FDisplayList)
    if (auto* chart = dynamic_cast<TOVChart*>(element)) chart->SetGap(gap);
}

void TRecalculation::Forget(TOVElement* element) {
  // The instrument goes last, after its sub-elements, and the list is built before the lock is
  // taken.
  std::vector<TOVElement*> gone = element->SubElements();
  gone.push_back(element);
  std::lock_guard<std::mutex> lock(FTerminal.DecoderLock());
  for (TOVElement* e : gone) {
    // std::erase removes every occurrence from the display list.
    std::erase(FDisplayList, e);
    FTerminal.RemoveInstrument(e);
  }
}
