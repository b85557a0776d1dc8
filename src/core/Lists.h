#pragma once

#include <cstdint>
#include <vector>

// The program's two growable lists: integers and object references. They
// append and clear; callers that need uniqueness search first.
using TIntList = std::vector<std::int32_t>;

template <class T>
using TPtrList = std::vector<T*>;
