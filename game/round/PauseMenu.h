#pragma once
// The pause menu of a round. Escape, the pad's Start button, the pause control of the touch HUD, the
// window losing the focus or the pad in use being unplugged pause the round, from the opening flight to
// the end of the ceremony: the game stops (SceneManager::SetPaused: physics, routines, bots, the game's
// sounds) and the menu offers to resume, to open the settings page, or to leave the tournament, which
// after a confirmation counts the round as not qualified and goes back to the menu (where the rounds
// played so far are paid out). Escape or the pad's east button on the menu resumes, Start resumes from
// any of its pages. The menu's objects run while the game is paused.
#include <cstdint>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"

namespace romp {

class MenuNavigator;
class Scene;
class SceneObject;
class SettingsPage;

class PauseMenu : public Behaviour {
 public:
  // The pause menu of the loaded round scene; set at creation, never cleared.
  static Ref<PauseMenu> Instance;

  Ref<SceneObject> pausePage;     // resume, settings, leave
  Ref<SceneObject> confirmPopUp;  // asks before leaving the tournament
  Ref<SettingsPage> settingsPage;
  Ref<SceneObject> pauseButton;  // the touch HUD's pause control; shown in touch mode while playing
  Ref<Button> resumeButton, settingsButton, leaveButton;
  Ref<Button> confirmLeaveButton, cancelLeaveButton;
  Ref<MenuNavigator> navigator;

  // First in the frame, so a pause asked for by a key holds every hook of the next frame.
  int ExecutionOrder() const override { return -1000; }
  void OnCreate() override { Instance = this; }
  void OnStart() override;
  void OnUpdate() override;

  // The menu is up (the game is paused, or will be from the next frame).
  bool IsOpen() const { return open_; }
  // Whether the round may pause now: it is not over and no other scene is on its way.
  bool CanPause() const;
  void Pause();
  void Resume();
  void OpenSettings();
  void CloseSettings();
  void AskToLeave();
  void CancelLeave();
  // The round counts as not qualified, and the menu loads; the tournament ends there.
  void LeaveTournament();

 private:
  void ShowOnly(SceneObject* page);
  void UpdatePauseButton();

  bool open_ = false;
  bool left_ = false;
  bool padInUse_ = false;  // the pad was the last device used, as of the last frame
  bool mouseWasCaptured_ = false;
  int loadsAtStart_ = 0;  // the level sequence's load requests when the round began
};

// Builds the pause menu (hidden) on a canvas of its own above the HUD, with its pages, the settings
// page, the focus for keys and pad, and the touch HUD's pause control.
PauseMenu& BuildPauseMenu(Scene& scene);

}  // namespace romp
