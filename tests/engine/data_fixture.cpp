#include "data_fixture.h"

#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

using namespace ember;

namespace datatest {

std::vector<std::string>& Probe::awakes() {
  static std::vector<std::string> list;
  return list;
}

void Probe::awake() { awakes().push_back(gameObject().path() + (other ? "+" : "-")); }

void registerTestTypes() {
  static const bool once = [] {
    Registry& r = Registry::instance();
    r.enumeration("TestFlavor", flavorNames);
    r.record<Spot>("TestSpot").field("point", &Spot::point).field("speed", &Spot::speed);
    r.record<Recipe>("TestRecipe").field("flavors", &Recipe::flavors).field("price", &Recipe::price);
    r.component<Marker>("TestMarker");
    r.component<Probe>("TestProbe")
        .field("flag", &Probe::flag)
        .field("count", &Probe::count)
        .field("speed", &Probe::speed)
        .field("label", &Probe::label)
        .field("offset", &Probe::offset)
        .field("turn", &Probe::turn)
        .field("flavor", &Probe::flavor)
        .field("mask", &Probe::mask)
        .field("target", &Probe::target)
        .field("other", &Probe::other)
        .field("cam", &Probe::cam)
        .field("spots", &Probe::spots)
        .field("spawn", &Probe::spawn)
        .field("recipe", &Probe::recipe)
        .field("onPoke", &Probe::onPoke)
        .method("Poke", &Probe::Poke)
        .check([](const Probe& p, Checker& c) {
          if (p.count < 0) c.fail("count", "must not be negative");
        });
    r.component<DerivedProbe>("TestDerivedProbe").base<Probe>().field("extra", &DerivedProbe::extra);
    return true;
  }();
  (void)once;
}

TempAssets::TempAssets() {
  const auto* test = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = "ember_data_" + std::to_string(getpid()) + "_" + test->test_suite_name() + "_" + test->name();
  for (char& ch : name)
    if (ch == '/') ch = '_';
  root_ = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(root_);
  std::filesystem::create_directories(root_);
}

TempAssets::~TempAssets() { std::filesystem::remove_all(root_); }

void TempAssets::write(const std::string& assetPath, const std::string& text) const {
  const auto file = root_ / assetPath;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

}  // namespace datatest
