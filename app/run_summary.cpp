#include "app/run_summary.h"

#include <nlohmann/json.hpp>

namespace ember::app {

void RunSummary::write(std::string_view line) {
  const bool endScreen = line.starts_with(R"({"event":"endScreen")");
  if (!endScreen && !line.starts_with(R"({"event":"save")")) return;
  const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
  if (event.is_discarded()) return;
  if (endScreen) {
    ++levels_;
    stars_ += event.value("stars", 0);
    earned_ += event.value("money", int64_t{0});
  } else if (event.contains("moneyAmount")) {
    money_ = event.value("moneyAmount", int64_t{0});
  }
}

std::string RunSummary::line(const std::string& screenshotDir, std::string_view stoppedBy, int askedLevels) const {
  std::string out = "ember: ";
  if (!stoppedBy.empty())
    out += "stopped by " + std::string(stoppedBy) + ": " + std::to_string(levels_) + " of " + std::to_string(askedLevels) +
           (askedLevels == 1 ? " level" : " levels") + " played";
  else
    out += std::to_string(levels_) + (levels_ == 1 ? " level" : " levels") + " played";
  if (levels_ > 0)
    out += ", " + std::to_string(stars_) + " of " + std::to_string(levels_ * kStarsPerLevel) + " stars, " +
           std::to_string(earned_) + " earned";
  if (money_) out += ", money now " + std::to_string(*money_);
  if (!screenshotDir.empty()) out += "; screenshots in " + screenshotDir;
  return out;
}

}  // namespace ember::app
