#pragma once
// The line of customers, served in turn: each level sends the next one to the serving point.
#include <cstdint>
#include <vector>

#include "engine/scene/component.h"
#include "game/core/so_recepie.h"

namespace ember::game {

class Customer;

class CustomerManager : public Component {
 public:
  Ref<GameObject> customerStartPoint;
  Ref<GameObject> customerTakeFoodPoint;
  Ref<GameObject> customerOutOfScenePoint;
  std::vector<Ref<Customer>> customerList;
  /// Turn counter; raised before use, so the first customer sent is entry 1.
  int32_t currentCustomerIndex = 0;
  Ref<Customer> currentCustomer;

  /// The customer of the current level, or null before the first is sent.
  Customer* CurrentCustomer() const { return currentCustomer.get(); }
  void CurrentCustomer(Customer* customer) { currentCustomer = customer; }

  void start() override;

  /// The previous customer vanishes (its walk back ends with it); the next one in turn walks to
  /// the serving point with `currentRecepie`.
  void SendCustomerToFoodTakePosition(RecepieRef currentRecepie);

 private:
  void DisableAllCustomers();
  glm::vec3 startPosition() const;
};

}  // namespace ember::game
