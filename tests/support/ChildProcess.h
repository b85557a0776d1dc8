#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// A program the test starts as its child (a recorder to kill as a crash
// would, a broker, a simulated device): started with fork and exec, which
// ThreadSanitizer follows (the toolkit's process class starts children in a
// way it does not, and it then misses the test's own locking and reports
// accesses under one mutex as races). Its standard output is read through a
// pipe, or left to the test's own when not read.
class ChildProcess {
 public:
  enum class TOutput { Read, Inherit };
  ChildProcess(const std::string& program, const std::vector<std::string>& arguments, TOutput output = TOutput::Read) {
    std::vector<std::string> all{program};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : all) argv.push_back(argument.data());
    argv.push_back(nullptr);
    int out[2] = {-1, -1};
    if (output == TOutput::Read && ::pipe2(out, O_CLOEXEC) != 0) return;
    FPid = ::fork();
    if (FPid == 0) {
      // Only calls a forked child of a threaded program may make.
      if (out[1] >= 0) ::dup2(out[1], STDOUT_FILENO);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    if (out[1] >= 0) ::close(out[1]);
    FOut = out[0];
  }
  ~ChildProcess() {
    Kill();
    if (FOut >= 0) ::close(FOut);
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return FPid > 0; }
  // Reads the child's output until it holds text or the time is up; all
  // read so far.
  const std::string& ReadUntil(std::string_view text, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (FRead.find(text) == std::string::npos && FOut >= 0) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      pollfd ready{FOut, POLLIN, 0};
      if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0) break;
      char buffer[256];
      const ssize_t n = ::read(FOut, buffer, sizeof buffer);
      if (n <= 0) break;
      FRead.append(buffer, static_cast<std::size_t>(n));
    }
    return FRead;
  }
  // SIGKILL, then waits for the child; true when the signal ended it.
  bool Kill() {
    if (FPid <= 0) return false;
    ::kill(FPid, SIGKILL);
    int status = 0;
    const pid_t ended = ::waitpid(FPid, &status, 0);
    FPid = -1;
    return ended > 0 && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }
  // Sends a signal to the running child (SIGSTOP, SIGCONT, ...).
  bool Signal(int signal) { return Running() && ::kill(FPid, signal) == 0; }
  // Started and not ended yet.
  bool Running() { return FPid > 0 && !Reap(); }
  // Waits until the child ended or the time is up; its exit code, none when
  // it ended by a signal or still runs.
  std::optional<int> WaitForExit(std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (FPid > 0 && !Reap() && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return FExitCode;
  }
  // SIGTERM, and SIGKILL when the child has not ended within the time.
  void Terminate(std::chrono::milliseconds limit) {
    if (!Running()) return;
    ::kill(FPid, SIGTERM);
    WaitForExit(limit);
    Kill();
  }

 private:
  // Takes the child's end once it has come; true then.
  bool Reap() {
    int status = 0;
    if (::waitpid(FPid, &status, WNOHANG) != FPid) return false;
    if (WIFEXITED(status)) FExitCode = WEXITSTATUS(status);
    FPid = -1;
    return true;
  }

  pid_t FPid = -1;
  int FOut = -1;
  std::string FRead;
  std::optional<int> FExitCode;
};
