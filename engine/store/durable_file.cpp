#include "engine/store/durable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace ember {
namespace {

/// `what` and the error of the call that just failed.
std::string failed(std::string_view what, const std::filesystem::path& path) {
  const int err = errno;  // read before anything below can change it
  return std::string(what) + " " + path.string() + ": " + std::strerror(err);
}

const char* kindOf(mode_t mode) {
  if (mode == 0) return "cannot be examined";
  if (S_ISDIR(mode)) return "is a folder, not a file";
  if (S_ISFIFO(mode)) return "is a pipe, not a file";
  if (S_ISSOCK(mode)) return "is a socket, not a file";
  return "is a device, not a file";
}

/// Closes `fd` and removes `temp` after a failed step; returns `failure`.
std::string abandon(int fd, const std::filesystem::path& temp, std::string failure) {
  if (fd >= 0) ::close(fd);
  ::unlink(temp.c_str());
  return failure;
}

}  // namespace

FileRead readRegularFile(const std::filesystem::path& path, std::string& bytes, std::string& problem, size_t most) {
  // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused below.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int err = errno;
    if (err == ENOENT) return FileRead::missing;
    problem = err == ELOOP ? "is a symbolic link, not a file" : std::string("cannot be read (") + std::strerror(err) + ")";
    return FileRead::failed;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) info.st_mode = 0;
  if (!S_ISREG(info.st_mode)) {
    problem = kindOf(info.st_mode);
    ::close(fd);
    return FileRead::failed;
  }
  char buffer[16384];
  while (bytes.size() < most) {
    const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, most - bytes.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int err = errno;
      problem = std::string("cannot be read (") + std::strerror(err) + ")";
      ::close(fd);
      return FileRead::failed;
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return FileRead::ok;
}

bool fsyncDirectory(const std::filesystem::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

std::string writeFileDurably(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::path temp = path;
  temp += ".tmp";
  // A temp file left by a killed run (or anything planted under its name) is never written
  // through: the name is unlinked, which removes a link and not its target, and then created
  // exclusively, which fails on whatever took the name in between.
  // A name that cannot be unlinked (a folder) makes the create below fail and say so.
  ::unlink(temp.c_str());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return failed("cannot create", temp);
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return abandon(fd, temp, failed("cannot write", temp));
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) return abandon(fd, temp, failed("cannot fsync", temp));
  if (::close(fd) != 0) return abandon(-1, temp, failed("cannot close", temp));
  if (::rename(temp.c_str(), path.c_str()) != 0) return abandon(-1, temp, failed("cannot rename the temp file over", path));
  if (!fsyncDirectory(path.parent_path())) return failed("cannot fsync the folder", path.parent_path());
  return {};
}

}  // namespace ember
