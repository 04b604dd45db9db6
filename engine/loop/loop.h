#pragma once
// Ember's frame loop: the Engine owns the World, samples input, advances time and runs a
// frame phase by phase; services (physics, render, UI, audio, analytics) plug in as
// EngineModules and are called in the phases that concern them (engine.h lists the phases).
// It does not know what the services do, load scenes from files (engine/data does) or open a
// window (engine/platform does).
#include "engine/loop/engine.h"
