#pragma once
// Registration of the physics components (part of registerEngineTypes).

namespace ember {

class Registry;

void registerPhysicsTypes(Registry& registry);

}  // namespace ember
