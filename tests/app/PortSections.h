#pragma once

#include <algorithm>
#include <string>
#include <vector>

// The project-file sections of the port kinds, in the order a project file
// holds them: every port section comes before "OVPANEL" and the first
// "OVSHEET". The tests name the port kinds here and nowhere else.
inline const std::vector<std::string>& PortSectionKeys() {
  static const std::vector<std::string> keys = {"OVCOMPORT", "OVUDPPORT", "OVMQTTPORT"};
  return keys;
}

inline bool IsPortSection(const std::string& name) {
  const std::vector<std::string>& keys = PortSectionKeys();
  return std::find(keys.begin(), keys.end(), name) != keys.end();
}
