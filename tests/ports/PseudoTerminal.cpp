/*
 * Opens a pseudo-terminal pair for tests: the constructor allocates the master, grants and unlocks
 * the slave and records its path, which a port under test opens as its serial device. Write and
 * Read move bytes through the master. ReadLineSettings asks the kernel for termios2 on the master
 * and turns the flag bits back into baud, data bits, parity, stop bits and flow control.
 * CloseMaster hangs the line up and marks the object closed, so the destructor's later call does
 * nothing.
 */
#include "PseudoTerminal.h"

// The kernel's termios2 carries the exact baud rate, also for rates outside
// the standard list; it cannot share a file with <termios.h>.
#include <asm/termbits.h>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

PseudoTerminal::PseudoTerminal() {
  FMaster = ::posix_openpt(O_RDWR | O_NOCTTY);
  // FMaster is left negative and FDevicePath empty, which IsOpen reports as a failed pair.
  if (FMaster < 0) return;
  char name[128];
  // Any failing step closes the master again, so a half-made pair never reports open.
  if (::grantpt(FMaster) != 0 || ::unlockpt(FMaster) != 0 || ::ptsname_r(FMaster, name, sizeof name) != 0) {
    CloseMaster();
    return;
  }
  FDevicePath = name;
}

PseudoTerminal::~PseudoTerminal() { CloseMaster(); }

void PseudoTerminal::CloseMaster() {
  if (FMaster >= 0) ::close(FMaster);
  // Reset to -1 so that a second call, such as the destructor after a hang-up, closes nothing.
  FMaster = -1;
}

bool PseudoTerminal::Write(std::string_view data) {
  while (!data.empty()) {
    const ssize_t written = ::write(FMaster, data.data(), data.size());
    if (written < 0) {
      // Retries at once on EINTR or EAGAIN, so a full line is waited out by repeated attempts.
      if (errno == EINTR || errno == EAGAIN) continue;
      return false;
    }
    // A short write drops only what went out; the rest is written on the next pass.
    data.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

std::string PseudoTerminal::Read(std::size_t count, std::chrono::milliseconds limit) {
  std::string received;
  const auto end = std::chrono::steady_clock::now() + limit;
  while (received.size() < count) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd fd{FMaster, POLLIN, 0};
    // A poll timeout or interruption loops back to recompute the time left and stop once it is
    // zero.
    if (::poll(&fd, 1, static_cast<int>(left.count())) <= 0) continue;
    char buffer[4096];
    const ssize_t n = ::read(FMaster, buffer, sizeof buffer);
    if (n <= 0) break;
    received.append(buffer, static_cast<std::size_t>(n));
  }
  return received;
}

bool PseudoTerminal::ReadLineSettings(LineSettings& settings) const {
  termios2 t{};
  if (::ioctl(FMaster, TCGETS2, &t) != 0) return false;
  settings.baudRate = t.c_ospeed;
  // Any size other than CS5 to CS7 is reported as 8 data bits.
  switch (t.c_cflag & CSIZE) {
    case CS5:
      settings.dataBits = 5;
      break;
    case CS6:
      settings.dataBits = 6;
      break;
    case CS7:
      settings.dataBits = 7;
      break;
    default:
      settings.dataBits = 8;
      break;
  }
  // CMSPAR turns odd into mark and even into space parity.
  if (!(t.c_cflag & PARENB))
    settings.parity = 'N';
  else if (t.c_cflag & CMSPAR)
    settings.parity = (t.c_cflag & PARODD) ? 'M' : 'S';
  else
    settings.parity = (t.c_cflag & PARODD) ? 'O' : 'E';
  settings.stopBits = (t.c_cflag & CSTOPB) ? 2 : 1;
  settings.hardwareFlow = (t.c_cflag & CRTSCTS) != 0;
  // Either IXON or IXOFF alone counts as software flow control.
  settings.softwareFlow = (t.c_iflag & (IXON | IXOFF)) != 0;
  return true;
}
