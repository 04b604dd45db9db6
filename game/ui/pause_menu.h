#pragma once
// The pause panel of a game scene. The game pauses (game time, routines, physics and sound
// stand still) when the window loses the focus, when the app is sent to the background, when
// the player presses Esc or the small pause control; the panel then offers resume, sound
// on/off and music on/off, and Esc resumes. Both choices are kept in the settings store.
// The menu wires its controls itself when it wakes: the pause control pauses, the resume
// control resumes, the sound and music controls toggle, and the panel's controls are made to
// work while the game is paused. The panel is hidden until a pause.
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace ember::game {

class PauseMenu : public Component {
 public:
  /// The dimmed full-screen panel holding the title and the controls; shown while paused.
  Ref<GameObject> pausePanel;
  /// The small control that opens the panel; hidden while paused.
  Ref<Button> pauseButton;
  Ref<Button> resumeButton;
  Ref<Button> soundButton;
  /// The sound control's label: "Sound: on" or "Sound: off".
  Ref<Text> soundLabel;
  Ref<Button> musicButton;
  /// The music control's label: "Music: on" or "Music: off".
  Ref<Text> musicLabel;

  /// Pauses the game and shows the panel; nothing happens when it is already paused.
  void pause();
  /// Hides the panel and lets the game go on from where it stood; nothing happens when it is
  /// not paused.
  void resume();
  /// Mutes or unmutes the sound, stores the choice and updates the label.
  void toggleSound();
  /// The same for the music alone.
  void toggleMusic();
  bool isPaused() const;

  void awake() override;
  void update() override;
  /// Esc must reach the menu in paused frames too, to resume.
  bool updatesWhilePaused() const override { return true; }

 private:
  void showPanel(bool shown);
  void showSoundState();
};

}  // namespace ember::game
