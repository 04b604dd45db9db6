#pragma once
// Linked GL programs as the driver hands them back (glGetProgramBinary), kept in one file in
// the data folder so that the next start need not compile them again. Each binary is filed
// under the full text of its program's sources, and the file under the driver that made it:
// a file of another driver or version, or one that is damaged (cut short, foreign bytes, a
// checksum that does not match), is read as empty, so every program is compiled from source
// and the file is written anew. A binary the driver refuses is forgotten the same way.
// The file is replaced whole (a temp file renamed over it); a crash mid-write leaves the old
// file or a damaged one, and a damaged one is only a slower start.
// No GL here: the GL side is ShaderProgram's.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace ember {

class ProgramCache {
 public:
  struct Binary {
    uint32_t format = 0;  ///< the driver's GL_PROGRAM_BINARY_FORMAT
    std::string bytes;
  };
  /// What was found at the file's path.
  enum class Found { nothing, binaries, otherDriver, damaged };

  /// Reads `file` if it was written for `driver` (the driver's vendor, renderer and version).
  ProgramCache(std::filesystem::path file, std::string driver);

  Found found() const { return found_; }
  /// Why a damaged file was set aside; empty otherwise.
  const std::string& problem() const { return problem_; }
  const std::filesystem::path& file() const { return file_; }

  /// The binary kept for a program of these sources, or null.
  const Binary* find(const std::string& sources);
  void put(const std::string& sources, Binary binary);
  /// Drops the binary of these sources (the driver refused it).
  void forget(const std::string& sources);
  /// Every binary held, by sources.
  std::map<std::string, Binary> binaries() const;
  const std::string& driver() const { return driver_; }

  /// True when binaries were put or forgotten since the file was read or written.
  bool dirty() const { return dirty_; }
  /// Writes the file when dirty; empty on success, else what failed. Either way the cache is
  /// no longer dirty, so a folder that cannot be written is tried again only for a new binary.
  std::string save();

  /// The file's bytes for these entries (what save() writes).
  static std::string encode(const std::string& driver, const std::map<std::string, Binary>& entries);

 private:
  struct Entry {
    Binary binary;
    bool used = false;  ///< found or put in this run
  };
  void read();

  std::filesystem::path file_;
  std::string driver_;
  std::map<std::string, Entry> entries_;
  Found found_ = Found::nothing;
  std::string problem_;
  bool dirty_ = false;
};

}  // namespace ember
