/*
 * Plays property clips on small scenes and checks the values they write and the events they call.
 * A clip is either applied by hand at a chosen time, or given to a PropertyAnimator or an animator
 * state that moves its time on with the world's frames. Events call operations by name on the
 * animated object, where EventProbe logs them for the tests to count and put in order. Frame
 * lengths are chosen so that event times fall on, between or several to a frame.
 */
#include "engine/animation/PropertyClip.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/OperationReceiver.h"
#include "engine/animation/PropertyAnimator.h"
#include "engine/core/MathUtil.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

using Ease = PropertyClip::Ease;

// Records the operations animation events call on its object; "SelfDisable" switches the object off.
class EventProbe : public Behaviour, public OperationReceiver {
 public:
  EventProbe() {
    // The call is logged before the object goes off, so the entry holds the clip time at which the
    // event ran.
    ExposeOperation("SelfDisable", [this] {
      Record("SelfDisable");
      Owner().SetActive(false);
    });
    // The lambda copies the pointer, which stays valid because it points at a string literal. A
    // captured reference to the loop variable would dangle once the loop moved on.
    for (const char* name : {"A", "B", "C", "Ping"}) ExposeOperation(name, [this, name] { Record(name); });
  }
  // One logged call. clipTime is -1 when the object has no PropertyAnimator, as with an Animator
  // or a direct broadcast.
  struct Call {
    std::string name;
    int64_t frame;
    float clipTime;
  };
  std::vector<Call> calls;
  int Count(const std::string& name) const {
    int n = 0;
    // The comparison binds tighter than the addition, so each match adds 1 and each mismatch 0.
    for (const auto& c : calls) n += c.name == name;
    return n;
  }

 private:
  void Record(const std::string& name) {
    // Looked up at each call and not in the constructor, since ClipWorld adds the probe before the
    // player.
    auto* player = Owner().GetComponent<PropertyAnimator>();
    calls.push_back({name, Time::FrameCount(), player ? player->CurrentTime() : -1.0f});
  }
};

struct ClipWorld {
  explicit ClipWorld(std::shared_ptr<const PropertyClip> clip, float frame = 1.0f / 60.0f) : world(frame) {
    world.loop.SetMaxFrameTime(1.0f);  // some cases step more than a whole pass per frame
    world.Load("Clip", [&](Scene& s) {
      object = &s.CreateObject("Banner");
      // The child and the probe are made before the player, so the tracks' target and the events'
      // receiver are in place when playing starts.
      child = &s.CreateObject("Flag", object);
      probe = &object->AddComponent<EventProbe>();
      player = &object->AddComponent<PropertyAnimator>(clip);
    });
  }
  test::TestWorld world;
  SceneObject* object = nullptr;
  SceneObject* child = nullptr;
  EventProbe* probe = nullptr;
  PropertyAnimator* player = nullptr;
};

void ExpectVec(Vec3 actual, Vec3 expected, float tolerance, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST(PropertyClip, ValuesAtKeyTimesAndClampedPastTheEnd) {
  PropertyClip clip("Move");
  clip.AddLocalPosition("",
                        {{0.0f, Vec3(0.0f)}, {1.0f, Vec3(2.0f, 4.0f, -2.0f)}, {2.0f, Vec3(2.0f, 0.0f, 0.0f)}},
                        Ease::Linear)
      .AddLocalScale("Flag", {{0.0f, Vec3(1.0f)}, {2.0f, Vec3(3.0f)}}, Ease::Flat)
      .AddLocalEuler("Flag", {{0.0f, Vec3(0.0f)}, {2.0f, Vec3(0.0f, 90.0f, 0.0f)}}, Ease::Linear);
  // No length was set, so it comes from the last key, at 2 s.
  EXPECT_FLOAT_EQ(clip.Length(), 2.0f);

  test::TestWorld world;
  SceneObject& root = world.Load("Empty", [](Scene&) {}).CreateObject("Root");
  SceneObject& flag = world.Active().CreateObject("Flag", &root);
  struct Case {
    float time;
    Vec3 position, scale;
    float yaw;
  };
  // At 0.5 s the scale is a quarter of the way between its keys: 0.0625 * 2.5 = 0.15625, giving
  // 1.3125, while the linear yaw is at 90 / 4 = 22.5. That row alone tells Flat from Linear,
  // because at 1 s both give the halfway value, a scale of 2.
  const std::vector<Case> cases = {
      {0.0f, Vec3(0.0f), Vec3(1.0f), 0.0f},
      {0.5f, Vec3(1.0f, 2.0f, -1.0f), Vec3(1.0f + 2.0f * 0.15625f),
       22.5f},  // flat keys ease: s^2 (3 - 2s) at 1/4
      {1.0f, Vec3(2.0f, 4.0f, -2.0f), Vec3(2.0f), 45.0f},
      {2.0f, Vec3(2.0f, 0.0f, 0.0f), Vec3(3.0f), 90.0f},
      {5.0f, Vec3(2.0f, 0.0f, 0.0f), Vec3(3.0f), 90.0f},  // clamped past the end
      {-1.0f, Vec3(0.0f), Vec3(1.0f), 0.0f},
  };
  for (const auto& c : cases) {
    // Applying needs no player and keeps no running time, so the cases may jump from 5 s back to
    // -1 s.
    clip.Apply(root, c.time);
    const std::string at = "t=" + std::to_string(c.time);
    ExpectVec(root.GetTransform().localPosition, c.position, 1e-5f, at);
    ExpectVec(flag.GetTransform().localScale, c.scale, 1e-5f, at);
    EXPECT_LT(Angle(flag.GetTransform().localRotation, Euler(0.0f, c.yaw, 0.0f)), 0.01f) << at;
  }
}

TEST(PropertyClip, AnAxisWithoutKeysIsLeftAlone) {
  PropertyClip clip;
  // Only y has a curve, which rises by 5 in a second and so gives 2 at 0.4 s. The curves for x and
  // z have no keys.
  clip.AddLocalPositionCurves("", AnimationCurve(), AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 5.0f),
                              AnimationCurve());
  test::TestWorld world;
  SceneObject& root = world.Load("Empty", [](Scene&) {}).CreateObject("Root");
  // Values other than zero on x and z, so that writing a default there would show.
  root.GetTransform().localPosition = Vec3(7.0f, 0.0f, -3.0f);
  clip.Apply(root, 0.4f);
  ExpectVec(root.GetTransform().localPosition, Vec3(7.0f, 2.0f, -3.0f), 1e-5f, "y only");
}

TEST(PropertyClip, QuaternionKeysAndSetterTracks) {
  // Outside the 0 to 1 the curve gives, so a setter that was not called would be noticed. The
  // setters write to these locals by reference, so the locals must live as long as the clip is
  // applied.
  float alpha = -1.0f;
  Color tint;
  PropertyClip clip;
  clip.AddLocalRotation("", {{0.0f, kIdentityQuat}, {1.0f, AngleAxis(120.0f, kWorldUp)}}, Ease::Linear)
      .AddFloat("", AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f), [&](SceneObject&, float v) { alpha = v; })
      .AddColor("", {{0.0f, Color::Clear}, {1.0f, Color::White}}, Ease::Linear,
                [&](SceneObject&, const Color& c) { tint = c; });
  test::TestWorld world;
  SceneObject& root = world.Load("Empty", [](Scene&) {}).CreateObject("Root");
  clip.Apply(root, 0.25f);
  // A quarter of the 120 degree turn.
  EXPECT_NEAR(Angle(root.GetTransform().localRotation, AngleAxis(30.0f, kWorldUp)), 0.0f, 0.01f);
  EXPECT_FLOAT_EQ(alpha, 0.25f);
  EXPECT_FLOAT_EQ(tint.a, 0.25f);
  EXPECT_FLOAT_EQ(tint.g, 0.25f);
}

TEST(PropertyClip, EventFiresOnceAtItsTimeWhateverTheFrameRate) {
  for (float frame : {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 144.0f}) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    auto clip = std::make_shared<PropertyClip>("Pulse");
    clip->AddLocalScale("", {{0.0f, Vec3(1.0f)}, {1.0f, Vec3(2.0f)}}).AddEvent(0.5f, "Ping");
    ClipWorld w(clip, frame);
    // About 1.5 s at each rate, so the 1 s clip is over even if the cast drops a frame.
    w.world.Step(static_cast<int>(1.5f / frame));
    ASSERT_EQ(w.probe->Count("Ping"), 1);
    // The player's time during the call. At 30 frames a second it must lie between 0.5 and 0.533,
    // with a little slack below for rounding in the summed frame times.
    const float at = w.probe->calls[0].clipTime;
    EXPECT_GE(at, 0.5f - 1e-5f) << "not before its time";
    EXPECT_LT(at, 0.5f + frame) << "in the frame that reaches its time";
    EXPECT_FALSE(w.player->IsPlaying());
    EXPECT_EQ(w.object->GetTransform().localScale, Vec3(2.0f)) << "final values exactly";
  }
}

TEST(PropertyClip, SeveralEventsInOneFrameFireInTimeOrder) {
  auto clip = std::make_shared<PropertyClip>("Burst");
  // Added out of time order on purpose. C and Ping share a time, and must keep the order they were
  // added in. The clip has no tracks, so its length is set by hand.
  clip->AddEvent(0.28f, "C")
      .AddEvent(0.21f, "A")
      .AddEvent(0.28f, "Ping")
      .AddEvent(0.25f, "B")
      .SetLength(1.0f);
  ClipWorld w(clip, 0.1f);
  // Two frames reach 0.2 s, just before the first event at 0.21 s. The third covers 0.2 to 0.3 s
  // and with it all four events.
  w.world.Step(2);
  EXPECT_TRUE(w.probe->calls.empty());
  w.world.Step();
  std::vector<std::string> order;
  for (const auto& c : w.probe->calls) order.push_back(c.name);
  EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "C", "Ping"}));
  for (const auto& c : w.probe->calls) EXPECT_EQ(c.frame, w.probe->calls[0].frame);
}

TEST(PropertyClip, EventsAtTheStartAndTheEndFireOnce) {
  auto clip = std::make_shared<PropertyClip>("Ends");
  clip->AddLocalPosition("", {{0.0f, Vec3(0.0f)}, {0.5f, Vec3(1.0f, 2.0f, 3.0f)}})
      .AddEvent(0.0f, "A")
      .AddEvent(0.5f, "B");
  // Frames of 0.2 s step over the end, from 0.4 to 0.6 s, so B has to fire although no frame lands
  // on 0.5 s. Ten frames last four times the clip's length, which would expose a repeated call.
  ClipWorld w(clip, 0.2f);
  w.world.Step(10);
  EXPECT_EQ(w.probe->Count("A"), 1);
  EXPECT_EQ(w.probe->Count("B"), 1);
  EXPECT_EQ(w.object->GetTransform().localPosition, Vec3(1.0f, 2.0f, 3.0f));
}

TEST(PropertyClip, LoopingClipFiresItsEventOncePerPass) {
  struct Case {
    float frame;
    int frames;
    int expected;
  };
  // 0.5 s loop with an event at 0.25 s: one call per half second, even when a frame spans a whole pass.
  for (const Case c : {Case{1.0f / 60.0f, 120, 4}, Case{0.2f, 10, 4}, Case{0.6f, 3, 4}}) {
    // The runs last 2 s, 2 s and 1.8 s, and the event falls due at 0.25, 0.75, 1.25 and 1.75 s in
    // each. With frames of 0.6 s, the third goes from 1.2 to 1.8 s and must fire it twice.
    auto clip = std::make_shared<PropertyClip>("Spin");
    clip->AddLocalEuler("", {{0.0f, Vec3(0.0f)}, {0.5f, Vec3(0.0f, 360.0f, 0.0f)}}, Ease::Linear)
        .AddEvent(0.25f, "Ping")
        .SetLoop(true);
    ClipWorld w(clip, c.frame);
    w.world.Step(c.frames);
    EXPECT_EQ(w.probe->Count("Ping"), c.expected) << "frame " << c.frame;
    EXPECT_TRUE(w.player->IsPlaying());
  }
}

TEST(PropertyClip, ActiveTrackSwitchesItsTarget) {
  auto clip = std::make_shared<PropertyClip>("Blink");
  clip->AddActive("Flag", {{0.0f, false}, {0.5f, true}, {1.0f, false}});
  ClipWorld w(clip, 0.1f);
  struct Check {
    int frames;
    bool active;
  };
  // Checked before the first step, so the value at time 0 must already be in place once the scene
  // has loaded.
  EXPECT_FALSE(w.child->ActiveSelf()) << "the start value is applied when playing starts";
  // The frames add up, so the checks fall at 0.4, 0.5, 0.9, 1.0 and 1.5 s. A key's value holds
  // unchanged until the next key, and the last one holds after the end.
  for (const Check c : {Check{4, false}, Check{1, true}, Check{4, true}, Check{1, false}, Check{5, false}}) {
    w.world.Step(c.frames);
    EXPECT_EQ(w.child->ActiveSelf(), c.active) << "at " << w.player->CurrentTime();
  }
}

TEST(PropertyClip, AnEventThatSwitchesItsObjectOffStopsTheClip) {
  auto clip = std::make_shared<PropertyClip>("Show");
  clip->AddLocalPosition("", {{0.0f, Vec3(0.0f)}, {1.0f, Vec3(0.0f, 10.0f, 0.0f)}}, Ease::Linear)
      .AddEvent(0.5f, "SelfDisable")
      .AddEvent(0.5f, "Ping")  // same frame, after the switch-off: must not run
      .AddEvent(0.8f, "Ping");
  ClipWorld w(clip, 0.1f);
  w.world.Step(12);
  EXPECT_FALSE(w.object->ActiveSelf());
  EXPECT_EQ(w.probe->Count("SelfDisable"), 1);
  EXPECT_EQ(w.probe->Count("Ping"), 0);
  // The clip rises 10 units a second, so the frame at 0.5 s writes 5 before its event switches the
  // object off. Had the clip gone on, the twelve frames would have taken it to 10.
  EXPECT_NEAR(w.object->GetTransform().localPosition.y, 5.0f, 1e-4f) << "frozen where it switched off";

  // Shown again, it plays its show animation from the start.
  w.object->SetActive(true);
  // No step in between: switching the object on writes the start value at once.
  EXPECT_EQ(w.object->GetTransform().localPosition.y, 0.0f);
  w.world.Step(12);
  // The second showing reaches the event at 0.5 s again, so the clip really restarted and its
  // events were due afresh.
  EXPECT_EQ(w.probe->Count("SelfDisable"), 2);
  EXPECT_FALSE(w.object->ActiveSelf());
}

TEST(PropertyClip, AnimatorEnabledLaterPlaysOnceFromTheStart) {
  auto clip = std::make_shared<PropertyClip>("Drop");
  clip->AddLocalPosition("", {{0.0f, Vec3(0.0f)}, {1.0f, Vec3(0.0f, -5.0f, 0.0f)}}, Ease::Linear);
  test::TestWorld world(0.1f);
  PropertyAnimator* player = nullptr;
  SceneObject* tile = nullptr;
  world.Load("Tiles", [&](Scene& s) {
    tile = &s.CreateObject("Tile");
    // The clip's x is 0 throughout, so an x of 3 proves that the clip has written nothing yet.
    tile->GetTransform().localPosition = Vec3(3.0f, 0.0f, 0.0f);
    player = &tile->AddComponent<PropertyAnimator>(clip);
    player->SetEnabled(false);
  });
  world.Step(5);
  EXPECT_EQ(tile->GetTransform().localPosition, Vec3(3.0f, 0.0f, 0.0f)) << "untouched while switched off";
  player->SetEnabled(true);
  world.Step(5);
  // Half a second after being enabled. Had the five frames while disabled counted, the clip would
  // be at its end, with y at -5.
  EXPECT_NEAR(tile->GetTransform().localPosition.y, -2.5f, 1e-4f);
  world.Step(10);
  EXPECT_EQ(tile->GetTransform().localPosition, Vec3(0.0f, -5.0f, 0.0f));
  EXPECT_FALSE(player->IsPlaying());
}

// A gift box: an animator whose states carry property clips, opened by a trigger.
TEST(PropertyClip, AnimatorStatesPlayPropertyClipsAndTheirEvents) {
  auto closed = std::make_shared<PropertyClip>("Closed");
  // A single key gives a constant value but no duration, so the length is set by hand. The clip
  // keeps writing the closed angle while the state lasts.
  closed->AddLocalEuler("Flag", {{0.0f, Vec3(0.0f)}}).SetLength(1.0f);
  closed->SetLoop(true);
  auto open = std::make_shared<PropertyClip>("Open");
  open->AddLocalEuler("Flag", {{0.0f, Vec3(0.0f)}, {0.4f, Vec3(-110.0f, 0.0f, 0.0f)}}).AddEvent(0.4f, "Ping");
  auto controller = std::make_shared<AnimatorController>();
  controller->AddTrigger("Open");
  controller->AddState("Closed").Properties(closed);
  controller->AddState("Open").Properties(open);
  controller->AddTransition("Closed", "Open").WhenTrigger("Open");

  test::TestWorld world(1.0f / 60.0f);
  Animator* animator = nullptr;
  EventProbe* probe = nullptr;
  SceneObject* lid = nullptr;
  world.Load("Gift", [&](Scene& s) {
    SceneObject& box = s.CreateObject("Box");
    lid = &s.CreateObject("Flag", &box);
    probe = &box.AddComponent<EventProbe>();
    // The box has an Animator and no PropertyAnimator, so the probe logs -1 as the clip time, and
    // only the number of calls is checked.
    animator = &box.AddComponent<Animator>(controller);
  });
  world.Step(30);
  EXPECT_EQ(animator->CurrentStateName(), "Closed");
  EXPECT_LT(Angle(lid->GetTransform().localRotation, kIdentityQuat), 1e-3f);
  animator->SetTrigger("Open");
  // A full second, well past the 0.4 s clip: the lid must hold its last angle and the event on the
  // last key must not repeat.
  world.Step(60);
  EXPECT_EQ(animator->CurrentStateName(), "Open");
  EXPECT_LT(Angle(lid->GetTransform().localRotation, Euler(-110.0f, 0.0f, 0.0f)), 1e-3f);
  EXPECT_EQ(probe->Count("Ping"), 1);
}

TEST(OperationReceiver, BroadcastReachesEveryReceiverThatHasTheOperation) {
  test::TestWorld world;
  SceneObject& o = world.Load("Empty", [](Scene&) {}).CreateObject("Box");
  auto& first = o.AddComponent<EventProbe>();
  auto& second = o.AddComponent<EventProbe>();
  // The result is the number of receivers that ran the operation, so two probes on one object give
  // 2. A name nobody exposes gives 0 and is no failure.
  EXPECT_EQ(OperationReceiver::Broadcast(o, "Ping"), 2);
  EXPECT_EQ(OperationReceiver::Broadcast(o, "Missing"), 0);
  EXPECT_EQ(first.Count("Ping"), 1);
  EXPECT_EQ(second.Count("Ping"), 1);
}

}  // namespace
}  // namespace romp
