#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

// A program the test starts as its child, to kill it later as a crash would:
// started with fork and exec, which ThreadSanitizer follows (the toolkit's
// process class starts children in a way it does not, and then misses the
// test's own locking), its standard output read through a pipe.
class ChildProcess {
 public:
  ChildProcess(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<std::string> all{program};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : all) argv.push_back(argument.data());
    argv.push_back(nullptr);
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return;
    FPid = ::fork();
    if (FPid == 0) {
      // Only calls a forked child of a threaded program may make.
      ::dup2(out[1], STDOUT_FILENO);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(out[1]);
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

 private:
  pid_t FPid = -1;
  int FOut = -1;
  std::string FRead;
};
