#include "game/ui/pause_menu.h"

#include "engine/audio/audio.h"
#include "engine/core/time.h"
#include "engine/input/app_events.h"
#include "engine/input/input.h"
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
  wire(musicButton, this, &PauseMenu::toggleMusic);
  for (const Ref<Button>& control : {resumeButton, soundButton, musicButton})
    if (Button* b = control.get()) b->worksWhilePaused = true;
  showPanel(false);
  showSoundState();
}

void PauseMenu::update() {
  if (Input::keyDown(Key::Escape)) {
    if (isPaused())
      resume();
    else
      pause();
    return;
  }
  // A second focus loss while paused changes nothing.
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

void PauseMenu::toggleMusic() {
  Audio::setMusicMuted(!Audio::musicMuted());
  Audio::saveMusicMutedSetting();
  showSoundState();
}

void PauseMenu::showPanel(bool shown) {
  if (GameObject* panel = pausePanel.get()) panel->setActive(shown);
  if (Button* button = pauseButton.get()) button->gameObject().setActive(!shown);
}

void PauseMenu::showSoundState() {
  if (Text* label = soundLabel.get()) label->text = Audio::muted() ? "Sound: off" : "Sound: on";
  if (Text* label = musicLabel.get()) label->text = Audio::musicMuted() ? "Music: off" : "Music: on";
}

}  // namespace ember::game
