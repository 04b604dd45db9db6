#pragma once
// Objects by name for the references of one load: the world's roots, and the children of each
// parent asked about, each looked up once, so that resolving every reference of a scene takes
// time in proportion to the references, not to the references times the objects. Of two
// children of one name the first wins, as with Transform::find; roots of one name are all
// kept, as World::find tries each.
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ember {

class GameObject;
class Transform;
class World;

class ObjectIndex {
 public:
  explicit ObjectIndex(World& world);

  /// The live roots named `name`, in the world's order.
  const std::vector<GameObject*>& roots(std::string_view name) const;
  /// The first child of `parent` named `name`, or null.
  GameObject* child(const Transform& parent, std::string_view name);

 private:
  using Names = std::unordered_map<std::string_view, GameObject*>;
  std::unordered_map<std::string_view, std::vector<GameObject*>> roots_;
  std::unordered_map<const Transform*, Names> children_;
};

}  // namespace ember
