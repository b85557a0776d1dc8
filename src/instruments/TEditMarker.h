#pragma once

// What an instrument tells its edit-mode marker: its position, size or look
// changed, so the marker brings itself up to date. Edit mode installs the
// marker; without one, Changed has nothing to tell.
class TEditMarker {
 public:
  virtual void InstrumentChanged() = 0;

 protected:
  ~TEditMarker() = default;
};
