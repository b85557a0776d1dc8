#include "workspace/Recalculation.h"

#include <algorithm>
#include <mutex>

#include "core/TTerminal.h"
#include "formula/ULexer.h"
#include "formula/UParser.h"
#include "formula/UReportError.h"
#include "instruments/TOVElement.h"
#include "workspace/TSheet.h"

TRecalculation::TRecalculation(TTerminal& terminal) : FTerminal(terminal) {
  sHookOwner = this;
  TOVElement::SetCompileHook([this](TOVElement& element) {
    std::lock_guard<std::mutex> lock(FTerminal.DecoderLock());
    Compile(element);
  });
}

TRecalculation::~TRecalculation() {
  if (sHookOwner != this) return;
  sHookOwner = nullptr;
  TOVElement::SetCompileHook(nullptr);
}

void TRecalculation::Compile(TOVElement& element) {
  element.FOutChannel = 0;
  TLexer::ClearTokens(element.FTokens);
  element.FChannels.clear();
  element.FCode.clear();
  element.FCompileError.clear();
  element.FCompileErrorPosition = 0;
  const TLexResult lex = TLexer::Tokenise(element.Source(), element.FTokens, element.FChannels);
  element.FCompiled = lex.LexOk;
  element.FSourceEmpty = lex.LexEmpty;
  if (!lex.LexOk) {
    element.FCompileError = LastCompileError();
    element.FCompileErrorPosition = LastCompileErrorPosition();
  }
  switch (element.InputKindOf()) {
    case TOVElement::kValue:
      if (element.FCompiled) {
        element.FCompiled = TParser::Parse(element.FTokens, element.FCode).ParseOk;
        if (!element.FCompiled) element.FCompileError = LastCompileError();
      }
      break;
    case TOVElement::kText:
    case TOVElement::kOutput:
      // Exactly one channel reference.
      if (element.FCompiled && (element.FTokens.size() != 1 || element.FChannels.size() != 1))
        element.FCompiled = false;
      if (element.InputKindOf() == TOVElement::kOutput) {
        if (element.FCompiled) element.FOutChannel = element.FChannels.front();
        element.FChannels.clear();  // an output instrument lists no input channels
      }
      break;
    default:
      break;
  }
}

void TRecalculation::BuildDependencies(const std::vector<TSheet*>& sheets) {
  std::lock_guard<std::mutex> lock(FTerminal.DecoderLock());
  FTerminal.ClearDependents();
  FTerminal.ClearOutputs();
  FDisplayList.clear();
  for (TSheet* sheet : sheets) {
    for (TOVElement* element : sheet->ElementList()) {
      Compile(*element);
      if (element->FCompiled) {
        if (element->InputKindOf() == TOVElement::kOutput)
          FTerminal.AddOutput(element->FOutChannel, element);
        else if (element->InputKindOf() == TOVElement::kValue || element->InputKindOf() == TOVElement::kText)
          for (int channel : element->FChannels) FTerminal.AddDependent(channel, element);
      }
      if (element->InDisplayList()) FDisplayList.push_back(element);
    }
  }
}

void TRecalculation::RefreshChanged() {
  for (TOVElement* element : FDisplayList)
    if (element->IsChanged()) element->UpdateView();
}

void TRecalculation::StartInstruments(const std::vector<TSheet*>& sheets) {
  for (TSheet* sheet : sheets)
    for (TOVElement* element : sheet->ElementList())
      if (element->Streaming()) element->StreamStart();
}

void TRecalculation::StopInstruments(const std::vector<TSheet*>& sheets) {
  for (TSheet* sheet : sheets)
    for (TOVElement* element : sheet->ElementList())
      if (element->Streaming()) element->StreamStop();
}

void TRecalculation::Forget(TOVElement* element) {
  std::vector<TOVElement*> gone = element->SubElements();
  gone.push_back(element);
  std::lock_guard<std::mutex> lock(FTerminal.DecoderLock());
  for (TOVElement* e : gone) {
    std::erase(FDisplayList, e);
    FTerminal.RemoveInstrument(e);
  }
}
