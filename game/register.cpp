#include "game/register.h"

#include "engine/data/registry.h"

namespace ember::game {

// Each folder lists its own types; the order matters only for bases before derived types.
void registerCoreTypes(Registry& registry);
void registerFlowTypes(Registry& registry);
void registerCameraTypes(Registry& registry);
void registerInputTypes(Registry& registry);
void registerFoodTypes(Registry& registry);
void registerKitchenTypes(Registry& registry);
void registerStationTypes(Registry& registry);
void registerMatchAndHandTypes(Registry& registry);
void registerCustomerTypes(Registry& registry);
void registerUiTypes(Registry& registry);

void registerGameTypes() {
  static const bool registered = [] {
    Registry& registry = Registry::instance();
    registerCoreTypes(registry);
    registerFoodTypes(registry);
    registerKitchenTypes(registry);
    registerStationTypes(registry);
    registerMatchAndHandTypes(registry);
    registerCustomerTypes(registry);
    registerUiTypes(registry);
    registerCameraTypes(registry);
    registerInputTypes(registry);
    registerFlowTypes(registry);
    return true;
  }();
  (void)registered;
}

}  // namespace ember::game
