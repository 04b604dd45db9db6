#include "engine/store/data_dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ember {

std::unique_ptr<DataDirLock> DataDirLock::acquire(const std::filesystem::path& dir, std::string& problem) {
  const std::filesystem::path file = dir / fileName;
  // Never through a link: the lock file is the folder's own. Read-only, as flock() needs no
  // more: a file open for writing would keep the folder's disk from being made read-only.
  int fd = ::open(file.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0 && (errno == EACCES || errno == EROFS || errno == ENOSPC || errno == EDQUOT)) {
    // A folder nobody can write to: the lock file may be there already; if not, no game can
    // save here, so none can lose another's progress, and the store reports its failed saves.
    fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return std::unique_ptr<DataDirLock>(new DataDirLock(-1));
  }
  if (fd < 0) {
    problem = "cannot open the data folder's lock file " + file.string() + " (" + std::strerror(errno) + ")";
    return nullptr;
  }
#ifndef __EMSCRIPTEN__
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    problem = error == EWOULDBLOCK
                  ? "the data folder " + dir.string() + " is in use by another ember; wait for it to end or give another --data-dir"
                  : "cannot lock the data folder " + dir.string() + " (" + std::strerror(error) + ")";
    return nullptr;
  }
#endif
  return std::unique_ptr<DataDirLock>(new DataDirLock(fd));
}

DataDirLock::~DataDirLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace ember
