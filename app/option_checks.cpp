/*
 * Builds the check that a text is a usable duration.
 */
#include "app/option_checks.h"

#include <cmath>
#include <cstdlib>

namespace ember::app {

CLI::Validator positiveSeconds() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        // strtod() must have read the whole text, so "5s" fails; isfinite() turns away "inf" and
        // "nan", which it also reads.
        if (!text.empty() && end == text.c_str() + text.size() && std::isfinite(value) && value > 0.0) return {};
        return "'" + text + "' is not a number of seconds above 0";
      },
      "");
}

}  // namespace ember::app
