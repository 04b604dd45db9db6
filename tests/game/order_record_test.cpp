// Order files through the loader: an order the judgement can never pass is refused with one
// line naming the file, the record and the field.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/data/asset_record.h"
#include "engine/data/assets.h"
#include "game/core/so_recepie.h"
#include "game/register.h"
#include "tests/engine/temp_dir.h"
#include "tests/engine/test_support.h"

namespace ember::game {
namespace {

// One value for foodCookStatus as spelled in the file, and whether an order asking for it may
// load.
struct OrderCase {
  const char* doneness;
  bool loads;
};
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.doneness; }

class OrderFile : public ::testing::TestWithParam<OrderCase> {};

// Each case writes a one-record file into its own temporary folder and loads it through Assets, so
// the field's rule is tested along the path a real file takes.
TEST_P(OrderFile, LoadsForEveryDonenessAPlateCanMeetAndRefusesNotCooked) {
  registerGameTypes();
  test::TempDir dir;
  std::filesystem::create_directories(dir.path() / "records");
  // The doneness is put between two raw strings; "rare" gives "foodCookStatus": "rare"}}.
  test::writeBytes(dir.path() / "records" / "order.json",
                   std::string(R"({"record": "SO_Recepie", "fields": {"foodType": ["fish"], "foodCookStatus": ")") +
                       GetParam().doneness + R"("}})");
  Assets assets(dir.path());
  Faults faults;
  const auto order = assets.load<RecordFile<SO_Recepie>>("records/order.json", faults);
  if (GetParam().loads) {
    EXPECT_TRUE(order);
    // The message is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(faults.empty()) << faults.lines().front();
    return;
  }
  EXPECT_FALSE(order);
  // ASSERT ends the test here unless there is exactly one line, which keeps front() below valid.
  ASSERT_EQ(faults.lines().size(), 1u);
  EXPECT_EQ(faults.lines().front(),
            "records/order.json: SO_Recepie.foodCookStatus: an order cannot ask for notCooked: a raw main food is "
            "judged not cooked, so the plate earns one star whatever is served; ask for rare, medium or wellDone");
}

// The doneness doubles as the test name, so it has to be unique.
INSTANTIATE_TEST_SUITE_P(Doneness, OrderFile,
                         ::testing::Values(OrderCase{"rare", true}, OrderCase{"medium", true},
                                           OrderCase{"wellDone", true}, OrderCase{"notCooked", false}),
                         [](const auto& info) { return std::string(info.param.doneness); });

}  // namespace
}  // namespace ember::game
