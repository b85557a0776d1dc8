#pragma once

#include <QWidget>

#include "app/TPanelContext.h"

// The base of a window whose parts are made with one panel context. The
// context is this base's member, so it is made before and destroyed after
// everything of the derived window; the base's destructor deletes the
// window's child objects, the last made first, before the context goes. So no
// part of the window outlives the context it was made with, however the
// derived window orders its own members.
class TPanelWindow : public QWidget {
 public:
  TPanelWindow(const TPanelWindow&) = delete;
  TPanelWindow& operator=(const TPanelWindow&) = delete;

  TPanelContext& Context() noexcept { return FContext; }
  const TPanelContext& Context() const noexcept { return FContext; }

 protected:
  TPanelWindow() = default;
  ~TPanelWindow() override;

 private:
  TPanelContext FContext;
};
