// What the customer shows: the order's picture and doneness text, and after the verdict a
// feedback line picked from the verdict's list with its emoji, which a new order takes away.
#include <gtest/gtest.h>

#include "customer_rig.h"
#include "engine/core/random.h"

namespace ember::game::testing {
namespace {

RecepieRef order(CookStatus doneness, const std::string& picture = "textures/order.png") {
  auto recepie = std::make_shared<SO_Recepie>();
  recepie->foodType = {FoodType::meat};
  recepie->foodCookStatus = doneness;
  recepie->recepieImage = picture;
  return recepie;
}

/// A customer whose six lists have different lengths and lines named after their list.
class FeedbackRig : public CustomerRig {
 public:
  FeedbackRig() {
    customer->perfectFeedbacks = lines({"perfect0", "perfect1"});
    customer->noMainFoodFeedback = lines({"noMain0", "noMain1", "noMain2"});
    customer->rawMainFoodFeedback = lines({"raw0", "raw1", "raw2", "raw3"});
    customer->wrongCookedMainFoodFeedback = lines({"wrongMain0", "wrongMain1", "wrongMain2", "wrongMain3", "wrongMain4"});
    customer->missingSideFoodFeedback = lines({"missingSide0"});
    customer->wrongSideFoodFeedback = lines({"wrongSide0", "wrongSide1", "wrongSide2"});
    finish();
    tick();
  }
  bool orderShown() const { return display->gameObject().activeSelf() && recepieText->gameObject().activeSelf(); }
  bool feedbackShown() const { return feedbackText->gameObject().activeSelf(); }
  size_t emojisUnderSpawnPoint() const { return emojiSpawnPoint->transform().childCount(); }
};

struct OrderTextCase {
  CookStatus doneness;
  const char* text;
};

// Without it gtest prints the case's bytes into the test's name: the padding is never set.
void PrintTo(const OrderTextCase& c, std::ostream* os) { *os << c.text; }

class CustomerOrderTextTest : public ::testing::TestWithParam<OrderTextCase> {};

TEST_P(CustomerOrderTextTest, ShowsThePictureAndTheDonenessText) {
  FeedbackRig rig;
  rig.customer->SetCustomerRecepie(order(GetParam().doneness, "textures/steak.png"));
  EXPECT_EQ(rig.recepieText->text, GetParam().text);
  EXPECT_EQ(rig.display->sprite, "textures/steak.png");
  EXPECT_EQ(rig.customer->currentRecepie->foodCookStatus, GetParam().doneness);
  EXPECT_TRUE(rig.orderShown());
  EXPECT_FALSE(rig.feedbackShown());
}

INSTANTIATE_TEST_SUITE_P(Customer, CustomerOrderTextTest,
                         ::testing::Values(OrderTextCase{CookStatus::notCooked, "Not Cooked Please !"},
                                           OrderTextCase{CookStatus::rare, "Rare Please !"},
                                           OrderTextCase{CookStatus::medium, "Medium Please !"},
                                           OrderTextCase{CookStatus::wellDone, "Welldone Please !"}));

TEST(CustomerOrder, AnUnknownDonenessKeepsThePreviousTextButShowsTheNewPicture) {
  FeedbackRig rig;
  rig.customer->SetCustomerRecepie(order(CookStatus::rare));
  rig.customer->SetCustomerRecepie(order(static_cast<CookStatus>(9), "textures/other.png"));
  EXPECT_EQ(rig.recepieText->text, "Rare Please !");
  EXPECT_EQ(rig.display->sprite, "textures/other.png");
}

TEST(CustomerOrder, ANewOrderDestroysTheEmojiAndHidesTheFeedback) {
  FeedbackRig rig;
  rig.customer->SetCustomerRecepie(order(CookStatus::medium));
  rig.customer->DisplayEndGameCustomerFeedback(EndGameFeedback::missingSideFood);
  EXPECT_FALSE(rig.orderShown());
  EXPECT_TRUE(rig.feedbackShown());
  EXPECT_EQ(rig.feedbackText->text, "missingSide0");
  const Ref<GameObject> emoji = rig.customer->spawnedEmoji;
  ASSERT_TRUE(emoji);
  EXPECT_EQ(emoji->name(), "missingSide0");
  EXPECT_EQ(emoji->transform().parent(), &rig.emojiSpawnPoint->transform());

  rig.customer->SetCustomerRecepie(order(CookStatus::wellDone));
  EXPECT_FALSE(rig.customer->spawnedEmoji.isSet());
  EXPECT_TRUE(rig.orderShown());
  EXPECT_FALSE(rig.feedbackShown());
  rig.tick();
  EXPECT_FALSE(emoji);
  EXPECT_EQ(rig.emojisUnderSpawnPoint(), 0u);
}

struct VerdictCase {
  EndGameFeedback verdict;
  const char* list;  ///< the prefix of the lines of the list it must pick from
  int count;
};

void PrintTo(const VerdictCase& c, std::ostream* os) { *os << c.list; }

class CustomerVerdictTest : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(CustomerVerdictTest, PicksUniformlyFromTheVerdictsList) {
  const VerdictCase& c = GetParam();
  FeedbackRig rig;
  constexpr int kPicks = 12;
  Random::seed(77);
  std::vector<std::string> shown;
  for (int i = 0; i < kPicks; ++i) {
    rig.customer->SetCustomerRecepie(order(CookStatus::rare));
    rig.customer->DisplayEndGameCustomerFeedback(c.verdict);
    ASSERT_TRUE(rig.customer->spawnedEmoji);
    EXPECT_EQ(rig.customer->spawnedEmoji->name(), rig.feedbackText->text);
    shown.push_back(rig.feedbackText->text);
  }
  Random::seed(77);
  std::vector<std::string> expected;
  for (int i = 0; i < kPicks; ++i) expected.push_back(c.list + std::to_string(Random::range(0, c.count)));
  EXPECT_EQ(shown, expected);
}

INSTANTIATE_TEST_SUITE_P(Customer, CustomerVerdictTest,
                         ::testing::Values(VerdictCase{EndGameFeedback::none, "perfect", 2},
                                           VerdictCase{EndGameFeedback::noMainFood, "noMain", 3},
                                           VerdictCase{EndGameFeedback::notCookedMainFood, "raw", 4},
                                           VerdictCase{EndGameFeedback::wrongCookedMainFood, "wrongMain", 5},
                                           VerdictCase{EndGameFeedback::missingSideFood, "missingSide", 1},
                                           VerdictCase{EndGameFeedback::wrongCookedFood, "wrongSide", 3}));

TEST(CustomerVerdict, AnUnknownVerdictShowsTheLabelUnchangedWithoutAnEmoji) {
  FeedbackRig rig;
  rig.feedbackText->text = "earlier line";
  rig.customer->SetCustomerRecepie(order(CookStatus::rare));
  Random::seed(5);
  const int before = Random::range(0, 1000);
  Random::seed(5);
  rig.customer->DisplayEndGameCustomerFeedback(static_cast<EndGameFeedback>(42));
  EXPECT_EQ(Random::range(0, 1000), before) << "no pick was drawn";
  EXPECT_TRUE(rig.feedbackShown());
  EXPECT_FALSE(rig.orderShown());
  EXPECT_EQ(rig.feedbackText->text, "earlier line");
  EXPECT_FALSE(rig.customer->spawnedEmoji.isSet());
  EXPECT_EQ(rig.emojisUnderSpawnPoint(), 0u);
}

}  // namespace
}  // namespace ember::game::testing
