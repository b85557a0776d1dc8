#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "project/TFLAccessor.h"
#include "project/TFLEintrag.h"
#include "project/TFLObject.h"

// The definition of one section: its name, its entries in file order and the
// operation that creates the object a section's lines are applied to. One
// definition per kind of stored object, declared once at start-up like a table
// of keys with typed accessors, in file order:
//
//   set.Add<TFLEEnum>("picMode", {"stretch", "fixWidth", "fixHeight", "orig"}, &TFakeSheet::PicMode,
//                     &TFakeSheet::SetPicMode);
//
// (from tests/project/ProjectTestSupport.h, which declares a sheet and a port
// section the engine tests save and load).
//
// The owner class is taken from the member-function pointers (the more derived
// of getter and setter). Name it for callables and for members inherited from a
// class that is no TFLObject (QWidget::width), as the same file does:
//   set.Add<TFLEString, TFakeSheet>("name", getter, setter).
// Accessors that take an int32_t index first receive the entry's Index.
class TFLSet {
 public:
  using CreateItem = std::function<TFLObject*()>;

  explicit TFLSet(std::string_view name, CreateItem onCreateItem = {});
  TFLSet(const TFLSet&) = delete;
  TFLSet& operator=(const TFLSet&) = delete;

  // At most 16 characters, trailing blanks removed.
  const std::string& Name() const noexcept { return FName; }
  const std::vector<std::unique_ptr<TFLEintrag>>& Entries() const noexcept { return FEntries; }

  // Called once per section header while loading; the section's lines apply to
  // the object it returns. nullptr (or no operation) skips the section's lines.
  CreateItem OnCreateItem;

  // An entry with one accessor pair (every kind but TFLEIntXY and TFLEEnum).
  template <class Kind, class Owner = void, class G, class S>
  Kind& Add(std::string_view key, G get, S set) {
    using T = TFLOwnerOf<Owner, G, S>;
    return Append(std::make_unique<Kind>(key, MakeAccessor<typename Kind::Value, T>(std::move(get), std::move(set))));
  }

  // A TFLEEnum with its names in index order.
  template <class Kind, class Owner = void, class G, class S>
  Kind& Add(std::string_view key, std::vector<std::string> names, G get, S set) {
    using T = TFLOwnerOf<Owner, G, S>;
    return Append(
        std::make_unique<Kind>(key, std::move(names), MakeAccessor<std::int32_t, T>(std::move(get), std::move(set))));
  }

  // A TFLEIntXY with the pairs of X and Y.
  template <class Kind, class Owner = void, class GX, class SX, class GY, class SY>
  Kind& Add(std::string_view key, GX getX, SX setX, GY getY, SY setY) {
    using T = TFLOwnerOf<Owner, GX, SX>;
    return Append(std::make_unique<Kind>(key, MakeAccessor<std::int32_t, T>(std::move(getX), std::move(setX)),
                                         MakeAccessor<std::int32_t, T>(std::move(getY), std::move(setY))));
  }

  // Appends an entry made elsewhere; the definition owns it.
  template <class Kind>
  Kind& Append(std::unique_ptr<Kind> entry) {
    Kind& added = *entry;
    FEntries.push_back(std::move(entry));
    return added;
  }

  // Copies every entry, active or not, in order from source to dest. Entries
  // whose owner class does not fit either object are passed over.
  void ValueCopy(TFLObject& dest, const TFLObject& source) const;

 private:
  std::string FName;
  std::vector<std::unique_ptr<TFLEintrag>> FEntries;
};
