#pragma once
// Decimal numbers read as the C library's strtod and strtof read them, bit for bit and to the
// same end, but quickly: the usual texts ("-12.5", "0.3e-2") through fast_float's correctly
// rounded parse, everything else (white space, a '+', hexadecimal, "inf" and "nan", results
// out of range or subnormal, for which the C library also sets errno) through the C library
// function handed in, so that the caller decides which one that is.
namespace ember {

using StrtodFunction = double (*)(const char* text, char** end);
using StrtofFunction = float (*)(const char* text, char** end);

/// What `fallback(text, end)` returns, and the same `*end` (when `end` is not null) and errno.
double parseDouble(const char* text, char** end, StrtodFunction fallback);
float parseFloat(const char* text, char** end, StrtofFunction fallback);

}  // namespace ember
