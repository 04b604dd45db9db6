#pragma once
// Test-only authored types and a throw-away assets folder for the data module's tests.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/data/data.h"
#include "engine/render/camera.h"

namespace datatest {

enum class Flavor { none = 0, sweet = 1, sour = 2 };
inline constexpr auto flavorNames =
    std::to_array<ember::EnumName<Flavor>>({{Flavor::none, "none"}, {Flavor::sweet, "sweet"}, {Flavor::sour, "sour"}});

struct Spot {
  ember::Ref<ember::GameObject> point;
  float speed = 1.0f;
};

struct Recipe {
  std::vector<Flavor> flavors;
  int32_t price = 0;
};

struct Marker : ember::Component {};

struct Probe : ember::Component {
  bool flag = false;
  int32_t count = 0;
  float speed = 0.0f;
  std::string label;
  glm::vec3 offset{0.0f};
  glm::quat turn{1, 0, 0, 0};
  Flavor flavor = Flavor::none;
  ember::LayerMask mask;
  ember::Ref<ember::GameObject> target;
  ember::Ref<Probe> other;
  ember::Ref<ember::Camera> cam;
  std::vector<Spot> spots;
  ember::PrefabRef<Probe> spawn;
  ember::AssetRecord<Recipe> recipe;
  std::vector<ember::Binding> onPoke;
  int pokes = 0;

  /// Paths of awoken probes, with "+" when `other` was already resolved at awake.
  static std::vector<std::string>& awakes();
  void awake() override;
  void Poke() { ++pokes; }
};

struct DerivedProbe : Probe {
  float extra = 0.0f;
};

/// Registers the types above once.
void registerTestTypes();

/// A fresh assets folder under the system temp folder, removed afterwards.
class TempAssets {
 public:
  TempAssets();
  ~TempAssets();
  const std::filesystem::path& root() const { return root_; }
  void write(const std::string& assetPath, const std::string& text) const;

 private:
  std::filesystem::path root_;
};

}  // namespace datatest
