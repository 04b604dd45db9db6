/*
 * Holds one initialization request and completes it from beginFrame() in a later frame.
 */
#include "engine/sdk/social_sdk.h"

#include "engine/core/log.h"

namespace ember {

SocialSdk* SocialSdk::find() {
  Engine* engine = Engine::currentOrNull();
  return engine ? engine->module<SocialSdk>() : nullptr;
}

void SocialSdk::initialize(std::function<void()> onInitialized) {
  SocialSdk* sdk = find();
  if (!sdk) {
    Log::error("SocialSdk::initialize: the engine has no SocialSdk module; the app adds one with "
               "engine.addModule(std::make_unique<SocialSdk>())");
    return;
  }
  if (sdk->requested_) {
    Log::error("SocialSdk::initialize called again; the SDK initialises once per run and this callback is dropped");
    return;
  }
  sdk->requested_ = true;
  sdk->requestFrame_ = Time::frameCount();
  sdk->callback_ = std::move(onInitialized);
}

bool SocialSdk::isInitialized() {
  const SocialSdk* sdk = find();
  return sdk && sdk->initialized_;
}

void SocialSdk::beginFrame() {
  // A request made at frame count 600 is left alone while the count is 600 and completes at 601.
  if (!requested_ || initialized_ || Time::frameCount() <= requestFrame_) return;
  initialized_ = true;
  // initialized_ is already set and the member emptied before the call, so the callback sees
  // isInitialized() as true and cannot run twice.
  auto callback = std::move(callback_);
  callback_ = nullptr;
  if (callback) callback();
}

}  // namespace ember
