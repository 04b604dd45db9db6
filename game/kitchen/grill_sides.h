#pragma once
// The side each food last lay on the grill with, and whether it lay there at the last look:
// from one look at the grill to the next, which foods were just laid on it and which lie on
// another side than before. A food lifted off keeps its last side until it lies there again,
// so a food turned in the hand and laid back counts as turned. It watches and never changes a
// food.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/scene/object.h"

namespace ember::game {

class Grid;
class GrillFood;

class GrillSides {
 public:
  struct Lying {
    GrillFood* food = nullptr;
    /// Not lying on the grill at the last look (or never looked at).
    bool laid = false;
    /// Lying on another side than the one it last lay on the grill with.
    bool turned = false;
  };

  /// The foods lying on the grill in `grid`'s slots now (none without a grid), in slot order,
  /// with what changed since the last look.
  std::vector<Lying> look(const Grid* grid);

 private:
  struct Last {
    Ref<GrillFood> food;
    bool lying = false;
    int side = 0;
  };
  /// By object id; a food is forgotten once it is gone.
  std::map<uint64_t, Last> last_;
};

}  // namespace ember::game
