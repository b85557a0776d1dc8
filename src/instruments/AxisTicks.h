#pragma once

#include <string>
#include <vector>

// The labels of a zoomed chart axis: round steps (1, 2 or 5 times a power of
// ten), at the multiples of the step, with as many decimals as the step needs.
// Plain arithmetic without the toolkit, so that the choices can be checked on
// their own; the chart widget picks the step from the room its labels need.
namespace AxisTicks {

// At most this many ticks on one axis.
constexpr int kMaxTicks = 200;

// The smallest round step not below minStep; 1 for a minStep that is not a
// positive finite number.
double RoundStepAtLeast(double minStep);
// The round step after step: 1 → 2 → 5 → 10.
double NextRoundStep(double step);
// The decimals the labels of a round step need: 0 for steps of 1 and above,
// 1 for 0.5 to 0.1, 2 for 0.05 to 0.01, and so on.
int StepDecimals(double step);
// The multiples of step from min to max, both edges included where a
// multiple lies on them (within a rounding rest); none for an empty or
// non-finite range, and none when there would be more than kMaxTicks.
std::vector<double> TickValues(double min, double max, double step);
// A tick's label with exactly decimals places and the program's decimal
// separator; a rest of the arithmetic never shows as "-0".
std::string TickText(double value, int decimals);

}  // namespace AxisTicks
