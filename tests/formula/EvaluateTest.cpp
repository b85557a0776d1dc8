/*
 * Evaluates compiled formulas with TInterpreter against a TTerminal store whose channels are
 * preset, and compares the result exactly or, for NaN, by isnan. Each table row is compiled and
 * run once per decimal separator, first with a private stack and then with the program-wide one,
 * and the private stack must be empty afterwards. The remaining tests show that values are read at
 * evaluation time, that the stack is bounded and pops 0 when empty, and that code with missing
 * operands still yields a result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "FormulaTestSupport.h"

namespace {

// NaN as an expected value marks rows checked with isnan, since NaN never equals itself.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct ValueRow {
  const char* name;
  const char* formula;
  std::vector<std::pair<int, double>> channels;
  double expected;  // NaN: the result must be NaN; otherwise exactly this
};

void PrintTo(const ValueRow& row, std::ostream* os) { *os << row.name; }

// Worked cases: "-2^2" gives 4 because the leading minus becomes a multiplication by -1 before the
// power; any division by zero, including by -0, gives NaN rather than infinity; all three if
// arguments are computed before if/3 chooses, yet a NaN branch not taken does not spread; if needs
// a condition above 0.000001, and a two-argument if gives 0 when false; min and max with NaN
// depend on order, so "min(5;0/0)" is NaN but "min(0/0;5)" is 5.
const ValueRow kValueRows[] = {
    {"channel_plus_one", "#5+1", {{5, 12.3}}, 13.3},
    {"priority", "1+2*3", {}, 7},
    {"bracket", "(1+2)*3", {}, 9},
    {"div_left_assoc", "8/2/2", {}, 2},
    {"power_left_assoc", "2^3^2", {}, 64},
    {"sub_left_assoc", "10-2-3", {}, 5},
    {"real_literal", "3.25*2", {}, 6.5},
    {"real_without_fraction", "3.+1", {}, 4},
    {"leading_minus", "-5", {}, -5},
    {"leading_minus_binds_tightest", "-2^2", {}, 4},
    {"minus_in_bracket", "2*(-3)", {}, -6},
    {"leading_minus_channel", "-#1+3", {{1, 10}}, -7},
    {"minus_in_argument", "max(-#1;-4)", {{1, 5}}, -4},
    {"div_by_zero", "1/0", {}, kNaN},
    {"div_by_minus_zero", "1/(-0)", {}, kNaN},
    {"div_by_zero_propagates", "1/0+5", {}, kNaN},
    {"div_by_zero_leaves_one_value", "if(0;1/0;5)", {}, 5},
    {"zero_by_zero", "0/0", {}, kNaN},
    {"div_by_nan_channel", "1/#1", {{1, kNaN}}, kNaN},
    {"overflow_is_infinity", "#1*10", {{1, 1e308}}, kInf},
    {"infinity_channel", "#1-1", {{1, -kInf}}, -kInf},
    {"sqrt_two", "2^0.5", {}, 1.4142135623730951},
    {"negative_base_fraction", "(-8)^(1/3)", {}, kNaN},
    {"zero_to_zero", "0^0", {}, 1},
    {"nan_to_zero", "(0/0)^0", {}, 1},
    {"zero_to_minus_one", "0^(-1)", {}, kInf},
    {"minus_zero_to_minus_one", "(-0)^(-1)", {}, -kInf},
    {"minus_zero_to_minus_two", "(-0)^(-2)", {}, kInf},
    {"minus_zero_to_minus_three", "(-0)^(-3)", {}, -kInf},
    {"minus_zero_channel_to_minus_one", "#1^(-1)", {{1, -0.0}}, -kInf},
    {"minus_zero_to_negative_fraction", "(-0)^(-0.5)", {}, kInf},
    {"zero_to_fraction", "0^0.5", {}, 0},
    {"negative_cube", "(-2)^3", {}, -8},
    {"reciprocal_power", "2^(-2)", {}, 0.25},
    {"power_64_multiplied", "2^64", {}, 18446744073709551616.0},
    {"power_65_large_path", "(-2)^65", {}, -36893488147419103232.0},
    {"large_even_negative_base", "#1^2000000000", {{1, -1}}, 1},
    {"large_odd_negative_base", "#1^2000000001", {{1, -1}}, -1},
    {"largest_exponent_overflows", "#1^2147483647", {{1, 2}}, kInf},
    {"large_negative_exponent", "#1^(-2147483647)", {{1, 2}}, 0},
    {"large_power_of_fraction", "#1^2000000000", {{1, 0.5}}, 0},
    {"large_power_of_zero_negative", "#1^(-2000000000)", {{1, 0}}, kInf},
    {"large_power_of_nan", "#1^2000000000", {{1, kNaN}}, kNaN},
    {"large_power_of_infinity", "#1^2000000001", {{1, -kInf}}, -kInf},
    {"exponent_beyond_int_negative_base", "#1^3000000000.0", {{1, -2}}, kNaN},
    {"exponent_beyond_int", "#1^3000000000.0", {{1, 2}}, kInf},
    {"one_to_exponent_beyond_int", "1^3000000000.0", {}, 1},
    {"nan_exponent", "1^(0/0)", {}, kNaN},
    {"one_to_infinity", "1^#1", {{1, kInf}}, kNaN},
    {"equal", "3==3", {}, 1},
    {"not_equal", "3/=3", {}, 0},
    {"nan_equal", "(0/0)==(0/0)", {}, 0},
    {"nan_not_equal", "(0/0)/=(0/0)", {}, 1},
    {"nan_smaller", "(0/0)<1", {}, 0},
    {"nan_greater_equal", "#1>=1", {{1, kNaN}}, 0},
    {"smaller_equal", "1<=1", {}, 1},
    {"greater", "2>1", {}, 1},
    {"greater_equal", "2>=3", {}, 0},
    {"comparison_chain", "#1<#2==1", {{1, 1}, {2, 2}}, 1},
    {"min", "min(3;1;2)", {}, 1},
    {"max", "max(3;1;2)", {}, 3},
    {"min_one", "min(7)", {}, 7},
    {"min_nan_last", "min(5;0/0)", {}, kNaN},
    {"min_nan_first", "min(0/0;5)", {}, 5},
    {"max_nan_first", "max(0/0;5)", {}, 5},
    {"if_at_threshold", "if(0.000001;1;2)", {}, 2},
    {"if_above_threshold", "if(0.0000011;1;2)", {}, 1},
    {"if_negative", "if(-5;1;2)", {}, 2},
    {"if_two_true", "if(1;7)", {}, 7},
    {"if_two_false", "if(0;7)", {}, 0},
    {"if_nan_condition", "if(#1;1;2)", {{1, kNaN}}, 2},
    {"pi_times_two", "pi()*2", {}, 6.283185307179586},
    {"instrument_formula", "if(#3>10;min(#1;#2)*2.5;0)", {{1, 4}, {2, 3}, {3, 11}}, 7.5},
};

class ValueTable : public ::testing::TestWithParam<ValueRow> {};

// Compiled and evaluated once per decimal separator: literals always use ".".
TEST_P(ValueTable, Result) {
  const ValueRow& row = GetParam();
  TTerminal store;
  // Set before the separator loop, so both passes read the same values.
  for (const auto& [channel, value] : row.channels) SetChannel(store, channel, value);
  for (char separator : {',', '.'}) {
    SCOPED_TRACE(std::string("separator ") + separator);
    DecimalSeparatorScope scope(separator);
    const CompiledFormula f = Compile(row.formula);
    ASSERT_TRUE(f.Ok()) << f.error;
    TUPNStack stack;
    const double result = TInterpreter::Interpret(f.code, store, stack);
    // Interpret leaves nothing behind, so one stack can serve the next formula.
    EXPECT_EQ(stack.Count(), 0);
    if (std::isnan(row.expected))
      EXPECT_TRUE(std::isnan(result)) << result;
    else
      EXPECT_EQ(result, row.expected);
    // The program-wide stack gives the same.
    const double shared = TInterpreter::Interpret(f.code, store);
    // Written this way because two NaN results compare unequal.
    EXPECT_TRUE(shared == result || (std::isnan(shared) && std::isnan(result)));
  }
}

INSTANTIATE_TEST_SUITE_P(Formula, ValueTable, ::testing::ValuesIn(kValueRows),
                         [](const auto& info) { return std::string(info.param.name); });

// A compiled formula reads the store at evaluation time, not at compile time.
TEST(Interpreter, ReadsCurrentChannelValues) {
  TTerminal store;
  const CompiledFormula f = Compile("#5+1");
  ASSERT_TRUE(f.Ok());
  {
    // The decoder is driven under the store's decoder lock, while Interpret below reads the store
    // without taking it.
    std::lock_guard lock(store.DecoderLock());
    store.DecodeCommand("#5F12,3;");
  }
  // 12,3 was stored with the comma and later -1.5 with the point; the same compiled code gives
  // 13.3 and then -0.5.
  EXPECT_EQ(TInterpreter::Interpret(f.code, store), 13.3);
  {
    std::lock_guard lock(store.DecoderLock());
    store.DecodeCommand("#5F-1.5;");
  }
  EXPECT_EQ(TInterpreter::Interpret(f.code, store), -0.5);
}

TEST(UPNStack, BoundedAndEmptyPop) {
  TUPNStack stack;
  EXPECT_EQ(stack.Pop(), 0.0);
  EXPECT_EQ(stack.Count(), 0);
  // Pushes five values beyond kCapacity; the surplus is dropped and the count stays at kCapacity.
  for (int i = 1; i <= TUPNStack::kCapacity + 5; ++i) stack.Push(i);
  EXPECT_EQ(stack.Count(), TUPNStack::kCapacity);
  EXPECT_EQ(stack.Pop(), static_cast<double>(TUPNStack::kCapacity));  // the 1000th is kept, later ones dropped
  stack.Clear();
  EXPECT_EQ(stack.Count(), 0);
}

// Code with too few operands still runs to its end, missing values being 0.
TEST(Interpreter, UnbalancedCodeYieldsAResult) {
  const CompiledFormula f = Compile("1+2");
  ASSERT_TRUE(f.Ok());
  // Keeps only the final "+" of "1 2 +", so both of its operands are popped from an empty stack as
  // 0 and the sum is 0.
  const TCodeList operatorOnly{f.code.back()};
  TTerminal store;
  TUPNStack stack;
  EXPECT_EQ(TInterpreter::Interpret(operatorOnly, store, stack), 0.0);
  // Empty code pops its missing result as 0.
  EXPECT_EQ(TInterpreter::Interpret({}, store, stack), 0.0);
  EXPECT_EQ(stack.Count(), 0);
}

}  // namespace
