#include "game/customers/customer_manager.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "game/customers/customer.h"

namespace ember::game {

void CustomerManager::start() { DisableAllCustomers(); }

glm::vec3 CustomerManager::startPosition() const {
  const GameObject* point = customerStartPoint.get();
  return point ? point->transform().position() : glm::vec3(0.0f);
}

void CustomerManager::DisableAllCustomers() {
  for (const auto& customer : customerList) {
    if (!customer) continue;
    customer->Reset(startPosition());
    customer->gameObject().setActive(false);
  }
}

void CustomerManager::SendCustomerToFoodTakePosition(RecepieRef currentRecepie) {
  if (customerList.empty()) {
    Log::error("CustomerManager '" + gameObject().path() + "': customerList is empty; author at least one customer");
    return;
  }
  if (Customer* previous = currentCustomer.get()) {
    previous->Reset(startPosition());
    previous->gameObject().setActive(false);
  }
  currentCustomerIndex += 1;
  const auto count = static_cast<int32_t>(customerList.size());
  currentCustomer = customerList[static_cast<size_t>(((currentCustomerIndex % count) + count) % count)];
  Customer* next = currentCustomer.get();
  if (!next) return;
  next->Reset(startPosition());
  next->SetCustomerRecepie(std::move(currentRecepie));
  next->gameObject().setActive(true);
  const GameObject* target = customerTakeFoodPoint.get();
  next->MovePosition(target ? target->transform().position() : glm::vec3(0.0f), PositionType::foodPosition);
}

}  // namespace ember::game
