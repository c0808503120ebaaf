/*
 * Steps small scenes frame by frame and compares a dispenser's cycle of loading, growing, waiting,
 * firing and reloading with times and speeds worked out by hand. DispenserScene builds the cannon
 * from a DispenserSpecs, and its projectile template counts the loads. Watch turns what
 * CurrentArrow and ArrowReady say after each step into step numbers, while other tests read the
 * projectile itself. Because a shot is told by CurrentArrow changing, the scene has to be stepped
 * one frame at a time to date it. The last test leaves the dispenser out and checks AutoDestroy by
 * itself, at 1/60 s a frame.
 */
#include "game/obstacles/Dispenser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/VariantPicker.h"
#include "game/obstacles/AutoDestroy.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

constexpr float kStep = 0.02f;  // one physics step per frame

// Counts root objects only. A projectile still in its holder is a child and is left out, while a
// fired one has no parent and is counted.
int CountNamed(const Scene& scene, const std::string& name) {
  int n = 0;
  for (const SceneObject* o : scene.RootObjects()) n += o->name == name;
  return n;
}

// What a test may vary; the rest keeps values that stay out of the way. A lifetime of 100 s and a
// lowest height of -100 keep AutoDestroy from ending a projectile during the cycle tests, and
// equal multipliers give every shot the same power. Designated initializers must name the fields
// in the order they are declared here.
struct DispenserSpecs {
  float shootingDelay = 0.5f;
  float power = 4.0f;
  float minMultiplier = 1.0f, maxMultiplier = 1.0f;
  Vec3 euler{0.0f};         // the dispenser's own turn
  float lifetime = 100.0f;  // of each projectile
  float lowest = -100.0f;   // height under which a projectile goes
  bool withLooks = false;
};

// A dispenser on its own over nothing, with its holder one level down, and gravity off so a fired
// projectile keeps the velocity of its shot.
struct DispenserScene {
  test::TestWorld world{kStep};
  Dispenser* dispenser = nullptr;
  Transform* holder = nullptr;
  // Raised each time the projectile template's builder runs, so it counts projectiles made, fired
  // or not.
  int loads = 0;

  explicit DispenserScene(const DispenserSpecs& spec) {
    world.Load("Dispenser", [&](Scene& s) {
      SceneObject& o = s.CreateObject("Cannon");
      o.GetTransform().localPosition = Vec3(0.0f, 5.0f, 0.0f);
      o.GetTransform().localRotation = Euler(spec.euler);
      SceneObject& barrel = s.CreateObject("Barrel", &o);
      barrel.GetTransform().localPosition = Vec3(0.0f, 1.0f, 0.0f);
      holder = &s.CreateObject("Muzzle [Projectile Parent]", &barrel).GetTransform();
      dispenser = &o.AddComponent<Dispenser>();
      dispenser->shootingDelay = spec.shootingDelay;
      dispenser->power = spec.power;
      dispenser->randomPowerMinMultiplier = spec.minMultiplier;
      dispenser->randomPowerMaxMultiplier = spec.maxMultiplier;
      dispenser->particlePrefab = Template("Flash", [](SceneObject&) {});
      // The builder runs again at later loads, when the constructor's argument may be gone, so
      // spec is captured by value. It also keeps this, so a DispenserScene has to stay where it
      // was built for as long as its dispenser can load.
      dispenser->projectilePrefab = Template("Shot", [this, spec](SceneObject& root) {
        ++loads;
        root.AddComponent<SphereCollider>(0.3f);
        Rigidbody& body = root.AddComponent<Rigidbody>();
        // An impulse divided by this mass gives the speed of a shot: the default power of 4 sends
        // it off at 2 units a second.
        body.SetMass(2.0f);
        body.SetUseGravity(false);
        AutoDestroy& end = root.AddComponent<AutoDestroy>();
        end.time = spec.lifetime;
        end.height = spec.lowest;
        end.destroyParticle = Template("Poof", [](SceneObject&) {});
        if (spec.withLooks) {
          VariantPicker& picker = root.AddComponent<VariantPicker>();
          picker.pickOnCreate = false;
          for (const char* look : {"Red", "Green", "Blue"})
            picker.AddVariant(Template(look, [](SceneObject&) {}));
        }
      });
    });
  }
  Scene& GetScene() { return world.Active(); }
};

// One dispenser's life, step by step: when each projectile was loaded, full grown and fired.
struct Timeline {
  // Index k is the same projectile in all three lists. loadedAt can be longer than firedAt, as the
  // last one loaded may not have been fired yet.
  std::vector<int> loadedAt, readyAt, firedAt;
};

// Steps are counted from the scene's first frame; the first load happens at the start, before the
// first physics step, and counts as step 0.
Timeline Watch(DispenserScene& s, int steps) {
  // Compares the current projectile with that of the step before. With no delay the first one is
  // loaded at 0, ready at 13 and fired at 14, and the next is loaded about 50 steps later, near
  // 64. wasReady starts out true so that nothing counts as ready before a load.
  Timeline t;
  SceneObject* loaded = nullptr;
  bool wasReady = true;
  for (int i = 1; i <= steps; ++i) {
    s.world.Step();
    SceneObject* now = s.dispenser->CurrentArrow();
    // A shot is seen as the remembered projectile no longer being the current one. This is tested
    // before the load, so a step that did both would be entered in both lists.
    if (loaded && now != loaded) t.firedAt.push_back(i);
    // The first load is seen after step 1 but entered as 0, since that step has already grown the
    // projectile once. Later loads are seen in the step they happen and grow from the next one, so
    // ready minus loaded comes out the same for all.
    if (now && now != loaded) t.loadedAt.push_back(t.loadedAt.empty() ? 0 : i), wasReady = false;
    if (!wasReady && s.dispenser->ArrowReady()) t.readyAt.push_back(i), wasReady = true;
    loaded = now;
  }
  return t;
}

TEST(Dispenser, GrowsForAQuarterSecondWaitsItsDelayFiresAndReloadsASecondLater) {
  for (const float delay : {0.0f, 0.3f, 1.0f}) {
    SCOPED_TRACE("shootingDelay " + std::to_string(delay));
    DispenserScene s({.shootingDelay = delay});
    // 300 steps are 6 s, just enough for three shots at the longest delay: with 1.0 s they fall
    // near steps 64, 178 and 292.
    const Timeline t = Watch(s, 300);
    ASSERT_GE(t.firedAt.size(), 3u);
    ASSERT_GE(t.loadedAt.size(), t.firedAt.size());
    for (size_t k = 0; k < t.firedAt.size(); ++k) {
      // 13 steps of growth (4 x 0.02 a step), then the delay, then the shot in the next step.
      EXPECT_EQ(t.readyAt[k] - t.loadedAt[k], 13);
      const float waited = float(t.firedAt[k] - t.readyAt[k]) * kStep;
      // The extra kStep is the step in which the shot happens. A delay of 0.3 s is 15 steps, so 16
      // are expected, and one more or less is allowed because the countdown adds up rounded steps.
      EXPECT_NEAR(waited, delay + kStep, kStep + 1e-4f);
      if (delay == 0.0f) {
        EXPECT_EQ(t.firedAt[k], t.readyAt[k] + 1) << "the first step after full size";
      }
      // The last shot may come so late that its reload lies beyond the watched steps.
      if (k + 1 < t.loadedAt.size()) {
        // The countdown's sum of steps may fall a hair short of zero at the 50th step.
        EXPECT_NEAR(float(t.loadedAt[k + 1] - t.firedAt[k]) * kStep, 1.0f, kStep + 1e-4f);
      }
    }
  }
}

TEST(Dispenser, TheLoadedProjectileSitsStillInTheHolderAndGrowsToFullSize) {
  DispenserScene s({.shootingDelay = 0.2f});
  s.world.Step();
  SceneObject* shot = s.dispenser->CurrentArrow();
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->GetTransform().Parent(), s.holder);
  EXPECT_NEAR(shot->GetTransform().localScale.x, 0.08f, 1e-5f) << "one step of growth";
  Rigidbody* body = shot->GetComponent<Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->IsKinematic());
  float last = 0.0f;
  // Twelve steps of 0.08 reach 0.96, and the thirteenth would give 1.04. The limit in the loop and
  // the exact comparison after it show that the scale is cut off at 1.
  while (!s.dispenser->ArrowReady()) {
    s.world.Step();
    const float scale = shot->GetTransform().localScale.x;
    EXPECT_GT(scale, last);
    EXPECT_LE(scale, 1.0f);
    last = scale;
  }
  EXPECT_EQ(shot->GetTransform().localScale, Vec3(1.0f));
  // Five steps are 0.1 s, half of the 0.2 s delay, so the projectile must still be waiting in the
  // holder.
  s.world.Step(5);
  EXPECT_EQ(shot->GetTransform().Parent(), s.holder);
  EXPECT_NEAR(glm::distance(shot->GetTransform().Position(), s.holder->Position()), 0.0f, 1e-4f);
}

// The speed of a shot is power times factor over mass. The first case gives 4 x 1.5 / 2 = 3, and
// the random one must lie between 4 x 0.5 / 2 = 1 and 4 x 2 / 2 = 4.
TEST(Dispenser, FiresAlongItsOwnUpAxisWithTheDrawnImpulse) {
  struct Case {
    const char* name;
    Vec3 euler;
    float minMultiplier, maxMultiplier;
  };
  const float power = 4.0f, mass = 2.0f;
  for (const Case& c : {Case{"upright, fixed", Vec3(0.0f), 1.5f, 1.5f},
                        Case{"tilted, fixed", Vec3(60.0f, 30.0f, 0.0f), 1.0f, 1.0f},
                        Case{"on its side, random", Vec3(0.0f, 0.0f, 90.0f), 0.5f, 2.0f}}) {
    SCOPED_TRACE(c.name);
    DispenserScene s({.shootingDelay = 0.0f,
                      .power = power,
                      .minMultiplier = c.minMultiplier,
                      .maxMultiplier = c.maxMultiplier,
                      .euler = c.euler});
    s.world.Step();
    const Vec3 up = s.dispenser->GetTransform().Up();
    std::set<float> speeds;
    for (int shots = 0; shots < 6; ++shots) {
      // 200 steps are 4 s, well over the 1 s reload and the quarter second of growth, so a
      // dispenser that stops fails here instead of hanging the test.
      ASSERT_TRUE(s.world.StepUntil([&] { return s.dispenser->CurrentArrow() != nullptr; }, 200));
      SceneObject* shot = s.dispenser->CurrentArrow();
      // The pointer is kept past the shot to read the flying body. That relies on the default
      // lifetime of 100 s, which leaves the projectile in the scene.
      ASSERT_TRUE(s.world.StepUntil([&] { return s.dispenser->CurrentArrow() != shot; }, 200));
      s.world.Step();  // one step of flight
      Rigidbody* body = shot->GetComponent<Rigidbody>();
      EXPECT_EQ(shot->GetTransform().Parent(), nullptr) << "it leaves the holder";
      EXPECT_FALSE(body->IsKinematic());
      const Vec3 v = body->Velocity();
      const float speed = glm::length(v);
      EXPECT_NEAR(glm::dot(v / speed, up), 1.0f, 1e-3f) << "along the dispenser's up axis";
      EXPECT_GE(speed, power * c.minMultiplier / mass - 1e-3f);
      EXPECT_LE(speed, power * c.maxMultiplier / mass + 1e-3f);
      // Rounded to thousandths, so that tiny float differences between equal shots do not count as
      // different speeds; a speed of 3 is stored as 3000.
      speeds.insert(std::round(speed * 1000.0f));
    }
    if (c.minMultiplier == c.maxMultiplier) {
      EXPECT_EQ(speeds.size(), 1u) << "the same impulse every shot";
    } else {
      EXPECT_GT(speeds.size(), 1u) << "a new factor every shot";
    }
  }
}

TEST(Dispenser, LeavesItsEffectAtTheHolderAtEachShot) {
  DispenserScene s({.shootingDelay = 0.1f});
  // The shots fall near steps 19, 88 and 157; a fourth would come near 226, after the watch has
  // ended.
  Watch(s, 200);  // four seconds: three shots of 0.25 + 0.1 + 1 s cycles
  int flashes = 0;
  for (const SceneObject* o : s.GetScene().RootObjects()) {
    if (o->name != "Flash") continue;
    ++flashes;
    EXPECT_NEAR(glm::distance(o->GetTransform().Position(), s.holder->Position()), 0.0f, 1e-4f);
    EXPECT_EQ(o->GetTransform().Rotation(), kIdentityQuat);
  }
  EXPECT_EQ(flashes, 3);
}

TEST(Dispenser, FindsItsHolderByPartOfItsNameFirstInParentBeforeChildOrder) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> objects;  // (name, parent name; "" the dispenser)
    std::vector<std::string> inactive;
    std::string expected;
  };
  // The third case tells depth first from level by level: "Deep" lies under A, yet it is found
  // before B, which stands directly under the dispenser. In the last case nothing matches, and the
  // dispenser's own transform serves as the holder.
  const std::vector<Case> cases = {
      {"exact", {{"[Projectile Parent]", ""}}, {}, "[Projectile Parent]"},
      {"text around it", {{"Left [Projectile Parent] 2", ""}}, {}, "Left [Projectile Parent] 2"},
      {"parent before its child",
       {{"A", ""}, {"Deep [Projectile Parent]", "A"}, {"[Projectile Parent] B", ""}},
       {},
       "Deep [Projectile Parent]"},
      {"an inactive one is passed over",
       {{"Off [Projectile Parent]", ""}, {"On [Projectile Parent]", ""}},
       {"Off [Projectile Parent]"},
       "On [Projectile Parent]"},
      {"the case counts", {{"[projectile parent]", ""}}, {}, "Dispenser"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestWorld world{kStep};
    Dispenser* dispenser = nullptr;
    world.Load("Holder", [&](Scene& s) {
      SceneObject& root = s.CreateObject("Dispenser");
      std::map<std::string, SceneObject*> byName{{"", &root}};
      // at() throws for a name not made yet, so a case has to list a parent before its children.
      // Siblings are created in the order listed, and that order is what the search is tested on.
      for (const auto& [name, parent] : c.objects) byName[name] = &s.CreateObject(name, byName.at(parent));
      for (const std::string& off : c.inactive) byName.at(off)->SetActive(false);
      dispenser = &root.AddComponent<Dispenser>();
      dispenser->projectilePrefab = Template("Shot", [](SceneObject& r) { r.AddComponent<Rigidbody>(); });
    });
    world.Step();
    ASSERT_NE(dispenser->ArrowsParent(), nullptr);
    EXPECT_EQ(dispenser->ArrowsParent()->Owner().name, c.expected);
    ASSERT_NE(dispenser->CurrentArrow(), nullptr);
    EXPECT_EQ(dispenser->CurrentArrow()->GetTransform().Parent(), dispenser->ArrowsParent());
  }
}

TEST(Dispenser, EveryLoadedProjectileShowsALookDrawnForIt) {
  // A fixed seed makes the draws the same on every run, so whether more than one look turns up
  // does not change from run to run.
  Random::Seed(7);
  DispenserScene s({.shootingDelay = 0.0f, .withLooks = true});
  s.world.Step();
  std::set<int> looks;
  int loaded = 0;
  SceneObject* last = nullptr;
  for (int i = 0; i < 60 * 20 && loaded < 12; ++i) {
    SceneObject* shot = s.dispenser->CurrentArrow();
    // A new address means a new projectile. The fired ones live for 100 s, so their addresses are
    // not free to be used again during the test.
    if (shot && shot != last) {
      ++loaded;
      const VariantPicker* picker = shot->GetComponent<VariantPicker>();
      ASSERT_NE(picker, nullptr);
      ASSERT_GE(picker->Current(), 0) << "a look is shown from the load on";
      ASSERT_NE(picker->CurrentObject(), nullptr);
      looks.insert(picker->Current());
      last = shot;
    }
    s.world.Step();
  }
  EXPECT_EQ(loaded, 12);
  EXPECT_GT(looks.size(), 1u) << "copies do not all look the same";
}

TEST(Dispenser, FiredProjectilesRemoveThemselvesAndTheCycleGoesOn) {
  // Each lives 1.5 s after its load; the cycle is 1.25 s, so at most two exist at a time.
  DispenserScene s({.shootingDelay = 0.0f, .lifetime = 1.5f});
  int most = 0;
  for (int i = 0; i < 500; ++i) {  // 10 s
    s.world.Step();
    // The loaded projectile sits under the holder, where CountNamed does not see it, so it is
    // added separately.
    most = std::max(most, CountNamed(s.GetScene(), "Shot") + (s.dispenser->CurrentArrow() ? 1 : 0));
  }
  // With a cycle of about 64 steps the loads fall near steps 0, 64 and so on up to 448, which
  // makes eight within 500.
  EXPECT_GE(s.loads, 8);
  EXPECT_LE(most, 2);
  // Each one that timed out left its effect behind.
  EXPECT_GE(CountNamed(s.GetScene(), "Poof"), s.loads - 2);
}

TEST(AutoDestroy, RemovesItsObjectByTimeWithTheEffectOrByHeightWithout) {
  struct Case {
    const char* name;
    float time, height, startY, fallSpeed;
    int removedInFrame;  // -1: still there after 120 frames
    bool effect;
  };
  // At 1/60 s a frame, 30 frames are 0.5 s and 31 are the first to pass 0.51 s. Falling at 6 a
  // second is 0.1 a frame, so after 10 frames the object is at -1.0 and after 11 at -1.1, under
  // -1.05. Where both limits are met in one frame, the time decides and the effect appears.
  const Case cases[] = {
      {"no lifetime: first frame, with the effect", 0.0f, -10.0f, 0.0f, 0.0f, 1, true},
      {"out of time", 0.51f, -10.0f, 0.0f, 0.0f, 31, true},
      {"falls under the height first", 10.0f, -1.05f, 0.0f, 6.0f, 11, false},
      {"under the height as its time runs out", 0.0f, 1.0f, 0.0f, 0.0f, 1, true},
      {"neither", 5.0f, -10.0f, 0.0f, 0.0f, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestWorld world;  // 1/60 s frames
    // The reference tests false once the object is gone, which is how the loop below notices the
    // removal; a plain pointer would be left dangling.
    Ref<SceneObject> thing;
    world.Load("AutoDestroy", [&](Scene& s) {
      SceneObject& o = s.CreateObject("Thing");
      o.GetTransform().localPosition = Vec3(2.0f, c.startY, 3.0f);
      AutoDestroy& d = o.AddComponent<AutoDestroy>();
      d.time = c.time;
      d.height = c.height;
      d.destroyParticle = Template(
          "Effect", [](SceneObject&) {}, Vec3(0.0f), Euler(0.0f, 45.0f, 0.0f));
      thing = &o;
    });
    int removed = -1;
    for (int frame = 1; frame <= 120 && removed < 0; ++frame) {
      // Moved before the step, so that frame n already sees n frames of fall.
      if (thing) thing->GetTransform().localPosition.y -= c.fallSpeed / 60.0f;
      world.Step();
      if (!thing) removed = frame;
    }
    EXPECT_EQ(removed, c.removedInFrame);
    const SceneObject* effect = world.Active().Find("Effect");
    EXPECT_EQ(effect != nullptr, c.effect);
    if (effect) {
      EXPECT_NEAR(effect->GetTransform().Position().x, 2.0f, 1e-5f) << "where the object was";
      EXPECT_NEAR(Angle(effect->GetTransform().Rotation(), Euler(0.0f, 45.0f, 0.0f)), 0.0f, 0.01f)
          << "the template's own rotation";
    }
  }
}

}  // namespace
}  // namespace romp
