#include "app/engine_modules.h"

#include "engine/loop/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/render/null_backend.h"
#include "engine/render/render_module.h"
#include "engine/sdk/analytics.h"
#include "engine/sdk/social_sdk.h"
#include "engine/ui/ui_painter.h"

namespace ember::app {

void addEngineModules(Engine& engine, const std::filesystem::path& dataDir, std::unique_ptr<RenderBackend> backend) {
  PhysicsWorld::install(engine);
  if (!backend) backend = std::make_unique<NullBackend>();
  engine.addModule(std::make_unique<RenderModule>(std::move(backend))).addOverlayPainter(&UiPainter::paintCurrent);
  engine.addModule(std::make_unique<Analytics>(dataDir.string()));
  engine.addModule(std::make_unique<SocialSdk>());
}

}  // namespace ember::app
