// The browser's C library reads a decimal number through 128-bit floating point done in
// software, and nlohmann/json's lexer calls strtod for every number with a point or an
// exponent: that was much of a scene load's frame. The page's link (cmake/web.cmake) sends
// every call of strtod and strtof here, and the C library's own (__real_) reads what the quick
// path leaves to it. The desktop builds keep glibc's, which is quick already.
#include "engine/core/number_text.h"

extern "C" {

double __real_strtod(const char* text, char** end);
float __real_strtof(const char* text, char** end);

double __wrap_strtod(const char* text, char** end) { return ember::parseDouble(text, end, __real_strtod); }
float __wrap_strtof(const char* text, char** end) { return ember::parseFloat(text, end, __real_strtof); }

}
