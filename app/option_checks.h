#pragma once
// Checks for the numbers of the command line that say what was wrong in words a player reads
// ("'0' is not a whole number of 1 or more"), instead of the parser's own texts.
#include <charconv>
#include <limits>
#include <string>
#include <system_error>

#include <CLI/CLI.hpp>

namespace ember::app {

/// A whole number from `min` to `max`, written as digits with an optional leading minus; the
/// message names the range, and leaves out its top when that is merely the type's own limit.
template <class T>
CLI::Validator wholeNumber(T min, T max = std::numeric_limits<T>::max()) {
  const std::string range = max == std::numeric_limits<T>::max()
                                ? "of " + std::to_string(min) + " or more"
                                : "from " + std::to_string(min) + " to " + std::to_string(max);
  return CLI::Validator(
      [min, max, range](std::string& text) -> std::string {
        T value{};
        const char* end = text.data() + text.size();
        const auto [stop, error] = std::from_chars(text.data(), end, value);
        if (stop == end && error == std::errc() && value >= min && value <= max) return {};
        if (stop == end && error == std::errc::result_out_of_range && text.front() != '-')
          return "'" + text + "' is too large; the largest is " + std::to_string(max);
        return "'" + text + "' is not a whole number " + range;
      },
      "");
}

/// A finite number of seconds above 0.
CLI::Validator positiveSeconds();

}  // namespace ember::app
