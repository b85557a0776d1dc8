#include "TSimPtyLink.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace {

int MillisecondsLeft(std::chrono::steady_clock::time_point end) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

TSimPtyLink::TSimPtyLink(std::string symlinkPath) : FSymlinkPath(std::move(symlinkPath)) {}

TSimPtyLink::~TSimPtyLink() {
  if (FSymlinkMade) ::unlink(FSymlinkPath.c_str());
  if (FMaster >= 0) ::close(FMaster);
}

bool TSimPtyLink::Open(std::string& error) {
  FMaster = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
  char name[128];
  if (FMaster < 0 || ::grantpt(FMaster) != 0 || ::unlockpt(FMaster) != 0 ||
      ::ptsname_r(FMaster, name, sizeof name) != 0) {
    error = std::string("no pseudo-terminal: ") + std::strerror(errno);
    return false;
  }
  FDevicePath = name;
  // Open the device once to make the line raw (no echo, no line editing, no
  // character translation) before anybody else opens it, and close it again:
  // from then on the master reports a hang-up until a receiver holds the
  // device open, which is how PeerPresent tells.
  const int slave = ::open(name, O_RDWR | O_NOCTTY);
  if (slave < 0) {
    error = "cannot open " + FDevicePath + ": " + std::strerror(errno);
    return false;
  }
  termios settings{};
  if (::tcgetattr(slave, &settings) == 0) {
    ::cfmakeraw(&settings);
    ::cfsetspeed(&settings, B115200);
    ::tcsetattr(slave, TCSANOW, &settings);
  }
  ::close(slave);
  if (!FSymlinkPath.empty()) {
    // Only a symbolic link (one an earlier run left, say) gives way; a file,
    // a folder or a device at that name is somebody's and stays.
    struct stat info {};
    if (::lstat(FSymlinkPath.c_str(), &info) == 0) {
      if (!S_ISLNK(info.st_mode)) {
        error = "will not replace " + FSymlinkPath + ": it is not a symbolic link";
        return false;
      }
      if (::unlink(FSymlinkPath.c_str()) != 0) {
        error = "cannot replace link " + FSymlinkPath + ": " + std::strerror(errno);
        return false;
      }
    } else if (errno != ENOENT) {
      error = "cannot use link " + FSymlinkPath + ": " + std::strerror(errno);
      return false;
    }
    if (::symlink(FDevicePath.c_str(), FSymlinkPath.c_str()) != 0) {
      error = "cannot create link " + FSymlinkPath + ": " + std::strerror(errno);
      return false;
    }
    FSymlinkMade = true;
  }
  return true;
}

std::string TSimPtyLink::Describe() const {
  std::string text = "DEVICE " + FDevicePath;
  if (FSymlinkMade) text += " LINK " + FSymlinkPath;
  return text;
}

bool TSimPtyLink::PeerPresent() {
  pollfd fd{FMaster, POLLIN, 0};
  return ::poll(&fd, 1, 0) >= 0 && (fd.revents & POLLHUP) == 0;
}

bool TSimPtyLink::Send(std::string_view data, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!data.empty()) {
    const ssize_t written = ::write(FMaster, data.data(), data.size());
    if (written > 0) {
      data.remove_prefix(static_cast<std::size_t>(written));
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && errno != EAGAIN) return false;
    pollfd fd{FMaster, POLLOUT, 0};
    const int wait = MillisecondsLeft(end);
    if (wait == 0 || ::poll(&fd, 1, wait) <= 0 || (fd.revents & POLLHUP) != 0) return false;
  }
  return true;
}

bool TSimPtyLink::Receive(std::chrono::milliseconds limit, std::string& data) {
  data.clear();
  pollfd fd{FMaster, POLLIN, 0};
  if (::poll(&fd, 1, static_cast<int>(limit.count())) <= 0 || (fd.revents & POLLIN) == 0) return false;
  char buffer[4096];
  const ssize_t n = ::read(FMaster, buffer, sizeof buffer);
  if (n <= 0) return false;
  data.assign(buffer, static_cast<std::size_t>(n));
  return true;
}
