#pragma once
// Ember's scene: a World of GameObjects, each with a Transform and Components; Ref<T> to
// reach an object that may be gone; routines (C++20 coroutines) that components start and
// own; bindings, the calls of a component's method that buttons hold.
// The world keeps the objects and runs their hooks phase by phase when the loop asks it to;
// it does not run frames itself (engine/loop does), read scene files (engine/data does),
// nor know about physics, drawing or sound.
#include "engine/scene/binding.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/single_instance.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
