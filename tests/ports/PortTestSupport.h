#pragma once

#include <QCoreApplication>
#include <QHostAddress>
#include <QUdpSocket>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/TTerminalSink.h"
#include "ports/TPortEvents.h"

// The ports need a Qt application object (the receive threads create Qt
// devices; "LastError:" messages are delivered through its event loop).
inline void EnsureCoreApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "test_ports";
  static char* argv[] = {name, nullptr};
  new QCoreApplication(argc, argv);  // lives as long as the test program
}

// Waits for an effect of another thread, processing queued calls meanwhile.
// The limit only keeps a broken test from hanging; it says nothing about speed.
template <class Predicate>
bool WaitUntil(Predicate done, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// The terminal view as the receive threads see it; read by the test thread.
class RecordingSink : public TTerminalSink {
 public:
  void AddChar(char c) override {
    std::lock_guard<std::mutex> lock(FMutex);
    FLog += c;
  }
  void AddCommand(std::string_view quoted, bool forwarded) override {
    std::lock_guard<std::mutex> lock(FMutex);
    FCommands.emplace_back(quoted, forwarded);
  }
  std::string Log() {
    std::lock_guard<std::mutex> lock(FMutex);
    return FLog;
  }
  std::vector<std::pair<std::string, bool>> Commands() {
    std::lock_guard<std::mutex> lock(FMutex);
    return FCommands;
  }

 private:
  std::mutex FMutex;
  std::string FLog;
  std::vector<std::pair<std::string, bool>> FCommands;
};

// A UDP port number on 127.0.0.1 that was free a moment ago.
inline std::uint16_t FreeLoopbackPort() {
  QUdpSocket probe;
  probe.bind(QHostAddress::LocalHost, 0);
  return probe.localPort();
}

// What the port list tells the program, as the test reads it: the messages
// for the user (GUI thread) and the devices that went away and came back
// (receive threads).
class RecordingEvents : public TPortEvents {
 public:
  void DeviceResumed() override { ++FResumed; }
  void DeviceWaiting() override { ++FWaiting; }
  void PortMessage(const std::string& text) override { FMessages.push_back(text); }
  std::vector<std::string> FMessages;
  std::atomic<int> FResumed{0};
  std::atomic<int> FWaiting{0};
};
