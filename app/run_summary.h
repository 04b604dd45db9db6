#pragma once
// The one line an autoplay run ends with: the levels played, the stars earned out of the most
// there were, the money they earned and the money the player has now, and where the
// screenshots are. A trace sink that notices the "endScreen" and "save" events of the game.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace ember::app {

class RunSummary final : public LogSink {
 public:
  static constexpr int kStarsPerLevel = 3;

  void write(std::string_view line) override;

  /// "ember: 2 levels played, 5 of 6 stars, 480 earned, money now 480; screenshots in DIR"
  /// (the folder part only when `screenshotDir` is not empty). A run stopped by a signal says
  /// so and how many of the `askedLevels` it played: "ember: stopped by SIGTERM: 2 of 12
  /// levels played, ...".
  std::string line(const std::string& screenshotDir, std::string_view stoppedBy = {}, int askedLevels = 0) const;

 private:
  int levels_ = 0;
  int stars_ = 0;
  int64_t earned_ = 0;
  std::optional<int64_t> money_;  ///< as last saved
};

}  // namespace ember::app
