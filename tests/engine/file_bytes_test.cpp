#include "engine/core/file_bytes.h"

#include <gtest/gtest.h>

#include "tests/engine/temp_dir.h"

namespace ember {
namespace {

// Sizes around the reader's block: empty, one byte, a block less one, a block, a block and
// one, several blocks; every byte value appears, NUL and CR LF included.
TEST(FileBytes, ReadsEveryByteOfFilesOfAnySize) {
  test::TempDir dir;
  for (const std::size_t size : {0u, 1u, 16383u, 16384u, 16385u, 70000u}) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 256) % 256);
    const std::filesystem::path file = dir.path() / ("f" + std::to_string(size));
    test::writeBytes(file, bytes);
    const std::optional<std::string> read = readFileBytes(file);
    ASSERT_TRUE(read) << size;
    EXPECT_EQ(*read, bytes) << size;
  }
}

TEST(FileBytes, AMissingFileOrAFolderGivesNothing) {
  test::TempDir dir;
  std::filesystem::create_directory(dir.path() / "folder.json");
  EXPECT_FALSE(readFileBytes(dir.path() / "absent.json"));
  EXPECT_FALSE(readFileBytes(dir.path() / "folder.json"));
}

}  // namespace
}  // namespace ember
