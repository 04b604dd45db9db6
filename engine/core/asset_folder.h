#pragma once
// The assets folder on disk: where an asset path ("prefabs/coal.json") lives. Asset paths are
// relative to the root and may not leave it: absolute paths, ".." and links pointing outside
// are refused. Services that read their own files (shaders, fonts, sprites) look them up here;
// the typed cache of loaded assets (engine/data/assets.h) builds on it.
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace ember {

class AssetFolder {
 public:
  /// `root` empty: the assets folder of the source tree this engine was built from.
  explicit AssetFolder(std::filesystem::path root = {});

  static std::filesystem::path defaultRoot();
  const std::filesystem::path& root() const { return root_; }

  /// The file of an asset path, or null with `error` saying why it is refused or missing.
  /// Only regular files are handed out. Each path is looked up on disk once per root: the
  /// file found, or the refusal of a missing file, a folder, a device or a link leading out,
  /// stands until the root changes.
  const std::filesystem::path* resolve(std::string_view assetPath, std::string& error) const;

  /// True when lexically_normal() would give the relative path back unchanged: no empty, "."
  /// or ".." step.
  static bool isLexicallyNormal(std::string_view path);

 protected:
  // The typed cache (Assets) builds on the folder and reads the root directly.
  std::filesystem::path root_;

 private:
  mutable std::filesystem::path realRoot_;  ///< root_ without links, once it was needed
  mutable std::map<std::string, std::filesystem::path, std::less<>> resolved_;
  /// Asset paths the disk refused, with the error told.
  mutable std::map<std::string, std::string, std::less<>> refused_;
  /// Folders below the root (as asset paths) already found to be folders and not links.
  mutable std::set<std::string, std::less<>> plainFolders_;
};

}  // namespace ember
