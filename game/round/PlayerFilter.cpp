/*
 * Plays the end-of-round ceremony as one routine and hands the outcome to the level sequence.
 * Filter takes a copy of the round's state and a list of runners, poses them on the pedestals,
 * removes those who are out, celebrates the rest and then works out the next level. A runner's
 * place in that list is the key throughout: the same index selects the pedestal and the entry in
 * the round's state. PauseMenu reads the finished flag to learn that the round can no longer be
 * paused.
 */
#include "game/round/PlayerFilter.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerSkin.h"
#include "game/characters/ThirdPersonOrbitCamBasic.h"
#include "game/core/LevelResult.h"
#include "game/opponents/AI.h"
#include "game/round/GameCanvas.h"
#include "game/round/Minigame.h"
#include "game/rules/RoundState.h"
#include "game/rules/Tournament.h"
#include "game/session/LevelManager.h"
#include "game/session/TranslateText.h"

namespace romp {

Ref<PlayerFilter> PlayerFilter::Instance;

namespace {

void ShowRemaining(int remaining) {
  GameCanvas* hud = GameCanvas::Instance.Get();
  if (hud && hud->remainingText)
    TranslateText::Show(*hud->remainingText, "remaining", std::to_string(remaining) + " ");
}

// A runner knocked down when the round ended would stand on its pedestal as a ragdoll hanging off a
// kinematic body, and could not dance: its get-up is cut short, so it is stood up at once.
void StandUp(Player& runner) {
  if (Skin* skin = runner.playerSkin ? runner.playerSkin->CurrentSkin() : nullptr) {
    // The joints go first, so that none of them still ties the bones together while these are put
    // back in their starting pose.
    for (const Ref<CharacterJoint>& joint : skin->joints) {
      if (joint) joint->Detach();
    }
    for (size_t i = 0; i < skin->ragdolls.size(); ++i) {
      Rigidbody* bone = skin->ragdolls[i].Get();
      if (!bone) continue;
      bone->SetKinematic(true);
      if (Collider* c = bone->Owner().GetComponent<Collider>()) c->SetEnabled(false);
      Transform& t = bone->GetTransform();
      // The saved poses are separate lists, and a bone without an entry keeps its current position
      // or rotation.
      if (i < skin->ragdollsStartPos.size()) t.localPosition = skin->ragdollsStartPos[i];
      if (i < skin->ragdollsStartRot.size()) t.localRotation = skin->ragdollsStartRot[i];
    }
  }
  if (runner.rb) {
    runner.rb->SetVelocity(Vec3(0.0f));
    runner.rb->SetAngularVelocity(Vec3(0.0f));
    runner.rb->SetFreezeRotation(true);
  }
  if (runner.animator) {
    runner.animator->SetEnabled(true);
    // Rebound after the bones are back in place and the animator is on again, so the animation
    // takes over from the restored pose.
    runner.animator->Rebind();
  }
}

}  // namespace

LevelInfo::Type PlayerFilter::NextLevelFor(int remainingRunners, bool playerQualified) {
  return Tournament::StageAfter(remainingRunners, playerQualified);
}

void PlayerFilter::StartFilter() {
  StartRoutine(Filter());
}

Routine PlayerFilter::Filter() {
  if (audioSource) {
    audioSource->clip = filterClip;
    audioSource->track = filterTrack;
    audioSource->SetVolume(1.0f);
    audioSource->Play();
  }

  // The runners as refs: the routine waits, and a runner may leave the scene meanwhile.
  std::vector<Ref<Player>> runners;
  // Who qualified, as the round counted it; runners by their place in the list below.
  RoundState decided;
  if (Minigame* round = Minigame::Instance.Get()) {
    // Bots first and the player last, the order the pedestals use. Empty refs are added too,
    // because dropping one would shift every later runner onto the wrong pedestal and result.
    for (const Ref<AI>& bot : round->AIPlayers) runners.emplace_back(bot.Get());
    runners.push_back(round->player);
    decided = round->State();
  }
  const int runnerCount = static_cast<int>(runners.size());

  if (ThirdPersonOrbitCamBasic* orbit = ThirdPersonOrbitCamBasic::Instance.Get()) {
    // Switched off so that the camera keeps the pose given here and later follows the move to the
    // winner, not its usual orbit.
    orbit->SetEnabled(false);
    if (cameraPoint)
      orbit->GetTransform().SetPositionAndRotation(cameraPoint->Position(), cameraPoint->Rotation());
  }

  for (size_t i = 0; i < runners.size(); ++i) {
    Player* runner = runners[i].Get();
    SceneObject* pedestal = i < hexagons.size() ? hexagons[i].Get() : nullptr;
    // The pedestal appears even if its runner is gone. With more runners than pedestals, the extra
    // ones are still stopped and stood up but stay where they are.
    if (pedestal) pedestal->SetActive(true);
    if (!runner) continue;
    runner->SetEnabled(false);
    if (runner->rb) runner->rb->SetKinematic(true);
    // Off and on again ends every routine running on the runner (a get-up, for one).
    runner->Owner().SetActive(false);
    runner->Owner().SetActive(true);
    if (PlayerSkin* skin = runner->playerSkin.Get()) skin->SetSkin(skin->CurrentSkin());
    // Comes after the object is switched back on, when the old routines can no longer disturb the
    // pose.
    StandUp(*runner);
    if (pedestal) {
      const Vec3 at = pedestal->GetTransform().Position() + kWorldUp * 0.7f;
      const Quat facing = pedestal->GetTransform().Rotation();
      runner->GetTransform().SetPositionAndRotation(at, facing);
      if (runner->rb) {
        // The body gets the same pose as the transform, so the two agree and physics does not hold
        // on to the place where the round ended.
        runner->rb->SetPosition(at);
        runner->rb->SetRotation(facing);
      }
    }
  }

  remaining = static_cast<int>(runners.size());
  if (GameCanvas* hud = GameCanvas::Instance.Get()) {
    if (hud->remainingText) hud->remainingText->Owner().SetActive(true);
    if (hud->gameplayUI) hud->gameplayUI->SetActive(false);
  }
  ShowRemaining(remaining);
  co_await WaitSeconds{1.0f};

  // The places of the runners who did not qualify, taken from the copy made at the start. Each
  // removal is followed by a pause of 0.3 seconds, so five of them take about 1.5 seconds.
  for (const int out : decided.Out(runnerCount)) {
    const size_t i = static_cast<size_t>(out);
    // A runner gone from the scene has no pedestal to leave.
    Player* runner = runners[i].Get();
    if (!runner) continue;
    if (runner->spawnParticle.Valid()) {
      runner->spawnParticle.Instantiate(GetScene(), runner->GetTransform().Position(), kIdentityQuat);
    }
    runner->Owner().SetActive(false);
    if (i < hexagons.size() && hexagons[i]) hexagons[i]->SetActive(false);
    --remaining;
    ShowRemaining(remaining);
    // The tournament knows runners by profile id, not by their place in this list, so a runner
    // without a profile is not reported.
    if (LevelManager* levels = LevelManager::Instance.Get(); levels && runner->profile) {
      levels->tournament.Eliminate(runner->profile->id);
    }
    if (audioSource && smokeClip) audioSource->PlayOneShot(smokeClip, 0.35f);
    co_await WaitSeconds{0.3f};
  }
  co_await WaitSeconds{0.3f};

  Ref<Player> winner;
  for (size_t i = 0; i < runners.size(); ++i) {
    const Ref<Player>& ref = runners[i];
    Player* runner = ref.Get();
    if (!runner || !decided.IsQualified(static_cast<int>(i))) continue;
    if (runner->animator) runner->animator->SetTrigger("Dance");
    if (confetti.Valid()) {
      confetti.Instantiate(GetScene(), runner->GetTransform().Position() + kWorldUp * 1.5f, kIdentityQuat);
    }
    // Each qualified runner overwrites the last one. The value is used only in the branch for a
    // single remaining runner.
    winner = ref;
  }
  if (audioSource && confettiClip) audioSource->PlayOneShot(confettiClip, 0.5f);

  if (remaining == 1) {
    if (GameCanvas* hud = GameCanvas::Instance.Get(); hud && hud->remainingText) {
      TranslateText::Show(*hud->remainingText, "winner");
    }
    if (Player* w = winner.Get(); w && winnerEffect.Valid()) {
      winnerEffect.Instantiate(GetScene(), w->GetTransform().Position() + kWorldUp * 0.2f, kIdentityQuat);
    }
    if (audioSource && winnerClip) audioSource->PlayOneShot(winnerClip, 0.6f);
    float t = 0.0f;
    while (t < 1.0f) {
      // Half the frame time is added, so the move lasts about two seconds.
      t += Time::DeltaTime() * 0.5f;
      const float c = Clamp01(animationCurve.Evaluate(t));
      ThirdPersonOrbitCamBasic* orbit = ThirdPersonOrbitCamBasic::Instance.Get();
      if (orbit && winner) {
        Transform& camera = orbit->GetTransform();
        // The blend starts from the camera's present position, not from where the move began, so
        // each frame covers the fraction c of the distance still left. At c = 0.5 that distance is
        // halved, and at c = 1 the camera sits exactly at the offset from the winner.
        camera.SetPosition(Lerp(camera.Position(), winner->GetTransform().Position() + winnerOffset, c));
      }
      co_await WaitNextFrame{};
    }
  }
  co_await WaitSeconds{3.0f};

  // The player was added last, hence the index runnerCount - 1.
  const RoundState::Result decision = decided.ResultFor(runnerCount, runnerCount - 1);
  nextLevel = NextLevelFor(remaining, decision.player == LevelResult::Result::Win);
  LevelManager* levels = LevelManager::Instance.Get();
  // A try-out stops here. NextLevel already holds the answer, but the listeners are not told and
  // no level is loaded.
  if (!handOver) {
    finished = true;
    co_return;
  }
  if (levels) {
    LevelResult result;
    result.result = decision.player;
    result.levelInfo = levels->currentLevel;
    // Recorded before the listeners run and the next level is requested, so both find the
    // tournament up to date.
    levels->tournament.Record(result);
  }
  // Set ahead of the callbacks, so from here on PauseMenu::CanPause refuses a pause that could
  // hold up the change of level.
  finished = true;
  onNextLevel.Invoke(nextLevel);
  if (levels) levels->LoadNextLevel(nextLevel, 0.0f, true);
}

}  // namespace romp
