#pragma once
// The one character of the game, worn by every runner and every menu preview: a bean body with a face,
// arms and legs, on one dynamic body with frozen rotation and one slippery capsule; an animator running
// the runner controller; an audio source; and a PlayerSkin carrying every skin of the catalogue, in
// catalogue order. Each skin owns its own objects under the shared bones.
//
// The ragdoll bones are the character's own limbs (head, arms, legs, and the tail of skins that have
// one): kinematic bodies with their colliders off and their CharacterJoints aimed at the main body but
// not attached, their standing pose recorded into every skin. A knock-down attaches the joints, makes
// the bones dynamic and switches their colliders on.
//
//   CharacterParts c = BuildCharacter(scene, nullptr, spawnPoint, spawnRotation);
//   c.skin->SetSkin(c.skin->GetSkinByID(id));
// Runners are characters wired to their Player behaviour by RunnerTemplate.h.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Types.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/scene/Template.h"
#include "game/core/GameLayers.h"

namespace romp {

class Animator;
class AudioSource;
class CapsuleCollider;
class PlayerSkin;
class Rigidbody;
class Scene;
class SceneObject;
class Transform;

// Handles to the pieces of one character that runners and menus wire into their fields.
struct CharacterParts {
  SceneObject* root = nullptr;              // the character's object (origin at the feet, facing +z)
  Rigidbody* body = nullptr;                // main body: dynamic, rotation frozen
  CapsuleCollider* mainCollider = nullptr;  // main collider, with SlipperyMaterial()
  Transform* groundCheck = nullptr;         // centre of the ground sphere check, at the feet
  Animator* animator = nullptr;             // runs RunnerAnimatorController(); avatar set by the skin
  PlayerSkin* skin = nullptr;               // every catalogue skin, in catalogue order
  AudioSource* audio = nullptr;             // for jump, slide and hit sounds
  Transform* bones = nullptr;               // the "Body" bone: everything that shows hangs below it
};

struct CharacterOptions {
  std::string name = "Character";
  // The catalogue skin worn from the start; -1 wears none (nothing shows until SetSkin).
  int skin = 0;
};

// Names the three layers, keeps bones from colliding with bones and the camera's stand-ins from
// colliding with anything; building a character does it too.
void SetUpCharacterLayers();
// Layers a runner's ground check should count: everything but runners' own bodies and bones, and what
// only the camera sees.
uint32_t CharacterGroundMask();
// A ground check sphere of this radius (m) about CharacterParts::groundCheck reaches just below the soles.
inline constexpr float kCharacterGroundCheckRadius = 0.2f;

// The main collider's surface: no friction (combined as the minimum, so it wins against any floor),
// so runners slide along walls instead of sticking to them, and commanded speed is not eaten by the floor.
std::shared_ptr<const PhysicsMaterial> SlipperyMaterial();

// Builds a character at a world pose under parent (or at the scene's root).
CharacterParts BuildCharacter(Scene& scene, SceneObject* parent = nullptr, const Vec3& position = Vec3(0.0f),
                              const Quat& rotation = kIdentityQuat, const CharacterOptions& options = {});
// Builds the character's components and children onto an existing, empty object.
CharacterParts DressCharacter(SceneObject& root, const CharacterOptions& options = {});
// The character as a template (prefab): Instantiate builds one wearing the first skin.
Template CharacterTemplate(const CharacterOptions& options = {});
// The handles of a character built by any of the above; fields stay null where nothing matches.
CharacterParts FindCharacterParts(SceneObject& root);

}  // namespace romp
