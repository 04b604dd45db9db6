// The monkey soak: random input over every screen, mixed with the bot's play, checked after
// every frame.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "tests/e2e/process.h"

using ember::test::freshDir;
using ember::test::runEmber;

namespace {

TEST(Monkey, AShortSoakEndsLevelsWithEveryCheckHolding) {
  const auto dir = freshDir("monkey");
  const auto r = runEmber("--headless --monkey 100 --seed 11 --data-dir data", dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::smatch figures;
  // The match keeps iterators into r.out, so r has to outlive figures; group 0 is the whole line
  // and the counts start at 1.
  ASSERT_TRUE(std::regex_search(r.out, figures,
                                std::regex("monkey: 100 s of game time, ([0-9]+) levels, ([0-9]+) checks, ([0-9]+) "
                                           "gestures, peak resident memory [0-9]+ MiB")))
      << r.out;
  EXPECT_GE(std::stoi(figures[1]), 2);
  // Over 100 s of game time this asks for more than 60 checks a second.
  EXPECT_GT(std::stoll(figures[2]), 6000);  // several per frame
  EXPECT_GT(std::stoi(figures[3]), 10);
}

TEST(Monkey, AnErrorLineFailsTheSoakAndIsNamed) {
  const auto dir = freshDir("monkey-error");
  std::filesystem::create_directories(dir / "data");
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // game starts.
  std::ofstream(dir / "data" / "settings.json") << R"({"udata": "{\"moneyAmount\": \"lots\"}"})";
  const auto r = runEmber("--headless --monkey 10 --seed 1 --data-dir data", dir);
  EXPECT_EQ(r.exitCode, 1);
  ASSERT_FALSE(r.errLines().empty());
  // Searching back from position 0 can only match at the start, so the last error line must begin
  // with this.
  EXPECT_EQ(r.errLines().back().rfind("monkey: at 0.0", 0), 0u) << r.err;
  EXPECT_NE(r.errLines().back().find("error line: SaveLoad: "), std::string::npos) << r.err;
}

}  // namespace
