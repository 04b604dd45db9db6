// The food types as authored data: a whole food prefab loads, and one that lacks what the
// code relies on fails its load naming each missing field.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/registry.h"
#include "game/kitchen/grill_food.h"
#include "tests/engine/temp_dir.h"
#include "tests/game/food_prefab.h"

namespace ember::game::testing {
namespace {

std::string without(std::string json, const std::string& piece) {
  const size_t at = json.find(piece);
  EXPECT_NE(at, std::string::npos) << piece;
  if (at != std::string::npos) json.erase(at, piece.size());
  return json;
}

bool anyLineHas(const ScopedCapture& log, const std::string& text) {
  for (const std::string& line : log.lines())
    if (line.find(text) != std::string::npos) return true;
  return false;
}

TEST(FoodRegistration, AWholeFoodPrefabLoadsAndBuildsWithItsFields) {
  test::TempDir dir;
  Assets assets(dir.path());
  ScopedCapture errors(LogChannel::Error);
  auto prefab = loadPrefab(assets, "prefabs/meat.json", foodPrefabJson("meat", "mainFood"));
  ASSERT_NE(prefab, nullptr) << (errors.lines().empty() ? "" : errors.lines().front());
  EXPECT_TRUE(prefab->rootCarries<GrillFood>());
  EXPECT_EQ(Registry::enumName(GrillFood::CookSide::front), "front");
  EXPECT_EQ(Registry::enumName(GrillFood::CookSide::back), "back");
}

TEST(FoodRegistration, AFoodWithoutItsSliderOrRenderersFailsItsLoad) {
  test::TempDir dir;
  Assets assets(dir.path());
  std::string json = foodPrefabJson("pepper", "sideFood");
  json = without(json, R"("cookSlider": "Slider",)");
  json = without(json, R"("frontRenderer": "Front",)");
  ScopedCapture errors(LogChannel::Error);
  EXPECT_EQ(loadPrefab(assets, "prefabs/pepper.json", json), nullptr);
  EXPECT_TRUE(anyLineHas(errors, "GrillFood.cookSlider"));
  EXPECT_TRUE(anyLineHas(errors, "GrillFood.frontRenderer"));
  EXPECT_FALSE(anyLineHas(errors, "GrillFood.backRenderer"));
}

TEST(FoodRegistration, ASliderWithoutItsEngineSliderFailsItsLoad) {
  test::TempDir dir;
  Assets assets(dir.path());
  const std::string json = without(foodPrefabJson("onion", "sideFood"), R"(, "fields": {"cookSlider": "."})");
  ScopedCapture errors(LogChannel::Error);
  EXPECT_EQ(loadPrefab(assets, "prefabs/onion.json", json), nullptr);
  EXPECT_TRUE(anyLineHas(errors, "CookSlider.cookSlider"));
}

}  // namespace
}  // namespace ember::game::testing
