/*
 * Splits a script text into steps, one line at a time. Blank lines and "//" lines are skipped,
 * "wait N" becomes a pause, and any other line becomes text to send without its line end.
 */
#include "TSimScript.h"

#include <charconv>

bool TSimScript::Parse(std::string_view text, std::string& error) {
  FSteps.clear();
  std::size_t lineNumber = 0;
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++lineNumber;
    // A CRLF line end loses its \r too, so such files give the same steps.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string where = "line " + std::to_string(lineNumber) + ": ";
    // Checked before the comment test, so an overlong comment line fails too.
    if (line.size() > kMaxLine) {
      error = where + "longer than " + std::to_string(kMaxLine) + " characters";
      return false;
    }
    if (line.empty() || line.starts_with("//")) continue;
    if (FSteps.size() == kMaxSteps) {
      error = where + "more than " + std::to_string(kMaxSteps) + " steps";
      return false;
    }
    // Needs exactly one space: "wait 250" pauses 250 ms, "wait  250" fails on the leading space,
    // and a bare "wait" is sent as text.
    if (line.starts_with("wait ")) {
      const std::string_view number = line.substr(5);
      long long ms = -1;
      const auto [last, failure] = std::from_chars(number.data(), number.data() + number.size(), ms);
      if (failure != std::errc() || last != number.data() + number.size() || ms < 0 || ms > kMaxWait.count()) {
        error = where + "wait needs milliseconds from 0 to " + std::to_string(kMaxWait.count());
        return false;
      }
      FSteps.push_back({{}, std::chrono::milliseconds(ms)});
      continue;
    }
    FSteps.push_back({std::string(line), {}});
  }
  return true;
}
