/*
 * Passes on one frame per request; repeated requests before it still draw once.
 */
#include "app/on_request_backend.h"

namespace ember::app {

void OnRequestBackend::drawFrame(const RenderFrame& frame) {
  if (!drawNext_) return;
  drawNext_ = false;
  inner_->drawFrame(frame);
}

}  // namespace ember::app
