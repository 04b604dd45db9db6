#include "engine/data/registry.h"
#include "game/customers/customer.h"
#include "game/customers/customer_manager.h"

namespace ember::game {

void registerCustomerTypes(Registry& registry) {
  registry.component<Customer>("Customer");
  registry.component<CustomerManager>("CustomerManager");
}

}  // namespace ember::game
