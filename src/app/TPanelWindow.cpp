/*
 * Destroys every child object, newest first, while the panel context still exists.
 */
#include "app/TPanelWindow.h"

TPanelWindow::~TPanelWindow() {
  while (!children().isEmpty()) delete children().last();
}
