// A decimal number's text, read by the quick reader and by the C library it stands in for:
// both must give the same bits, stop at the same character and agree on whether errno says
// out of range. The input is read as a text up to its first NUL, then cut at every length up
// to one past the last character either reader could look at, each cut in a buffer of its own
// size so that a read past its end is caught.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "engine/core/number_text.h"

namespace {

struct Reading {
  uint64_t bits;
  std::ptrdiff_t used;
  bool outOfRange;
};

// With `withEnd` false the reader is given no end to report, and `used` is -1.
template <class T, class Parse>
Reading read(const char* text, bool withEnd, Parse parse) {
  char* end = nullptr;
  errno = 0;
  const T value = parse(text, withEnd ? &end : nullptr);
  const bool outOfRange = errno == ERANGE;
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof value);
  return {bits, withEnd ? end - text : -1, outOfRange};
}

void requireSame(const char* what, const char* text, const Reading& got, const Reading& want) {
  if (got.bits == want.bits && got.used == want.used && got.outOfRange == want.outOfRange) return;
  std::fprintf(stderr,
               "%s of \"%s\": bits %llx, used %td, out of range %d; "
               "the C library: bits %llx, used %td, out of range %d\n",
               what, text, static_cast<unsigned long long>(got.bits), got.used, got.outOfRange,
               static_cast<unsigned long long>(want.bits), want.used, want.outOfRange);
  std::abort();
}

void requireSameAsCLibrary(const char* text) {
  const auto quickDouble = [](const char* t, char** e) { return ember::parseDouble(t, e, std::strtod); };
  const auto quickFloat = [](const char* t, char** e) { return ember::parseFloat(t, e, std::strtof); };
  const auto libraryDouble = [](const char* t, char** e) { return std::strtod(t, e); };
  const auto libraryFloat = [](const char* t, char** e) { return std::strtof(t, e); };
  for (const bool withEnd : {true, false}) {
    requireSame("parseDouble", text, read<double>(text, withEnd, quickDouble),
                read<double>(text, withEnd, libraryDouble));
    requireSame("parseFloat", text, read<float>(text, withEnd, quickFloat), read<float>(text, withEnd, libraryFloat));
  }
}

// The first `length` characters of `text` as a text of their own.
void requireSameAsCLibrary(const std::string& text, size_t length) {
  const std::unique_ptr<char[]> cut(new char[length + 1]);
  std::memcpy(cut.get(), text.data(), length);
  cut[length] = '\0';
  requireSameAsCLibrary(cut.get());
}

// Where the characters a number text may hold end: leading white space, then signs, digits,
// points, exponents, hexadecimal digits, "inf", "nan" and a nan's "(chars)".
size_t numberCharsEnd(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && std::strchr(" \t\n\v\f\r", text[i])) ++i;
  while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || std::strchr("+-.()_", text[i]))) ++i;
  return i;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* bytes = reinterpret_cast<const char*>(data);
  const std::string text(bytes, strnlen(bytes, size));
  const size_t cuts = std::min(text.size(), numberCharsEnd(text) + 1);
  for (size_t length = 0; length <= cuts; ++length) requireSameAsCLibrary(text, length);
  if (cuts < text.size()) requireSameAsCLibrary(text, text.size());
  return 0;
}
