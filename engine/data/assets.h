#pragma once
// A typed cache of what was loaded from the assets folder (engine/core/asset_folder.h says
// which paths are allowed). A type T can be loaded by
// Assets::load<T>() when it provides
//     static std::shared_ptr<T> load(AssetSource& source, Faults& faults);
// Each file is loaded once per type; a file that failed keeps its fault lines and hands them
// out again on each later load. The cache knows nothing about what a type holds.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/asset_folder.h"
#include "engine/core/json_text.h"
#include "engine/data/faults.h"
#include "engine/data/json.h"

namespace ember {

class Assets;
class LayerTable;

/// One file being loaded: its asset path, its place on disk, and the cache it loads into.
class AssetSource {
 public:
  AssetSource(Assets& assets, std::string path, std::filesystem::path file)
      : assets_(assets), path_(std::move(path)), file_(std::move(file)) {}
  Assets& assets() const { return assets_; }
  /// The asset path, as written in the data ("prefabs/coal.json").
  const std::string& path() const { return path_; }
  const std::filesystem::path& file() const { return file_; }
  /// The file parsed as JSON (or as another nlohmann value type J); a fault naming the file and
  /// the parse error when it is not.
  template <class J = Json>
  std::optional<J> readJson(Faults& faults) const {
    std::string error;
    auto json = readJsonFile<J>(file_, error);
    if (!json) faults.add(path_, "", "", error);
    return json;
  }

 private:
  Assets& assets_;
  std::string path_;
  std::filesystem::path file_;
};

class Assets : public AssetFolder {
 public:
  /// `root` empty: the assets folder of the source tree this engine was built from.
  explicit Assets(std::filesystem::path root = {});
  ~Assets();
  Assets(const Assets&) = delete;
  Assets& operator=(const Assets&) = delete;

  /// Points at another folder and forgets everything loaded.
  void setRoot(std::filesystem::path root);

  /// The JSON of the asset file at `assetPath` (as Json or another nlohmann value type J),
  /// looked up by resolve(); nullopt with `error` (naming the path) when it is refused, missing
  /// or not valid JSON.
  template <class J = Json>
  std::optional<J> readJson(std::string_view assetPath, std::string& error) const {
    const auto file = resolve(assetPath, error);
    if (!file) return std::nullopt;
    auto json = readJsonFile<J>(*file, error);
    if (!json) error = "\"" + std::string(assetPath) + "\": " + error;
    return json;
  }

  /// The asset of type T at `assetPath`, loaded now or earlier; null when it has faults,
  /// which are added to `faults` (each time it is asked for).
  template <class T>
  std::shared_ptr<const T> load(std::string_view assetPath, Faults& faults) {
    return std::static_pointer_cast<const T>(loadErased(
        typeid(T), assetPath, faults, [](AssetSource& s, Faults& f) -> std::shared_ptr<const void> { return T::load(s, f); }));
  }

  /// A value made from data rather than read from a file (a primitive mesh of given
  /// parameters), made once per key while this cache lives; `make` returning null (the data
  /// has faults) is not remembered, so that the faults are told again next time.
  template <class T, class Make>
  std::shared_ptr<const T> made(std::string_view key, Make&& make) {
    const std::type_index type(typeid(T));
    auto it = made_.find(TypedKey{type, key});
    if (it == made_.end()) it = made_.emplace(std::make_pair(type, std::string(key)), nullptr).first;
    if (!it->second) it->second = make();
    return std::static_pointer_cast<const T>(it->second);
  }
  /// made() for a value authored at `node`, which lies in the parsed file `document`: found
  /// again by the node, so that `key()` is made only the first time. The entry keeps the
  /// document alive, so that no other value can come to lie at the node's address; without a
  /// document it is made() by `key()`.
  template <class T, class Key, class Make>
  std::shared_ptr<const T> madeAt(const void* node, std::shared_ptr<const void> document, Key&& key, Make&& make) {
    if (!document) return made<T>(key(), std::forward<Make>(make));
    const NodeKey at{std::type_index(typeid(T)), document.get(), node};
    if (auto it = madeAt_.find(at); it != madeAt_.end()) return std::static_pointer_cast<const T>(it->second.value);
    auto value = made<T>(key(), std::forward<Make>(make));
    if (value) madeAt_.emplace(at, NodeEntry{std::move(document), value});
    return value;
  }

  /// Asset paths of the .json files in `folder` (and below it when `recursive`), sorted. An
  /// entry that is not a regular file (a pipe, a link that loops or leads nowhere) and a
  /// folder that cannot be listed are faults; links to folders are not followed.
  std::vector<std::string> jsonFiles(std::string_view folder, bool recursive, Faults& faults) const;

  /// The project's layer names (assets/layers.json; none named when the file is missing).
  const LayerTable& layers(Faults& faults);

  /// Tells whether this cache still exists, for assets that load more through it later.
  std::weak_ptr<Assets*> handle() const { return self_; }

 private:
  using Loader = std::shared_ptr<const void> (*)(AssetSource&, Faults&);
  std::shared_ptr<const void> loadErased(std::type_index type, std::string_view assetPath, Faults& faults, Loader loader);

  struct Entry {
    std::shared_ptr<const void> asset;
    Faults faults;
    bool loading = false;
  };
  // Looked up by string_view, so that a hit builds no key string.
  using TypedKey = std::pair<std::type_index, std::string_view>;
  struct KeyLess {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      if (a.first != b.first) return a.first < b.first;
      return std::string_view(a.second) < std::string_view(b.second);
    }
  };
  std::map<std::pair<std::type_index, std::string>, Entry, KeyLess> cache_;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>, KeyLess> made_;
  using NodeKey = std::tuple<std::type_index, const void*, const void*>;
  struct NodeEntry {
    std::shared_ptr<const void> document;
    std::shared_ptr<const void> value;
  };
  std::map<NodeKey, NodeEntry> madeAt_;
  std::shared_ptr<Assets*> self_;
};

}  // namespace ember
