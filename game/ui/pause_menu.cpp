#include "game/ui/pause_menu.h"

#include "engine/audio/audio.h"
#include "engine/core/time.h"
#include "engine/input/app_events.h"
#include "engine/loop/engine.h"
#include "engine/scene/game_object.h"

namespace ember::game {
namespace {

/// Adds `action` to the button's handlers; it is skipped once the menu is gone.
void wire(const Ref<Button>& button, Ref<PauseMenu> menu, void (PauseMenu::*action)()) {
  if (Button* b = button.get())
    b->onClick.push_back([menu, action] {
      if (PauseMenu* m = menu.get()) (m->*action)();
    });
}

}  // namespace

void PauseMenu::awake() {
  wire(pauseButton, this, &PauseMenu::pause);
  wire(resumeButton, this, &PauseMenu::resume);
  wire(soundButton, this, &PauseMenu::toggleSound);
  for (const Ref<Button>& control : {resumeButton, soundButton})
    if (Button* b = control.get()) b->worksWhilePaused = true;
  showPanel(false);
  showSoundState();
}

void PauseMenu::update() {
  // Runs only in frames that are not paused, so a second focus loss while paused changes nothing.
  if (AppEvents::pauseRequested()) pause();
}

bool PauseMenu::isPaused() const { return Time::paused(); }

void PauseMenu::pause() {
  if (isPaused()) return;
  Engine::current().setPaused(true);
  showPanel(true);
}

void PauseMenu::resume() {
  if (!isPaused()) return;
  Engine::current().setPaused(false);
  showPanel(false);
}

void PauseMenu::toggleSound() {
  Audio::setMuted(!Audio::muted());
  Audio::saveMutedSetting();
  showSoundState();
}

void PauseMenu::showPanel(bool shown) {
  if (GameObject* panel = pausePanel.get()) panel->setActive(shown);
  if (Button* button = pauseButton.get()) button->gameObject().setActive(!shown);
}

void PauseMenu::showSoundState() {
  if (Text* label = soundLabel.get()) label->text = Audio::muted() ? "Sound: off" : "Sound: on";
}

}  // namespace ember::game
