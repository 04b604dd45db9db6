/*
 * Gives the fuzz targets of one process their scratch folders and the check on refusals. Each
 * folder is a function-local static, made on first call and deleted at normal exit; inputs are
 * written into the assets copy, and a broken refusal rule ends in abort().
 */
#include "fuzz/fuzz_assets.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "engine/data/faults.h"
#include "game/register.h"

namespace ember::fuzz {
namespace {

namespace fs = std::filesystem;

// The process id keeps parallel fuzzers apart; clearing first drops leftovers from an earlier
// process with the same id.
struct ScratchFolder {
  fs::path path;
  explicit ScratchFolder(const std::string& kind)
      : path(fs::temp_directory_path() / ("ember-fuzz-" + kind + "-" + std::to_string(::getpid()))) {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~ScratchFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

[[noreturn]] void refuse(const std::string& why) {
  std::fprintf(stderr, "fuzz: %s\n", why.c_str());
  std::abort();
}

bool isOneLine(std::string_view line) { return !line.empty() && line.find('\n') == std::string_view::npos; }

}  // namespace

const fs::path& scratchAssets() {
  static const ScratchFolder folder("assets");
  // The comma expression ties copying and type registration to one static initialisation, so later
  // calls skip both.
  static const bool filled = (fs::copy(EMBER_SOURCE_DIR "/assets", folder.path, fs::copy_options::recursive),
                              game::registerGameTypes(), true);
  (void)filled;
  return folder.path;
}

void writeAsset(const std::string& assetPath, const uint8_t* data, size_t size) {
  // Truncation stops a shorter input from keeping the previous one's tail. The parent folder must
  // already exist, as ofstream creates none.
  std::ofstream out(scratchAssets() / assetPath, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

const fs::path& scratchDataDir() {
  static const ScratchFolder folder("data");
  return folder.path;
}

void requireClearRefusal(bool accepted, const Faults& faults) {
  // Faults reported alongside an accepted input are not checked.
  if (accepted) return;
  if (faults.empty()) refuse("refused without a fault line");
  for (const std::string& line : faults.lines())
    if (!isOneLine(line)) refuse("a fault that is not one line: \"" + line + "\"");
}

void requireClearRefusal(bool accepted, std::string_view error) {
  if (!accepted && !isOneLine(error)) refuse("refused without one error line: \"" + std::string(error) + "\"");
}

}  // namespace ember::fuzz
