#include "engine/data/detail/primitive_mesh.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/data/assets.h"
#include "engine/render/primitives.h"

namespace ember {
namespace {

/// Reads the parameters of one primitive object, each at its own field for the fault lines.
class Parameters {
 public:
  Parameters(const Json& json, ReadContext& ctx) : json_(json), ctx_(ctx) {}

  template <class V>
  V get(const char* name, V fallback) {
    auto it = json_.find(name);
    if (it == json_.end()) return fallback;
    auto scope = ctx_.field(name);
    V value = fallback;
    FieldCodec<V>::read(value, *it, ctx_);
    return value;
  }

 private:
  const Json& json_;
  ReadContext& ctx_;
};

struct PrimitiveKind {
  const char* name;
  std::vector<const char*> parameters;
  std::function<Mesh(Parameters&)> make;
};

const std::vector<PrimitiveKind>& kinds() {
  static const std::vector<PrimitiveKind> table = {
      {"box", {"size"}, [](Parameters& p) { return primitives::box(p.get("size", glm::vec3(1.0f))); }},
      {"sphere", {"segments", "rings"},
       [](Parameters& p) {
         return primitives::sphere(p.get("segments", primitives::kSphereSegments), p.get("rings", primitives::kSphereRings));
       }},
      {"cylinder", {"segments"},
       [](Parameters& p) { return primitives::cylinder(p.get("segments", primitives::kCylinderSegments)); }},
      {"capsule", {"height", "segments", "rings"},
       [](Parameters& p) {
         return primitives::capsule(p.get("height", 2.0f), p.get("segments", primitives::kCapsuleSegments),
                                    p.get("rings", primitives::kCapsuleRings));
       }},
      {"plane", {"subdivisions"}, [](Parameters& p) { return primitives::plane(p.get("subdivisions", 1)); }},
      {"roundedBox", {"size", "radius", "segments"},
       [](Parameters& p) {
         return primitives::roundedBox(p.get("size", glm::vec3(1.0f)), p.get("radius", 0.1f),
                                       p.get("segments", primitives::kRoundedBoxSegments));
       }},
      {"roundedCylinder", {"edgeRadius", "segments", "edgeSegments"},
       [](Parameters& p) {
         return primitives::roundedCylinder(p.get("edgeRadius", 0.1f), p.get("segments", primitives::kCylinderSegments),
                                            p.get("edgeSegments", primitives::kRimSegments));
       }},
  };
  return table;
}

const PrimitiveKind* findKind(const std::string& name) {
  for (const PrimitiveKind& k : kinds())
    if (name == k.name) return &k;
  return nullptr;
}

std::string unknownPrimitive(const std::string& name) {
  std::string known;
  for (const PrimitiveKind& k : kinds()) known += std::string(known.empty() ? "" : ", ") + k.name;
  return "\"" + name + "\" is no primitive (" + known + ")";
}

/// The mesh of a primitive object whose kind is known, or null after its faults.
std::shared_ptr<const Mesh> makePrimitive(const PrimitiveKind& kind, const Json& value, ReadContext& ctx) {
  const size_t before = ctx.faults().size();
  for (const auto& [key, unused] : value.items()) {
    if (key == "primitive") continue;
    bool known = false;
    for (const char* p : kind.parameters) known = known || key == p;
    if (!known) {
      auto scope = ctx.field(key);
      ctx.fault(std::string("not a parameter of ") + kind.name);
    }
  }
  Parameters parameters(value, ctx);
  Mesh mesh = kind.make(parameters);
  if (ctx.faults().size() != before) return nullptr;
  return std::make_shared<const Mesh>(std::move(mesh));
}

}  // namespace

std::shared_ptr<const Mesh> readPrimitive(const Json& value, ReadContext& ctx) {
  if (value.is_string()) {
    const std::string& name = value.get_ref<const std::string&>();
    auto mesh = primitives::shared(name);
    if (!mesh) ctx.fault(unknownPrimitive(name));
    return mesh;
  }
  auto it = value.find("primitive");
  if (it == value.end() || !it->is_string()) {
    ctx.fault("a primitive object needs \"primitive\": a primitive name");
    return nullptr;
  }
  const PrimitiveKind* kind = findKind(it->get_ref<const std::string&>());
  if (!kind) {
    auto scope = ctx.field("primitive");
    ctx.fault(unknownPrimitive(it->get_ref<const std::string&>()));
    return nullptr;
  }
  // Prefabs instantiated many times read the same parameters each time: one mesh for them all,
  // found again by the authored value itself (field values lie in their origin's parsed file).
  const Origin* origin = ctx.origin();
  return ctx.assets().madeAt<Mesh>(
      &value, origin ? origin->document : nullptr, [&] { return value.dump(); },
      [&]() -> std::shared_ptr<const Mesh> { return makePrimitive(*kind, value, ctx); });
}

}  // namespace ember
