#pragma once

#include <string>

#include "TSimLink.h"

// A pseudo-terminal: the simulator holds the master side; the slave device
// (printed by Describe) is what Orvana opens as its serial port. Optionally a
// symbolic link with a fixed name points to the device, so that a project
// file can name it.
class TSimPtyLink final : public TSimLink {
 public:
  explicit TSimPtyLink(std::string symlinkPath = {});
  ~TSimPtyLink() override;

  bool Open(std::string& error) override;
  std::string Describe() const override;
  bool PeerPresent() override;
  bool Send(std::string_view data, std::chrono::milliseconds limit) override;
  bool Receive(std::chrono::milliseconds limit, std::string& data) override;
  bool IsDatagram() const override { return false; }

  const std::string& DevicePath() const noexcept { return FDevicePath; }

 private:
  std::string FSymlinkPath;
  bool FSymlinkMade = false;
  int FMaster = -1;
  std::string FDevicePath;
};
