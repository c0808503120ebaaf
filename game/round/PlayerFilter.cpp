/*
 * Runs the end-of-round ceremony as one routine, from freezing the runners to asking for the next
 * level. StartFilter launches Filter, which takes the runners from the Minigame, matches them to
 * the pedestals by index, removes the unqualified ones on a timer and picks the next level from
 * the count that is left. That count and the chosen level are members, so they can be read while
 * the routine waits. The HUD, camera and level sequence are reached through their Instance refs
 * and skipped when absent.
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
  // The joints go first, so no bone is held by its neighbour while the bones return to their
  // stored local poses. The size checks leave a bone where it is when the skin stores fewer poses
  // than bones.
  if (Skin* skin = runner.playerSkin ? runner.playerSkin->CurrentSkin() : nullptr) {
    for (const Ref<CharacterJoint>& joint : skin->joints) {
      if (joint) joint->Detach();
    }
    for (size_t i = 0; i < skin->ragdolls.size(); ++i) {
      Rigidbody* bone = skin->ragdolls[i].Get();
      if (!bone) continue;
      bone->SetKinematic(true);
      if (Collider* c = bone->Owner().GetComponent<Collider>()) c->SetEnabled(false);
      Transform& t = bone->GetTransform();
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
    runner.animator->Rebind();
  }
}

}  // namespace

LevelInfo::Type PlayerFilter::NextLevelFor(int remainingRunners, bool playerQualified) {
  // Tested before the counts, so 8 runners left without the player lead to Menu, not End.
  if (!playerQualified) return LevelInfo::Type::Menu;
  if (remainingRunners == 16) return LevelInfo::Type::Middle;
  if (remainingRunners == 8) return LevelInfo::Type::End;
  return LevelInfo::Type::Menu;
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
  Ref<Player> playerRunner;
  if (Minigame* round = Minigame::Instance.Get()) {
    // Bots first, the player last: the index in this list is also the index into hexagons.
    for (const Ref<AI>& bot : round->AIPlayers) runners.emplace_back(bot.Get());
    runners.push_back(round->player);
    playerRunner = round->player;
  }

  if (ThirdPersonOrbitCamBasic* orbit = ThirdPersonOrbitCamBasic::Instance.Get()) {
    orbit->SetEnabled(false);
    if (cameraPoint)
      orbit->GetTransform().SetPositionAndRotation(cameraPoint->Position(), cameraPoint->Rotation());
  }

  for (size_t i = 0; i < runners.size(); ++i) {
    Player* runner = runners[i].Get();
    SceneObject* pedestal = i < hexagons.size() ? hexagons[i].Get() : nullptr;
    if (pedestal) pedestal->SetActive(true);
    // A runner that has left keeps its index, so those after it still match their pedestals.
    if (!runner) continue;
    // The order matters: the runner's behaviour and physics are stopped, its routines ended and
    // its skin set again before StandUp, so a get-up in progress cannot undo the pose that StandUp
    // restores.
    runner->SetEnabled(false);
    if (runner->rb) runner->rb->SetKinematic(true);
    // Off and on again ends every routine running on the runner (a get-up, for one).
    runner->Owner().SetActive(false);
    runner->Owner().SetActive(true);
    if (PlayerSkin* skin = runner->playerSkin.Get()) skin->SetSkin(skin->CurrentSkin());
    StandUp(*runner);
    if (pedestal) {
      const Vec3 at = pedestal->GetTransform().Position() + kWorldUp * 0.7f;
      const Quat facing = pedestal->GetTransform().Rotation();
      runner->GetTransform().SetPositionAndRotation(at, facing);
      // The body gets the same pose as the transform, so the two agree on where the runner stands.
      if (runner->rb) {
        runner->rb->SetPosition(at);
        runner->rb->SetRotation(facing);
      }
    }
  }

  // Goes down by one per elimination: 16 runners of whom 8 qualified count from 16 to 8, and 8
  // then selects End.
  remaining = static_cast<int>(runners.size());
  if (GameCanvas* hud = GameCanvas::Instance.Get()) {
    if (hud->remainingText) hud->remainingText->Owner().SetActive(true);
    if (hud->gameplayUI) hud->gameplayUI->SetActive(false);
  }
  ShowRemaining(remaining);
  co_await WaitSeconds{1.0f};

  for (size_t i = 0; i < runners.size(); ++i) {
    Player* runner = runners[i].Get();
    if (!runner || runner->IsQualified()) continue;
    if (runner->spawnParticle.Valid()) {
      runner->spawnParticle.Instantiate(GetScene(), runner->GetTransform().Position(), kIdentityQuat);
    }
    runner->Owner().SetActive(false);
    if (i < hexagons.size() && hexagons[i]) hexagons[i]->SetActive(false);
    --remaining;
    ShowRemaining(remaining);
    if (LevelManager* levels = LevelManager::Instance.Get(); levels && runner->profile) {
      auto& profiles = levels->profiles;
      profiles.erase(std::remove(profiles.begin(), profiles.end(), runner->profile), profiles.end());
    }
    if (audioSource && smokeClip) audioSource->PlayOneShot(smokeClip, 0.35f);
    co_await WaitSeconds{0.3f};
  }
  co_await WaitSeconds{0.3f};

  Ref<Player> winner;
  for (const Ref<Player>& ref : runners) {
    Player* runner = ref.Get();
    if (!runner || !runner->IsQualified()) continue;
    if (runner->animator) runner->animator->SetTrigger("Dance");
    if (confetti.Valid()) {
      confetti.Instantiate(GetScene(), runner->GetTransform().Position() + kWorldUp * 1.5f, kIdentityQuat);
    }
    // Overwritten by each survivor, so it names the winner only when a single one is left, the
    // case tested below.
    winner = ref;
  }
  if (audioSource && confettiClip) audioSource->PlayOneShot(confettiClip, 0.5f);

  if (remaining == 1) {
    if (GameCanvas* hud = GameCanvas::Instance.Get(); hud && hud->remainingText) {
      TranslateText::Show(*hud->remainingText, "winner");
    }
    float t = 0.0f;
    // Half of the frame time is added, so the move lasts about 2 seconds. Each step blends from
    // where the camera is now, not from where it started: at c = 0.5 it covers half of the
    // distance still left, so it runs ahead of the curve, and at c = 1 it lands on the target.
    // Camera and winner are checked again each frame because either may go while the routine
    // waits.
    while (t < 1.0f) {
      t += Time::DeltaTime() * 0.5f;
      const float c = Clamp01(animationCurve.Evaluate(t));
      ThirdPersonOrbitCamBasic* orbit = ThirdPersonOrbitCamBasic::Instance.Get();
      if (orbit && winner) {
        Transform& camera = orbit->GetTransform();
        camera.SetPosition(Lerp(camera.Position(), winner->GetTransform().Position() + winnerOffset, c));
      }
      co_await WaitNextFrame{};
    }
  }
  co_await WaitSeconds{3.0f};

  // A player's runner that is gone counts as not qualified, which gives Lose and Menu.
  const bool playerQualified = playerRunner && playerRunner->IsQualified();
  nextLevel = NextLevelFor(remaining, playerQualified);
  LevelManager* levels = LevelManager::Instance.Get();
  if (levels) {
    LevelResult result;
    result.result = playerQualified ? LevelResult::Result::Win : LevelResult::Result::Lose;
    result.levelInfo = levels->currentLevel;
    levels->levelResults.push_back(result);
  }
  // Set before the listeners run, so they can read the final state; the load request comes last,
  // after the result is recorded.
  finished = true;
  onNextLevel.Invoke(nextLevel);
  if (levels) levels->LoadNextLevel(nextLevel, 0.0f, true);
}

}  // namespace romp
