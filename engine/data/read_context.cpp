#include "engine/data/read_context.h"

#include <optional>

#include "engine/data/checker.h"
#include "engine/data/detail/object_index.h"
#include "engine/data/registry.h"
#include "engine/scene/world.h"

namespace ember {
namespace {

/// `path` below `from`, as Transform::find reads it.
GameObject* findBelow(ObjectIndex& index, GameObject* from, std::string_view path) {
  GameObject* current = from;
  while (current && !path.empty()) {
    const size_t next = path.find('/');
    const std::string_view name = path.substr(0, next);
    path = next == std::string_view::npos ? std::string_view{} : path.substr(next + 1);
    if (name.empty() || name == ".") continue;
    if (name == "..") {
      Transform* parent = current->transform().parent();
      current = parent ? &parent->gameObject() : nullptr;
      continue;
    }
    current = index.child(current->transform(), name);
  }
  return current;
}

/// "Root/Child/Leaf" from the roots, as World::find reads "/Root/Child/Leaf": each root of
/// that name in turn.
GameObject* findAbsolute(ObjectIndex& index, std::string_view path) {
  const size_t slash = path.find('/');
  const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  for (GameObject* root : index.roots(path.substr(0, slash)))
    if (GameObject* found = findBelow(index, root, rest)) return found;
  return nullptr;
}

}  // namespace

ReadContext::ReadContext(Faults& faults, Assets& assets, const LayerTable& layers)
    : faults_(faults), assets_(assets), layers_(layers) {}

void ReadContext::setSource(const Origin* origin, GameObject* holder, GameObject* boundary, const TypeInfo& type) {
  origin_ = origin;
  holder_ = holder;
  boundary_ = boundary;
  type_ = &type;
  fieldPath_.clear();
}

ReadContext::Scope ReadContext::field(std::string_view name) {
  const size_t before = fieldPath_.size();
  if (before != 0) fieldPath_ += '.';
  fieldPath_ += name;
  return Scope(fieldPath_, before);
}

ReadContext::Scope ReadContext::index(size_t i) {
  const size_t before = fieldPath_.size();
  fieldPath_ += '[';
  fieldPath_ += std::to_string(i);
  fieldPath_ += ']';
  return Scope(fieldPath_, before);
}

const std::string& ReadContext::Location::typeName() const {
  static const std::string none;
  return type ? type->name : none;
}

std::string ReadContext::Location::field() const {
  if (fieldPath.empty()) return typeName();
  return typeName().empty() ? fieldPath : typeName() + "." + fieldPath;
}

std::string ReadContext::Location::objectPath() const { return holder ? holder->path() : std::string(); }

ReadContext::Location ReadContext::here() const {
  Location l;
  if (!origin_) {
    l.file = none_;
  } else {
    if (!file_ || *file_ != origin_->file) file_ = std::make_shared<const std::string>(origin_->file);
    l.file = file_;
  }
  l.holder = holder_;
  l.type = type_;
  l.fieldPath = fieldPath_;
  return l;
}

void ReadContext::fault(std::string_view what) {
  const Location l = here();
  faults_.add(*l.file, l.objectPath(), l.field(), what);
}

void ReadContext::deferReference(std::string path, Apply apply) {
  if (!holder_) {
    fault("references cannot be authored in an asset file; leave it null");
    return;
  }
  references_.push_back({here(), std::move(path), holder_, boundary_, !(origin_ && origin_->prefab), std::move(apply)});
}

void ReadContext::defer(std::function<void()> work) { work_.push_back(std::move(work)); }

void ReadContext::deferCheck(const TypeInfo& type, const void* object) {
  // Most types have no rules: they cost no place for fault lines.
  if (type.hasChecks()) checks_.push_back({here(), &type, object});
}

std::string ReadContext::resolve(ObjectIndex& index, const PendingReference& ref, ResolvedPath& out) const {
  std::string_view path = ref.path;
  const size_t hash = path.find('#');
  std::string_view objectPath = path.substr(0, hash);
  if (hash != std::string_view::npos) out.typeName = std::string(path.substr(hash + 1));
  if (!objectPath.empty() && objectPath.front() == '/') {
    if (!ref.absoluteAllowed) return "\"" + ref.path + "\": a prefab may only use relative references";
    out.object = findAbsolute(index, objectPath.substr(1));
    if (!out.object) return "\"" + ref.path + "\": no such object";
  } else {
    GameObject* current = ref.holder;
    while (!objectPath.empty()) {
      const size_t slash = objectPath.find('/');
      const std::string_view name = objectPath.substr(0, slash);
      objectPath = slash == std::string_view::npos ? std::string_view{} : objectPath.substr(slash + 1);
      if (name.empty() || name == ".") continue;
      if (name == "..") {
        if (current == ref.boundary) return "\"" + ref.path + "\" climbs above the prefab's root";
        Transform* parent = current->transform().parent();
        if (!parent) return "\"" + ref.path + "\" climbs above the scene's roots";
        current = &parent->gameObject();
        continue;
      }
      GameObject* child = index.child(current->transform(), name);
      if (!child) return "\"" + ref.path + "\": no object \"" + std::string(name) + "\" under " + current->path();
      current = child;
    }
    out.object = current;
  }
  if (hash == std::string_view::npos) return {};
  const TypeInfo* type = Registry::instance().find(out.typeName);
  if (!type) return "\"" + ref.path + "\": unknown component type " + out.typeName;
  if (!type->component) return "\"" + ref.path + "\": " + out.typeName + " is not a component type";
  for (auto& c : out.object->components())
    if (type->isInstance(*c)) {
      out.component = c.get();
      return {};
    }
  return "\"" + ref.path + "\": " + out.object->path() + " has no " + out.typeName + " component";
}

void ReadContext::finish(World* world) {
  std::optional<ObjectIndex> index;
  if (!references_.empty()) index.emplace(*world);
  for (const PendingReference& ref : references_) {
    ResolvedPath resolved;
    resolved.path = ref.path;
    std::string error = resolve(*index, ref, resolved);
    if (error.empty()) error = ref.apply(resolved);
    if (!error.empty()) faults_.add(*ref.where.file, ref.where.objectPath(), ref.where.field(), error);
  }
  references_.clear();
  for (auto& work : work_) work();
  work_.clear();
  for (const PendingCheck& check : checks_) {
    Checker checker(faults_, *check.where.file, check.where.holder, check.where.typeName(), check.where.fieldPath);
    check.type->runChecks(check.object, checker);
  }
  checks_.clear();
}

}  // namespace ember
