#include "engine/core/file_bytes.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace ember {

std::optional<std::string> readFileBytes(const std::filesystem::path& file) {
  // One open, reads and one close: a stream adds calls of its own (a seek as it closes), and
  // in the browser build each call into the file system is a round trip into JavaScript.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string bytes;
  char block[16384];
  for (;;) {
    const ssize_t n = ::read(fd, block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      if (n < 0) return std::nullopt;
      return bytes;
    }
    bytes.append(block, static_cast<std::size_t>(n));
  }
}

}  // namespace ember
