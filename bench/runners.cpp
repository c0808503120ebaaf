// The cost of one second of play on the playground with 8 to 256 runners, all running, jumping,
// riding and being knocked down by scripted input, against the same physical work done on bare Bullet.
//
// Ours runs whole headless frames as `romp --headless` does (input, behaviours, routines, animators,
// physics with its reports, the null renderer and the UI). Bare Bullet is given what our scene holds, read
// once after it is built: every static collider that takes part in the simulation, the three checkpoint
// volumes as ghost objects tested for overlap after each step, the sweeper's two-part kinematic body turning, the shuttle sliding on its rail,
// the seesaw tipping about its one free axis, and the runners' capsules. Each bare runner does what a runner
// does: it steers by the same input, checks the ground once per frame with a sphere on the same layers
// (by the query ours makes: the broadphase's candidates, each tested exactly, up to the first), jumps
// and slides, falls faster than gravity, rides the shuttle, takes the checkpoint it enters, and is
// knocked down by the sweeper or the bumper into a ragdoll of the same bones, joints and limits, which
// it leaves again after a second. Both step 50 times in the second, and both walk the contacts after
// every step.
//
// Both sides print what they did: bodies in the world, touching contact manifolds and trigger overlaps
// (means over the frames) and the runners' mean height at the end. When the two differ by more than 5 %
// on any of them the worlds are not doing the same work, and no ratio is printed.
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "bench/BareScene.h"
#include "engine/backend/NullPlatform.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/MathUtil.h"
#include "engine/input/Input.h"
#include "engine/loop/FrameLoop.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiModule.h"
#include "game/characters/Checkpoint.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerSkin.h"
#include "game/courses/PlaygroundScene.h"
#include "game/menu/SessionObjects.h"
#include "game/session/SessionHook.h"
#include "game/obstacles/BalancingPlatform.h"
#include "game/obstacles/Moover.h"
#include "game/obstacles/Obstacle.h"
#include "game/obstacles/Rotator.h"

namespace {

using namespace romp;
using namespace romp::bare;
using Clock = std::chrono::steady_clock;

constexpr int kFrames = 60;  // one second at 60 frames per second, after one untimed first frame
constexpr float kFrameTime = 1.0f / 60.0f;
// A frame is shorter than a step, so steps fall unevenly: 16.7 ms after the first frame gives
// none, and from then on five frames in six step once. Sixty timed frames hold 50 steps.
constexpr float kStep = 0.02f;
// Odd, so that Median picks a true middle run: of seven sorted times, index 3.
constexpr int kRounds = 7;
constexpr double kMaxDivergence = 0.05;

// Fields of the game's classes may be plain pointers or weak references.
template <class P>
auto* Raw(const P& p) {
  // The branch not taken is discarded at compile time, so a plain pointer, which has no Get(),
  // still compiles here.
  if constexpr (std::is_pointer_v<P>) {
    return p;
  } else {
    return p.Get();
  }
}

// The scripted player: forward all the time, weaving; half a second on the ground, then a jump and, a
// quarter of a second later, the dive in the air.
struct Script {
  float horizontal, vertical;
  bool jump;
};
Script ScriptAt(int frame) {
  // The jump flag is up for a single frame. Over script frames 0 to 60 it is set at 30, which
  // jumps from the ground, and at 45, which slides if the runner is still in the air. The sideways
  // input swings between -0.5 and 0.5.
  return {0.5f * std::sin(0.1f * static_cast<float>(frame)), 1.0f, frame % 60 == 30 || frame % 60 == 45};
}

// The first four fields are running sums while the frames are played and become means only at the
// end, so a caller must hand in a freshly zeroed object.
struct Stats {
  double bodies = 0.0;     // collision objects in the world, mean over the frames
  double manifolds = 0.0;  // touching contact manifolds between solid objects, mean over the frames
  double overlaps = 0.0;   // trigger overlaps, mean over the frames
  double height = 0.0;     // the runners' mean centre height at the end (m)
  int64_t steps = 0;
};

// With ROMP_PERF_CONTROL and ROMP_PERF_ACK naming a profiler's control and acknowledgement fifos
// (`perf record -D -1 --control fifo:CONTROL,ACK`), the profiler samples only the timed frames, not the
// scene builds and first frames between them.
struct ProfilerGate {
  std::FILE* control = nullptr;
  std::FILE* ack = nullptr;
  ProfilerGate() {
    const char* c = std::getenv("ROMP_PERF_CONTROL");
    const char* a = std::getenv("ROMP_PERF_ACK");
    // Without both names the files stay null and Say does nothing, so an ordinary run needs no
    // profiler.
    if (!c || !a) return;
    control = std::fopen(c, "w");
    ack = std::fopen(a, "r");
  }
  ~ProfilerGate() {
    if (control) std::fclose(control);
    if (ack) std::fclose(ack);
  }
  // Waits for the profiler to take the command, so that it covers exactly the frames between.
  void Say(const char* what) {
    if (!control || !ack) return;
    std::fputs(what, control);
    // The command must leave the stdio buffer before the wait below, or the profiler would never
    // see it and both sides would wait for each other.
    std::fflush(control);
    char reply[16];
    // When no reply can be read, later calls return at once instead of waiting again.
    if (!std::fgets(reply, sizeof reply, ack)) ack = nullptr;
  }
};
ProfilerGate& Gate() {
  // Built on first use and kept until the program ends, so the fifos are opened once for all runs.
  static ProfilerGate gate;
  return gate;
}
// Scope guard around the timed frames. It is declared before the start time is taken, and the
// elapsed time is computed before it is destroyed, so the exchange with the profiler is not part
// of the measured milliseconds.
struct Timed {
  Timed() { Gate().Say("enable\n"); }
  ~Timed() { Gate().Say("disable\n"); }
};

// ---------------------------------------------------------------- ours

void BuildBench(SceneManager& scenes, int runners) {
  // The count is captured by value because the builder can run after this function has returned,
  // when LoadScene asks for the scene.
  scenes.Register("Bench", [runners](Scene& s) {
    PlaygroundOptions o;
    o.runners = runners;
    BuildPlayground(s, o);
  });
}

// One second of play; returns the milliseconds it took, and fills stats when asked.
double OursMs(int runners, Stats* stats) {
  SceneManager scenes;
  NullPlatform platform;
  NullRenderer renderer;
  Renderer::SetCurrent(&renderer);
  FrameLoop loop(scenes, platform);
  renderer.Install(loop);
  UiModule::Install(loop, false);  // as romp --headless: laid out, not drawn
  loop.SetFixedFrameTime(kFrameTime);
  int frame = 0;
  // The counter starts at 0 with the untimed frame, so the timed frames see script frames 1 to 60,
  // the same indices BareMs passes to Bare::Frame. Shifting one side alone would move the jumps
  // against each other.
  loop.AddInputHook([&] {
    const Script s = ScriptAt(frame++);
    Input& in = Input::Get();
    in.SetAxisOverride("Vertical", s.vertical);
    in.SetAxisOverride("Horizontal", s.horizontal);
    in.InjectKey(Key::Space, s.jump);
  });
  BuildBench(scenes, runners);
  Scene& scene = scenes.LoadScene("Bench");
  PhysicsWorld& world = scene.System<PhysicsWorld>();
  loop.RunFrame();
  // Read after the untimed frame, so that stats->steps covers the same frames as the other
  // measures.
  const int64_t steps0 = world.StepCount();
  double ms = 0.0;
  // Timing and sampling are separate runs: walking the manifolds to count them would otherwise be
  // charged to the frame time.
  if (!stats) {
    const Timed timed;
    const auto t0 = Clock::now();
    for (int i = 0; i < kFrames; ++i) loop.RunFrame();
    ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  } else {
    for (int i = 0; i < kFrames; ++i) {
      loop.RunFrame();
      stats->bodies += world.Bullet().getNumCollisionObjects();
      stats->manifolds += TouchingManifolds(*world.Bullet().getDispatcher());
      stats->overlaps += world.TriggerPairCount();
    }
    stats->bodies /= kFrames;
    stats->manifolds /= kFrames;
    stats->overlaps /= kFrames;
    const std::vector<Player*> players = scene.FindAll<Player>();
    for (Player* p : players) stats->height += Raw(p->rb)->WorldCenterOfMass().y;
    // The lower bound of 1 keeps a scene without players from dividing by zero; the height is then
    // 0.
    stats->height /= static_cast<double>(std::max<size_t>(players.size(), 1));
    stats->steps = world.StepCount() - steps0;
  }
  // These are globals: the next run must not start with this run's axis overrides, and the current
  // renderer must not point at a local that is about to be destroyed.
  Input::Get().Reset();
  Renderer::SetCurrent(nullptr);
  return ms;
}

// ---------------------------------------------------------------- what bare Bullet is given

struct ObjectSpec {
  enum class Kind { Static, Trigger, Kinematic, Dynamic } kind = Kind::Static;
  // Centres are relative to the object's origin, so a body with one shape and a compound are
  // placed from the same position.
  std::vector<ShapeSpec> shapes;  // one per collider; a body with several is a compound
  Vec3 position{0.0f};            // the object's origin
  Quat rotation = kIdentityQuat;
  int layer = 0;
  float mass = 0.0f, drag = 0.0f, angularDrag = 0.0f, friction = 0.0f;
  uint32_t constraints = 0;
  // What it is in the game.
  int runner = -1;
  // Index into Description::checkpoints; -1 means the object is no checkpoint. The runner index
  // above works the same way.
  int checkpoint = -1;
  // Without obstacle, contacts with this object have no effect on a runner: Hear looks at the
  // other flags only after this one.
  bool obstacle = false, knockDown = false, bounce = false, carry = false, ignoreY = false;
  float bounciness = 0.0f;
  bool spins = false;
  Vec3 spinSpeed{0.0f}, spinStart{0.0f};  // degrees per second, degrees
  float throwSpeed = 0.0f;                // m/s a spinning part throws what it touches off; 0: none
  bool shuttles = false;
  // World pose of the shuttle's parent. The shuttle moves in that frame, along its local x axis,
  // and is turned into world space at each step.
  Vec3 railPosition{0.0f};
  Quat railRotation = kIdentityQuat;
  Vec3 shuttleStart{0.0f};
  float shuttleDistance = 0.0f, shuttleSpeed = 0.0f;
  bool shuttleReversed = false;
  bool balances = false;
  // Degrees either side of level about the x axis.
  float maxTilt = 0.0f;
};

struct BoneSpec {
  ShapeSpec shape;
  Vec3 position{0.0f};  // rest pose relative to the runner's origin
  Quat rotation = kIdentityQuat;
  float mass = 1.0f, angularDrag = 0.0f;
  // Joint anchor and axes in the bone's own frame; the limits below are in degrees and become
  // radians when the joint is made.
  Vec3 anchor{0.0f}, axis{1, 0, 0}, swingAxis{0, 1, 0};
  float twist = 0.0f, swing1 = 0.0f, swing2 = 0.0f;
  int layer = 0;
};

// What one runner needs besides its capsule, which is an ordinary entry in Description::objects
// found through the index below.
struct RunnerSpec {
  int object = -1;
  std::vector<BoneSpec> bones;
  float moveSpeed, rotSpeed, jumpForce, slideForce, extraGravity, platformDrag, groundRadius, coyoteTime,
      reviveTime;
  uint32_t groundMask;
  Vec3 groundCheck{0.0f};  // in the runner's frame
  // Friction of the body while it is up and while it is knocked down; KnockDown and Routine switch
  // between the two.
  float solidFriction = 0.0f, downFriction = 0.0f;
  AnimationCurve getUp;
};

struct CheckpointSpec {
  float y = 0.0f, fallingHeight = 0.0f;
  Vec3 respawnPosition{0.0f};
  Quat respawnRotation = kIdentityQuat;
};

// Bare keeps a reference to this and pointers into its vectors, so it must outlive the Bare built
// from it and must not be changed meanwhile.
struct Description {
  std::vector<ObjectSpec> objects;
  std::vector<RunnerSpec> runners;
  std::vector<CheckpointSpec> checkpoints;
  // For each layer, the bits of the layers it collides with; used as Bullet's filter mask, with 1
  // << layer as the group.
  uint32_t masks[32];
  Vec3 gravity{0.0f};
};

// Rotation whose x axis is the twist axis and whose y axis is the swing axis with its part along x
// removed. For axis (1,0,0) and swing axis (1,1,0) the projection is 1, which leaves (0,1,0), and
// the result is the identity. The two must be non-zero and not parallel, or the normalisation
// divides by zero.
Quat FrameRotation(const Vec3& axis, const Vec3& swingAxis) {
  const Vec3 x = glm::normalize(axis);
  const Vec3 y = glm::normalize(swingAxis - x * glm::dot(swingAxis, x));
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, glm::cross(x, y))));
}

// Builds the same scene as OursMs and reads it into plain data without running a frame, so the
// values are the starting ones. The engine scene is gone when this returns; nothing in the result
// points into it.
Description Describe(int runners) {
  SceneManager scenes;
  NullPlatform platform;
  FrameLoop loop(scenes, platform);
  BuildBench(scenes, runners);
  Scene& scene = scenes.LoadScene("Bench");
  scenes.StartPending();
  Description d;
  for (int l = 0; l < 32; ++l) d.masks[l] = Physics::LayerCollisionMask(l);
  d.gravity = scene.System<PhysicsWorld>().Gravity();

  // Read first, and in this order, because a trigger volume later finds its checkpoint index by
  // its place in this vector, which matches d.checkpoints.
  std::vector<Checkpoint*> checkpoints = scene.FindAll<Checkpoint>();
  for (Checkpoint* cp : checkpoints) {
    CheckpointSpec c;
    c.y = cp->GetTransform().Position().y;
    c.fallingHeight = cp->fallingHeight;
    if (Transform* t = Raw(cp->respawnPoint)) {
      c.respawnPosition = t->Position();
      c.respawnRotation = t->Rotation();
    }
    d.checkpoints.push_back(c);
  }
  // Parallel to bodyObject below: bodies[i] is the Rigidbody mirrored by d.objects[bodyObject[i]].
  std::vector<Rigidbody*> bodies;
  auto bodyIndex = [&](Rigidbody* rb) {
    for (size_t i = 0; i < bodies.size(); ++i) {
      if (bodies[i] == rb) return static_cast<int>(i);
    }
    return -1;
  };
  std::vector<int> bodyObject;
  for (Collider* c : scene.FindAll<Collider>()) {
    ShapeSpec shape;
    // ReadShape fills in the shape or returns false; colliders it cannot express are left out,
    // like disabled ones.
    if (!c->Enabled() || !ReadShape(*c, shape)) continue;
    Rigidbody* rb = c->AttachedRigidbody();
    SceneObject& owner = c->Owner();
    // A static collider on a layer that meets nothing is seen by queries alone (the camera's stand-ins):
    // ours keeps it out of the simulation, so the bare world has no counterpart of it either.
    if (!rb && d.masks[owner.Layer()] == 0) continue;
    // Solid colliders on one Rigidbody become one object. The first one met creates it and
    // supplies pose, layer and friction; the later ones only add their shape.
    if (rb && !c->IsTrigger()) {
      const int b = bodyIndex(rb);
      if (b >= 0) {
        d.objects[static_cast<size_t>(bodyObject[static_cast<size_t>(b)])].shapes.push_back(shape);
        continue;
      }
      bodies.push_back(rb);
      bodyObject.push_back(static_cast<int>(d.objects.size()));
    } else if (rb) {
      std::fprintf(stderr, "note: a trigger on a body is not mirrored\n");
      continue;
    }
    ObjectSpec o;
    o.shapes.push_back(shape);
    o.position = c->GetTransform().Position();
    o.rotation = c->GetTransform().Rotation();
    o.layer = owner.Layer();
    o.friction = FrictionOf(*c);
    if (!rb) {
      o.kind = c->IsTrigger() ? ObjectSpec::Kind::Trigger : ObjectSpec::Kind::Static;
    } else {
      o.kind = rb->IsKinematic() ? ObjectSpec::Kind::Kinematic : ObjectSpec::Kind::Dynamic;
      o.mass = rb->Mass();
      o.drag = rb->Drag();
      o.angularDrag = rb->AngularDrag();
      o.constraints = rb->Constraints();
    }
    if (Checkpoint* cp = owner.GetComponent<Checkpoint>()) {
      o.checkpoint =
          static_cast<int>(std::find(checkpoints.begin(), checkpoints.end(), cp) - checkpoints.begin());
    }
    if (Obstacle* ob = owner.GetComponent<Obstacle>()) {
      o.obstacle = true;
      o.knockDown = ob->canKnockDown;
      o.bounce = ob->bounce;
      o.bounciness = ob->bounciness;
      o.carry = ob->applyVelocity;
      o.ignoreY = ob->ignoreY;
    }
    if (Rotator* r = owner.GetComponent<Rotator>()) {
      o.spins = true;
      o.spinSpeed = r->rotationSpeed;
      o.throwSpeed = r->throwSpeed;
      // Start from the built orientation, so that the first spin angles reproduce the pose the
      // scene had.
      o.spinStart = EulerAngles(o.rotation);
    }
    // The shuttle does not know what moves it, so the movers are searched for one that lists this
    // object's transform.
    for (Moover* m : scene.FindAll<Moover>()) {
      for (const auto& t : m->objsToMoove) {
        if (Raw(t) != &owner.GetTransform()) continue;
        const Transform* rail = owner.GetTransform().Parent();
        o.shuttles = true;
        // Without a parent the local position is already the world position, so the rail becomes
        // the identity pose.
        o.railPosition = rail ? rail->Position() : Vec3(0.0f);
        o.railRotation = rail ? rail->Rotation() : kIdentityQuat;
        o.shuttleStart = owner.GetTransform().localPosition;
        o.shuttleDistance = m->distance;
        o.shuttleSpeed = m->speed;
        o.shuttleReversed = m->reversed;
      }
    }
    if (BalancingPlatform* bp = owner.GetComponent<BalancingPlatform>()) {
      o.balances = true;
      o.maxTilt = bp->maxX;
    }
    d.objects.push_back(o);
  }

  for (Player* p : scene.FindAll<Player>()) {
    Rigidbody* rb = Raw(p->rb);
    RunnerSpec r;
    // The runner's body is found here only because the collider loop met it, which takes an
    // enabled solid collider that ReadShape accepts.
    r.object = bodyObject[static_cast<size_t>(bodyIndex(rb))];
    d.objects[static_cast<size_t>(r.object)].runner = static_cast<int>(d.runners.size());
    r.moveSpeed = p->moveSpeed;
    r.rotSpeed = p->rotSpeed;
    r.jumpForce = p->jumpForce;
    r.slideForce = p->slideForce;
    r.extraGravity = p->extraGravity;
    r.platformDrag = p->platformVelocityDrag;
    r.groundRadius = p->groundCheckRadius;
    r.coyoteTime = p->coyoteTime;
    r.reviveTime = p->reviveTime;
    r.groundMask = p->layer;
    r.getUp = p->ragToAnimCurve;
    const Transform& root = p->GetTransform();
    // Taking the root's rotation and position out makes the offsets independent of where and which
    // way the runner stands, so they can be applied to its pose at any later moment.
    const Quat inv = glm::inverse(root.Rotation());
    if (Transform* g = Raw(p->groundCheck)) r.groundCheck = inv * (g->Position() - root.Position());
    Collider* main = Raw(p->mainCollider);
    r.solidFriction = FrictionOf(*main);
    // Bullet multiplies the frictions of the two touching bodies by default, so each side carries
    // the square root: two surfaces of friction f give sqrt(f) * sqrt(f) = f.
    r.downFriction = std::sqrt(PhysicsMaterial::Default().friction);
    Skin* skin = Raw(p->playerSkin) ? Raw(p->playerSkin)->CurrentSkin() : nullptr;
    for (size_t i = 0; skin && i < skin->ragdolls.size(); ++i) {
      Rigidbody* bone = Raw(skin->ragdolls[i]);
      CharacterJoint* joint = i < skin->joints.size() ? Raw(skin->joints[i]) : nullptr;
      Collider* c = bone ? bone->Owner().GetComponent<Collider>() : nullptr;
      BoneSpec b;
      // A bone takes part only with a joint, a collider and a readable shape; a limb without a
      // joint would simply fall away from the body.
      if (!joint || !c || !ReadShape(*c, b.shape)) continue;
      b.position = inv * (bone->GetTransform().Position() - root.Position());
      b.rotation = inv * bone->GetTransform().Rotation();
      b.mass = bone->Mass();
      b.angularDrag = bone->AngularDrag();
      b.anchor = joint->anchor;
      b.axis = joint->axis;
      b.swingAxis = joint->swingAxis;
      b.twist = joint->twistLimit;
      b.swing1 = joint->swing1Limit;
      b.swing2 = joint->swing2Limit;
      b.layer = bone->Owner().Layer();
      r.bones.push_back(b);
    }
    d.runners.push_back(r);
  }
  return d;
}

// ---------------------------------------------------------------- bare Bullet

class Bare {
 public:
  explicit Bare(const Description& d)
      : d_(d), dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
    world_.setGravity(Bt(d.gravity));
    // Only awake objects get their bounding boxes refreshed in a step, so the sleeping static ones
    // cost nothing there. A body moved by hand between steps needs updateSingleAabb if queries are
    // to find it at once.
    world_.setForceUpdateAllAabbs(false);
    world_.getPairCache()->setOverlapFilterCallback(&filter_);
    // A btGhostObject learns of its overlaps through this callback; without it the lists read in
    // Triggers would stay empty.
    world_.getPairCache()->setInternalGhostPairCallback(&ghostPairs_);
    dispatcher_.setNearCallback(SkipTriggers);
    objects_.resize(d.objects.size());
    for (size_t i = 0; i < d.objects.size(); ++i) Add(static_cast<int>(i));
    // Sized once and never again: ragdoll bones keep a pointer to their Runner, which a
    // reallocation would break.
    runners_.resize(d.runners.size());
    for (size_t i = 0; i < d.runners.size(); ++i) {
      Runner& r = runners_[i];
      r.spec = &d.runners[i];
      r.body = objects_[static_cast<size_t>(r.spec->object)].body;
      r.previousY = Origin(r).y;
    }
  }
  // Everything leaves the world while the shapes, the filter and the ghost callback still exist;
  // these members are destroyed before world_, which must hold nothing by then. The ragdolls go
  // first, since their joints refer to the runners' bodies.
  ~Bare() {
    for (Runner& r : runners_) RemoveRagdoll(r);
    for (Object& o : objects_) world_.removeCollisionObject(o.object.get());
  }

  void Frame(int frame) {
    const Script input = ScriptAt(frame);
    time_ += kFrameTime;
    accumulator_ += kFrameTime;
    // The small slack keeps rounding from pushing a step that is due into the next frame. From an
    // empty accumulator, six frames of 16.7 ms leave 16.7, 13.3, 10, 6.7, 3.3 and 0 ms behind,
    // with five steps between them.
    while (accumulator_ + 1e-9 >= kStep) {
      accumulator_ -= kStep;
      FixedStep();
    }
    for (Object& o : objects_) {
      // The angle advances per frame but is applied per step, so a step uses the angle left by the
      // frame before, and a frame without a step still adds its share.
      if (o.spec->spins) o.spinAngles += o.spec->spinSpeed * kFrameTime;
    }
    // Two passes, so that the get-up moves bodies only after all runners have done their ground
    // checks.
    for (Runner& r : runners_) Update(r, input);
    for (Runner& r : runners_) Routine(r);
  }

  Stats Sample() {
    Stats s;
    s.bodies = world_.getNumCollisionObjects();
    s.manifolds = TouchingManifolds(*world_.getDispatcher());
    // The overlaps found in the last step; a frame without a step counts the same set again.
    s.overlaps = static_cast<double>(overlaps_.size());
    return s;
  }
  double MeanHeight() const {
    double h = 0.0;
    for (const Runner& r : runners_) h += r.body->getCenterOfMassPosition().y();
    return h / static_cast<double>(std::max<size_t>(runners_.size(), 1));
  }
  int64_t Steps() const { return steps_; }

 private:
  struct Object {
    const ObjectSpec* spec = nullptr;
    // Owns the shapes Bullet only points to. For a compound the last entry is the compound itself
    // and the earlier ones are its children.
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::unique_ptr<btCollisionObject> object;
    // Not owned: the same object as above when it is a rigid body, null for static objects and
    // triggers.
    btRigidBody* body = nullptr;
    // Offset from the object's origin to the point Bullet places the body by, in the object's
    // frame. Zero for compounds, whose children carry their own offsets.
    Vec3 com{0.0f};
    Vec3 spinAngles{0.0f};
    Vec3 shuttleLocal{0.0f}, shuttleTarget{0.0f};
  };
  // The member order matters: destruction runs backwards, so the joint goes before the body it
  // refers to, and the body before its shape.
  struct Bone {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btConeTwistConstraint> joint;
  };
  struct Runner {
    const RunnerSpec* spec = nullptr;
    btRigidBody* body = nullptr;
    Vec3 moveVector{0.0f}, platformVelocity{0.0f};
    Quat forward = kIdentityQuat, turnTo = kIdentityQuat;
    // turn marks a rotation waiting for the next step. slided stays set until landing after a
    // jump, which allows one dive per jump. down covers both the time as a ragdoll and the get-up.
    bool turn = false, grounded = false, jumping = false, slided = false, down = false;
    bool leftGround = false;  // off the ground since the jump began
    bool ownRise = false;     // rising from its own jump or slide
    float coyote = 0.0f, previousY = 0.0f;
    int checkpoint = -1;
    int carrier = -1;  // object index of the obstacle it rides
    double downSince = 0.0;
    bool gettingUp = false;
    float getUpT = 0.0f;
    Quat getUpFrom = kIdentityQuat;
    std::vector<Bone> bones;
  };
  struct Pair {
    uint64_t key;
    const btCollisionObject* a;
    const btCollisionObject* b;
    btVector3 normalOnB;  // the first touching point's, from b towards a
  };

  // Objects read from the scene are numbered from 0; ragdoll bones come after them.
  static int Id(const btCollisionObject* o) { return o->getUserIndex(); }
  // Bone ids start at nextBoneId_, far above the number of scene objects, so a comparison with the
  // size tells the two apart.
  bool IsObject(const btCollisionObject* o) const { return Id(o) < static_cast<int>(objects_.size()); }

  void Add(int index) {
    const ObjectSpec& s = d_.objects[static_cast<size_t>(index)];
    Object& o = objects_[static_cast<size_t>(index)];
    o.spec = &s;
    for (const ShapeSpec& sh : s.shapes) o.shapes.push_back(MakeShape(sh));
    btCollisionShape* shape = o.shapes[0].get();
    if (s.shapes.size() > 1) {
      auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(s.shapes.size()));
      for (size_t i = 0; i < s.shapes.size(); ++i) {
        // Children keep their centres inside the compound, so the body itself sits at the object's
        // origin and com stays zero.
        compound->addChildShape(btTransform(btQuaternion::getIdentity(), Bt(s.shapes[i].center)),
                                o.shapes[i].get());
      }
      shape = compound.get();
      o.shapes.push_back(std::move(compound));
    } else {
      // A single shape is centred on itself and the body is shifted instead: a capsule with centre
      // (0,1,0) on an object at height 0 gives a body at height 1.
      o.com = s.shapes[0].center;
    }
    const btTransform pose(Bt(s.rotation), Bt(s.position + s.rotation * o.com));
    const int group = static_cast<int>(1u << s.layer);
    const int mask = static_cast<int>(d_.masks[s.layer]);
    int kind = 0;
    switch (s.kind) {
      case ObjectSpec::Kind::Static:
      case ObjectSpec::Kind::Trigger: {
        o.object = s.kind == ObjectSpec::Kind::Trigger ? std::make_unique<btGhostObject>()
                                                       : std::make_unique<btCollisionObject>();
        o.object->setCollisionShape(shape);
        o.object->setWorldTransform(pose);
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        kind = kStatic;
        if (s.kind == ObjectSpec::Kind::Trigger) {
          // Triggers take part in the broadphase but push nothing; Triggers() does the exact test
          // on what overlaps.
          flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
          kind |= kTrigger;
          ghosts_.push_back(index);
        }
        o.object->setCollisionFlags(flags);
        o.object->setFriction(s.friction);
        o.object->setUserIndex(index);
        o.object->setUserIndex2(kind);
        // Put to sleep from the start, so that the step passes over its bounding box.
        o.object->forceActivationState(ISLAND_SLEEPING);
        world_.addCollisionObject(o.object.get(), group, mask);
        break;
      }
      case ObjectSpec::Kind::Kinematic:
      case ObjectSpec::Kind::Dynamic: {
        const bool kinematic = s.kind == ObjectSpec::Kind::Kinematic;
        const float mass = kinematic ? 0.0f : s.mass;
        btVector3 inertia(0, 0, 0);
        if (!kinematic) shape->calculateLocalInertia(mass, inertia);
        auto body = std::make_unique<btRigidBody>(mass, nullptr, shape, inertia);
        body->setWorldTransform(pose);
        // Bullet derives a kinematic body's velocity from the change between this pose and the
        // world transform. Left at the identity, the first step would see a jump from the world's
        // origin.
        body->setInterpolationWorldTransform(pose);
        body->setDamping(s.drag, s.angularDrag);
        body->setFriction(s.friction);
        // A frozen axis gets factor 0, which removes forces and impulses along or about it; the
        // others get 1.
        auto free = [&](uint32_t bit) { return (s.constraints & bit) ? 0.0f : 1.0f; };
        body->setLinearFactor(btVector3(free(Rigidbody::kFreezePositionX), free(Rigidbody::kFreezePositionY),
                                        free(Rigidbody::kFreezePositionZ)));
        body->setAngularFactor(btVector3(free(Rigidbody::kFreezeRotationX), free(Rigidbody::kFreezeRotationY),
                                         free(Rigidbody::kFreezeRotationZ)));
        if (kinematic) {
          body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
          // A kinematic body that fell asleep would no longer get its velocity computed from its
          // motion, and riders and thrown runners depend on that velocity.
          body->forceActivationState(DISABLE_DEACTIVATION);
          kind = kKinematic;
        } else {
          kind = kDynamic;
        }
        body->setUserIndex(index);
        body->setUserIndex2(kind);
        o.body = body.get();
        o.object = std::move(body);
        world_.addRigidBody(o.body, group, mask);
        break;
      }
    }
    o.spinAngles = s.spinStart;
    o.shuttleLocal = s.shuttleStart;
    // The target lies on the local x axis, on the positive side when reversed. FixedStep flips its
    // sign on arrival.
    o.shuttleTarget = s.shuttleStart + Vec3(s.shuttleReversed ? s.shuttleDistance : -s.shuttleDistance, 0, 0);
  }

  // Inverse of Place: from Bullet's body centre back to the origin the game's heights and offsets
  // are measured from.
  Vec3 Origin(const Runner& r) const {
    const btTransform& t = r.body->getWorldTransform();
    const Object& o = objects_[static_cast<size_t>(r.spec->object)];
    return V(t.getOrigin()) - Q(t.getRotation()) * o.com;
  }
  // Teleports the body by its game origin. Both transforms are set so that no trace of the old
  // pose is left, and the body is woken because a sleeping one would not be simulated from its new
  // place.
  void Place(Runner& r, const Vec3& origin, const Quat& rotation) {
    const Object& o = objects_[static_cast<size_t>(r.spec->object)];
    const btTransform t(Bt(rotation), Bt(origin + rotation * o.com));
    r.body->setWorldTransform(t);
    r.body->setInterpolationWorldTransform(t);
    r.body->activate();
  }
  void SetVelocity(btRigidBody& b, const Vec3& v) {
    // Setting a velocity bypasses the linear factor, so frozen axes are masked here by hand.
    b.setLinearVelocity(Bt(v) * b.getLinearFactor());
    // A zero velocity does not wake the body, so something at rest may stay asleep.
    if (v != Vec3(0.0f)) b.activate();
  }

  // ---- per frame

  void Update(Runner& r, const Script& in) {
    const RunnerSpec& s = *r.spec;
    Vec3 input(in.horizontal, 0.0f, in.vertical);
    const float len2 = glm::dot(input, input);
    // Diagonal input is not faster: (0.5, 1) has length 1.118 and becomes (0.447, 0.894), while
    // shorter input keeps its length and gives a slower run.
    if (len2 > 1.0f) input /= std::sqrt(len2);
    const float len = glm::length(input);
    // Heading from the input alone: straight ahead is 0 degrees, full right is 90.
    r.forward = Euler(Vec3(0.0f, glm::degrees(std::atan2(input.x, input.z)), 0.0f));
    r.moveVector = r.forward * kWorldForward * len * s.moveSpeed;
    r.moveVector.y = 0.0f;
    if (!r.down && glm::length(r.moveVector) > 0.0f) {
      // Only remembered here and applied in FixedStep, so a frame without a step does not move the
      // body; a later frame simply replaces the wish.
      r.turnTo =
          Nlerp(Q(r.body->getWorldTransform().getRotation()), r.forward, Clamp01(s.rotSpeed * kFrameTime));
      r.turn = true;
    }
    // The ground check.
    const Vec3 origin = Origin(r);
    const Quat rotation = Q(r.body->getWorldTransform().getRotation());
    r.grounded = ground_.Touches(world_, Bt(origin + rotation * s.groundCheck), s.groundRadius, s.groundMask);
    const float y = origin.y;
    if (r.grounded) {
      r.coyote = s.coyoteTime;
      // In the frames just after take-off the sphere can still touch the ground. The jump
      // therefore ends only once the runner has been off the ground or is lower than in the last
      // frame; otherwise it would be cancelled at once and the dive would be available again.
      if (r.jumping && (r.leftGround || y < r.previousY)) r.jumping = r.slided = false;
      if (!r.jumping) r.leftGround = false;
    } else {
      r.coyote -= kFrameTime;
      r.leftGround = true;
    }
    if (in.jump) {
      const btVector3 v = r.body->getLinearVelocity();
      // Off the ground a jump is still granted for coyoteTime seconds, but only while falling, so
      // a runner on its way up cannot use the grace period for a second jump.
      if (r.grounded || (r.coyote > 0.0f && v.y() < 0.0f)) {
        // Vertical speed is cleared first, so the impulse gives the same rise whether the runner
        // was falling or not.
        SetVelocity(*r.body, Vec3(v.x(), 0.0f, v.z()));
        r.body->applyCentralImpulse(btVector3(0, s.jumpForce, 0));
        r.body->activate();
        // Spends the grace period, so the same departure cannot yield another jump.
        r.coyote = 0.0f;
        r.jumping = r.ownRise = true;
      } else if (!r.slided) {
        SetVelocity(*r.body, Vec3(v.x(), 0.0f, v.z()));
        r.body->applyCentralImpulse(btVector3(0, s.slideForce, 0));
        r.body->activate();
        r.slided = r.ownRise = true;
      }
    }
    r.previousY = Origin(r).y;
    // What a platform gave fades out gradually after the runner leaves it; while it is carried,
    // FixedStep writes a fresh value at each step.
    r.platformVelocity = MoveTowards(r.platformVelocity, Vec3(0.0f), s.platformDrag * kFrameTime);
    // The fall check.
    if (r.checkpoint >= 0) {
      const CheckpointSpec& cp = d_.checkpoints[static_cast<size_t>(r.checkpoint)];
      // Measured from the last checkpoint entered: with its height at 5 and a fallingHeight of 10,
      // the runner is put back once below -5. Before the first checkpoint there is no fall check.
      if (Origin(r).y < cp.y - cp.fallingHeight) {
        // The speed of the fall must not survive the teleport.
        r.body->setLinearVelocity(btVector3(0, 0, 0));
        r.body->setAngularVelocity(btVector3(0, 0, 0));
        Place(r, cp.respawnPosition, cp.respawnRotation);
        // Brings the broadphase box along at once, since ground checks look for candidates there
        // before the next step.
        world_.updateSingleAabb(r.body);
      }
    }
  }

  // The get-up: a second down, then a blend back to standing, one step per frame.
  void Routine(Runner& r) {
    if (!r.down) return;
    if (!r.gettingUp) {
      // The slack keeps rounding in the summed time from adding one more frame on the ground.
      if (time_ - r.downSince < 1.0 - 1e-9) return;
      RemoveRagdoll(r);
      // Undoes the free rotation KnockDown allowed; from here the rotation is set by Place alone.
      r.body->setAngularFactor(0.0f);
      r.body->setAngularVelocity(btVector3(0, 0, 0));
      r.gettingUp = true;
      r.getUpT = 0.0f;
      r.getUpFrom = Q(r.body->getWorldTransform().getRotation());
    } else if (r.getUpT >= 1.0f) {
      r.down = r.gettingUp = false;
      r.body->setFriction(r.spec->solidFriction);
      return;
    }
    // With a reviveTime of 0.5 s each frame adds 1/30, so the blend takes 30 frames. A time of
    // zero finishes in one frame instead of dividing by zero.
    r.getUpT += r.spec->reviveTime > 0.0f ? kFrameTime / r.spec->reviveTime : 1.0f;
    const float w = Clamp01(r.spec->getUp.Evaluate(r.getUpT));
    // The target is the heading Update keeps refreshing, so the runner rises facing where the
    // input points now, at the position where the body came to rest.
    Place(r, Origin(r), Nlerp(r.getUpFrom, r.forward, w));
    world_.updateSingleAabb(r.body);
  }

  // ---- per step

  void FixedStep() {
    for (Runner& r : runners_) {
      // A runner that is down is left to the physics; steering would drag the ragdoll along.
      if (r.down) continue;
      r.body->applyCentralForce(btVector3(0, -r.spec->extraGravity, 0));
      r.body->activate();
      // What a step edge or a push gave is not carried on as a rise; only its own jump or slide is.
      float vy = r.body->getLinearVelocity().y();
      if (vy <= 0.0f) r.ownRise = false;
      if (!r.ownRise && vy > Player::kClimbRiseSpeed) vy = Player::kClimbRiseSpeed;
      r.moveVector.y = vy;
      if (r.carrier >= 0) {
        btRigidBody* carrier = objects_[static_cast<size_t>(r.carrier)].body;
        const Vec3 p = Origin(r);
        // The velocity of the platform at the runner's own position, so a turning platform carries
        // it around and not just along.
        r.platformVelocity = V(carrier->getVelocityInLocalPoint(Bt(p) - carrier->getCenterOfMassPosition()));
        if (objects_[static_cast<size_t>(r.carrier)].spec->ignoreY) r.platformVelocity.y = 0.0f;
      }
      // Replaces the whole velocity: sideways speed from a collision does not outlive the step,
      // and vertical speed lasts only as far as the limit above lets it.
      SetVelocity(*r.body, r.moveVector + r.platformVelocity);
    }
    for (Object& o : objects_) {
      const ObjectSpec& s = *o.spec;
      if (s.spins) {
        const Quat q = Euler(o.spinAngles);
        // Only the pose is set. Bullet works out the velocity from the change since the last step,
        // and that is what pushes runners and what Throw reads.
        o.body->setWorldTransform(btTransform(Bt(q), Bt(s.position + q * o.com)));
      } else if (s.shuttles) {
        // The speed is a distance per step, not per second: 0.05 would be 2.5 m/s at 50 steps.
        o.shuttleLocal = MoveTowards(o.shuttleLocal, o.shuttleTarget, s.shuttleSpeed);
        // Within 0.1 of the target the shuttle turns round by flipping the sign of x: starting
        // from x = 0 with distance 4 it heads for -4, then 4, then -4 again.
        if (glm::distance(o.shuttleLocal, o.shuttleTarget) < 0.1f) o.shuttleTarget.x = -o.shuttleTarget.x;
        const Vec3 p = s.railPosition + s.railRotation * o.shuttleLocal;
        o.body->setWorldTransform(btTransform(Bt(s.rotation), Bt(p + s.rotation * o.com)));
      } else if (s.balances) {
        float tilt = EulerAngles(Q(o.body->getWorldTransform().getRotation())).x;
        // Brings the angle into the range around zero, so that 350 degrees counts as a tilt of -10
        // and can be compared with both limits.
        if (tilt > 180.0f) tilt -= 360.0f;
        if (tilt > s.maxTilt || tilt < -s.maxTilt) o.body->setAngularVelocity(btVector3(0, 0, 0));
      }
    }
    for (Runner& r : runners_) {
      if (!r.turn) continue;
      r.turn = false;
      Place(r, Origin(r), r.turnTo);
    }
    // With 0 substeps Bullet advances by exactly the given time in one step, with no accumulator
    // of its own, so the steps counted are the steps taken.
    world_.stepSimulation(kStep, 0);
    ++steps_;
    Contacts();
    Triggers();
  }

  // Touching pairs of this step against the previous step's: begin / stay / end.
  void Contacts() {
    fresh_.clear();
    const int n = dispatcher_.getNumManifolds();
    for (int i = 0; i < n; ++i) {
      const btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
      int first = -1;
      for (int k = 0; k < m->getNumContacts(); ++k) {
        // Bullet keeps manifolds for pairs that are merely close. Only a point within kSlop counts
        // as touching, and the first such point supplies the normal.
        if (m->getContactPoint(k).getDistance() <= kSlop) {
          first = k;
          break;
        }
      }
      if (first < 0) continue;
      const btCollisionObject* a = m->getBody0();
      const btCollisionObject* b = m->getBody1();
      // The smaller id goes into the upper half, so the key does not depend on which body Bullet
      // lists first: ids 7 and 3 give 3 << 32 | 7 either way.
      const uint64_t ia = static_cast<uint32_t>(Id(a)), ib = static_cast<uint32_t>(Id(b));
      fresh_.push_back(
          {(std::min(ia, ib) << 32) | std::max(ia, ib), a, b, m->getContactPoint(first).m_normalWorldOnB});
    }
    // All pairs are gathered before the first is reported, because Hear can add bodies and joints
    // to the world while the manifolds would still be being walked.
    std::sort(fresh_.begin(), fresh_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
    size_t i = 0, j = 0;
    // Merges two lists sorted by key. With A, B before and B, C now, A ends, B stays and C begins.
    while (i < previous_.size() || j < fresh_.size()) {
      if (j >= fresh_.size() || (i < previous_.size() && previous_[i].key < fresh_[j].key)) {
        Hear(previous_[i++], Event::End);
      } else if (i >= previous_.size() || fresh_[j].key < previous_[i].key) {
        Hear(fresh_[j++], Event::Begin);
      } else {
        Hear(fresh_[j++], Event::Stay);
        ++i;
      }
    }
    // Swapping keeps both buffers' capacity, so a settled scene does not allocate here.
    previous_.swap(fresh_);
  }

  enum class Event { Begin, Stay, End };

  // Tells both sides of a pair about it, each in turn as self. Only scene objects count as the
  // other side, and only runners and ragdoll bones react.
  void Hear(const Pair& p, Event e) {
    for (int side = 0; side < 2; ++side) {
      const btCollisionObject* self = side == 0 ? p.a : p.b;
      const btCollisionObject* other = side == 0 ? p.b : p.a;
      if (!IsObject(other)) continue;
      if (!IsObject(self)) {
        // A ragdoll bone: a part that throws takes the whole runner with it, as ours does.
        auto* owner = static_cast<Runner*>(self->getUserPointer());
        const Object& part = objects_[static_cast<size_t>(Id(other))];
        if (owner && e == Event::Stay && part.spec->throwSpeed > 0.0f) Throw(*owner, part);
        continue;
      }
      const ObjectSpec& s = *objects_[static_cast<size_t>(Id(self))].spec;
      const ObjectSpec& o = *objects_[static_cast<size_t>(Id(other))].spec;
      if (s.runner < 0 || !o.obstacle) continue;
      Runner& r = runners_[static_cast<size_t>(s.runner)];
      switch (e) {
        case Event::Begin:
          // Touching an obstacle that does not carry ends whatever a platform had given.
          if (!o.carry) r.platformVelocity = Vec3(0.0f);
          break;
        case Event::Stay:
          // The check keeps a runner that is already down, or still getting up, from getting a
          // second ragdoll.
          if (!r.down && o.knockDown) KnockDown(r);
          if (o.carry) r.carrier = Id(other);
          if (o.bounce) {
            if (!r.down) KnockDown(r);
            // The normal points from b towards a, so it is turned round when the runner is b; the
            // push then leads away from the obstacle on either side. It repeats for each step the
            // contact lasts.
            r.body->applyCentralImpulse(p.normalOnB * (side == 0 ? 1.0f : -1.0f) * o.bounciness);
            r.body->activate();
          }
          if (o.throwSpeed > 0.0f) Throw(r, objects_[static_cast<size_t>(Id(other))]);
          break;
        case Event::End:
          // Only the current carrier is cleared: if the runner has already touched another
          // platform, the late end of the first contact must not drop it.
          if (o.carry && r.carrier == Id(other)) r.carrier = -1;
          break;
      }
    }
  }

  void Triggers() {
    freshOverlaps_.clear();
    for (int g : ghosts_) {
      const auto* ghost = static_cast<const btGhostObject*>(objects_[static_cast<size_t>(g)].object.get());
      // The exact test needs a convex shape, so a trigger has to be a single convex one.
      const auto* shape = static_cast<const btConvexShape*>(ghost->getCollisionShape());
      // The ghost's list comes from bounding boxes alone, so each candidate is tested exactly
      // before it counts.
      for (int i = 0; i < ghost->getNumOverlappingObjects(); ++i) {
        const btCollisionObject* o = ghost->getOverlappingObject(i);
        if (Overlap(shape, ghost->getWorldTransform(), *o)) {
          freshOverlaps_.push_back((static_cast<uint64_t>(g) << 32) | static_cast<uint32_t>(Id(o)));
        }
      }
    }
    std::sort(freshOverlaps_.begin(), freshOverlaps_.end());
    for (uint64_t key : freshOverlaps_) {
      // Already present in the previous step, whose list is sorted too: a checkpoint is taken on
      // entry and not again while the runner stays inside.
      if (std::binary_search(overlaps_.begin(), overlaps_.end(), key)) continue;
      const int other = static_cast<int>(key & 0xFFFFFFFFu);
      const ObjectSpec& trigger = *objects_[key >> 32].spec;
      // Bones inside a volume count as overlaps in the statistics but do not take a checkpoint.
      if (other >= static_cast<int>(objects_.size()) || trigger.checkpoint < 0) continue;
      const ObjectSpec& o = *objects_[static_cast<size_t>(other)].spec;
      if (o.runner >= 0) runners_[static_cast<size_t>(o.runner)].checkpoint = trigger.checkpoint;
    }
    overlaps_.swap(freshOverlaps_);
  }

  // The spinning part's throw: along its travel where it meets the runner and half outward from its
  // pivot, at least throwSpeed and faster than the part there, never upwards, body and bones alike.
  static void Throw(Runner& r, const Object& part) {
    const btRigidBody& spinner = *part.body;
    const btVector3 com = r.body->getCenterOfMassPosition();
    Vec3 travel = V(spinner.getVelocityInLocalPoint(com - spinner.getCenterOfMassPosition()));
    travel.y = 0.0f;
    const float surfaceSpeed = glm::length(travel);
    // Near the pivot, or with the part at rest, there is no direction to throw in.
    if (surfaceSpeed < 1e-3f) return;
    travel /= surfaceSpeed;
    Vec3 out = V(com) - part.spec->position;
    out.y = 0.0f;
    if (glm::length(out) > 1e-3f) out = glm::normalize(out);
    // Two unit vectors are added, which gives the direction midway between them: travel (1,0,0)
    // and outward (0,0,1) become (0.707, 0, 0.707).
    travel = glm::normalize(travel + out);
    // With a throwSpeed of 6, a surface moving at 4 throws at 6, since 1.25 * 4 is only 5; one
    // moving at 8 throws at 10.
    const float speed = std::max(part.spec->throwSpeed, 1.25f * surfaceSpeed);
    auto push = [&](btRigidBody& b) {
      Vec3 v = V(b.getLinearVelocity());
      const float along = glm::dot(v, travel);
      // Adds only what is missing along the throw, so a contact lasting several steps does not
      // build up speed.
      if (along < speed) v += travel * (speed - along);
      v.y = std::min(v.y, 0.0f);
      b.setLinearVelocity(Bt(v));
      b.activate();
    };
    push(*r.body);
    for (Bone& b : r.bones) push(*b.body);
  }

  // Turns the standing runner into a ragdoll: the main body is freed to tumble and the bones are
  // added in their rest pose around it, each jointed to the main body. Callers check down first,
  // so the bone list is empty here.
  void KnockDown(Runner& r) {
    r.down = true;
    r.gettingUp = false;
    r.downSince = time_;
    r.body->setAngularFactor(1.0f);
    r.body->setFriction(r.spec->downFriction);
    r.body->activate();
    const Vec3 origin = Origin(r);
    const Quat rotation = Q(r.body->getWorldTransform().getRotation());
    const Vec3 runnerCom = objects_[static_cast<size_t>(r.spec->object)].com;
    for (const BoneSpec& b : r.spec->bones) {
      Bone bone;
      bone.shape = MakeShape(b.shape);
      btVector3 inertia;
      bone.shape->calculateLocalInertia(b.mass, inertia);
      bone.body = std::make_unique<btRigidBody>(b.mass, nullptr, bone.shape.get(), inertia);
      const Vec3 position = origin + rotation * b.position;
      const Quat boneRotation = rotation * b.rotation;
      // Bullet places a bone by its shape's centre, the scene by its origin, hence the added
      // centre.
      const btTransform pose(Bt(boneRotation), Bt(position + boneRotation * b.shape.center));
      bone.body->setWorldTransform(pose);
      bone.body->setInterpolationWorldTransform(pose);
      // The limbs go on with the body's motion, as ours do.
      bone.body->setLinearVelocity(
          r.body->getVelocityInLocalPoint(pose.getOrigin() - r.body->getCenterOfMassPosition()));
      bone.body->setAngularVelocity(r.body->getAngularVelocity());
      bone.body->setDamping(0.0f, b.angularDrag);
      bone.body->setFriction(r.spec->downFriction);
      // Ids are not reused, so a bone of a new ragdoll cannot be taken for an old one when
      // Contacts and Triggers compare with the previous step.
      bone.body->setUserIndex(nextBoneId_++);
      // Leads from a touching bone back to its runner in Hear.
      bone.body->setUserPointer(&r);
      bone.body->setUserIndex2(kDynamic);
      world_.addRigidBody(bone.body.get(), static_cast<int>(1u << b.layer),
                          static_cast<int>(d_.masks[b.layer]));
      const Quat frame = FrameRotation(b.axis, b.swingAxis);
      // The same joint frame seen from both bodies, each relative to its Bullet centre: the bone's
      // shape centre here, the runner's com below. The two coincide in the rest pose, so the joint
      // starts without an error to pull out.
      const btTransform frameA(Bt(frame), Bt(b.anchor - b.shape.center));
      const btTransform frameB(Bt(b.rotation * frame), Bt(b.position + b.rotation * b.anchor - runnerCom));
      bone.joint = std::make_unique<btConeTwistConstraint>(*bone.body, *r.body, frameA, frameB);
      constexpr float kRad = 3.14159265358979f / 180.0f;
      // Bullet's first span swings about the frame's z axis and the second about y, which
      // FrameRotation made the swing axis, so swing2 comes before swing1. A limit of 20 degrees
      // becomes 0.349.
      bone.joint->setLimit(b.swing2 * kRad, b.swing1 * kRad, b.twist * kRad);
      // True turns off collisions between a bone and the body it hangs on; they overlap in the
      // rest pose and would push each other apart.
      world_.addConstraint(bone.joint.get(), true);
      r.bones.push_back(std::move(bone));
    }
  }

  void RemoveRagdoll(Runner& r) {
    for (Bone& b : r.bones) {
      // Joints leave the world before the bodies they connect. With no bones this does nothing, so
      // the destructor can call it for every runner.
      world_.removeConstraint(b.joint.get());
      world_.removeRigidBody(b.body.get());
    }
    r.bones.clear();
  }

  const Description& d_;
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  // Declared after the dispatcher, broadphase and solver it points to, so it is built after them
  // and destroyed before them.
  btDiscreteDynamicsWorld world_;
  PairFilter filter_;
  btGhostPairCallback ghostPairs_;
  GroundSphere ground_;
  std::vector<Object> objects_;
  std::vector<Runner> runners_;
  std::vector<int> ghosts_;
  std::vector<Pair> fresh_, previous_;
  std::vector<uint64_t> freshOverlaps_, overlaps_;
  int nextBoneId_ = 1 << 24;
  double time_ = 0.0;
  double accumulator_ = 0.0;
  int64_t steps_ = 0;
};

double BareMs(const Description& d, Stats* stats) {
  Bare bare(d);
  // The untimed frame, script frame 0, as in OursMs; building the world is not timed either.
  bare.Frame(0);
  const int64_t steps0 = bare.Steps();
  double ms = 0.0;
  if (!stats) {
    const Timed timed;
    const auto t0 = Clock::now();
    for (int i = 1; i <= kFrames; ++i) bare.Frame(i);
    ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  } else {
    for (int i = 1; i <= kFrames; ++i) {
      bare.Frame(i);
      const Stats s = bare.Sample();
      stats->bodies += s.bodies;
      stats->manifolds += s.manifolds;
      stats->overlaps += s.overlaps;
    }
    stats->bodies /= kFrames;
    stats->manifolds /= kFrames;
    stats->overlaps /= kFrames;
    stats->height = bare.MeanHeight();
    stats->steps = bare.Steps() - steps0;
  }
  return ms;
}

// Needs at least one value. With an even count it takes the upper of the two middle ones, index 10
// of 20.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The first measure on which the two worlds part by more than kMaxDivergence, or null.
const char* Divergence(const Stats& a, const Stats& b) {
  auto apart = [](double x, double y) {
    // Relative to the larger of the two: 100 against 94 differ by 6, above the limit of 5, while
    // 100 against 96 pass. Two zeros count as equal.
    return std::fabs(x - y) > kMaxDivergence * std::max(std::fabs(x), std::fabs(y));
  };
  // Steps must match exactly: a single one more is already different work.
  if (a.steps != b.steps) return "steps";
  if (apart(a.bodies, b.bodies)) return "bodies";
  if (apart(a.manifolds, b.manifolds)) return "manifolds";
  if (apart(a.overlaps, b.overlaps)) return "trigger overlaps";
  if (apart(a.height, b.height)) return "mean height";
  return nullptr;
}

void PrintStats(const char* who, double ms, const Stats& s) {
  std::printf(
      "  %-4s %8.2f ms  steps %2lld  bodies %7.1f  manifolds %7.1f  trigger overlaps %6.1f  mean height "
      "%6.3f m\n",
      who, ms, static_cast<long long>(s.steps), s.bodies, s.manifolds, s.overlaps, s.height);
}

}  // namespace

int main(int argc, char** argv) {
  InstallSessionObjects(AddSessionObjects);
  // `runners --profile ours|bare N [times]`: one side with N runners, over and over, for a profiler.
  if ((argc == 4 || argc == 5) && std::string_view(argv[1]) == "--profile") {
    const bool ours = std::string_view(argv[2]) == "ours";
    const int n = std::atoi(argv[3]);
    // At least one run, because Median cannot take an empty list.
    const int times = argc == 5 ? std::max(1, std::atoi(argv[4])) : 20;
    const Description d = Describe(n);
    std::vector<double> ms;
    // Each run builds its own scene or world again; a profiler started through the fifos samples
    // only the frames in between.
    for (int r = 0; r < times; ++r) ms.push_back(ours ? OursMs(n, nullptr) : BareMs(d, nullptr));
    std::printf("runners=%d %s %.2f ms\n", n, argv[2], Median(ms));
    return 0;
  }
  double previous = 0.0, previousBare = 0.0;
  int previousCount = 0;
  bool diverged = false;
  std::printf("one second of play (60 frames, 50 physics steps), medians of %d runs\n", kRounds);
  for (const int n : {8, 32, 128, 256}) {
    const Description d = Describe(n);
    Stats ourStats, bareStats;
    // The sampled runs come first and are not timed; their figures stand for the timed ones, which
    // play the same script from the same start.
    OursMs(n, &ourStats);
    BareMs(d, &bareStats);
    std::vector<double> ours, bare;
    // The two sides alternate, so a slow change in the machine's speed affects both medians alike.
    for (int r = 0; r < kRounds; ++r) {
      ours.push_back(OursMs(n, nullptr));
      bare.push_back(BareMs(d, nullptr));
    }
    const double o = Median(ours), b = Median(bare);
    std::printf("runners=%d\n", n);
    PrintStats("ours", o, ourStats);
    PrintStats("bare", b, bareStats);
    if (const char* what = Divergence(ourStats, bareStats)) {
      std::printf("  the worlds diverge on %s by more than %.0f %%: no ratio\n", what,
                  100.0 * kMaxDivergence);
      diverged = true;
    } else {
      std::printf("  ratio %.2f\n", o / b);
    }
    if (previousCount) {
      // Puts steps of different size on one scale: from 8 to 32 is two doublings, so a time that
      // grew fivefold is x2.24 per doubling. Linear cost would show x2.
      const double doublings = std::log2(double(n) / previousCount);
      std::printf("  from %d runners ours grew x%.2f (x%.2f per doubling), bare x%.2f (x%.2f per doubling)\n",
                  previousCount, o / previous, std::pow(o / previous, 1.0 / doublings), b / previousBare,
                  std::pow(b / previousBare, 1.0 / doublings));
    }
    // Each block appears as soon as it is done, even when the output goes to a file or pipe.
    std::fflush(stdout);
    previous = o;
    previousBare = b;
    previousCount = n;
  }
  // A divergence at any count makes the exit code 1, so a script can tell that ratios are absent.
  return diverged ? 1 : 0;
}
