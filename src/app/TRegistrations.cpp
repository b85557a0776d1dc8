/*
 * Runs each registration at once and, when destroyed, pops and runs the kept undo calls
 * last-first.
 */
#include "app/TRegistrations.h"

TRegistrations::~TRegistrations() {
  while (!FUndo.empty()) {
    const std::function<void()> undo = std::move(FUndo.back());
    FUndo.pop_back();
    undo();
  }
}

void TRegistrations::Make(const std::function<void()>& make, std::function<void()> undo) {
  make();
  FUndo.push_back(std::move(undo));
}
