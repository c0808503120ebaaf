/*
 * Puts a runner together: BuildRunner does it now, on a new placed object, RunnerTemplate later,
 * on the root it is handed, and both go through DressRunner. That dresses the character first,
 * lets the caller's behaviour supply the Player, then fills its fields from the parts, applies the
 * tuning and adds the optional skin and effects.
 */
#include "game/characters/RunnerTemplate.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/DrawScale.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/Scene.h"
#include "game/art/GameParticles.h"
#include "game/art/GameSounds.h"
#include "game/characters/PlayerSkin.h"
#include "game/characters/RunnerEffects.h"
#include "game/core/RunnerBone.h"
#include "game/session/SaveManager.h"

namespace romp {
namespace {

// Wears the skin the saved record names, once the save manager has read it.
class WearSavedSkin : public Behaviour {
 public:
  Ref<PlayerSkin> skin;
  void OnStart() override {
    // Without a save manager, a skin component or a skin of the saved ID, the one already worn
    // stays.
    SaveManager* save = SaveManager::Instance.Get();
    if (!save || !skin) return;
    if (Skin* worn = skin->GetSkinByID(save->saveData.currentSkin)) skin->SetSkin(worn);
  }
};

// An unnamed sound stays an empty clip and is never looked up.
AudioClipRef Sound(const std::string& name) {
  return name.empty() ? AudioClipRef() : GameSounds::Clip(name);
}

}  // namespace

void Tune(Player& p, const RunnerTuning& t) {
  // The mass goes to the body, so rb must be set before Tune; without one it is skipped and the
  // rest still applies.
  if (p.rb) p.rb->SetMass(t.mass);
  p.moveSpeed = t.moveSpeed;
  p.rotSpeed = t.rotSpeed;
  p.jumpForce = t.jumpForce;
  p.slideForce = t.slideForce;
  p.extraGravity = t.extraGravity;
  p.platformVelocityDrag = t.platformVelocityDrag;
  p.groundCheckRadius = t.groundCheckRadius;
  p.coyoteTime = t.coyoteTime;
  p.reviveTime = t.reviveTime;
  p.ragToAnimCurve = t.ragToAnimCurve;
}

Template SpawnPuffTemplate() {
  return Template("SpawnPuff", [](SceneObject& root) {
    ParticleEffect puff = GameParticles::Puff();
    puff.destroyObjectWhenDone = true;  // nobody else removes the copies
    root.AddComponent<ParticleEmitter>(puff);
  });
}

Player& DressRunner(SceneObject& root, const RunnerOptions& options, const RunnerBehaviour& behaviour) {
  return root.GetScene().Manager().Build([&]() -> Player& {
    CharacterOptions look;
    look.name = options.name;
    look.skin = options.skin;
    const CharacterParts c = DressCharacter(root, look);
    // Must return the Player to fill in; it runs once DressCharacter is done with the root.
    Player& p = behaviour(root);
    p.rb = c.body;
    p.mainCollider = c.mainCollider;
    p.slippery = SlipperyMaterial();
    p.groundCheck = c.groundCheck;
    p.layer = CharacterGroundMask();
    p.animator = c.animator;
    p.playerSkin = c.skin;
    p.audioSource = c.audio;
    p.mainCamera = options.camera;
    p.jumpClip = Sound(options.tuning.jumpSound);
    p.hitClip = Sound(options.tuning.hitSound);
    if (options.spawnPuff) p.spawnParticle = SpawnPuffTemplate();
    Tune(p, options.tuning);
    if (options.wearSavedSkin) root.AddComponent<WearSavedSkin>().skin = c.skin;
    // Without bones there is nothing to hang the drawn scale on, so the effects are left out
    // whole.
    if (options.effects && RunnerEffects::Wanted() && c.bones) {
      RunnerEffects& fx = root.AddComponent<RunnerEffects>();
      fx.runner = &p;
      fx.drawnBody = &c.bones->Owner().AddComponent<DrawScale>();
      fx.head = c.bones->Find(RunnerBoneName(RunnerBone::Head));
    }
    return p;
  });
}

Player& BuildRunner(Scene& scene, const Vec3& position, const Quat& rotation, const RunnerOptions& options,
                    const RunnerBehaviour& behaviour) {
  return scene.Manager().Build([&]() -> Player& {
    SceneObject& root = scene.CreateObject(options.name);
    // Placed before the body joins the world: a dynamic body does not follow later transform edits.
    root.GetTransform().SetPositionAndRotation(position, rotation);
    return DressRunner(root, options, behaviour);
  });
}

Template RunnerTemplate(const RunnerOptions& options, RunnerBehaviour behaviour) {
  // Holds its own copies of options and behaviour, as it can run after this call has returned.
  return Template(options.name, [options, behaviour = std::move(behaviour)](SceneObject& root) {
    DressRunner(root, options, behaviour);
  });
}

}  // namespace romp
