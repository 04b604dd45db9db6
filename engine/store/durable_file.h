#pragma once
// Whole-file reads and crash-safe replacement of one file in a folder the game owns. Links are
// never followed at the last step of a path, and only regular files are read, so a planted link,
// folder or FIFO under a store's name can neither redirect a write nor block a read.
#include <filesystem>
#include <string>
#include <string_view>

namespace ember {

enum class FileRead { ok, missing, failed };

/// Reads the whole of `path` into `bytes`, or its first `most` bytes. `missing` when there is
/// nothing of that name; `failed` with `problem` saying why, e.g. "is a folder, not a file" or
/// "cannot be read (...)".
FileRead readRegularFile(const std::filesystem::path& path, std::string& bytes, std::string& problem,
                         size_t most = std::string::npos);

/// Replaces `path` by `bytes` so that a crash at any point leaves the old or the new file: a
/// temp file beside it (`path` + ".tmp", any stale one removed first, then created exclusively),
/// fsync, rename over `path`, fsync of the folder. Returns what failed, empty on success.
std::string writeFileDurably(const std::filesystem::path& path, std::string_view bytes);

/// fsyncs the folder itself, so that a rename or create in it survives a crash.
bool fsyncDirectory(const std::filesystem::path& dir);

}  // namespace ember
