/*
 * Runs small state machines in a test world and checks which state the Animator is in, what its
 * parameters read and where the bones end up. A test takes a ready-made controller, adds the
 * transitions it needs, sets parameters or calls Play, and then steps the world. Steps have a
 * fixed length, so expected values follow from the step count, and the ramp clips turn clip time
 * into bone height. The later tests play two identical bodies, one of them culled, and compare
 * their poses; both must get the same triggers and steps for that to mean anything.
 */
#include "engine/animation/Animator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Avatar.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/render/NullRenderer.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

// The key that ties clips to bones: what a clip writes under a role moves the transform bound to
// that role in the Avatar.
enum class Role : std::uint8_t { Body, Head };

// A two-bone body: the clips below only move Body.
struct Body {
  // Carries the Animator but is bound to no role, so no clip moves it.
  SceneObject* root = nullptr;
  Avatar avatar;

  // The local positions are set before the bones are bound, because the tests count on the
  // avatar's rest pose being this one: Body at 0.9, Head 0.6 above it.
  void Build(Scene& scene) {
    root = &scene.CreateObject("Thing");
    SceneObject& body = scene.CreateObject("Body", root);
    body.GetTransform().localPosition = Vec3(0.0f, 0.9f, 0.0f);
    SceneObject& head = scene.CreateObject("Head", &body);
    head.GetTransform().localPosition = Vec3(0.0f, 0.6f, 0.0f);
    avatar.Bind(Role::Body, body.GetTransform());
    avatar.Bind(Role::Head, head.GetTransform());
  }
  // Dereferences without a check, so Build must have run first.
  Transform& Get(Role role) const { return *avatar.Get(role); }
};

// Body rises one metre per second of clip time: the pose says exactly where the clip is.
std::shared_ptr<const BoneClip> Ramp(const char* name, float length, bool loop) {
  // The height is an offset from rest, not a place: at 0.5 s a Body resting at 0.9 stands at 1.4.
  return std::make_shared<const BoneClip>(name, length, loop,
                                          [](float t, Pose& p) { p[Role::Body].position.y = t; });
}

// A small controller: A (default), B, C, and a one-shot state "Once" that leaves by exit time.
std::shared_ptr<AnimatorController> SmallController() {
  auto c = std::make_shared<AnimatorController>();
  // On starts true while Off and Go start unset, so a WhenTrue("On") transition can fire at once
  // and a WhenTrue("Off") one waits for the test.
  c->AddFloat("Speed", 0.5f).AddBool("On", true).AddBool("Off").AddTrigger("Go");
  // No call names a start state; the tests rely on A, the first one added, being it.
  c->AddState("A").Clip(Ramp("a", 1.0f, true));
  c->AddState("B").Clip(Ramp("b", 2.0f, true));
  c->AddState("C").Clip(Ramp("c", 1.0f, true));
  // Too short to loop unnoticed: its 0.5 s are ten steps of 0.05 s. The way out is left to the
  // test, as are all other transitions.
  c->AddState("Once").Clip(Ramp("once", 0.5f, false));
  return c;
}

// One body with one Animator. The frame length turns step counts into clip time: at 0.05 s, nine
// steps are 0.45 s.
struct AnimatorWorld {
  explicit AnimatorWorld(std::shared_ptr<const AnimatorController> controller, float frame = 0.05f)
      : world(frame) {
    world.Load("Animated", [&](Scene& s) {
      character.Build(s);
      animator = &character.root->AddComponent<Animator>(controller);
      animator->SetAvatar(&character.avatar);
    });
  }
  test::TestWorld world;
  Body character;
  Animator* animator = nullptr;
};

// Values of every type are held as floats, with 1 for a true bool or a set trigger, so one table
// and one comparison cover all three.
struct ParamCase {
  const char* name;
  AnimatorController::Parameter::Type type;
  float defaultValue;
  float setTo;
};

TEST(Animator, ParametersStartAtDefaultsAndReadBackWhatWasSet) {
  AnimatorWorld w(SmallController());
  Animator& a = *w.animator;
  using T = AnimatorController::Parameter::Type;
  const std::vector<ParamCase> cases = {
      {"Speed", T::Float, 0.5f, 0.8f},
      {"On", T::Bool, 1.0f, 0.0f},
      {"Off", T::Bool, 0.0f, 1.0f},
      {"Go", T::Trigger, 0.0f, 1.0f},
  };
  // Picks the getter by type, since reading a parameter through another type's getter would not
  // return its value.
  auto read = [&](const ParamCase& c) {
    switch (c.type) {
      case T::Float:
        return a.GetFloat(c.name);
      case T::Bool:
        return a.GetBool(c.name) ? 1.0f : 0.0f;
      case T::Trigger:
        return a.IsTriggerSet(c.name) ? 1.0f : 0.0f;
    }
    // No row expects -1, so a type without a case above would fail the comparison.
    return -1.0f;
  };
  for (const auto& c : cases) EXPECT_EQ(read(c), c.defaultValue) << c.name;
  // The loop only reads, so these four calls have to agree by hand with the setTo column.
  a.SetFloat("Speed", 0.8f);
  a.SetBool("On", false);
  a.SetBool("Off", true);
  a.SetTrigger("Go");
  for (const auto& c : cases) EXPECT_EQ(read(c), c.setTo) << c.name;
}

TEST(Animator, UnknownNamesAndWrongTypesAreIgnored) {
  // The log level is shared by the whole process, so the old one is kept and put back on the last
  // line. The checks between are EXPECTs, which carry on after a failure and so still reach it.
  const LogLevel before = Log::Level();
  Log::SetLevel(LogLevel::Off);
  AnimatorWorld w(SmallController());
  Animator& a = *w.animator;
  a.SetFloat("Nope", 3.0f);
  a.SetBool("Nope", true);
  a.SetTrigger("Nope");
  a.SetFloat("On", 0.0f);     // a bool
  a.SetBool("Speed", false);  // a float
  a.SetTrigger("Speed");
  a.Play("NoSuchState", 0.5f);
  // Gives the Play of an unknown state time to do harm, if it had any effect, before the state is
  // checked.
  w.world.Step(2);
  EXPECT_FALSE(a.HasParameter("Nope"));
  // An unknown name reads as zero or false, the same as a parameter that was never set;
  // HasParameter tells the two apart.
  EXPECT_EQ(a.GetFloat("Nope"), 0.0f);
  EXPECT_FALSE(a.GetBool("Nope"));
  EXPECT_TRUE(a.GetBool("On"));
  EXPECT_EQ(a.GetFloat("Speed"), 0.5f);
  EXPECT_EQ(a.CurrentStateName(), "A");
  Log::SetLevel(before);
}

// A to B and B to C wait for the same trigger, so one that outlived its first use would carry the
// Animator on to C in a later step.
TEST(Animator, TriggerFiresExactlyOneTransitionAndIsConsumed) {
  auto c = SmallController();
  c->AddTransition("A", "B").WhenTrigger("Go");
  c->AddTransition("B", "C").WhenTrigger("Go");
  AnimatorWorld w(c);
  Animator& a = *w.animator;

  a.SetTrigger("Go");
  w.world.Step();
  EXPECT_EQ(a.CurrentStateName(), "B");
  EXPECT_FALSE(a.IsTriggerSet("Go"));
  w.world.Step(5);
  EXPECT_EQ(a.CurrentStateName(), "B") << "a consumed trigger must not fire the next transition too";

  a.SetTrigger("Go");
  w.world.Step();
  EXPECT_EQ(a.CurrentStateName(), "C");

  // No transition out of C uses it: it waits, until reset.
  a.SetTrigger("Go");
  w.world.Step(3);
  EXPECT_TRUE(a.IsTriggerSet("Go"));
  a.ResetTrigger("Go");
  EXPECT_FALSE(a.IsTriggerSet("Go"));
}

// Puts rival transitions on the same step and sees which one wins, then follows the trigger
// through the states that do not use it.
TEST(Animator, AnyStateTransitionsGoFirstThenTheCurrentStatesInTheOrderAdded) {
  auto c = SmallController();
  c->AddTransition("A", "Once").WhenTrigger("Go");
  c->AddTransition("A", "B").WhenTrigger("Go");
  c->AddTransition("B", "A").WhenTrigger("Go");
  c->AddAnyStateTransition("C").WhenTrue("Off");
  c->AddTransition("C", "B").WhenFalse("Off");
  AnimatorWorld w(c);
  Animator& a = *w.animator;

  a.SetTrigger("Go");
  a.SetBool("Off", true);
  w.world.Step();
  EXPECT_EQ(a.CurrentStateName(), "C") << "the any-state transition is tried before the state's own";
  a.SetBool("Off", false);
  // Go is still set, because the move to C did not test it. B to A waits for it too, but B is only
  // entered in this step, so that move comes in the next one.
  w.world.Step();
  EXPECT_EQ(a.CurrentStateName(), "B") << "only the transitions leaving C, not B's, answer in C";
  EXPECT_TRUE(a.IsTriggerSet("Go"));
  w.world.Step();
  EXPECT_EQ(a.CurrentStateName(), "A");
  // B to A has used up the trigger, so it is set again to let A's two transitions compete.
  a.SetTrigger("Go");
  w.world.Step();
  EXPECT_EQ(a.CurrentStateName(), "Once") << "of two transitions out of A, the first added fires";
}

TEST(Animator, ATransitionAddedWhileRunningIsTriedFromTheNextStep) {
  auto c = SmallController();
  c->AddTransition("A", "B").WhenTrigger("Go");
  AnimatorWorld w(c);
  Animator& a = *w.animator;
  a.SetTrigger("Go");
  w.world.Step(2);
  ASSERT_EQ(a.CurrentStateName(), "B");
  // The Animator was given this same controller object, so the addition reaches it while it runs.
  // On is true by default, so the next step already fires.
  c->AddTransition("B", "C").WhenTrue("On");
  w.world.Step();
  EXPECT_EQ(a.CurrentStateName(), "C");
  c->AddAnyStateTransition("Once").WhenTrigger("Go");
  a.SetTrigger("Go");
  w.world.Step();
  EXPECT_EQ(a.CurrentStateName(), "Once");
}

TEST(Animator, BoolConditionsSwitchBothWays) {
  auto c = SmallController();
  c->AddTransition("A", "B").WhenTrue("Off");
  c->AddTransition("B", "A").WhenFalse("Off");
  AnimatorWorld w(c);
  Animator& a = *w.animator;
  struct Step {
    bool off;
    const char* expected;
  };
  // The repeated rows hold a value for a second step, which must not switch the state again.
  const std::vector<Step> steps = {{false, "A"}, {true, "B"},  {true, "B"},
                                   {false, "A"}, {false, "A"}, {true, "B"}};
  for (size_t i = 0; i < steps.size(); ++i) {
    a.SetBool("Off", steps[i].off);
    w.world.Step();
    EXPECT_EQ(a.CurrentStateName(), steps[i].expected) << "step " << i;
  }
}

TEST(Animator, FloatConditionsCompareStrictly) {
  auto c = SmallController();
  c->AddTransition("A", "B").WhenGreater("Speed", 0.6f);
  c->AddTransition("B", "A").WhenLess("Speed", 0.2f);
  AnimatorWorld w(c);
  Animator& a = *w.animator;
  struct Step {
    float speed;
    const char* expected;
  };
  // Each limit is tried exactly and then just past it: 0.6 stays in A and 0.61 leaves, 0.2 stays
  // in B and 0.19 leaves. Between the limits neither transition fires.
  const std::vector<Step> steps = {{0.6f, "A"}, {0.61f, "B"}, {0.2f, "B"}, {0.19f, "A"}};
  for (const auto& s : steps) {
    a.SetFloat("Speed", s.speed);
    w.world.Step();
    EXPECT_EQ(a.CurrentStateName(), s.expected) << "Speed " << s.speed;
  }
}

// Exit times are fractions of the clip, not seconds: 1.0 of Once is 0.5 s, and 0.5 of B is 1 s.
TEST(Animator, ExitTimeHoldsATransitionUntilTheStateHasPlayedThatFar) {
  auto c = SmallController();
  c->AddTransition("Once", "A").AfterExitTime(1.0f);
  c->AddTransition("B", "C").AfterExitTime(0.5f).WhenTrue("Off");
  AnimatorWorld w(c, 0.05f);
  Animator& a = *w.animator;

  a.Play("Once");
  w.world.Step(9);  // 0.45 s of a 0.5 s clip
  EXPECT_EQ(a.CurrentStateName(), "Once");
  // The tenth step reaches 0.5 s; the two extra ones leave room for rounding in the summed time.
  // Nothing leads out of A, so they cannot overshoot.
  w.world.Step(3);
  EXPECT_EQ(a.CurrentStateName(), "A");

  // The condition holds from the start, but B (2 s long) must first reach half way.
  a.Play("B");
  a.SetBool("Off", true);
  w.world.Step(19);  // 0.95 s
  EXPECT_EQ(a.CurrentStateName(), "B");
  w.world.Step(3);
  EXPECT_EQ(a.CurrentStateName(), "C");
}

TEST(Animator, PlayStartsAStateAtANormalisedTime) {
  AnimatorWorld w(SmallController(), 0.1f);
  Animator& a = *w.animator;
  const float restY = w.character.avatar.Find(Role::Body)->restPosition.y;

  a.Play("B", 0.25f);  // B is 2 s long: 0.5 s in
  // Play takes effect at once: state and time are already changed before any step.
  EXPECT_EQ(a.CurrentStateName(), "B");
  EXPECT_FLOAT_EQ(a.CurrentNormalizedTime(), 0.25f);
  w.world.Step();
  // One step of 0.1 s is 0.05 of B's 2 s, so 0.30 stands for 0.6 s and the ramp lifts Body by 0.6.
  EXPECT_NEAR(a.CurrentNormalizedTime(), 0.30f, 1e-5f);
  EXPECT_NEAR(w.character.Get(Role::Body).localPosition.y, restY + 0.6f, 1e-4f);

  // The current state over again at another time (the bots' start-up jitter).
  a.Play(a.CurrentStateName(), 0.9f);
  w.world.Step();
  // 0.9 of 2 s is 1.8 s, and the step makes it 1.9 s.
  EXPECT_NEAR(a.CurrentNormalizedTime(), 0.95f, 1e-5f);
  EXPECT_NEAR(w.character.Get(Role::Body).localPosition.y, restY + 1.9f, 1e-4f);
  w.world.Step(2);  // a looping state wraps its pose, not its count
  // 1.9 s and two more steps give 2.1 s: the count reads 1.05, while the pose has wrapped to 0.1
  // s.
  EXPECT_NEAR(a.CurrentNormalizedTime(), 1.05f, 1e-5f);
  EXPECT_NEAR(w.character.Get(Role::Body).localPosition.y, restY + 0.1f, 1e-4f);
}

TEST(Animator, NonLoopingStateHoldsItsLastPose) {
  AnimatorWorld w(SmallController(), 0.1f);
  Animator& a = *w.animator;
  const float restY = w.character.avatar.Find(Role::Body)->restPosition.y;
  a.Play("Once");
  // One second is twice the clip's length, so the count runs on to about 2 while the pose stays at
  // the ramp's end, 0.5.
  w.world.Step(10);
  EXPECT_GT(a.CurrentNormalizedTime(), 1.5f);
  EXPECT_NEAR(w.character.Get(Role::Body).localPosition.y, restY + 0.5f, 1e-5f);
}

TEST(Animator, CrossFadeBlendsFromThePreviousPoseOverItsDuration) {
  auto c = SmallController();
  // At 0.05 s a step, the 0.2 s fade takes four steps.
  c->AddTransition("A", "Once", 0.2f).WhenTrue("Off");
  AnimatorWorld w(c, 0.05f);
  Animator& a = *w.animator;
  const float restY = w.character.avatar.Find(Role::Body)->restPosition.y;
  a.Play("A", 0.8f);
  w.world.Step();  // pose at A's 0.85 s
  const float before = w.character.Get(Role::Body).localPosition.y - restY;
  ASSERT_NEAR(before, 0.85f, 1e-4f);

  a.SetBool("Off", true);
  w.world.Step();  // a quarter into the fade; Once is at 0.05 s
  EXPECT_TRUE(a.IsInTransition());
  // The fade starts from the pose as it stood, 0.85, and A does not play on beneath it. A quarter
  // of the way to 0.05 gives 0.65; with A still running it would be 0.6875.
  EXPECT_NEAR(w.character.Get(Role::Body).localPosition.y - restY, 0.85f + (0.05f - 0.85f) * 0.25f, 1e-4f);
  // The fourth step ends the fade, so only Once counts, now at 0.2 s.
  w.world.Step(3);
  EXPECT_FALSE(a.IsInTransition());
  EXPECT_NEAR(w.character.Get(Role::Body).localPosition.y - restY, 0.2f, 1e-4f);
}

}  // namespace
}  // namespace romp

namespace romp {
namespace {

TEST(Animator, ParametersByIndexAreTheParametersByName) {
  const LogLevel before = Log::Level();
  Log::SetLevel(LogLevel::Off);
  AnimatorWorld w(SmallController());
  Animator& a = *w.animator;
  // An index stands in for the name in the setters and getters; a name the controller lacks gives
  // -1.
  const int speed = a.ParameterId("Speed"), on = a.ParameterId("On"), go = a.ParameterId("Go");
  ASSERT_GE(speed, 0);
  ASSERT_GE(on, 0);
  ASSERT_GE(go, 0);
  EXPECT_EQ(a.ParameterId("Nope"), -1);
  a.SetFloat(speed, 0.8f);
  a.SetBool(on, false);
  a.SetTrigger(go);
  EXPECT_EQ(a.GetFloat("Speed"), 0.8f);
  EXPECT_FALSE(a.GetBool("On"));
  EXPECT_TRUE(a.IsTriggerSet("Go"));
  // Now the other way round, set by name and read by index, to show that both reach the same
  // value.
  a.SetFloat("Speed", 0.25f);
  EXPECT_EQ(a.GetFloat(speed), 0.25f);
  EXPECT_FALSE(a.GetBool(on));
  // Another type's index, or none at all, changes nothing.
  a.SetFloat(on, 1.0f);
  a.SetBool(speed, true);
  // -1 is what a failed ParameterId lookup returns, so passing that on must be harmless; 99 lies
  // past the four parameters.
  a.SetFloat(-1, 3.0f);
  a.SetFloat(99, 3.0f);
  EXPECT_EQ(a.GetFloat(speed), 0.25f);
  EXPECT_FALSE(a.GetBool("On"));
  EXPECT_EQ(a.GetFloat(99), 0.0f);
  Log::SetLevel(before);
}

// Body swings about x and bobs, so every frame's pose differs in rotation and position.
std::shared_ptr<const BoneClip> Swing() {
  return std::make_shared<const BoneClip>("swing", 0.8f, true, [](float t, Pose& p) {
    // The angle makes one full turn in the clip's 0.8 s, and the other terms use whole multiples
    // of it, so the end meets the start. At 0 s the turn about y is already 25, so the clip does
    // not begin in the rest pose.
    const float a = 6.2831853f * t / 0.8f;
    p.SetRotation(Role::Body, Vec3(40.0f * std::sin(2.0f * a), 25.0f * std::cos(a), 0.0f));
    p[Role::Body].position.y = 0.1f * std::sin(a);
    p.SetRotation(Role::Head, Vec3(0.0f, 30.0f * std::sin(a), 0.0f));
  });
}

// Swinging, and on "Go" a cross-fade of a third of a second into rising.
std::shared_ptr<AnimatorController> SwingController() {
  auto c = std::make_shared<AnimatorController>();
  c->AddTrigger("Go");
  c->AddState("Swing").Clip(Swing());
  c->AddState("Rise").Clip(Ramp("rise", 2.0f, true));
  // Six steps of 0.05 s: a check three steps after Go falls in the middle of the fade.
  c->AddTransition("Swing", "Rise", 0.3f).WhenTrigger("Go");
  return c;
}

// Two bodies played alike, one culled.
struct TwinWorld {
  TwinWorld() : world(0.05f) {
    world.Load("Twins", [&](Scene& s) {
      watched.Build(s);
      culled.Build(s);
      // Each body gets a controller of its own, built alike, so the two Animators share no state
      // machine.
      watchedAnimator = &watched.root->AddComponent<Animator>(SwingController());
      watchedAnimator->SetAvatar(&watched.avatar);
      culledAnimator = &culled.root->AddComponent<Animator>(SwingController());
      culledAnimator->SetAvatar(&culled.avatar);
      // Set before the first Step, so that a test can still find these bones untouched.
      culledAnimator->cullingMode = Animator::CullingMode::CullUpdateTransforms;
    });
  }
  // Whether the two bodies' bones stand alike.
  void ExpectAlike(const char* when) const {
    // Compares local values, so a wrong Body does not show up as a wrong Head too.
    for (Role role : {Role::Body, Role::Head}) {
      const Transform& a = watched.Get(role);
      const Transform& b = culled.Get(role);
      EXPECT_LT(glm::length(a.localPosition - b.localPosition), 1e-6f) << when;
      EXPECT_LT(Angle(a.localRotation, b.localRotation), 1e-3f) << when;
    }
  }
  bool AtRest(const Body& body) const {
    for (Role role : {Role::Body, Role::Head}) {
      const Avatar::Bone& b = *body.avatar.Find(role);
      const Transform& t = body.Get(role);
      // Compared exactly, with no tolerance: bones nobody has written must hold the very values
      // they were bound with.
      if (t.localPosition != b.restPosition || t.localRotation != b.restRotation) return false;
    }
    return true;
  }
  test::TestWorld world;
  Body watched, culled;
  Animator* watchedAnimator = nullptr;
  Animator* culledAnimator = nullptr;
};

// In a run that draws nothing a culled animator leaves the bones alone; switched off, and when asked, it
// gives them the very pose the last step would have, in the middle of a cross-fade too.
TEST(Animator, CulledItPosesTheBonesOnlyWhenItStopsOrIsAsked) {
  TwinWorld w;
  // 0.35 s into the 0.8 s swing, a pose well away from rest, so the two bodies cannot agree by
  // chance.
  w.world.Step(7);
  EXPECT_TRUE(w.AtRest(w.culled)) << "headless and culled: the bones were not touched";
  EXPECT_FALSE(w.AtRest(w.watched));
  w.culledAnimator->ApplyCurrentPose();
  w.ExpectAlike("asked");
  // The culled bones now lag behind, still in the pose asked for above, so agreement after
  // switching off cannot come from that earlier call.
  w.world.Step(3);
  w.watchedAnimator->SetTrigger("Go");
  w.culledAnimator->SetTrigger("Go");
  w.world.Step(3);
  ASSERT_TRUE(w.culledAnimator->IsInTransition());
  // CurrentPose gives the pose without the bones being posed, so the two can be compared while the
  // culled bones are still stale.
  EXPECT_LT(Angle(w.watchedAnimator->CurrentPose()[Role::Body].rotation,
                  w.culledAnimator->CurrentPose()[Role::Body].rotation),
            1e-3f);
  // Switching off is what writes the culled bones, here halfway through the fade. Both are
  // switched off so that neither moves in the steps that follow.
  w.watchedAnimator->SetEnabled(false);
  w.culledAnimator->SetEnabled(false);
  w.ExpectAlike("switched off in a cross-fade");
  w.world.Step(2);
  w.ExpectAlike("and left alone");
}

// A culled animator works out the pose a cross-fade starts from only when a pose is asked for: it must
// come out bit for bit as the pose of one that poses its bones every step, also for a cross-fade begun
// inside another and for one begun after the pose was last asked for.
TEST(Animator, CulledItsCrossFadesStartFromTheSamePoseBitForBit) {
  auto controller = [] {
    auto c = SwingController();
    c->AddTrigger("Back");
    // The way back, four steps long, lets one fade interrupt another. The lambda builds a new
    // controller on each call, one for each body.
    c->AddTransition("Rise", "Swing", 0.2f).WhenTrigger("Back");
    return c;
  };
  Body watched, culled;  // outlive the world: its teardown still poses them
  test::TestWorld world(0.05f);
  Animator *watchedAnimator = nullptr, *culledAnimator = nullptr;
  world.Load("Twins", [&](Scene& s) {
    watched.Build(s);
    culled.Build(s);
    watchedAnimator = &watched.root->AddComponent<Animator>(controller());
    watchedAnimator->SetAvatar(&watched.avatar);
    culledAnimator = &culled.root->AddComponent<Animator>(controller());
    culledAnimator->SetAvatar(&culled.avatar);
    culledAnimator->cullingMode = Animator::CullingMode::CullUpdateTransforms;
  });
  // Calling this is itself asking for the pose, so where the calls stand between the steps is part
  // of what is tested; another call would change the case. It compares bytes, so not even a
  // rounding difference passes.
  auto expectSame = [&](const char* when) {
    for (Role role : {Role::Body, Role::Head}) {
      const BoneOffset& a = watchedAnimator->CurrentPose()[role];
      const BoneOffset& b = culledAnimator->CurrentPose()[role];
      EXPECT_EQ(std::memcmp(&a.position, &b.position, sizeof a.position), 0) << when;
      EXPECT_EQ(std::memcmp(&a.rotation, &b.rotation, sizeof a.rotation), 0) << when;
    }
  };
  auto trigger = [&](const char* name) {
    watchedAnimator->SetTrigger(name);
    culledAnimator->SetTrigger(name);
  };
  world.Step(4);
  trigger("Go");
  world.Step(2);
  ASSERT_TRUE(culledAnimator->IsInTransition());
  expectSame("in a cross-fade begun while nothing asked for the pose");
  // Only two of the six steps into Rise are done, so the fade back has to start from a
  // half-blended pose.
  trigger("Back");
  world.Step(1);
  ASSERT_EQ(culledAnimator->CurrentStateName(), "Swing");
  expectSame("in a cross-fade begun inside another");
  // The fade back ends within these steps, so the next Go starts from plain Swing, seven steps
  // after the pose was last asked for.
  world.Step(7);
  trigger("Go");
  world.Step(3);
  expectSame("in a cross-fade begun steps after the pose was last asked for");
  world.Step(1);
  // Interrupts the fade into Rise after four of its six steps, and the pose is not asked for until
  // three steps into the new one.
  trigger("Back");
  world.Step(1);
  world.Step(2);
  expectSame("and once more, asked only at the end");
}

// A renderer that draws: the run is not headless.
class DrawingRenderer : public NullRenderer {
 public:
  // The one thing changed from NullRenderer: the Animator sees a run that draws, though nothing
  // reaches a screen.
  bool Headless() const override { return false; }
};

TEST(Animator, CulledItStillPosesEveryStepInARunThatDraws) {
  DrawingRenderer renderer;
  // Made current before the world is built, so the Animators never run a step as headless.
  Renderer::SetCurrent(&renderer);
  TwinWorld w;
  for (int i = 0; i < 12; ++i) {
    // Checked after every step, not just at the end, since a single skipped pose would be made
    // good by the next one.
    w.world.Step();
    w.ExpectAlike("drawn");
  }
  // The current renderer is a plain pointer to a local here, so it is cleared before that local
  // goes out of scope, or later tests would use a dead object.
  Renderer::SetCurrent(nullptr);
}

}  // namespace
}  // namespace romp
