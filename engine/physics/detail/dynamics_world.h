#pragma once
// Bullet's dynamics world with one addition. With continuous collision on, a step leaves
// "predictive" contact manifolds in the dispatcher until the next step releases them, and
// removing an object from the world does not drop the ones that name it: the next walk over
// the manifolds would read an object that may be freed by then.
#include <btBulletDynamicsCommon.h>

namespace ember::physics_detail {

class DynamicsWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  /// Releases the predictive manifolds that name `object`; for an object leaving the world.
  void forgetPredictiveContacts(const btCollisionObject* object) {
    for (int i = m_predictiveManifolds.size() - 1; i >= 0; --i) {
      btPersistentManifold* manifold = m_predictiveManifolds[i];
      if (manifold->getBody0() != object && manifold->getBody1() != object) continue;
      m_dispatcher1->releaseManifold(manifold);
      m_predictiveManifolds.removeAtIndex(i);
    }
  }
};

}  // namespace ember::physics_detail
