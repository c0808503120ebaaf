/*
 * Lets bodies fall on a hexagon tile and follows what the touch sets off: the red material at
 * once, then half a second later the animation that carries the tile down. TileScene builds the
 * tile, its clip and the falling bodies for one way of touching, and the first test steps it
 * through to the end of the clip. The second test builds a barer tile by hand, to see the tile
 * find its own animator and renderer.
 */
#include "game/obstacles/Hexagon.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/PropertyClip.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Primitives.h"
#include "engine/time/Time.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

constexpr float kFrame = 0.02f;  // one physics step per frame
const Vec4 kGreen(0.2f, 0.9f, 0.4f, 1.0f), kRed(1.0f, 0.1f, 0.1f, 1.0f);

// How the tile is touched. This picks the falling bodies and also whether the tile's collider is
// solid or a trigger.
enum class Toucher { DroppedBox, DroppedBall, BodyThroughTrigger, TwoDropsApart };

// A tile at the origin (top at y = 0.25) with a 2 s clip that moves it down, and what will touch it.
struct TileScene {
  test::TestWorld world{kFrame};
  Hexagon* tile = nullptr;
  PropertyAnimator* animator = nullptr;
  MeshRenderer* look = nullptr;
  std::vector<Rigidbody*> droppers;

  explicit TileScene(Toucher toucher) {
    world.Load("Tile", [&](Scene& s) {
      SceneObject& slot = s.CreateObject("Slot");
      SceneObject& o = s.CreateObject("Tile", &slot);
      look = &s.CreateObject("Look", &o)
                  .AddComponent<MeshRenderer>(Primitives::HexPrism(1.0f, 0.5f), Material::Colored(kGreen));
      o.AddComponent<BoxCollider>(Vec3(2.0f, 0.5f, 2.0f)).SetTrigger(toucher == Toucher::BodyThroughTrigger);
      // Kinematic, so neither gravity nor a landing body moves the tile, and its position comes
      // from the clip alone.
      o.AddComponent<Rigidbody>().SetKinematic(true);
      auto clip = std::make_shared<PropertyClip>("Sink");
      // The clip finds its target by the name "Tile" from the slot that holds the animator, so
      // renaming the object means changing it here too. It moves 4 units down in 2 s at an even
      // pace.
      clip->AddLocalPosition("Tile", {{0.0f, Vec3(0.0f)}, {2.0f, Vec3(0.0f, -4.0f, 0.0f)}},
                             PropertyClip::Ease::Linear);
      animator = &slot.AddComponent<PropertyAnimator>(clip);
      tile = &o.AddComponent<Hexagon>();
      // Given by hand because the animator sits on the slot and not on the tile. The renderer is
      // not set, so the colour checks rely on the tile finding the one on its child.
      tile->animator = animator;  // on the parent, as the course kit sets it up
      tile->redMat = Material::Colored(kRed);

      auto drop = [&](Vec3 at, bool ball) {
        SceneObject& d = s.CreateObject(ball ? "Ball" : "Box");
        d.GetTransform().localPosition = at;
        if (ball)
          d.AddComponent<SphereCollider>(0.3f);
        else
          d.AddComponent<BoxCollider>(Vec3(0.5f));
        droppers.push_back(&d.AddComponent<Rigidbody>());
      };
      switch (toucher) {
        case Toucher::DroppedBox:
          drop(Vec3(0.0f, 1.0f, 0.0f), false);
          break;
        case Toucher::DroppedBall:
          drop(Vec3(0.5f, 1.5f, -0.5f), true);
          break;
        case Toucher::BodyThroughTrigger:
          drop(Vec3(0.0f, 1.5f, 0.0f), false);
          break;
        case Toucher::TwoDropsApart:
          // Both boxes land within the half second of waiting, so this case shows that a second
          // touch does not start the wait again.
          drop(Vec3(-0.6f, 0.8f, 0.0f), false);
          drop(Vec3(0.6f, 1.6f, 0.0f), false);  // lands about 0.2 s after the first
          break;
      }
    });
  }
};

TEST(Hexagon, AnyBodyTurnsItRedAndHalfASecondLaterItsAnimationPlaysOnce) {
  struct Case {
    const char* name;
    Toucher toucher;
  };
  for (const Case& c :
       {Case{"a box dropped on it", Toucher::DroppedBox}, Case{"a ball dropped on it", Toucher::DroppedBall},
        Case{"a body falling into its trigger volume", Toucher::BodyThroughTrigger},
        Case{"two boxes landing one after the other", Toucher::TwoDropsApart}}) {
    SCOPED_TRACE(c.name);
    TileScene s(c.toucher);
    s.world.Step();
    EXPECT_FALSE(s.animator->Enabled()) << "held off until it is touched";
    EXPECT_EQ(s.look->material.color, kGreen);
    ASSERT_TRUE(s.world.StepUntil([&] { return s.tile->IsTriggered(); }, 100));
    // Taken in the step the touch is first seen. The wait may run over 0.5 s by one frame at most,
    // because the scene is looked at once a frame: 0.52 s is the upper limit.
    const double touchedAt = Time::GameTime();
    EXPECT_EQ(s.look->material.color, kRed) << "red from the touch on";
    EXPECT_FALSE(s.animator->Enabled());
    ASSERT_TRUE(s.world.StepUntil([&] { return s.animator->Enabled(); }, 100));
    const double waited = Time::GameTime() - touchedAt;
    EXPECT_GE(waited, 0.5 - 1e-6);
    EXPECT_LE(waited, 0.5 + kFrame + 1e-6);
    EXPECT_TRUE(s.animator->IsPlaying());
    // The clip plays through once and the tile never comes back.
    float lowest = 0.0f;
    // 200 steps are 4 s, twice the clip's length. A clip that looped would still be playing at the
    // end, and one that sprang back would fail the check of the final height.
    for (int i = 0; i < 200; ++i) {
      s.world.Step();
      lowest = std::min(lowest, s.tile->GetTransform().localPosition.y);
      ASSERT_EQ(s.look->material.color, kRed);
      ASSERT_TRUE(s.tile->IsTriggered());
    }
    EXPECT_FLOAT_EQ(lowest, -4.0f);
    EXPECT_FLOAT_EQ(s.tile->GetTransform().localPosition.y, -4.0f) << "it stays where its clip ended";
    EXPECT_FALSE(s.animator->IsPlaying());
  }
}

// The animator is on the tile's own object and the renderer on its child, and neither field is
// set. One frame must be enough to fill both and to hold the animator off until the ball lands.
TEST(Hexagon, FillsItsAnimatorAndLookFromItsOwnObjectWhenLeftEmpty) {
  test::TestWorld world{kFrame};
  Hexagon* tile = nullptr;
  PropertyAnimator* own = nullptr;
  MeshRenderer* look = nullptr;
  world.Load("Tile", [&](Scene& s) {
    SceneObject& o = s.CreateObject("Tile");
    o.AddComponent<BoxCollider>(Vec3(2.0f, 0.5f, 2.0f));
    own = &o.AddComponent<PropertyAnimator>(std::make_shared<PropertyClip>("Still"));
    look =
        &s.CreateObject("Look", &o).AddComponent<MeshRenderer>(Primitives::Box(), Material::Colored(kGreen));
    tile = &o.AddComponent<Hexagon>();
    tile->redMat = Material::Colored(kRed);
    SceneObject& ball = s.CreateObject("Ball");
    ball.GetTransform().localPosition = Vec3(0.0f, 1.0f, 0.0f);
    ball.AddComponent<SphereCollider>(0.3f);
    ball.AddComponent<Rigidbody>();
  });
  world.Step();
  EXPECT_EQ(tile->animator.Get(), own);
  EXPECT_EQ(tile->meshRenderer.Get(), look);
  EXPECT_FALSE(own->Enabled());
  // The colour is read after the wait is over, which shows that the red went to the renderer the
  // tile found for itself.
  ASSERT_TRUE(world.StepUntil([&] { return own->Enabled(); }, 100));
  EXPECT_EQ(look->material.color, kRed);
}

}  // namespace
}  // namespace romp
