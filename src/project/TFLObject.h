#pragma once

// Common base of every object that has a section in a project file: sheets,
// ports and instruments inherit it beside their toolkit base. Entries reach the
// object's own class through dynamic_cast, so an entry handed an object of a
// different class does nothing.
class TFLObject {
 public:
  virtual ~TFLObject() = default;
};
