/*
 * Places the camera by hand in a small round and checks how name tags fade, hide, return and obey
 * the settings, then what jump volumes do to a bot and to the player. Most tag tests go through
 * one path: LookAt moves the camera and steps a frame, Tag fetches the text, and Projected gives
 * the screen point it should sit on. Tags are listed bots first and the player last. The settings
 * outlive each round, so the test that changes them puts them back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/MathUtil.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/JumpTrigger.h"
#include "game/round/RoundFixture.h"

namespace romp {
namespace {

using test::RoundWorld;

// A round after its go, with the camera held still where the test puts it.
struct TagWorld : RoundWorld {
  TagWorld() : RoundWorld({.bots = 2, .target = 3}) {
    StepToGo();
    // Left enabled, the orbit could move the camera away from where LookAt puts it.
    round.orbit->SetEnabled(false);
  }
  Transform& CameraTransform() { return round.orbit->GetTransform(); }
  // Looks along +z from where the runner lies distance metres away, degrees off the view direction.
  void LookAt(const Player& runner, float distance, float degreesOff) {
    const float a = glm::radians(degreesOff);
    // The identity rotation looks along +z, so the camera is moved rather than turned. For 20 m
    // and 61 degrees it stands about 17.5 m to the side of the runner and 9.7 m behind.
    const Vec3 at = runner.GetTransform().Position() - Vec3(std::sin(a), 0.0f, std::cos(a)) * distance;
    CameraTransform().SetPositionAndRotation(at, kIdentityQuat);
    world.Step();
  }
  Text& Tag(size_t i) { return *Driver().nameTags.at(i); }
  Vec2 Projected(const Player& runner, float height) {
    const Vec3 p = round.camera->WorldToScreenPoint(runner.GetTransform().Position() + kWorldUp * height);
    return Vec2(p.x, p.y);
  }
};

TEST(NameTags, BotTagsFadeWithDistanceAndHideSixtyDegreesOffTheView) {
  struct Case {
    float distance;
    float degreesOff;
    bool shown;
    float alpha;
  };
  // Alpha holds at 0.5 up to 25 m, then loses 0.02 a metre: 0.4 at 30, 0.2 at 40, nothing at 50.
  // Distance alone leaves the text enabled, though transparent; only the angle disables it.
  const Case cases[] = {
      {10.0f, 0.0f, true, 0.5f},  {25.0f, 0.0f, true, 0.5f},   {30.0f, 0.0f, true, 0.4f},
      {40.0f, 0.0f, true, 0.2f},  {50.0f, 0.0f, true, 0.0f},   {70.0f, 0.0f, true, 0.0f},
      {20.0f, 59.0f, true, 0.5f}, {20.0f, 61.0f, false, 0.0f}, {20.0f, 180.0f, false, 0.0f},
  };
  TagWorld w;
  ASSERT_EQ(w.Driver().nameTags.size(), 3u);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.distance) + " m, " + std::to_string(c.degreesOff) + " degrees off");
    w.LookAt(w.Bot(0), c.distance, c.degreesOff);
    Text& tag = w.Tag(0);
    ASSERT_EQ(tag.Enabled(), c.shown);
    EXPECT_TRUE(tag.Owner().ActiveSelf()) << "only the text is switched";
    if (!c.shown) continue;
    EXPECT_NEAR(tag.color.a, c.alpha, 1e-4f);
    EXPECT_EQ(tag.color.r, 1.0f);
    EXPECT_EQ(tag.GetText(), w.Bot(0).playerName);
    EXPECT_FALSE(tag.GetText().empty());
    const Vec2 expected = w.Projected(w.Bot(0), 2.0f);
    EXPECT_NEAR(glm::distance(tag.Rect().ScreenPosition(), expected), 0.0f, 0.01f);
  }
}

TEST(NameTags, ThePlayersTagIsOpaqueAtAnyDistanceAndLowerThanTheBots) {
  TagWorld w;
  // At 60 m a bot's tag would already be fully transparent.
  for (const float distance : {5.0f, 60.0f}) {
    w.LookAt(w.Me(), distance, 0.0f);
    Text& tag = w.Tag(2);
    ASSERT_TRUE(tag.Enabled());
    EXPECT_EQ(tag.color.a, 1.0f);
    EXPECT_EQ(tag.GetText(), Player::PlayerName);
    EXPECT_NEAR(glm::distance(tag.Rect().ScreenPosition(), w.Projected(w.Me(), 1.85f)), 0.0f, 0.01f);
  }
}

TEST(NameTags, AQualifiedRunnerLosesItsTagAtOnceAndGetsItBackOnItsPedestal) {
  TagWorld w;
  w.LookAt(w.Bot(1), 10.0f, 0.0f);
  ASSERT_TRUE(w.Tag(1).Enabled());
  ASSERT_TRUE(w.Qualify(w.Bot(1)));
  // Aimed again from the runner's present position, so neither distance nor angle can explain the
  // missing tag.
  w.LookAt(w.Bot(1), 10.0f, 0.0f);
  EXPECT_FALSE(w.Tag(1).Enabled());

  // The ceremony shows it again on its pedestal, in front of the ceremony camera.
  ASSERT_TRUE(w.Qualify(w.Bot(0)));
  // With two bots and a target of three, the player is the last one needed.
  ASSERT_TRUE(w.Qualify(w.Me()));
  ASSERT_TRUE(w.world.StepUntil([&] { return w.Ceremony().Remaining() >= 0; }, RoundWorld::Frames(10.0f)));
  w.world.Step();
  EXPECT_TRUE(w.Tag(1).Enabled());
  EXPECT_TRUE(w.Tag(2).Enabled());
}

// The player's choice in the settings, over a whole start grid seen from behind.
TEST(NameTags, TheChoiceShowsEveryTagThePlayersAndTheFiveNearestOrNone) {
  RoundWorld w({.bots = 9, .target = 10});
  w.StepToGo();
  w.round.orbit->SetEnabled(false);
  Vec3 centre(0.0f);
  for (size_t i = 0; i < 9; ++i) centre += w.Bot(i).GetTransform().Position() / 9.0f;
  Transform& camera = w.round.orbit->GetTransform();
  // Behind and above the middle of the grid, so that all nine bots are in view at differing
  // distances.
  const Vec3 at = centre + Vec3(0.0f, 6.0f, -30.0f);
  camera.SetPositionAndRotation(at, LookRotation(centre - at));
  // All comes round again at the end to prove that tags switched off by the other choices return.
  const struct Case {
    Settings::NameTags choice;
    int bots;  // bot tags shown
    bool player;
  } cases[] = {{Settings::NameTags::All, 9, true},
               {Settings::NameTags::Nearby, 5, true},
               {Settings::NameTags::Off, 0, false},
               {Settings::NameTags::All, 9, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.choice));
    Settings::Get().nameTags = c.choice;
    w.world.Step();
    int shown = 0;
    // These starting values let the comparison hold even if no tag is shown or none is hidden.
    float farthestShown = 0.0f, nearestHidden = 1e9f;
    for (size_t i = 0; i < 9; ++i) {
      const float d = glm::distance(w.Bot(i).GetTransform().Position(), camera.Position());
      if (w.Driver().nameTags.at(i)->Enabled()) {
        ++shown;
        farthestShown = std::max(farthestShown, d);
      } else {
        nearestHidden = std::min(nearestHidden, d);
      }
    }
    EXPECT_EQ(shown, c.bots);
    EXPECT_EQ(w.Driver().nameTags.back()->Enabled(), c.player);
    if (c.choice == Settings::NameTags::Nearby) {
      // Equal distances are allowed, since a tie may fall either side of the cut.
      EXPECT_LE(farthestShown, nearestHidden);
    }
  }
  Settings::Get().nameTags = Settings::NameTags::All;
}

TEST(JumpTriggers, ABotLeavingOneAsksForAJumpAndThePlayerIsLeftAlone) {
  RoundWorld w({.bots = 1, .target = 2, .extra = [](CourseKit& kit) {
                  kit.JumpVolume("Edge", Vec3(10, 1, 0), Vec3(2, 2, 2));
                }});
  w.world.Step();
  ASSERT_NE(w.world.Active().Find("Edge")->GetComponent<JumpTrigger>(), nullptr);
  // Clear beforehand, so a request found later must come from the volume.
  ASSERT_FALSE(w.Bot(0).JumpRequested());
  for (Player* runner : {static_cast<Player*>(&w.Bot(0)), &w.Me()}) {
    runner->rb->SetPosition(Vec3(10, 0.2f, 0));
    // Frames inside let the overlap register before the jump to x = -5, far outside, counts as
    // leaving.
    w.world.Step(3);
    runner->rb->SetPosition(Vec3(-5, 0.2f, 0));
    w.world.Step(2);
  }
  // Before the go the bot's steering leaves the request standing.
  EXPECT_TRUE(w.Bot(0).JumpRequested());
  EXPECT_FALSE(w.Me().IsJumping());
}

}  // namespace
}  // namespace romp
