#pragma once
// Where the data directory outlives the program. On a desktop its files are on disk once
// written, and there is nothing more to do. In the browser the data directory is a file
// system in memory mounted over IndexedDB (the page mounts it and waits for its first load
// before the program starts); persistSavedFiles() starts the copy of what changed into
// IndexedDB, which finishes after the call returns.
namespace ember {

/// Called after each successful save of the settings store.
void persistSavedFiles();

}  // namespace ember
