/*
 * Steers a bot over rows of blocks by guessing and by the shared explored flags, then on to a
 * start waypoint. HeadFor ties the chosen block to currentWaypoint, the target the base class
 * shares. Noise revises the guess and draws the wait, OnUpdate runs the idle clock, and
 * GetNextWaypoint compares the two before it moves on a row.
 */
#include "game/opponents/GuessBlockAI.h"

#include "engine/core/Random.h"
#include "engine/time/Time.h"
#include "game/opponents/BotRound.h"

namespace romp {
namespace {

PlatformGroup* Row(int index) {
  BlockRows* course = BlockRows::Instance.Get();
  if (!course || index < 0 || index >= static_cast<int>(course->platformGroups.size())) return nullptr;
  return &course->platformGroups[size_t(index)];
}

}  // namespace

int GuessBlockAI::RowCount() const {
  const BlockRows* course = BlockRows::Instance.Get();
  return course ? static_cast<int>(course->platformGroups.size()) : 0;
}

PlatformGroup* GuessBlockAI::PlatformGroupNow() const {
  return platformGroup ? Row(platformGroupIndex) : nullptr;
}

void GuessBlockAI::OnStart() {
  platformGroup = Row(platformGroupIndex) != nullptr;
  FindUnchartedBlock();
  StartRoutine(Noise());
  AI::OnStart();
}

void GuessBlockAI::HeadFor(guessblock::Platform& block) {
  currentPlatform = &block;
  currentWaypoint = block.waypoint;
}

void GuessBlockAI::FindUnchartedBlock() {
  if (PlatformGroup* row = PlatformGroupNow()) {
    if (guessblock::Platform* b = BlockRows::ShuffledRemaining(*row)) HeadFor(*b);
  }
}

void GuessBlockAI::FindExploredBlock() {
  PlatformGroup* row = PlatformGroupNow();
  if (!row) return;
  if (guessblock::Platform* safe = BlockRows::FirstExplored(*row)) {
    HeadFor(*safe);
  } else {
    FindUnchartedBlock();
  }
}

bool GuessBlockAI::ShouldIdle() const {
  const int rows = RowCount();
  if (platformGroupIndex >= rows) return false;
  // With 5 rows, indices 0 to 3 return here; only index 4 looks at its blocks.
  if (platformGroupIndex < rows - 1) return true;
  // Not null: the checks above leave only the index rows - 1, with at least one row.
  const PlatformGroup* last = Row(platformGroupIndex);
  for (const Ref<guessblock::Platform>& b : last->platforms) {
    if (b && b->isExplored) return false;
  }
  return true;
}

void GuessBlockAI::GetNextWaypoint() {
  if (!PlatformGroupNow()) {
    AI::GetNextWaypoint();
    return;
  }
  // Leaving takes both a target block known to be safe and a clock that has passed the drawn wait.
  if (!currentPlatform || !currentPlatform->isExplored || !(currentIdleTime > idleTime)) return;
  currentIdleTime = 0.0f;
  ++platformGroupIndex;
  if (platformGroupIndex >= RowCount()) return;  // the per-frame step takes it on to the goal
  platformGroup = true;
  // On entering any row but the last the bot guesses first, even if a safe block is known; Noise
  // corrects a guess that is not explored.
  if (ShouldIdle()) {
    FindUnchartedBlock();
  } else {
    FindExploredBlock();
  }
}

void GuessBlockAI::OnUpdate() {
  AI::OnUpdate();
  currentIdleTime += Time::DeltaTime();
  // Runs after the base update, so past the last row the first start waypoint replaces whatever
  // target that update chose.
  if (platformGroupIndex >= RowCount()) {
    platformGroup = false;
    const BotRound* round = BotRound::Instance.Get();
    if (round && !round->StartWaypoints().empty()) currentWaypoint = round->StartWaypoints().front();
  }
}

void GuessBlockAI::OnRespawn() {
  platformGroupIndex = 0;
  platformGroup = Row(0) != nullptr;
  FindUnchartedBlock();
}

Routine GuessBlockAI::Noise() {
  float wait = 0.5f;
  while (true) {
    if (!PlatformGroupNow()) co_return;
    if (currentPlatform && !currentPlatform->isExplored) FindExploredBlock();
    co_await WaitSeconds{wait};
    wait = Random::Range(0.25f, 1.0f);
    // Redrawn on each pass, so the wait can change while the bot stands on its block. Once
    // ShouldIdle is false the last value drawn stays.
    if (ShouldIdle()) idleTime = Random::Range(0.0f, maxIdleTime);
  }
}

}  // namespace romp
