#pragma once

#include <functional>
#include <optional>
#include <string>

// Where a port gets the password of its user name when it connects: the
// desktop's secret store, the memory of this run, or the user. The ports
// layer knows only this interface; the GUI installs one
// (TMQTTPort::SetPasswordSource). Passwords never go into the project file.
//
// GUI thread only.
class TPasswordSource {
 public:
  using TAnswer = std::function<void(std::optional<std::string> password)>;

  // Answers with the password of the account, at once or later on the GUI
  // thread; std::nullopt when none is to be had (the user cancelled).
  virtual void Request(const std::string& account, TAnswer answer) = 0;
  // The broker refused the password: the next Request asks again.
  virtual void Forget(const std::string& account) = 0;

 protected:
  ~TPasswordSource() = default;
};
