#pragma once
// Authored data: the registry of component, record and enumeration types with their fields
// (registry.h), the typed cache of the assets folder (assets.h), and the loader of scene and
// prefab JSON files (scene_loader.h, prefab_ref.h) with the whole-tree check
// (check_assets.h).
//
// Loading a file goes: parse and shape-check it into blueprints (prefab instances expanded,
// overrides applied), build the objects inside one world build, read every field, resolve
// every reference and binding, run the types' rules, and only then close the build so that
// awake() runs. Any fault on the way refuses the whole file; every fault is reported, one
// line each: "FILE: /Object/Path: Type.field: what is wrong".
//
// This module does not know any game type, draw anything or watch files for changes.
#include "engine/data/assets.h"
#include "engine/data/check_assets.h"
#include "engine/data/registry.h"
#include "engine/data/scene_loader.h"
