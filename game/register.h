#pragma once

namespace ember::game {

/// Lists every game component, record and enumeration with the data registry.
void registerGameTypes();

}  // namespace ember::game
