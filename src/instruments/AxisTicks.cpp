#include "instruments/AxisTicks.h"

#include <cmath>
#include <cstdio>

#include "core/Conversions.h"

namespace AxisTicks {

namespace {

// Values this large print as plain digits beyond any meaning; they keep the
// program's usual number text.
constexpr double kPlainDigitsLimit = 1e15;
// Steps and positions are compared with this share of a step.
constexpr double kRest = 1e-9;

}  // namespace

double RoundStepAtLeast(double minStep) {
  if (!(minStep > 0.0) || !std::isfinite(minStep)) return 1.0;
  const double power = std::pow(10.0, std::floor(std::log10(minStep)));
  for (double factor : {1.0, 2.0, 5.0, 10.0})
    if (factor * power >= minStep * (1.0 - kRest)) return factor * power;
  return 10.0 * power;
}

double NextRoundStep(double step) { return RoundStepAtLeast(step * (1.0 + 1e-6)); }

int StepDecimals(double step) {
  if (!(step > 0.0) || !std::isfinite(step) || step >= 1.0 * (1.0 - kRest)) return 0;
  return static_cast<int>(std::ceil(-std::log10(step) - 1e-6));
}

std::vector<double> TickValues(double min, double max, double step) {
  std::vector<double> values;
  if (!(max > min) || !std::isfinite(min) || !std::isfinite(max) || !(step > 0.0) || !std::isfinite(step))
    return values;
  const double first = std::ceil(min / step - kRest);
  const double last = std::floor(max / step + kRest);
  if (!(last - first < kMaxTicks)) return values;
  for (double k = first; k <= last; k += 1.0) values.push_back(k * step);
  return values;
}

std::string TickText(double value, int decimals) {
  if (std::fabs(value) >= kPlainDigitsLimit) return NumberText(value);
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string result(text);
  // "-0", "-0.00": a rest of the arithmetic on the zero line.
  if (result.front() == '-' && result.find_first_not_of("-0.") == std::string::npos) result.erase(0, 1);
  for (char& c : result)
    if (c == '.') c = DecimalSeparator();
  return result;
}

}  // namespace AxisTicks
