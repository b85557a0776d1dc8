#pragma once

#include <memory>

class TOVPort;
class TPortBoxLink;

// The interface page as the port layer sees it: it makes the configuration box
// of a new port and lays the boxes out again when the port list changes. The
// GUI installs one with TOVPort::SetPortBoxHost; without one, ports have no box.
class TPortBoxHost {
 public:
  // A new box for the port, placed on the page and filled from the port.
  virtual std::unique_ptr<TPortBoxLink> CreateBox(TOVPort& port) = 0;
  // Before every port is deleted: hide the settings page, forget the selection.
  virtual void BeforeDeleteAll() = 0;
  // A port joined or left the list: lay the boxes out again.
  virtual void PortsChanged() = 0;

 protected:
  ~TPortBoxHost() = default;
};
