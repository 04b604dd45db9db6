#pragma once
// One authored feedback line a customer can show after the verdict: the text and the emoji
// that appears with it.
#include <string>

#include "engine/data/prefab_ref.h"

namespace ember::game {

struct CustomerFeedback {
  std::string text;
  /// Instantiated under the customer's emojiSpawnPoint; the customer destroys the copy when
  /// its feedback is hidden.
  PrefabRef<GameObject> emoji;
};

}  // namespace ember::game
