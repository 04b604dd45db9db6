#include "app/scratch_data_dir.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

namespace ember::app {

bool ScratchDataDir::wanted(const Options& o) {
#ifdef __EMSCRIPTEN__
  // A page's storage is its own (IndexedDB, per origin): a bot run there keeps its record, so
  // that a reload continues from it.
  (void)o;
  return false;
#endif
  return o.dataDir.empty() && (o.headless || o.autoplay > 0 || !o.replayFile.empty());
}

std::unique_ptr<ScratchDataDir> ScratchDataDir::make(std::string& problem) {
  std::error_code error;
  const std::filesystem::path base = std::filesystem::temp_directory_path(error);
  if (error) {
    problem = "no temporary folder for this run's data (" + error.message() + "); give one with --data-dir DIR";
    return nullptr;
  }
  std::string pattern = (base / "ember-run-XXXXXX").string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (!mkdtemp(name.data())) {
    problem = "cannot make a temporary folder for this run's data in " + base.string() + " (" +
              std::strerror(errno) + "); give one with --data-dir DIR";
    return nullptr;
  }
  return std::unique_ptr<ScratchDataDir>(new ScratchDataDir(name.data()));
}

ScratchDataDir::~ScratchDataDir() {
  std::error_code ignored;  // a folder left behind in the temporary folder harms nothing
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace ember::app
