#pragma once
// Host of the install-attribution SDK. The game never calls it; its object only has to exist
// and survive scene loads, so Ember's stand-in holds nothing and does nothing.
#include "engine/scene/component.h"

namespace ember {

class AttributionSdk : public Component {};

}  // namespace ember
