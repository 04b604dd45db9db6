#include "engine/data/detail/mesh_json.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/field_codec.h"
#include "engine/data/json.h"

namespace ember {
namespace {

// What the next value fills: a field of the mesh, of its last sub-mesh or of its last blend shape.
enum class Slot : uint8_t {
  None, MeshName, Positions, Normals, Uvs, Indices, SubMeshes, BlendShapes,
  IndexStart, IndexCount, ShapeName, PositionDeltas, NormalDeltas, FullWeight
};

// An open object or list, innermost last.
enum class Open : uint8_t { Mesh, SubMesh, Shape, Vec3List, Vec2List, IndexList, SubMeshList, ShapeList, Tuple };

struct KeyOf {
  const char* key;
  Slot slot;
};
constexpr KeyOf kMeshKeys[] = {{"name", Slot::MeshName},   {"positions", Slot::Positions}, {"normals", Slot::Normals},
                               {"uvs", Slot::Uvs},         {"indices", Slot::Indices},     {"subMeshes", Slot::SubMeshes},
                               {"blendShapes", Slot::BlendShapes}};
constexpr KeyOf kSubMeshKeys[] = {{"indexStart", Slot::IndexStart}, {"indexCount", Slot::IndexCount}};
constexpr KeyOf kShapeKeys[] = {{"name", Slot::ShapeName},
                                {"positionDeltas", Slot::PositionDeltas},
                                {"normalDeltas", Slot::NormalDeltas},
                                {"fullWeight", Slot::FullWeight}};

// The parser's events, as nlohmann::json's SAX interface names them; any false ends the parse.
class MeshEvents {
 public:
  using number_integer_t = Json::number_integer_t;
  using number_unsigned_t = Json::number_unsigned_t;
  using number_float_t = Json::number_float_t;
  using string_t = Json::string_t;
  using binary_t = Json::binary_t;

  explicit MeshEvents(Mesh& mesh) : mesh_(mesh) {}

  bool null() { return false; }
  bool boolean(bool) { return false; }
  bool binary(binary_t&) { return false; }
  bool number_float(number_float_t value, const string_t&) { return number(value, std::nullopt); }
  bool number_integer(number_integer_t value) {
    return number(static_cast<double>(value), value >= 0 ? std::optional<uint64_t>(value) : std::nullopt);
  }
  bool number_unsigned(number_unsigned_t value) { return number(static_cast<double>(value), value); }

  bool string(string_t& value) {
    if (pending_ == Slot::MeshName) mesh_.name = value;
    else if (pending_ == Slot::ShapeName) mesh_.blendShapes.back().name = value;
    else return false;
    pending_ = Slot::None;
    return true;
  }

  bool start_object(std::size_t) {
    if (open_.empty()) return push(Open::Mesh);
    if (pending_ != Slot::None) return false;
    objectSeen_ = 0;
    if (open_.back() == Open::SubMeshList) {
      mesh_.subMeshes.emplace_back();
      return push(Open::SubMesh);
    }
    if (open_.back() == Open::ShapeList) {
      mesh_.blendShapes.emplace_back();
      return push(Open::Shape);
    }
    return false;
  }
  bool key(string_t& name) {
    const Open in = open_.back();
    const auto find = [&](const auto& keys) {
      for (const KeyOf& k : keys)
        if (name == k.key) return k.slot;
      return Slot::None;
    };
    const Slot slot = in == Open::Mesh ? find(kMeshKeys) : in == Open::SubMesh ? find(kSubMeshKeys) : find(kShapeKeys);
    if (slot == Slot::None) return false;
    // A key given twice leaves its last value: the record reader decides what that means.
    uint32_t& seen = in == Open::Mesh ? seen_ : objectSeen_;
    const uint32_t bit = 1u << static_cast<unsigned>(slot);
    if (seen & bit) return false;
    seen |= bit;
    pending_ = slot;
    return true;
  }
  bool end_object() {
    open_.pop_back();
    return true;
  }

  bool start_array(std::size_t) {
    if (open_.empty()) return false;
    const Open in = open_.back();
    if (in == Open::Vec3List || in == Open::Vec2List) {
      if (in == Open::Vec3List) tuple_ = &vec3s_->emplace_back(0.0f).x;
      else tuple_ = &vec2s_->emplace_back(0.0f).x;
      tupleSize_ = in == Open::Vec3List ? 3 : 2;
      tupleCount_ = 0;
      return push(Open::Tuple);
    }
    const Slot slot = pending_;
    pending_ = Slot::None;
    switch (slot) {
      case Slot::Positions: return vec3List(mesh_.positions);
      case Slot::Normals: return vec3List(mesh_.normals);
      case Slot::Uvs:
        vec2s_ = &mesh_.uvs;
        return push(Open::Vec2List);
      case Slot::Indices: return push(Open::IndexList);
      case Slot::SubMeshes: return push(Open::SubMeshList);
      case Slot::BlendShapes: return push(Open::ShapeList);
      case Slot::PositionDeltas: return vec3List(mesh_.blendShapes.back().positionDeltas);
      case Slot::NormalDeltas: return vec3List(mesh_.blendShapes.back().normalDeltas);
      default: return false;
    }
  }
  bool end_array() {
    if (open_.back() == Open::Tuple && tupleCount_ != tupleSize_) return false;
    open_.pop_back();
    return true;
  }

  template <class Exception>
  bool parse_error(std::size_t, const std::string&, const Exception&) {
    return false;
  }

 private:
  bool push(Open what) {
    open_.push_back(what);
    return true;
  }
  bool vec3List(std::vector<glm::vec3>& list) {
    vec3s_ = &list;
    return push(Open::Vec3List);
  }
  bool wantsIndex() const {
    return (!open_.empty() && open_.back() == Open::IndexList) || pending_ == Slot::IndexStart ||
           pending_ == Slot::IndexCount;
  }

  // `index`: the number as an index would read it, when it is a whole number that is not negative.
  bool number(double value, std::optional<uint64_t> index) {
    if (open_.empty()) return false;
    if (wantsIndex()) {
      if (!index || *index > std::numeric_limits<uint32_t>::max()) return false;
      const auto i = static_cast<uint32_t>(*index);
      if (open_.back() == Open::IndexList) mesh_.indices.push_back(i);
      else if (pending_ == Slot::IndexStart) mesh_.subMeshes.back().indexStart = i;
      else mesh_.subMeshes.back().indexCount = i;
      pending_ = Slot::None;
      return true;
    }
    if (!std::isfinite(value) || std::abs(value) > kLargestSceneNumber) return false;
    if (open_.back() == Open::Tuple) {
      if (tupleCount_ == tupleSize_) return false;
      tuple_[tupleCount_++] = static_cast<float>(value);
      return true;
    }
    if (pending_ != Slot::FullWeight) return false;
    mesh_.blendShapes.back().fullWeight = static_cast<float>(value);
    pending_ = Slot::None;
    return true;
  }

  Mesh& mesh_;
  std::vector<Open> open_;
  Slot pending_ = Slot::None;
  uint32_t seen_ = 0;        ///< the mesh's keys met so far, one bit per slot
  uint32_t objectSeen_ = 0;  ///< the keys met in the open sub-mesh or blend shape
  std::vector<glm::vec3>* vec3s_ = nullptr;
  std::vector<glm::vec2>* vec2s_ = nullptr;
  float* tuple_ = nullptr;
  int tupleSize_ = 0;
  int tupleCount_ = 0;
};

}  // namespace

bool readMeshJson(std::string_view text, Mesh& mesh) {
  mesh = Mesh{};
  MeshEvents events(mesh);
  try {
    return Json::sax_parse(text.begin(), text.end(), &events);
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace ember
