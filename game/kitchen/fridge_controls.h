#pragma once
// The money controls of the fridge: the unlock and refill offers for the chosen box, and the
// pick-complete control a refill offer stands in for. The fridge shows and hides them; the
// in-game controls implement them.
#include <cstdint>

namespace ember::game {

class FridgeControls {
 public:
  static constexpr const char* kFaceName = "FridgeControls";

  /// Shows the unlock offer with its cost.
  virtual void EnableUnlockBoxButton(int32_t cost) = 0;
  virtual void DisableUnlockBoxButton() = 0;
  /// Shows the refill offer with its cost.
  virtual void EnableRefillButton(int32_t refillCost) = 0;
  virtual void DisableRefillButton() = 0;
  virtual bool IsRefillButtonActive() const = 0;
  virtual void DisablePickCompleteButton() = 0;

 protected:
  ~FridgeControls() = default;
};

}  // namespace ember::game
