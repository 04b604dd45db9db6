#include "engine/core/file_bytes.h"

#include <fstream>

namespace ember {

std::optional<std::string> readFileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  // Whole blocks: copying the stream's buffer into a string stream goes a byte at a time
  // through virtual calls in the browser build's C++ library, a tenth of a scene load there.
  std::string bytes;
  char block[16384];
  while (in.read(block, sizeof block) || in.gcount() > 0) bytes.append(block, static_cast<std::size_t>(in.gcount()));
  if (in.bad()) return std::nullopt;
  return bytes;
}

}  // namespace ember
