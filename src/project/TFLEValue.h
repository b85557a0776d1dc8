#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "project/TFLAccessor.h"
#include "project/TFLEintrag.h"

// An entry of one property of value type V with one accessor pair. Each kind
// supplies only the conversion between the value and its text.
template <class V>
class TFLEValue : public TFLEintrag {
 public:
  using Value = V;

  TFLEValue(std::string_view name, TFLAccessor<V> accessor) : TFLEintrag(name), FAccessor(std::move(accessor)) {}

  bool Save(const TFLObject& item, std::string& text) const override {
    V value{};
    if (!FAccessor.Read(item, Index, value)) return false;
    text = ToText(value);
    return true;
  }

  bool Load(std::string_view line, TFLObject& item) const override {
    V value{};
    if (!FromText(ValueText(line), value)) return false;
    return FAccessor.Write(item, Index, value);
  }

  bool ValueCopy(TFLObject& dest, const TFLObject& source) const override {
    V value{};
    return FAccessor.Read(source, Index, value) && FAccessor.Write(dest, Index, value);
  }

  // The value as written after the key.
  virtual std::string ToText(const V& value) const = 0;
  // The value read from the text after the key; false leaves the property as it is.
  virtual bool FromText(std::string_view text, V& value) const = 0;

 private:
  TFLAccessor<V> FAccessor;
};
