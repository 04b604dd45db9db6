#pragma once
// Paths that objects move along: PathSpline, a smooth curve through authored local points,
// queried by distance, by time (fraction of the length) and by nearest point, in world
// space. It does not move anything itself; the code that follows a path sets the transforms.
#include "engine/path/path_spline.h"
