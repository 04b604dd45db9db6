#pragma once
// The state of reading one file's field values: where the reader is (file, object path,
// component type, field with indices) for fault lines, the object holding the component for
// relative references, and the work deferred until every object of the file exists:
// reference lookups first, then values handed to setters, then the types' authored-data rules.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/faults.h"
#include "engine/data/json.h"

namespace ember {

class Assets;
class Component;
class GameObject;
class LayerTable;
class ObjectIndex;
class TypeInfo;
class World;

/// The file a value was authored in. Prefab files may only use relative references, and
/// those may not climb above the prefab's root.
struct Origin {
  std::string file;
  bool prefab = false;
  /// The file's parsed text, which the blueprints made from it point into; null for files
  /// read straight into their values.
  std::shared_ptr<const Json> document;
};

/// What a reference path named: the object, and the component picked by a "#Type" suffix.
struct ResolvedPath {
  std::string path;                ///< as authored
  GameObject* object = nullptr;
  Component* component = nullptr;  ///< set only when the path had "#Type"
  std::string typeName;            ///< the "#Type" suffix, empty without one
};

class ReadContext {
 public:
  ReadContext(Faults& faults, Assets& assets, const LayerTable& layers);

  /// Where the following values come from: fields of `type`. `holder` is null in asset files
  /// (no references); `boundary` is the root of the prefab the value was authored in (null in
  /// scene files).
  void setSource(const Origin* origin, GameObject* holder, GameObject* boundary, const TypeInfo& type);

  class Scope {
   public:
    Scope(std::string& fieldPath, size_t before) : fieldPath_(&fieldPath), before_(before) {}
    Scope(Scope&& other) noexcept : fieldPath_(other.fieldPath_), before_(other.before_) { other.fieldPath_ = nullptr; }
    Scope(const Scope&) = delete;
    ~Scope() {
      if (fieldPath_) fieldPath_->resize(before_);
    }

   private:
    std::string* fieldPath_;
    size_t before_;
  };
  /// Enters a field (".name") or a list entry ("[i]") for the fault lines inside.
  [[nodiscard]] Scope field(std::string_view name);
  [[nodiscard]] Scope index(size_t i);

  /// A fault at the current field.
  void fault(std::string_view what);

  Assets& assets() { return assets_; }
  Faults& faults() { return faults_; }
  const LayerTable& layers() const { return layers_; }
  GameObject* holder() const { return holder_; }
  /// The file the current values come from (null when none was set).
  const Origin* origin() const { return origin_; }

  /// Returns the fault text, or empty when the resolved path suits the field.
  using Apply = std::function<std::string(const ResolvedPath& resolved)>;
  /// Looks `path` up once every object of the file exists, then calls `apply`.
  void deferReference(std::string path, Apply apply);
  /// Runs `work` once the references are resolved, before the rules.
  void defer(std::function<void()> work);
  /// Runs `type`'s rules on `object` after the references are resolved and the deferred work done.
  void deferCheck(const TypeInfo& type, const void* object);

  /// Resolves the deferred references against `world` (null: there are none), does the
  /// deferred work, then runs the deferred rules.
  void finish(World* world);

 private:
  // The parts shared by a file's fields are shared, not copied, by each deferred look-up and check.
  using Shared = std::shared_ptr<const std::string>;
  struct Location {
    Shared file;
    /// The path is made only for a fault: objects keep their names and places while a file
    /// is read and checked, and most fields and checks find nothing wrong.
    const GameObject* holder = nullptr;
    std::string objectPath() const;
    /// Registered types live as long as the program; null before any source is set.
    const TypeInfo* type = nullptr;
    const std::string& typeName() const;
    std::string fieldPath;
    std::string field() const;
  };
  struct PendingReference {
    Location where;
    std::string path;
    GameObject* holder;
    GameObject* boundary;
    bool absoluteAllowed;
    Apply apply;
  };
  struct PendingCheck {
    Location where;
    const TypeInfo* type;
    const void* object;
  };
  Location here() const;
  std::string resolve(ObjectIndex& index, const PendingReference& ref, ResolvedPath& out) const;

  Faults& faults_;
  Assets& assets_;
  const LayerTable& layers_;
  const Origin* origin_ = nullptr;
  GameObject* holder_ = nullptr;
  GameObject* boundary_ = nullptr;
  mutable Shared file_;
  const TypeInfo* type_ = nullptr;
  Shared none_ = std::make_shared<const std::string>();
  std::string fieldPath_;  ///< "levels[0].name": the fields and entries entered, one string reused
  std::vector<PendingReference> references_;
  std::vector<std::function<void()>> work_;
  std::vector<PendingCheck> checks_;
};

}  // namespace ember
