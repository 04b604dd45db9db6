/*
 * Fits an engine with its services, filling in a null renderer when none is given and choosing the
 * sound output from the options. Modules are added in the order the frame calls them, and sound is
 * set up in steps that build on each other.
 */
#include "app/engine_modules.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_module.h"
#include "engine/loop/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/render/null_backend.h"
#include "engine/render/render_module.h"
#include "engine/sdk/analytics.h"
#include "engine/sdk/social_sdk.h"
#include "engine/ui/ui_painter.h"
#include "game/audio/game_sounds.h"

namespace ember::app {

void addEngineModules(Engine& engine, const std::filesystem::path& dataDir, std::unique_ptr<RenderBackend> backend,
                      const ModuleOptions& options) {
  PhysicsWorld::install(engine);
  if (!backend) backend = std::make_unique<NullBackend>(false);
  engine.addModule(std::make_unique<RenderModule>(std::move(backend))).addOverlayPainter(&UiPainter::paintCurrent);
  auto& audio = engine.addModule(
      std::make_unique<AudioModule>(options.headless ? AudioOutput::None : AudioOutput::Device));
  // The bank gets its sounds before startMusic may need them.
  game::GameSounds::addTo(audio.bank());
  Audio::loadMutedSetting();
  Audio::loadMusicMutedSetting();
  // Follows the loading of the stored settings, which would otherwise overwrite this run's mute.
  if (options.mute) Audio::setMuted(true);
  if (options.music) game::GameSounds::startMusic();
  engine.addModule(std::make_unique<Analytics>(dataDir.string()));
  engine.addModule(std::make_unique<SocialSdk>());
}

}  // namespace ember::app
