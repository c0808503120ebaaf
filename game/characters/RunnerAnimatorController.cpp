/*
 * Builds the state machine that picks and blends the runner clips, and hands one immutable
 * instance to every caller. It is steered through its parameters: Move blends inside Locomotion,
 * the bools hold a state while they last, and the triggers start single moves.
 */
#include "game/characters/RunnerAnimatorController.h"

#include "game/characters/RunnerClips.h"

namespace romp {
namespace {

std::shared_ptr<const AnimatorController> Build() {
  using Clips = RunnerClips;
  auto c = std::make_shared<AnimatorController>();
  c->AddFloat("Move").AddBool("Jump").AddBool("Fall");
  c->AddTrigger("Slide").AddTrigger("Dance").AddTrigger("Celebrate").AddTrigger("GetUp");

  // Move = 0.675 lies halfway between the walk and run thresholds, (0.35 + 1) / 2.
  c->AddState("Locomotion")
      .BlendBy("Move", {{0.0f, Clips::Idle()}, {0.35f, Clips::Walk()}, {1.0f, Clips::Run()}});
  c->AddState("Jump").Clip(Clips::Jump());
  c->AddState("Slide").Clip(Clips::Slide());
  c->AddState("Fall").Clip(Clips::Fall());
  c->AddState("Dance").Clip(Clips::Dance());
  c->AddState("Celebrate").Clip(Clips::Celebrate());
  c->AddState("GetUp").Clip(Clips::GetUp());

  c->AddAnyStateTransition("Dance", 0.2f).WhenTrigger("Dance");
  c->AddAnyStateTransition("Celebrate", 0.2f).WhenTrigger("Celebrate");
  c->AddAnyStateTransition("GetUp", 0.1f).WhenTrigger("GetUp");

  c->AddTransition("Locomotion", "Jump", 0.08f).WhenTrue("Jump");
  c->AddTransition("Locomotion", "Slide", 0.1f).WhenTrigger("Slide");
  c->AddTransition("Locomotion", "Fall", 0.2f).WhenTrue("Fall");
  // The slide is tried before the landing, so a dive fired in the landing frame is still consumed.
  c->AddTransition("Jump", "Slide", 0.1f).WhenTrigger("Slide");
  c->AddTransition("Jump", "Locomotion", 0.12f).WhenFalse("Jump");
  c->AddTransition("Jump", "Fall", 0.25f).WhenTrue("Fall");
  // The way out of a dive tests the Jump bool, so the dive lasts until the landing clears it,
  // however often its looping clip repeats.
  c->AddTransition("Slide", "Locomotion", 0.15f).WhenFalse("Jump");
  c->AddTransition("Fall", "Locomotion", 0.15f).WhenFalse("Fall");
  c->AddTransition("Dance", "Jump", 0.1f).WhenTrue("Jump");
  c->AddTransition("Celebrate", "Jump", 0.1f).WhenTrue("Jump");
  c->AddTransition("GetUp", "Locomotion", 0.15f).AfterExitTime(1.0f);
  return c;
}

}  // namespace

std::shared_ptr<const AnimatorController> RunnerAnimatorController() {
  // Built on the first call; later calls copy the pointer.
  static const std::shared_ptr<const AnimatorController> controller = Build();
  return controller;
}

}  // namespace romp
