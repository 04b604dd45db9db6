#include "engine/core/number_text.h"

#include <cmath>
#include <limits>
#include <system_error>

#include <fast_float/fast_float.h>

namespace ember {

namespace {

bool isNumberChar(char c) {
  return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
}

// Whether a digit other than 0 comes before the exponent of the number in [first, last).
bool hasNonZeroDigit(const char* first, const char* last) {
  for (; first != last && *first != 'e' && *first != 'E'; ++first) {
    if (*first >= '1' && *first <= '9') return true;
  }
  return false;
}

template <class T, class Fallback>
T parse(const char* text, char** end, Fallback fallback) {
  const char* digits = text + (*text == '-');
  // Only a sign, digits and a point may start what fast_float reads as the C library does;
  // "0x" starts a hexadecimal number, which it would read as a 0.
  const bool plain = ((*digits >= '0' && *digits <= '9') || *digits == '.') &&
                     !(digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'));
  if (plain) {
    // The span fast_float may look at, found without reading past the number (strlen could
    // walk a whole buffer the number only starts).
    const char* last = digits;
    while (isNumberChar(*last)) ++last;
    T value;
    const auto [stop, error] = fast_float::from_chars(text, last, value);
    // A normal value, or a zero written as one: the C library sets errno for the rest. The
    // smallest normal value is left to it too: a text a little under it rounds up to it, and
    // the C library may still say out of range, having looked before rounding to the bits.
    if (error == std::errc() &&
        ((std::isnormal(value) && std::fabs(value) != std::numeric_limits<T>::min()) ||
         (value == 0 && !hasNonZeroDigit(digits, stop)))) {
      if (end) *end = const_cast<char*>(stop);
      return value;
    }
  }
  return fallback(text, end);
}

}  // namespace

double parseDouble(const char* text, char** end, StrtodFunction fallback) { return parse<double>(text, end, fallback); }

float parseFloat(const char* text, char** end, StrtofFunction fallback) { return parse<float>(text, end, fallback); }

}  // namespace ember
