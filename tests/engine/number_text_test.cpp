#include <gtest/gtest.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "engine/core/number_text.h"

using namespace ember;

namespace {

// How often the quick path handed a text to the C library.
int fallbacks = 0;

double countedStrtod(const char* text, char** end) {
  ++fallbacks;
  return std::strtod(text, end);
}

float countedStrtof(const char* text, char** end) {
  ++fallbacks;
  return std::strtof(text, end);
}

struct Reading {
  uint64_t bits;
  std::ptrdiff_t used;
  int error;
};

template <class T, class Parse>
Reading read(const std::string& text, Parse parse) {
  char* end = nullptr;
  errno = 0;
  const T value = parse(text.c_str(), &end);
  const int error = errno;
  if constexpr (sizeof(T) == 8) {
    return {std::bit_cast<uint64_t>(value), end - text.c_str(), error};
  } else {
    return {std::bit_cast<uint32_t>(value), end - text.c_str(), error};
  }
}

struct Quick {
  bool forDouble, forFloat;  ///< read without the C library
};

// Both functions read `text` as the C library does, to the same value, end and errno; says
// which of them left the C library out.
Quick expectSameAsCLibrary(const std::string& text) {
  SCOPED_TRACE("text \"" + text + "\"");
  Quick quick{};
  const Reading wantDouble = read<double>(text, [](const char* t, char** e) { return std::strtod(t, e); });
  fallbacks = 0;
  const Reading gotDouble = read<double>(text, [](const char* t, char** e) { return parseDouble(t, e, countedStrtod); });
  quick.forDouble = fallbacks == 0;
  EXPECT_EQ(gotDouble.bits, wantDouble.bits) << "double";
  EXPECT_EQ(gotDouble.used, wantDouble.used) << "double";
  EXPECT_EQ(gotDouble.error, wantDouble.error) << "double";

  const Reading wantFloat = read<float>(text, [](const char* t, char** e) { return std::strtof(t, e); });
  fallbacks = 0;
  const Reading gotFloat = read<float>(text, [](const char* t, char** e) { return parseFloat(t, e, countedStrtof); });
  quick.forFloat = fallbacks == 0;
  EXPECT_EQ(gotFloat.bits, wantFloat.bits) << "float";
  EXPECT_EQ(gotFloat.used, wantFloat.used) << "float";
  EXPECT_EQ(gotFloat.error, wantFloat.error) << "float";
  return quick;
}

}  // namespace

TEST(NumberText, ReadsEveryKindOfTextAsTheCLibraryDoes) {
  struct Case {
    const char* text;
    bool quickDouble, quickFloat;  ///< read without the C library
  };
  const Case cases[] = {
      {"0", true, true},
      {"42", true, true},
      {"-17", true, true},
      {"12.5", true, true},
      {"-0.0", true, true},
      {"0.000e-5", true, true},
      {"0e999", true, true},
      {".5", true, true},
      {"-.5", true, true},
      {"5.", true, true},
      {"00.25", true, true},
      {"1.5E-3", true, true},
      {"2e+3", true, true},
      {"0.1", true, true},
      {"0.30000000000000004", true, true},
      {"123456789012345678901234567890", true, true},
      {"9007199254740993", true, true},                       // halfway: to even
      {"9007199254740993.0000000000000000001", true, true},  // just past halfway: up
      {"16777217", true, true},
      {"0.1000000000000000055511151231257827021181583404541015625", true, true},
      {"0.00000000000000000000000000000000001234", true, true},
      {"1.7976931348623157e308", true, false},
      {"2.2250738585072014e-308", false, false},  // the smallest normal double
      {"3.4028235e38", true, true},
      {"1.17549435e-38", true, false},  // under the smallest normal float, rounds up to it
      {"1e39", true, false},
      {"1e-40", true, false},
      {"1e308", true, false},
      // Out of range or subnormal: the C library sets errno.
      {"1e309", false, false},
      {"-1e309", false, false},
      {"1.7976931348623159e308", false, false},
      {"2.2250738585072011e-308", false, false},
      // Rounds up to the smallest normal value, still out of range to the C library.
      {"2.2250738585072012e-308", false, false},
      {"1.1754943e-38", true, false},
      {"-1.1754943e-38", true, false},
      {"1e-320", false, false},
      {"4.9e-324", false, false},
      {"1e-400", false, false},
      {"-1e-5000", false, false},
      // What only the C library reads.
      {"0x1p3", false, false},
      {"0X1P-2", false, false},
      {"0x", false, false},
      {" 1.5", false, false},
      {"\t-3", false, false},
      {"+1.5", false, false},
      {"+.5", false, false},
      {"inf", false, false},
      {"-Infinity", false, false},
      {"nan", false, false},
      {"NAN(123)", false, false},
      // Where the number ends, or that there is none.
      {"1.5abc", true, true},
      {"1e", true, true},
      {"1e+", true, true},
      {"1e+-5", true, true},
      {"1e5e5", true, true},
      {"2-3", true, true},
      {"1,5", true, true},
      {"", false, false},
      {"-", false, false},
      {".", false, false},
      {"-.", false, false},
      {"--1", false, false},
      {"e5", false, false},
      {"abc", false, false},
  };
  for (const Case& c : cases) {
    const Quick quick = expectSameAsCLibrary(c.text);
    EXPECT_EQ(quick.forDouble, c.quickDouble) << "double, text \"" << c.text << '"';
    EXPECT_EQ(quick.forFloat, c.quickFloat) << "float, text \"" << c.text << '"';
  }
}

// Numbers as programs print them: from every bit pattern (tiny, huge, subnormal), and the
// sizes scene files hold, which should all be read without the C library.
TEST(NumberText, ReadsPrintedDoublesAndFloatsAsTheCLibraryDoes) {
  std::mt19937_64 bits(20270103);
  std::uniform_real_distribution<double> sceneSized(-1000.0, 1000.0);
  char text[400];
  const char* formats[] = {"%.17g", "%g", "%.3f"};
  for (int i = 0; i < 3000; ++i) {
    const double any = std::bit_cast<double>(bits());
    const float anySingle = std::bit_cast<float>(static_cast<uint32_t>(bits()));
    const double scene = sceneSized(bits);
    for (const char* format : formats) {
      if (std::isfinite(any)) {
        std::snprintf(text, sizeof text, format, any);
        expectSameAsCLibrary(text);
      }
      std::snprintf(text, sizeof text, format, scene);
      EXPECT_TRUE(expectSameAsCLibrary(text).forDouble) << text;
    }
    if (std::isfinite(anySingle)) {
      std::snprintf(text, sizeof text, "%.9g", static_cast<double>(anySingle));
      expectSameAsCLibrary(text);
    }
  }
}
