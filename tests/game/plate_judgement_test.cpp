// The judgement of a plate against an order, without a kitchen: verdict, stars and the lines.
#include <gtest/gtest.h>

#include "game/flow/plate_judgement.h"

using namespace ember::game;

namespace {

constexpr auto kMeat = FoodType::meat;
constexpr auto kPepper = FoodType::pepper;
constexpr auto kOnion = FoodType::onion;

// One row of the table. The plate is written as the doneness of its main foods, then the kinds
// lying on it, so {{wellDone}, {kMeat, kPepper}} is one well done main food and two kinds. The two
// lists are independent, so a row has to keep them consistent itself.
struct PlateCase {
  const char* name;
  ServedPlate plate;
  std::vector<FoodType> order;
  EndGameFeedback verdict;
  int32_t stars;
  std::vector<std::string> lines;
  const char* resultLine;
};

// googletest finds this overload by argument-dependent lookup when it prints a parameter; without
// it a failing row would show up as a dump of the struct's bytes.
void PrintTo(const PlateCase& c, std::ostream* os) { *os << c.name; }

class PlateJudgementTable : public ::testing::TestWithParam<PlateCase> {};

TEST_P(PlateJudgementTable, GivesTheVerdictTheStarsAndTheLines) {
  const PlateCase& c = GetParam();
  SO_Recepie order;
  order.foodType = c.order;
  // The order asks for well done in each row, so the doneness on the plate alone decides whether
  // the main foods pass.
  order.foodCookStatus = CookStatus::wellDone;
  const PlateJudgement judgement = judgePlate(c.plate, order);
  EXPECT_EQ(judgement.verdict, c.verdict);
  EXPECT_EQ(judgement.starCount, c.stars);
  // Whole vectors are compared, so a surplus line, a missing one or a swapped pair fails the row.
  // The result line is held apart from them.
  EXPECT_EQ(judgement.lines, c.lines);
  EXPECT_EQ(judgement.resultLine, c.resultLine);
}

// A differing number of kinds gives missingSideFood both ways, with 1 or 3 kinds against an order
// of 2; wrongCookedFood needs equal counts. sameCountOtherRepeats has meat once and pepper twice
// against meat twice and pepper once, so comparing sets of kinds would not tell them apart. In
// rawBeforeWrongDoneness the rare food comes first and the uncooked one still decides. The lambda
// at the end makes the row's name the test's name, which has to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Plates, PlateJudgementTable,
    ::testing::Values(
        PlateCase{"allCorrect", {{CookStatus::wellDone}, {kMeat, kPepper}}, {kMeat, kPepper},
                  EndGameFeedback::none, 3, {"Main products are well cooked.", "ALL foods are correct."},
                  "Final result is :none"},
        PlateCase{"kindsInAnyOrder", {{CookStatus::wellDone}, {kPepper, kMeat}}, {kMeat, kPepper},
                  EndGameFeedback::none, 3, {"Main products are well cooked.", "ALL foods are correct."},
                  "Final result is :none"},
        PlateCase{"sideMissing", {{CookStatus::wellDone}, {kMeat}}, {kMeat, kPepper},
                  EndGameFeedback::missingSideFood, 2, {"Main products are well cooked.", "Missing side food."},
                  "Final result is :missingSideFood"},
        PlateCase{"sideExtra", {{CookStatus::wellDone}, {kMeat, kPepper, kOnion}}, {kMeat, kPepper},
                  EndGameFeedback::missingSideFood, 2, {"Main products are well cooked.", "Missing side food."},
                  "Final result is :missingSideFood"},
        PlateCase{"wrongSide", {{CookStatus::wellDone}, {kMeat, kOnion}}, {kMeat, kPepper},
                  EndGameFeedback::wrongCookedFood, 2,
                  {"Main products are well cooked.", "Side foods are not correct."},
                  "Final result is :wrongCookedFood"},
        PlateCase{"sameCountOtherRepeats", {{CookStatus::wellDone}, {kMeat, kPepper, kPepper}},
                  {kMeat, kPepper, kMeat}, EndGameFeedback::wrongCookedFood, 2,
                  {"Main products are well cooked.", "Side foods are not correct."},
                  "Final result is :wrongCookedFood"},
        // No line on the kinds when the counts match, whatever the main foods gave.
        PlateCase{"wrongDoneness", {{CookStatus::medium}, {kMeat, kPepper}}, {kMeat, kPepper},
                  EndGameFeedback::wrongCookedMainFood, 1, {"Main products are not cooked well."},
                  "Final result is :wrongCookedMainFood"},
        PlateCase{"wrongDonenessAndSideMissing", {{CookStatus::rare}, {kMeat}}, {kMeat, kPepper},
                  EndGameFeedback::wrongCookedMainFood, 1,
                  {"Main products are not cooked well.", "Missing side food."},
                  "Final result is :wrongCookedMainFood"},
        PlateCase{"rawBeforeWrongDoneness", {{CookStatus::rare, CookStatus::notCooked}, {kMeat, kMeat}},
                  {kMeat, kPepper}, EndGameFeedback::notCookedMainFood, 1, {"Main products are not cooked."},
                  "Final result is :notCookedMainFood"},
        PlateCase{"noMainFood", {{}, {kPepper, kOnion}}, {kMeat, kPepper}, EndGameFeedback::noMainFood, 1,
                  {"There is no main product on plate."}, "Final result is :noMainFood"},
        PlateCase{"emptyPlate", {{}, {}}, {kMeat, kPepper}, EndGameFeedback::noMainFood, 1,
                  {"There is no main product on plate.", "Missing side food."}, "Final result is :noMainFood"}),
    [](const auto& info) { return std::string(info.param.name); });

// Calls starsFor directly, without a plate, so a failure here points at the mapping from verdict
// to stars and not at the judging.
TEST(PlateJudgement, StarsFollowTheFinalVerdict) {
  EXPECT_EQ(starsFor(EndGameFeedback::none), 3);
  EXPECT_EQ(starsFor(EndGameFeedback::missingSideFood), 2);
  EXPECT_EQ(starsFor(EndGameFeedback::wrongCookedFood), 2);
  EXPECT_EQ(starsFor(EndGameFeedback::noMainFood), 1);
  EXPECT_EQ(starsFor(EndGameFeedback::notCookedMainFood), 1);
  EXPECT_EQ(starsFor(EndGameFeedback::wrongCookedMainFood), 1);
}

}  // namespace
