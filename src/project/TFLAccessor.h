#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include "project/TFLObject.h"

// The getter and setter of one property, stored unbound and bound to an object
// only when called. Both report false when the object is not of the owner class
// the pair was made for; nothing is read or written then. The index is the
// entry's Index, handed to accessors that take one (an indexed family such as
// ten LED colours sharing one pair); accessors without an index ignore it.
template <class V>
struct TFLAccessor {
  std::function<bool(const TFLObject&, std::int32_t, V&)> Get;
  std::function<bool(TFLObject&, std::int32_t, const V&)> Set;

  // The calls the entries make: a pair left empty reads and writes nothing.
  bool Read(const TFLObject& object, std::int32_t index, V& value) const { return Get && Get(object, index, value); }
  bool Write(TFLObject& object, std::int32_t index, const V& value) const { return Set && Set(object, index, value); }
};

namespace fl_detail {

template <class A>
struct MemberOwner {
  using Type = void;
};
template <class M, class C>
struct MemberOwner<M C::*> {
  using Type = C;
};

// The owner of a pair: the class named explicitly, else the more derived of the
// classes of the two member pointers (a getter may come from a base class).
template <class Explicit, class G, class S>
struct OwnerOfPair {
  using GOwner = typename MemberOwner<std::decay_t<G>>::Type;
  using SOwner = typename MemberOwner<std::decay_t<S>>::Type;
  using Deduced =
      std::conditional_t<std::is_void_v<GOwner>, SOwner,
                         std::conditional_t<std::is_void_v<SOwner>, GOwner,
                                            std::conditional_t<std::is_base_of_v<GOwner, SOwner>, SOwner, GOwner>>>;
  using Type = std::conditional_t<std::is_void_v<Explicit>, Deduced, Explicit>;
};

}  // namespace fl_detail

template <class Explicit, class G, class S>
using TFLOwnerOf = typename fl_detail::OwnerOfPair<Explicit, G, S>::Type;

// Binds a getter and a setter of class T (member-function pointers or callables
// taking T) into a stored pair for values of type V. Getters have the form
// R (T::*)() const or R (T::*)(int32_t index) const; setters void (T::*)(P) or
// void (T::*)(int32_t index, P); callables take const T& resp. T& first.
template <class V, class T, class G, class S>
TFLAccessor<V> MakeAccessor(G get, S set) {
  static_assert(!std::is_void_v<T>,
                "name the owner class for accessors that are not member functions: Add<Kind, Owner>(...)");
  static_assert(std::is_base_of_v<TFLObject, T>, "the owner class must inherit TFLObject");
  constexpr bool kIndexedGet = std::is_invocable_v<const G&, const T&, std::int32_t>;
  constexpr bool kIndexedSet = std::is_invocable_v<const S&, T&, std::int32_t, const V&>;
  static_assert(kIndexedGet || std::is_invocable_v<const G&, const T&>, "getter does not fit the owner class");
  static_assert(kIndexedSet || std::is_invocable_v<const S&, T&, const V&>,
                "setter does not fit the owner class and the entry's value type");

  TFLAccessor<V> accessor;
  accessor.Get = [get = std::move(get)](const TFLObject& object, std::int32_t index, V& value) {
    const T* owner = dynamic_cast<const T*>(&object);
    if (owner == nullptr) return false;
    if constexpr (kIndexedGet)
      value = static_cast<V>(std::invoke(get, *owner, index));
    else
      value = static_cast<V>(std::invoke(get, *owner));
    return true;
  };
  accessor.Set = [set = std::move(set)](TFLObject& object, std::int32_t index, const V& value) {
    T* owner = dynamic_cast<T*>(&object);
    if (owner == nullptr) return false;
    if constexpr (kIndexedSet)
      std::invoke(set, *owner, index, value);
    else
      std::invoke(set, *owner, value);
    return true;
  };
  return accessor;
}
