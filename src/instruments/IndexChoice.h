#pragma once

// The index a value selects among a night state (0) and count numbered states
// (1 … count), as LEDs pick their colour and picture displays their picture:
// values below 0.000001 select 0, values up to 1.000001 select 1 (intermediate
// values round up), and so on; anything from count − 1 + 0.000001 on, +∞ and
// NaN select count, −∞ selects 0.
inline int ChoiceIndex(double value, int count) {
  const double y = value - 0.000001;
  for (int i = 0; i < count; ++i)
    if (y < i) return i;
  return count;
}
