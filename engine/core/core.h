#pragma once
// Ember's base: the log and its channels, game time as the loop advances it, the seedable
// random source, vector and rotation helpers, rays and layer masks, what code may ask about
// where it runs, and the assets folder on disk (which paths are allowed). Every other module
// builds on these; core itself includes no other module.
// Not here: objects, frames, loading or drawing anything.
#include "engine/core/asset_folder.h"
#include "engine/core/layer_mask.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/platform.h"
#include "engine/core/random.h"
#include "engine/core/ray.h"
#include "engine/core/time.h"
