// A whole Beginning round, headless, with the player's runner on autoplay: from its first frame to the
// ceremony's request for the next level, as `romp --headless --scene <course> --autoplay` plays it.
// Prints the round's game seconds per wall second, and in the same run what bare Bullet takes to step
// the same bodies through the same round with the same queries (ratio R = our wall time / bare's).
//
// Bare Bullet is given the round as it happened: the round is played a second time with the same seed
// and a recorder that notes, at every physics step, every body of the scene (its shapes, whether it is
// in the world, kinematic or dynamic, its pose and its velocities as the game commanded them), and
// the queries the runners make: a ground sphere per runner and frame, the three jump rays per racing
// bot (and for the autoplayed runner) per step, as the bot would cast them. Bare Bullet then sets each
// body to its noted state before each step, makes the same queries in the same way, steps, and walks
// the contact manifolds as our contact reports do. So it does the same physical work without any of the
// game: no behaviours, routines, animation, UI or our physics layer. Its queries are the cheapest
// that answer what the game asks: the ground sphere tests the broadphase's candidates exactly up to the
// first that touches, and each jump ray asks for any hit, the three cast in order up to the first that
// calls for a jump, as a bot does. Ragdoll bones are bodies like any other (their joints are not
// rebuilt). Trigger volumes are ghosts tested for overlap after each step, as ours does. Both sides
// print their mean bodies in the world, touching manifolds and trigger overlaps; if these part by more
// than a fifth the worlds did not do the same work and no ratio is printed.
//
//   round [--scene NAME] [--seed N]
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/BareScene.h"
#include "engine/physics/RayTestAny.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/backend/NullPlatform.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/loop/FrameLoop.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/DeviceStore.h"
#include "engine/storage/MemoryStore.h"
#include "engine/ui/UiModule.h"
#include "game/characters/Player.h"
#include "game/art/GameSounds.h"
#include "game/menu/Scenes.h"
#include "game/menu/SessionObjects.h"
#include "game/opponents/AI.h"
#include "game/opponents/Autopilot.h"
#include "game/opponents/BotSteering.h"
#include "game/round/Minigame.h"
#include "game/tools/RoundReport.h"

namespace {

using namespace romp;
using namespace romp::bare;
using WallClock = std::chrono::steady_clock;

constexpr float kFrameTime = 1.0f / 60.0f;
constexpr double kMaxDivergence = 0.2;
constexpr int kRuns = 3;  // each side's wall time is the median of this many

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// ---------------------------------------------------------------- what the recorder notes

struct BodySpec {
  std::vector<ShapeSpec> shapes;  // one per solid collider on the body's object
  float mass = 1.0f, friction = 0.5f;
  int layer = 0;
  uint32_t constraints = 0;
};
struct StaticSpec {
  ShapeSpec shape;
  Vec3 position{0.0f};
  Quat rotation = kIdentityQuat;
  int layer = 0;
  bool trigger = false;
  float friction = 0.5f;
};
struct BodyState {
  int body = 0;
  bool kinematic = false;
  Vec3 position{0.0f}, velocity{0.0f}, angular{0.0f};
  Quat rotation = kIdentityQuat;
};
struct Sphere {
  Vec3 centre{0.0f};
  float radius = 0.0f;
  uint32_t mask = 0;
};
struct Step {
  std::vector<BodyState> bodies;                          // those in the world
  std::vector<std::array<BotSteering::JumpRay, 3>> rays;  // one set per runner that looks ahead
};
struct Frame {
  int steps = 0;
  std::vector<Sphere> spheres;
};
struct Recording {
  std::vector<StaticSpec> statics;
  std::vector<BodySpec> bodies;
  std::vector<Step> steps;
  std::vector<Frame> frames;
  uint32_t masks[32] = {};
  Vec3 gravity{0.0f, -9.81f, 0.0f};
  double bodiesInWorld = 0.0, touching = 0.0, overlaps = 0.0;  // sums over the steps, for the comparison
};

// Notes the round as it is played; runs after every other behaviour of a step and of a frame.
class Recorder : public Behaviour {
 public:
  Recording* out = nullptr;
  int ExecutionOrder() const override { return 2000; }

  void OnFixedUpdate() override {
    Minigame* round = Minigame::Instance.Get();
    if (!round) return;
    Scene& scene = round->GetScene();
    if (!scanned_) Scan(scene);
    if (stepsSeen_++ % 50 == 0) FindBodies(scene);
    if (PhysicsWorld* world = scene.FindSystem<PhysicsWorld>()) {
      out->touching += TouchingManifolds(*world->Bullet().getDispatcher());
      out->overlaps += world->TriggerPairCount();
    }
    Step step;
    for (size_t i = 0; i < bodies_.size(); ++i) {
      Rigidbody* rb = bodies_[i].Get();
      if (!rb || !rb->IsInWorld()) continue;
      step.bodies.push_back(
          {int(i), rb->IsKinematic(), rb->Position(), rb->Velocity(), rb->AngularVelocity(), rb->Rotation()});
    }
    out->bodiesInWorld += double(step.bodies.size());
    // The jump rays of every runner that looks ahead in this step.
    const Autopilot* autopilot = nullptr;
    for (Autopilot* a : round->GetScene().Manager().PersistentScene().FindAll<Autopilot>()) autopilot = a;
    for (const Ref<AI>& ref : round->AIPlayers) {
      const AI* bot = ref.Get();
      if (bot && LooksAhead(*round, *bot, bot->currentWaypoint.Get())) {
        AddRays(step, *bot, bot->checkJumpRayDistance, bot->checkJumpRayOffset);
      }
    }
    if (const Player* me = round->player.Get();
        me && autopilot && LooksAhead(*round, *me, autopilot->CurrentWaypoint())) {
      AddRays(step, *me, autopilot->checkJumpRayDistance, autopilot->checkJumpRayOffset);
    }
    out->steps.push_back(std::move(step));
    ++stepsThisFrame_;
  }

  void OnUpdate() override {
    Frame frame;
    frame.steps = stepsThisFrame_;
    stepsThisFrame_ = 0;
    if (Minigame* round = Minigame::Instance.Get(); round && round->IsGameStarted()) {
      // Every runner checks the ground each frame once racing; a bot stops once it has qualified or
      // the round is over.
      auto add = [&](const Player& p) {
        if (p.groundCheck) frame.spheres.push_back({p.groundCheck->Position(), p.groundCheckRadius, p.layer});
      };
      for (const Ref<AI>& ref : round->AIPlayers) {
        const AI* bot = ref.Get();
        if (bot && !(bot->currentWaypoint && (bot->IsQualified() || round->IsGameEnded()))) add(*bot);
      }
      if (const Player* me = round->player.Get()) add(*me);
    }
    out->frames.push_back(std::move(frame));
  }

 private:
  static bool LooksAhead(const Minigame& round, const Player& p, const Waypoint* target) {
    return round.IsGameStarted() && target && !target->stopJump && !p.IsHitted() && !p.IsJumping() &&
           !p.IsQualified() && !round.IsGameEnded() && p.rb;
  }
  static void AddRays(Step& step, const Player& p, float distance, float offset) {
    step.rays.push_back(BotSteering::JumpRays(p.rb->Position(), p.rb->Rotation() * kWorldForward, distance,
                                              offset, p.layer, BotSteering::FallHeight(p)));
  }

  void Scan(Scene& scene) {
    scanned_ = true;
    for (int l = 0; l < 32; ++l) out->masks[l] = Physics::LayerCollisionMask(l);
    if (PhysicsWorld* world = scene.FindSystem<PhysicsWorld>()) out->gravity = world->Gravity();
    for (Collider* c : scene.FindAll<Collider>()) {
      StaticSpec s;
      if (c->AttachedRigidbody() || !c->Enabled() || !ReadShape(*c, s.shape)) continue;
      // A static collider on a layer that meets nothing is seen by queries alone (the camera's
      // stand-ins): ours keeps it out of the simulation, and no bot's ray asks for that layer.
      if (out->masks[c->Owner().Layer()] == 0) continue;
      s.position = c->GetTransform().Position();
      s.rotation = c->GetTransform().Rotation();
      s.layer = c->Owner().Layer();
      s.trigger = c->IsTrigger();
      s.friction = FrictionOf(*c);
      out->statics.push_back(s);
    }
  }

  void FindBodies(Scene& scene) {
    for (Rigidbody* rb : scene.FindAll<Rigidbody>(true)) {
      if (index_.count(rb) && bodies_[size_t(index_[rb])].Get() == rb) continue;
      BodySpec spec;
      for (Collider* c : rb->Owner().GetComponents<Collider>()) {
        ShapeSpec shape;
        if (c->IsTrigger() || !ReadShape(*c, shape)) continue;
        spec.shapes.push_back(shape);
        spec.friction = FrictionOf(*c);
      }
      if (spec.shapes.empty()) continue;
      spec.mass = rb->Mass();
      spec.layer = rb->Owner().Layer();
      spec.constraints = rb->Constraints();
      index_[rb] = int(bodies_.size());
      bodies_.emplace_back(rb);
      out->bodies.push_back(spec);
    }
  }

  bool scanned_ = false;
  int64_t stepsSeen_ = 0;
  int stepsThisFrame_ = 0;
  std::vector<Ref<Rigidbody>> bodies_;
  std::map<const Rigidbody*, int> index_;
};

// ---------------------------------------------------------------- ours

struct RoundRun {
  std::string line;
  double wallSeconds = 0.0;
  double gameSeconds = 0.0;
  int64_t frames = 0, steps = 0;
  bool ended = false;
  bool isRound = false;
};

RoundRun PlayRound(const std::string& sceneName, uint64_t seed, Recording* recording) {
  RoundRun run;
  MemoryStore store;
  DeviceStore::Set(&store);
  Audio::Init(std::make_unique<NullAudioBackend>());
  {
    SceneManager scenes;
    RegisterGameScenes(scenes);
    GameSounds::Register(Audio::Get());
    NullPlatform platform;
    NullRenderer renderer;
    Renderer::SetCurrent(&renderer);
    FrameLoop loop(scenes, platform);
    renderer.Install(loop);
    UiModule::Install(loop, false);  // as romp --headless: laid out, not drawn
    loop.SetFixedFrameTime(kFrameTime);
    Random::Seed(seed);
    Autopilot::Install(scenes);
    RoundReport& report = RoundReport::Install(scenes, seed);
    report.endRunAtRequest = true;
    report.print = [&run](const std::string& line) { run.line = line; };
    if (recording) {
      scenes.PersistentScene().CreateObject("Recorder").AddComponent<Recorder>().out = recording;
    }
    Scene& scene = scenes.LoadScene(sceneName);
    const auto t0 = WallClock::now();
    run.frames = loop.Run({});
    run.wallSeconds = std::chrono::duration<double>(WallClock::now() - t0).count();
    run.gameSeconds = Time::GameTime();
    run.ended = !report.Lines().empty() && !report.GaveUp();
    run.isRound = Minigame::Instance.Get() != nullptr;
    if (PhysicsWorld* world = scene.FindSystem<PhysicsWorld>()) run.steps = world->StepCount();
    Renderer::SetCurrent(nullptr);
  }
  Audio::Shutdown();
  DeviceStore::Set(nullptr);
  return run;
}

// ---------------------------------------------------------------- bare Bullet

class Bare {
 public:
  explicit Bare(const Recording& r)
      : r_(r), dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
    world_.setGravity(Bt(r.gravity));
    world_.setForceUpdateAllAabbs(false);
    world_.getPairCache()->setOverlapFilterCallback(&filter_);
    world_.getPairCache()->setInternalGhostPairCallback(&ghostPairs_);
    dispatcher_.setNearCallback(SkipTriggers);
    for (const StaticSpec& s : r.statics) AddStatic(s);
    bodies_.resize(r.bodies.size());
  }
  ~Bare() {
    for (Body& b : bodies_) {
      if (b.inWorld) world_.removeRigidBody(b.body.get());
    }
    for (auto& o : statics_) world_.removeCollisionObject(o.get());
  }

  // The whole round; returns the wall seconds it took.
  double Play() {
    const auto t0 = WallClock::now();
    size_t step = 0;
    for (const Frame& f : r_.frames) {
      for (int i = 0; i < f.steps && step < r_.steps.size(); ++i) Advance(r_.steps[step++]);
      for (const Sphere& s : f.spheres) CheckSphere(s);
    }
    return std::chrono::duration<double>(WallClock::now() - t0).count();
  }
  double bodiesInWorld = 0.0, touching = 0.0, overlaps = 0.0;  // sums over the steps
  int64_t hits = 0;  // queries that found something, so none is optimised away

 private:
  struct Body {
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::unique_ptr<btRigidBody> body;
    btTransform offset;  // from the object's pose to the body's
    bool inWorld = false, kinematic = false;
    uint64_t seenAt = 0;
  };

  void AddStatic(const StaticSpec& s) {
    shapes_.push_back(MakeShape(s.shape));
    // Trigger volumes are ghosts: their pairs skip the narrow phase and get an overlap test after the step.
    auto o = s.trigger ? std::make_unique<btGhostObject>() : std::make_unique<btCollisionObject>();
    o->setCollisionShape(shapes_.back().get());
    o->setWorldTransform(btTransform(Bt(s.rotation), Bt(s.position + s.rotation * s.shape.center)));
    o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                         (s.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    o->setFriction(s.friction);
    o->setUserIndex2(kStatic | (s.trigger ? kTrigger : 0));
    o->forceActivationState(ISLAND_SLEEPING);
    world_.addCollisionObject(o.get(), int(1u << s.layer), int(r_.masks[s.layer]));
    if (s.trigger) ghosts_.push_back(static_cast<btGhostObject*>(o.get()));
    statics_.push_back(std::move(o));
  }

  Body& Make(int index) {
    Body& b = bodies_[size_t(index)];
    if (b.body) return b;
    const BodySpec& s = r_.bodies[size_t(index)];
    for (const ShapeSpec& sh : s.shapes) b.shapes.push_back(MakeShape(sh));
    btCollisionShape* shape = b.shapes[0].get();
    b.offset = btTransform(btQuaternion::getIdentity(), Bt(s.shapes[0].center));
    if (s.shapes.size() > 1) {
      auto compound = std::make_unique<btCompoundShape>(false, int(s.shapes.size()));
      for (size_t i = 0; i < s.shapes.size(); ++i) {
        compound->addChildShape(btTransform(btQuaternion::getIdentity(), Bt(s.shapes[i].center)),
                                b.shapes[i].get());
      }
      shape = compound.get();
      b.shapes.push_back(std::move(compound));
      b.offset.setIdentity();
    }
    btVector3 inertia(0, 0, 0);
    shape->calculateLocalInertia(s.mass, inertia);
    b.body = std::make_unique<btRigidBody>(s.mass, nullptr, shape, inertia);
    b.body->setFriction(s.friction);
    auto free = [&](uint32_t bit) { return (s.constraints & bit) ? 0.0f : 1.0f; };
    b.body->setLinearFactor(btVector3(free(Rigidbody::kFreezePositionX), free(Rigidbody::kFreezePositionY),
                                      free(Rigidbody::kFreezePositionZ)));
    b.body->setAngularFactor(btVector3(free(Rigidbody::kFreezeRotationX), free(Rigidbody::kFreezeRotationY),
                                       free(Rigidbody::kFreezeRotationZ)));
    return b;
  }

  void SetKind(Body& b, int index, bool kinematic) {
    const BodySpec& s = r_.bodies[size_t(index)];
    if (b.inWorld) world_.removeRigidBody(b.body.get());
    btVector3 inertia(0, 0, 0);
    if (kinematic) {
      b.body->setMassProps(0.0f, inertia);
      b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      b.body->forceActivationState(DISABLE_DEACTIVATION);
      b.body->setUserIndex2(kKinematic);
    } else {
      b.body->getCollisionShape()->calculateLocalInertia(s.mass, inertia);
      b.body->setMassProps(s.mass, inertia);
      b.body->setCollisionFlags(b.body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
      b.body->forceActivationState(ACTIVE_TAG);
      b.body->setUserIndex2(kDynamic);
    }
    b.body->updateInertiaTensor();
    b.kinematic = kinematic;
    world_.addRigidBody(b.body.get(), int(1u << s.layer), int(r_.masks[s.layer]));
    b.inWorld = true;
  }

  void Advance(const Step& step) {
    ++stepNumber_;
    for (const BodyState& st : step.bodies) {
      Body& b = Make(st.body);
      if (!b.inWorld || b.kinematic != st.kinematic) SetKind(b, st.body, st.kinematic);
      b.seenAt = stepNumber_;
      const btTransform pose = btTransform(Bt(st.rotation), Bt(st.position)) * b.offset;
      b.body->setWorldTransform(pose);
      b.body->setInterpolationWorldTransform(pose);
      b.body->setLinearVelocity(Bt(st.velocity));
      b.body->setAngularVelocity(Bt(st.angular));
      if (!st.kinematic) b.body->activate(true);
    }
    for (Body& b : bodies_) {
      if (b.inWorld && b.seenAt != stepNumber_) {
        world_.removeRigidBody(b.body.get());
        b.inWorld = false;
      }
    }
    for (const auto& rays : step.rays) {
      for (const BotSteering::JumpRay& ray : rays) {
        if (!(ray.length > 0.0f)) {
          if (!ray.jumpOnHit) break;
          continue;
        }
        // Our "infinite" rays stop at 10 km too.
        const btVector3 from = Bt(ray.origin),
                        to = Bt(ray.origin + ray.direction * std::min(ray.length, 1e4f));
        // The cheapest query that gives Bullet's answer, the one our bots ask too.
        AnySolidRay any(ray.layers);
        RayTestAny(broadphase_, from, to, any);
        hits += any.hasHit();
        if (any.hasHit() == ray.jumpOnHit) break;
      }
    }
    world_.stepSimulation(0.02f, 0, 0.02f);
    bodiesInWorld += double(world_.getNumCollisionObjects() - int(statics_.size()));
    touching += TouchingManifolds(dispatcher_);
    for (const btGhostObject* ghost : ghosts_) {
      const auto* shape = static_cast<const btConvexShape*>(ghost->getCollisionShape());
      for (int i = 0; i < ghost->getNumOverlappingObjects(); ++i) {
        overlaps += Overlap(shape, ghost->getWorldTransform(), *ghost->getOverlappingObject(i));
      }
    }
  }

  void CheckSphere(const Sphere& s) { hits += ground_.Touches(world_, Bt(s.centre), s.radius, s.mask); }

  const Recording& r_;
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  PairFilter filter_;
  btGhostPairCallback ghostPairs_;
  GroundSphere ground_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> statics_;
  std::vector<btGhostObject*> ghosts_;
  std::vector<Body> bodies_;
  uint64_t stepNumber_ = 0;
};

// The first Beginning level of the catalogue whose scene is registered.
std::string DefaultScene() {
  SceneManager scenes;
  RegisterGameScenes(scenes);
  for (const LevelInfo& level : LevelCatalogue()) {
    if (level.type == LevelInfo::Type::Beginning && scenes.HasScene(level.sceneName)) return level.sceneName;
  }
  return "BumbleMeadow";
}

}  // namespace

int main(int argc, char** argv) {
  std::string scene;
  uint64_t seed = 7;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view flag = argv[i];
    if (flag == "--scene") {
      scene = argv[i + 1];
    } else if (flag == "--seed") {
      seed = std::strtoull(argv[i + 1], nullptr, 10);
    } else {
      std::fprintf(stderr, "usage: round [--scene NAME] [--seed N]\n");
      return 2;
    }
  }
  if (scene.empty()) scene = DefaultScene();

  RoundRun ours = PlayRound(scene, seed, nullptr);
  if (!ours.isRound || !ours.ended) {
    std::fprintf(stderr, "round: %s %s\n", scene.c_str(),
                 ours.isRound ? "did not reach its level request" : "is not a round scene");
    return 1;
  }
  // The same round again and again: the median wall time of three.
  std::vector<double> oursTimes = {ours.wallSeconds};
  for (int i = 1; i < kRuns; ++i) oursTimes.push_back(PlayRound(scene, seed, nullptr).wallSeconds);
  ours.wallSeconds = Median(oursTimes);
  Recording recording;
  const RoundRun again = PlayRound(scene, seed, &recording);
  std::printf("%s\n", ours.line.c_str());
  if (again.line != ours.line) {
    std::printf("the recorded replay played a different round: no comparison\n%s\n", again.line.c_str());
    return 1;
  }
  std::printf("round %s, seed %llu: %.2f game s, %lld frames, %lld physics steps\n", scene.c_str(),
              static_cast<unsigned long long>(seed), ours.gameSeconds, static_cast<long long>(ours.frames),
              static_cast<long long>(ours.steps));
  std::printf("  ours  %8.3f s wall   %7.2f game s per wall s   (median of %d)\n", ours.wallSeconds,
              ours.gameSeconds / ours.wallSeconds, kRuns);

  std::vector<double> bareTimes;
  for (int i = 1; i < kRuns; ++i) bareTimes.push_back(Bare(recording).Play());
  Bare bare(recording);  // the last, whose counts are printed
  bareTimes.push_back(bare.Play());
  const double bareSeconds = Median(bareTimes);
  const double steps = double(std::max<size_t>(recording.steps.size(), 1));
  size_t spheres = 0, rays = 0;
  for (const Frame& f : recording.frames) spheres += f.spheres.size();
  for (const Step& s : recording.steps) rays += s.rays.size();
  std::printf(
      "  bare  %8.3f s wall   %7.2f game s per wall s   (%zu ground spheres, %zu jump-ray sets, %lld hits)\n",
      bareSeconds, ours.gameSeconds / bareSeconds, spheres, rays, static_cast<long long>(bare.hits));
  const double oursBodies = recording.bodiesInWorld / steps, bareBodies = bare.bodiesInWorld / steps;
  const double oursTouching = recording.touching / steps, bareTouching = bare.touching / steps;
  const double oursOverlaps = recording.overlaps / steps, bareOverlaps = bare.overlaps / steps;
  std::printf(
      "  bodies in the world %.1f / %.1f, touching manifolds %.1f / %.1f, trigger overlaps %.1f / %.1f (ours "
      "/ "
      "bare, means per step)\n",
      oursBodies, bareBodies, oursTouching, bareTouching, oursOverlaps, bareOverlaps);
  auto apart = [](double a, double b) {
    return std::fabs(a - b) > kMaxDivergence * std::max(std::fabs(a), std::fabs(b));
  };
  if (apart(oursBodies, bareBodies) || apart(oursTouching, bareTouching) ||
      apart(oursOverlaps, bareOverlaps)) {
    std::printf("  the worlds part by more than a fifth: no ratio\n");
    return 1;
  }
  std::printf("  ratio %.2f\n", ours.wallSeconds / bareSeconds);
  return 0;
}
