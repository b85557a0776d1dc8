#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "project/TFLObject.h"

// One key of a section: turns one property of an object into the text after the
// key and back. The concrete kinds (TFLEInteger ... TFLEEnum) hold the accessors
// of the property; the object is handed in at every call.
class TFLEintrag {
 public:
  // Keys and section names are cut to this many characters.
  static constexpr std::size_t kMaxNameLength = 16;

  explicit TFLEintrag(std::string_view name);
  virtual ~TFLEintrag() = default;
  TFLEintrag(const TFLEintrag&) = delete;
  TFLEintrag& operator=(const TFLEintrag&) = delete;

  const std::string& Name() const noexcept { return FName; }

  // True when the line is this entry's: the key followed by one blank.
  bool Matches(std::string_view line) const noexcept;

  // The value text of the item's property. False when the item is not of the
  // entry's owner class; no line is written then.
  virtual bool Save(const TFLObject& item, std::string& text) const = 0;
  // Converts the value text of a whole entry line and applies it to the item.
  // False (and the property untouched) when the value does not convert or the
  // item is of another class.
  virtual bool Load(std::string_view line, TFLObject& item) const = 0;
  // Reads the property of source and writes it to dest.
  virtual bool ValueCopy(TFLObject& dest, const TFLObject& source) const = 0;

  // Handed to accessors that take an index (families of keys sharing one pair).
  std::int32_t Index = 0;
  // Whether the entry is written for the item. Every entry is, unless its
  // kind limited it to some objects (the first n of such a family, by the
  // object's own count); an entry is read whatever it says.
  bool ActiveFor(const TFLObject& item) const { return !FActiveFor || FActiveFor(item); }
  void SetActiveFor(std::function<bool(const TFLObject& item)> active) { FActiveFor = std::move(active); }

 protected:
  // The text after the key and its blank.
  std::string_view ValueText(std::string_view line) const noexcept;

 private:
  std::string FName;
  std::function<bool(const TFLObject& item)> FActiveFor;
};

// Cuts a key or section name to kMaxNameLength characters and removes trailing
// blanks and control characters.
std::string FLNameText(std::string_view name);
