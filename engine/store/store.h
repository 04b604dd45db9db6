#pragma once
// The player's data on disk: the data directory (a given folder, or the per-user folder of
// the platform) and the settings store, a durable file of string keys and values in it.
// It does not know what the keys mean (the game does) and never reaches the network.
#include "engine/store/data_dir.h"
#include "engine/store/data_dir_lock.h"
#include "engine/store/settings_store.h"
