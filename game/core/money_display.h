#pragma once
// Where the money shows. The game manager tells it the money after every change; the in-game
// controls implement it with their money label.
#include <cstdint>

namespace ember::game {

class MoneyDisplay {
 public:
  static constexpr const char* kFaceName = "MoneyDisplay";

  /// Shows `amount`, which may be negative.
  virtual void SetMoneyAmount(int32_t amount) = 0;

 protected:
  ~MoneyDisplay() = default;
};

}  // namespace ember::game
