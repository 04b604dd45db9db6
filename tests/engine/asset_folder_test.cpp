#include "engine/core/asset_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/data/assets.h"
#include "tests/engine/temp_dir.h"

namespace ember {
namespace {

namespace fs = std::filesystem;

struct Refused {
  const char* path;
  void (*make)(const fs::path& root, const fs::path& entry);
  const char* error;
};

// Each refusal the disk gives is told again word for word, even once the disk would say
// otherwise, and a folder on the same root made afresh looks again.
TEST(AssetFolder, ARefusalFromTheDiskStandsUntilTheRootChanges) {
  const Refused cases[] = {
      {"a/none.json", [](const fs::path&, const fs::path&) {}, "\"a/none.json\": no such file in the assets folder"},
      {"a/dir.json", [](const fs::path&, const fs::path& entry) { fs::create_directory(entry); },
       "\"a/dir.json\": not a regular file"},
      {"a/pipe.json", [](const fs::path&, const fs::path& entry) { ASSERT_EQ(::mkfifo(entry.c_str(), 0600), 0); },
       "\"a/pipe.json\": not a regular file"},
      {"a/out.json",
       [](const fs::path& root, const fs::path& entry) {
         test::writeBytes(root.parent_path() / "outside.json", "{}");
         fs::create_symlink(root.parent_path() / "outside.json", entry);
       },
       "\"a/out.json\" leaves the assets folder through a link"},
      {"a/nowhere.json", [](const fs::path&, const fs::path& entry) { fs::create_symlink("gone.json", entry); },
       "\"a/nowhere.json\": no such file in the assets folder"},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.path);
    test::TempDir dir;
    const fs::path root = dir.path() / "assets";
    fs::create_directories(root / "a");
    const fs::path entry = root / c.path;
    c.make(root, entry);
    const AssetFolder folder(root);
    std::string error;
    EXPECT_EQ(folder.resolve(c.path, error), nullptr);
    EXPECT_EQ(error, c.error);
    fs::remove_all(entry);
    test::writeBytes(entry, "{}");
    error.clear();
    EXPECT_EQ(folder.resolve(c.path, error), nullptr);
    EXPECT_EQ(error, c.error);
    const AssetFolder again(root);
    const fs::path* file = again.resolve(c.path, error);
    ASSERT_NE(file, nullptr) << error;
    EXPECT_EQ(*file, fs::canonical(entry));
  }
}

TEST(AssetFolder, AFileThatVanishesAfterItWasFoundCannotBeRead) {
  test::TempDir dir;
  fs::create_directories(dir.path() / "a");
  test::writeBytes(dir.path() / "a/x.json", R"({"n": 1})");
  Assets assets(dir.path());
  std::string error;
  ASSERT_TRUE(assets.readJson("a/x.json", error)) << error;
  fs::remove(dir.path() / "a/x.json");
  EXPECT_NE(assets.resolve("a/x.json", error), nullptr);
  EXPECT_FALSE(assets.readJson("a/x.json", error));
  EXPECT_EQ(error, "\"a/x.json\": cannot be read");
}

}  // namespace
}  // namespace ember
