#include <gtest/gtest.h>

#include <stdlib.h>

#include "engine/core/log.h"
#include "engine/store/data_dir.h"
#include "engine/store/settings_store.h"
#include "temp_dir.h"

using namespace ember;
using ember::test::TempDir;
using ember::test::writeBytes;
namespace fs = std::filesystem;

TEST(DataDirectory, ARequestedFolderIsCreatedWithItsParents) {
  TempDir root;
  const fs::path wanted = root.path() / "a" / "b" / "data";
  ScopedCapture errors(LogChannel::Error);
  EXPECT_EQ(dataDirectory(wanted.string()), wanted);
  EXPECT_TRUE(fs::is_directory(wanted));
  EXPECT_EQ(dataDirectory(wanted.string()), wanted) << "an existing folder is fine too";
  EXPECT_TRUE(errors.lines().empty());
  EXPECT_TRUE(SettingsStore::open(wanted).set("udata", "{}"));
}

TEST(DataDirectory, AFolderThatCannotBeMadeIsReported) {
  TempDir root;
  writeBytes(root.path() / "file", "not a folder");
  const struct {
    const char* name;
    fs::path wanted;
  } cases[] = {
      {"below a file", root.path() / "file" / "data"},
      {"is a file", root.path() / "file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedCapture errors(LogChannel::Error);
    EXPECT_EQ(dataDirectory(c.wanted.string()), std::nullopt);
    ASSERT_EQ(errors.lines().size(), 1u);
    EXPECT_NE(errors.lines()[0].find(c.wanted.string()), std::string::npos) << errors.lines()[0];
  }
}

TEST(DataDirectory, WithoutARequestItIsTheUsersPrefFolder) {
  TempDir home;
  const char* old = getenv("XDG_DATA_HOME");
  const std::string saved = old ? old : "";
  setenv("XDG_DATA_HOME", home.path().c_str(), 1);
  const auto dir = dataDirectory("");
  if (old)
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");

  ASSERT_TRUE(dir.has_value());
  EXPECT_TRUE(fs::is_directory(*dir));
  EXPECT_EQ(*dir, home.path() / "Ember" / "Ember");
}
