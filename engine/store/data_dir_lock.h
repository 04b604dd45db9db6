#pragma once
// One game at a time on a data directory. Two games saving into one settings file would each
// write their own progress over the other's; the second one is refused instead. The lock is
// an flock() on `ember.lock` in the folder, held for the life of the DataDirLock and dropped
// by the system however the process ends, so a crash never leaves the folder locked. In the
// browser the page's own storage is the page's alone, and the lock always succeeds.
#include <filesystem>
#include <memory>
#include <string>

namespace ember {

class DataDirLock {
 public:
  static constexpr const char* fileName = "ember.lock";

  /// Takes the folder's lock; null, with `problem` set to one line naming the folder, when
  /// another process holds it or the lock file cannot be opened. In a folder that cannot be
  /// written to and has no lock file yet, nothing is locked: no game can save there.
  static std::unique_ptr<DataDirLock> acquire(const std::filesystem::path& dir, std::string& problem);
  ~DataDirLock();
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

 private:
  explicit DataDirLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace ember
