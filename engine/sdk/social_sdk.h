#pragma once
// Stand-in for a social-network SDK. initialize() calls its completion callback at the start
// of the next frame (phase 1), never inside the call, as the real SDK answers
// asynchronously. The SDK initialises once per run: a later initialize() is an error line
// and its callback is never called. The app adds one SocialSdk module to the engine.
#include <functional>
#include <string_view>

#include "engine/loop/engine.h"

namespace ember {

class SocialSdk : public EngineModule {
 public:
  static void initialize(std::function<void()> onInitialized);
  /// The completion callback has been called.
  static bool isInitialized();

  void beginFrame() override;

 private:
  static SocialSdk* find();

  std::function<void()> callback_;
  uint64_t requestFrame_ = 0;  ///< frame count when initialize() was called
  bool requested_ = false;
  bool initialized_ = false;
};

}  // namespace ember
