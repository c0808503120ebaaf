#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/animation/OperationReceiver.h"
#include "engine/animation/PropertyAnimator.h"
#include "engine/core/MathUtil.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

// Counts the "Opened" events the opening clip calls.
class Lid : public Behaviour, public OperationReceiver {
 public:
  Lid() {
    ExposeOperation("Opened", [this] { ++opened; });
  }
  int opened = 0;
};

// Fires a trigger from a per-frame hook, as a routine waiting for a touch does.
class Toucher : public Behaviour {
 public:
  PropertyAnimator* box = nullptr;
  bool touch = false;
  void OnUpdate() override {
    if (touch) box->SetTrigger("Open");
    touch = false;
  }
};

// A gift box: closed while shown, its lid swinging open over 0.4 s on "Open".
struct GiftBox {
  GiftBox() {
    auto closed = std::make_shared<PropertyClip>("Closed");
    closed->AddLocalEuler("Lid", {{0.0f, Vec3(0.0f)}}).SetLength(1.0f);
    closed->SetLoop(true);
    auto open = std::make_shared<PropertyClip>("Open");
    open->AddLocalEuler("Lid", {{0.0f, Vec3(0.0f)}, {0.4f, Vec3(-110.0f, 0.0f, 0.0f)}},
                        PropertyClip::Ease::Linear)
        .AddEvent(0.4f, "Opened");
    world.Load("Gift", [&](Scene& s) {
      box = &s.CreateObject("Box");
      lid = &s.CreateObject("Lid", box);
      events = &box->AddComponent<Lid>();
      animator = &box->AddComponent<PropertyAnimator>(closed);
      animator->AddTrigger("Open", open);
      toucher = &s.CreateObject("Input").AddComponent<Toucher>();
      toucher->box = animator;
    });
  }
  // How far the lid is from being turned by deg about x: degrees between its up axis and that one.
  float LidOff(float deg) const {
    const Vec3 up = lid->GetTransform().localRotation * Vec3(0.0f, 1.0f, 0.0f);
    const Vec3 want = Euler(deg, 0.0f, 0.0f) * Vec3(0.0f, 1.0f, 0.0f);
    return glm::degrees(std::acos(std::clamp(glm::dot(up, want), -1.0f, 1.0f)));
  }

  test::TestWorld world{0.1f};
  SceneObject* box = nullptr;
  SceneObject* lid = nullptr;
  Lid* events = nullptr;
  PropertyAnimator* animator = nullptr;
  Toucher* toucher = nullptr;
};

TEST(PropertyTrigger, OpenPlaysItsClipFromTheFrameItIsSetAndStaysOpen) {
  GiftBox g;
  g.world.Step(5);
  EXPECT_LT(g.LidOff(0.0f), 0.1f);
  EXPECT_EQ(g.animator->CurrentClip()->Name(), "Closed");

  g.toucher->touch = true;
  g.world.Step();  // set in the per-frame hooks; the animators run after them in the same frame
  EXPECT_FALSE(g.animator->IsTriggerSet("Open"));
  EXPECT_EQ(g.animator->CurrentClip()->Name(), "Open");
  EXPECT_LT(g.LidOff(-110.0f * 0.25f), 0.1f);
  g.world.Step(3);
  EXPECT_LT(g.LidOff(-110.0f), 0.1f);
  EXPECT_EQ(g.events->opened, 1);
  EXPECT_FALSE(g.animator->IsPlaying());
  g.world.Step(10);
  EXPECT_LT(g.LidOff(-110.0f), 0.1f);
  EXPECT_EQ(g.events->opened, 1);
}

TEST(PropertyTrigger, ATriggerSetWhileHiddenWaitsAndShowingAgainStartsClosed) {
  GiftBox g;
  g.world.Step();
  g.box->SetActive(false);
  g.animator->SetTrigger("Open");
  g.world.Step(5);
  EXPECT_TRUE(g.animator->IsTriggerSet("Open"));
  EXPECT_LT(g.LidOff(0.0f), 0.1f);
  g.box->SetActive(true);
  g.world.Step(4);
  EXPECT_LT(g.LidOff(-110.0f), 0.1f);

  // Hidden and shown again (the next purchase): closed, until the next "Open".
  g.box->SetActive(false);
  g.box->SetActive(true);
  g.world.Step(2);
  EXPECT_LT(g.LidOff(0.0f), 0.1f);
  EXPECT_EQ(g.events->opened, 1);
}

TEST(PropertyTrigger, ResetOrUnknownTriggersChangeNothing) {
  GiftBox g;
  g.world.Step();
  g.animator->SetTrigger("Open");
  g.animator->ResetTrigger("Open");
  g.animator->SetTrigger("Explode");  // no such trigger: logged, ignored
  EXPECT_FALSE(g.animator->HasTrigger("Explode"));
  EXPECT_FALSE(g.animator->IsTriggerSet("Open"));
  g.world.Step(6);
  EXPECT_LT(g.LidOff(0.0f), 0.1f);
  EXPECT_EQ(g.events->opened, 0);
}

}  // namespace
}  // namespace romp
