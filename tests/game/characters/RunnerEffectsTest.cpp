// What a runner's moves leave on screen, read headless from the fixture scene: the dust, the stars,
// the confetti and rings, the squash and stretch of the drawn body, the camera's shake, and what
// "Reduce motion" takes away and leaves.
#include "game/characters/RunnerEffects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawScale.h"
#include "engine/render/ParticleEmitter.h"
#include "game/characters/CharacterPrefab.h"
#include "game/characters/RunnerFixture.h"
#include "game/characters/RunnerRound.h"
#include "game/characters/ThirdPersonOrbitCamBasic.h"
#include "game/obstacles/Hexagon.h"

namespace romp {
namespace {

using test::RunnerWorld;

// Effects are built for headless runners while it lives; the settings start from their defaults.
struct EffectsShown {
  explicit EffectsShown(bool reduceMotion = false) {
    RunnerEffects::ShowWhenHeadless(true);
    // Start from defaults, so a setting changed by an earlier test can't reach this one;
    // reduceMotion has to be set after this line or it would be overwritten.
    Settings::Get() = Settings();
    Settings::Get().reduceMotion = reduceMotion;
  }
  // Both the switch and the settings are global, so they are put back for the tests that follow.
  // The settings return to defaults, not to whatever they held before.
  ~EffectsShown() {
    RunnerEffects::ShowWhenHeadless(false);
    Settings::Get() = Settings();
  }
};

// Watches the drawn body at every physics step and at every drawing.
class BodyProbe : public Behaviour {
 public:
  Ref<Transform> body;
  Ref<DrawScale> drawn;
  int stepsScaled = 0;  // physics steps that met the body scaled
  void OnFixedUpdate() override {
    // Looks at the scaler's own flag as well as the resulting scale, so a scale that came from
    // elsewhere in the hierarchy is counted too.
    if (body && (drawn->IsApplied() || body->LossyScale() != Vec3(1.0f))) ++stepsScaled;
  }
};

// The order of the bases matters: EffectsShown is constructed first, so effects are switched on
// before RunnerWorld builds the runner, and destroyed last, so they are switched off after the
// runner's world is gone.
struct EffectsWorld : EffectsShown, RunnerWorld {
  explicit EffectsWorld(bool reduceMotion = false, float ledgeZ = 0.0f)
      : EffectsShown(reduceMotion), RunnerWorld(ledgeZ) {
    // Null if the runner was built without effects, which is why a test can check it before use.
    effects = runner->Owner().GetComponent<RunnerEffects>();
    const CharacterParts parts = FindCharacterParts(runner->Owner());
    bodyBone = parts.bones;
    probe = &world.Active().CreateObject("probe").AddComponent<BodyProbe>();
    probe->body = bodyBone;
    probe->drawn = effects ? effects->drawnBody.Get() : nullptr;
    // The scale has to be sampled while a frame is drawn, because it is already back to 1 when
    // Step returns. The extremes start at 1, so an unscaled body leaves both there.
    world.loop.AddDrawHook([this] {
      if (!bodyBone) return;
      const Vec3 s = bodyBone->LossyScale();
      tallest = std::max(tallest, s.y);
      flattest = std::min(flattest, s.y);
      rootScaledWhenDrawn |= runner->GetTransform().LossyScale() != Vec3(1.0f);
    });
  }
  // Objects of that name at the scene's root whose emitter has particles alive now.
  int Live(const std::string& name) {
    int n = 0;
    for (SceneObject* o : world.Active().RootObjects()) {
      const ParticleEmitter* e = o->GetComponent<ParticleEmitter>();
      // Counts objects and not particles: two emitters with the same name and fifty particles each
      // give 2. An emitter whose particles have died counts for nothing, even if its object still
      // exists.
      if (o->name == name && e && !e->Particles().empty()) ++n;
    }
    return n;
  }
  // Steps frames, keeping every effect object that comes alive (by name: it may be gone by the end).
  void StepWatching(int frames) {
    for (int i = 0; i < frames; ++i) {
      world.Step();
      for (SceneObject* o : world.Active().RootObjects()) {
        const auto* e = o->GetComponent<ParticleEmitter>();
        if (!e || e->Particles().empty()) continue;
        // Compared by object and not by name, so dust that lives for twenty frames is listed once,
        // while two separate puffs of the same name are listed twice.
        const bool known = std::any_of(seen.begin(), seen.end(), [&](const auto& s) { return s.first == o; });
        if (!known) seen.emplace_back(o, o->name);
      }
    }
  }
  int Seen(const std::string& name) const {
    return static_cast<int>(
        std::count_if(seen.begin(), seen.end(), [&](const auto& s) { return s.second == name; }));
  }

  RunnerEffects* effects = nullptr;
  Transform* bodyBone = nullptr;
  BodyProbe* probe = nullptr;
  float tallest = 1.0f, flattest = 1.0f;
  bool rootScaledWhenDrawn = false;
  // The name is copied beside the reference, so Seen can still count an effect whose object has
  // been destroyed. It grows until a test clears it.
  std::vector<std::pair<Ref<SceneObject>, std::string>> seen;
};

TEST(RunnerEffects, LandingsJumpsAndDivesLeaveDustAndReshapeTheDrawnBodyButNeverWhatCollides) {
  const struct Case {
    const char* name;
    std::function<void(EffectsWorld&)> act;
    // Exact numbers of effect objects over the watched frames, so a second puff from one landing
    // fails as surely as a missing one.
    int landingDust, diveDust;
    bool stretched, squashed;
  } cases[] = {
      {"a drop from 2 m", [](EffectsWorld& w) { w.body->SetPosition(Vec3(0, 2.0f, 0)); }, 1, 0, false, true},
      {"a jump and its landing", [](EffectsWorld& w) { w.PressJump(); }, 1, 0, true, true},
      {"a jump, a dive and the landing",
       [](EffectsWorld& w) {
         w.PressJump();
         // Leaves the runner in the air, so the next press is the dive and not another jump from
         // the ground.
         w.world.Step(12);
         w.PressJump();
       },
       1, 1, true, true},
      // Too slow a drop to count as a landing: no dust, no squash.
      {"a 5 cm drop", [](EffectsWorld& w) { w.body->SetPosition(Vec3(0, 0.06f, 0)); }, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EffectsWorld w;
    ASSERT_NE(w.effects, nullptr);
    w.StepWatching(30);  // settled on the floor
    // Settling on the floor may itself leave dust or squash the body, so the record starts afresh
    // before the move under test.
    w.seen.clear();
    w.tallest = w.flattest = 1.0f;
    c.act(w);
    w.StepWatching(90);
    EXPECT_EQ(w.Seen(RunnerEffects::kLandingDust), c.landingDust);
    EXPECT_EQ(w.Seen(RunnerEffects::kDiveDust), c.diveDust);
    // A change of 5 percent is the line between a visible reshape and none; both directions are
    // compared with the expected flag, so an unwanted stretch fails too.
    EXPECT_EQ(w.tallest > 1.05f, c.stretched) << w.tallest;
    EXPECT_EQ(w.flattest < 0.95f, c.squashed) << w.flattest;
    // Only the drawing ever saw the body scaled: no physics step did, nor the collider's object.
    EXPECT_EQ(w.probe->stepsScaled, 0);
    EXPECT_FALSE(w.rootScaledWhenDrawn);
    EXPECT_EQ(w.bodyBone->LossyScale(), Vec3(1.0f)) << "put back once the frame was drawn";
  }
}

TEST(RunnerEffects, AKnockedDownRunnerHasStarsOverItsHeadUntilItGetsUp) {
  EffectsWorld w;
  SceneObject& hazard = w.kit->Block("hazard", Vec3(0, 0.5f, 0.8f), Vec3(3, 1, 0.5f));
  hazard.AddComponent<Obstacle>().canKnockDown = true;
  w.world.Step(3);
  w.Input(0, 1);
  // The hit is awaited rather than assumed, and the stick is let go right after it so the runner
  // doesn't run on once it is up.
  ASSERT_TRUE(w.world.StepUntil([&] { return w.runner->IsHitted(); }, 60));
  w.Input(0, 0);
  hazard.SetActive(false);  // so that it gets up for good
  w.world.Step(20);
  ASSERT_EQ(w.Live(RunnerEffects::kKnockStars), 1);
  const Transform* head = w.effects->head.Get();
  ASSERT_NE(head, nullptr);
  for (SceneObject* o : w.world.Active().RootObjects()) {
    if (o->name != RunnerEffects::kKnockStars) continue;
    // The stars must sit 0.45 m above the head bone to within a millimetre, twenty frames after
    // the hit, so they have to follow the head while the body falls.
    EXPECT_LT(glm::distance(o->GetTransform().Position(), head->Position() + Vec3(0, 0.45f, 0)), 1e-3f);
    EXPECT_TRUE(o->GetComponent<ParticleEmitter>()->IsEmitting());
  }
  ASSERT_TRUE(w.world.StepUntil([&] { return !w.runner->IsHitted(); }, 240));
  // Up again: the last stars fade and their object goes.
  EXPECT_TRUE(w.world.StepUntil([&] { return w.Live(RunnerEffects::kKnockStars) == 0; }, 60));
  // Live reaches 0 as soon as the last particle dies, possibly before the object is removed. These
  // frames leave time for the removal, and the loop then looks for the object itself by name.
  w.world.Step(2);
  for (SceneObject* o : w.world.Active().RootObjects()) EXPECT_NE(o->name, RunnerEffects::kKnockStars);
}

// The round a runner reaches the goal in, numbering them as they come.
class CountingRound : public RunnerRound {
 public:
  int count = 0;
  // Makes this the round that runners find, so it has to be created before any of them qualifies.
  void OnCreate() override { Instance = this; }
  bool IsGameStarted() const override { return true; }
  bool IsGameEnded() const override { return false; }
  bool IsSpectating() const override { return false; }
  Checkpoint* StartCheckpoint() const override { return nullptr; }
  // Returns the place, counted from 1: the first caller gets 1 and the second 2. Each world
  // creates its own round, so the count starts over for every setting tested.
  int Qualified(const Player* /*runner*/) override { return ++count; }
};

TEST(RunnerEffects, QualifyingBurstsIntoConfettiAndARingOfLightMoreForTheFirstAndNoRingUnderReduceMotion) {
  for (const bool reduceMotion : {false, true}) {
    SCOPED_TRACE(reduceMotion ? "reduce motion" : "full motion");
    EffectsWorld w(reduceMotion);
    w.world.Active().CreateObject("round").AddComponent<CountingRound>();
    RunnerOptions options;
    options.name = "second";
    Player& second = BuildRunner(w.world.Active(), Vec3(3, 0.01f, 0), kIdentityQuat, options);
    w.world.Step(5);
    // Gives the particle count of each object with that name, in the order of the scene's root
    // objects. The comparisons below rely on the earlier burst coming first in that order.
    auto burst = [&](const char* name) {
      std::vector<size_t> sizes;
      for (SceneObject* o : w.world.Active().RootObjects()) {
        if (o->name == name) sizes.push_back(o->GetComponent<ParticleEmitter>()->Particles().size());
      }
      return sizes;
    };
    // The two qualify a frame apart, which fixes who is first. Both bursts are read after the
    // second frame, so the first has had one frame more to lose particles and must still be the
    // larger.
    w.runner->Qualified();
    w.world.Step();
    second.Qualified();
    w.world.Step();
    const std::vector<size_t> confetti = burst(RunnerEffects::kQualifyConfetti);
    ASSERT_EQ(confetti.size(), 2u);
    EXPECT_GT(confetti[0], confetti[1]) << "the first one in gets the bigger burst";
    EXPECT_GT(confetti[1], 0u);
    const std::vector<size_t> rings = burst(RunnerEffects::kLightRing);
    if (reduceMotion) {
      // The confetti was already required above for both settings, so here it is only the ring
      // that goes.
      EXPECT_TRUE(rings.empty());
    } else {
      ASSERT_EQ(rings.size(), 2u);
      EXPECT_GT(rings[0], rings[1]);
    }
  }
}

TEST(RunnerEffects, ReduceMotionStopsTheCameraShakeOfAKnockDownAndNothingElseOfIt) {
  for (const bool reduceMotion : {false, true}) {
    SCOPED_TRACE(reduceMotion ? "reduce motion" : "full motion");
    EffectsWorld w(reduceMotion);
    SceneObject& cam = w.camera->Owner();
    cam.AddComponent<Camera>();
    ThirdPersonOrbitCamBasic& orbit = cam.AddComponent<ThirdPersonOrbitCamBasic>();
    // The orbit camera needs its player before the first step.
    orbit.player = &w.runner->GetTransform();
    SceneObject& hazard = w.kit->Block("hazard", Vec3(0, 0.5f, 0.8f), Vec3(3, 1, 0.5f));
    hazard.AddComponent<Obstacle>().canKnockDown = true;
    w.world.Step(3);
    w.Input(0, 1);
    float largest = 0.0f;
    int framesDown = 0;
    for (int i = 0; i < 90; ++i) {
      w.world.Step();
      // Adds 1 for each frame spent knocked down. Without a knock-down the quiet camera under
      // reduced motion would prove nothing, hence the assertion after the loop.
      framesDown += w.runner->IsHitted();
      largest = std::max(largest, glm::length(orbit.ShakeOffset()));
    }
    ASSERT_GT(framesDown, 0);
    EXPECT_EQ(largest > 0.02f, !reduceMotion) << largest;
    if (reduceMotion) {
      // The check above would accept a shake of up to 2 cm here; reduced motion must give none at
      // all.
      EXPECT_EQ(largest, 0.0f);
    }
    EXPECT_EQ(w.Live(RunnerEffects::kKnockStars), 1) << "the stars stay";
  }
}

TEST(RunnerEffects, ReduceMotionLeavesTheTremblesThatWarnOfAFallingTile) {
  std::vector<float> trembles;
  for (const bool reduceMotion : {false, true}) {
    SCOPED_TRACE(reduceMotion ? "reduce motion" : "full motion");
    EffectsWorld w(reduceMotion, 10.0f);
    const TileFieldSpec spec{.columns = 3, .rows = 1, .radius = 1.5f};
    const std::vector<Hexagon*> tiles = w.kit->FallingTiles("Tiles", Vec3(0.0f, 0.0f, 10.0f), 0.0f, spec);
    // The part that moves may be a child named Tile; where there is none, the tile's own object is
    // measured.
    Transform* found = tiles[1]->Owner().GetTransform().Find("Tile");
    Transform& tile = found ? *found : tiles[1]->Owner().GetTransform();
    // Taken before the runner steps on the tile, so later offsets are measured from its
    // undisturbed place.
    const Vec3 rest = tile.Position();
    w.body->SetPosition(Vec3(0.0f, 0.01f, 8.0f));
    w.world.Step(5);
    w.Input(0.0f, 1.0f);
    ASSERT_TRUE(w.world.StepUntil([&] { return tiles[1]->IsTriggered(); }, 120));
    w.Input(0.0f, 0.0f);
    float sideways = 0.0f;
    for (int i = 0; i < 60; ++i) {
      w.world.Step();
      const Vec3 d = tile.Position() - rest;
      // Leaves out the height, so the fall that follows the warning can't pass for a tremble. An
      // offset of 0.03 in x and -0.02 in z counts as 0.05.
      sideways = std::max(sideways, std::abs(d.x) + std::abs(d.z));
    }
    EXPECT_GT(sideways, 0.01f) << "the tile trembled";
    trembles.push_back(sideways);
  }
  // Full motion is at index 0 and reduced motion at 1. The match is exact, since both runs take
  // the same steps and the setting must not touch the tile.
  EXPECT_EQ(trembles[0], trembles[1]);
}

// Effects only look: the same scripted run ends in the same place with or without them.
TEST(RunnerEffects, ARunEndsTheSameWithEffectsAsWithout) {
  std::vector<Vec3> ends;
  for (const bool shown : {false, true}) {
    // Has to come before the world, because the runner gets its effects, or none, when it is
    // built. EffectsWorld would not do here, since it switches them on in both rounds.
    RunnerEffects::ShowWhenHeadless(shown);
    RunnerWorld w;
    SceneObject& hazard = w.kit->Block("hazard", Vec3(0, 0.5f, 6.0f), Vec3(3, 1, 0.5f));
    hazard.AddComponent<Obstacle>().canKnockDown = true;
    EXPECT_EQ(w.runner->Owner().GetComponent<RunnerEffects>() != nullptr, shown);
    w.world.Step(5);
    w.Input(0.2f, 1.0f);
    for (int i = 0; i < 200; ++i) {
      // Presses at frames 0, 40, 80, 120 and 160. The press takes the place of that frame's Step,
      // so the script is the same in both runs.
      if (i % 40 == 0) {
        w.PressJump();
      } else {
        w.world.Step();
      }
    }
    ends.push_back(w.Position());
    RunnerEffects::ShowWhenHeadless(false);
  }
  // Compared exactly: the slightest push from an effect, or a changed order of work in the
  // physics, would add up over the run and show here.
  EXPECT_EQ(ends[0], ends[1]);
}

}  // namespace
}  // namespace romp
