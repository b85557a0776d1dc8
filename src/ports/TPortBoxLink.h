#pragma once

// What a port holds of its configuration box on the interface page. The box
// itself is a widget of the GUI layer; the port only owns it (destroying the
// link frees the box) and asks it to show the port's settings again.
class TPortBoxLink {
 public:
  virtual ~TPortBoxLink() = default;
  // The port's settings changed outside the box (for example by loading).
  virtual void UpdateInfo() = 0;
};
