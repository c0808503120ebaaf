/*
 * Puts together a small viewing scene in one pass: a floor, a character whose skin changes on a
 * timer, then a camera, a sun and an environment to see it by. The floor builder works by itself
 * too, for other scenes that need a plain slab.
 */
#include "game/courses/CharacterSandboxScene.h"

#include "engine/core/MathUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Environment.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/scene/SceneManager.h"
#include "game/characters/PlayerSkin.h"
#include "game/characters/CharacterPrefab.h"
#include "game/characters/SkinCycler.h"

namespace romp {

SceneObject& BuildShowFloor(Scene& scene, const Vec3& centre, const Vec3& size, const Vec4& color) {
  SceneObject& floor = scene.CreateObject("Floor");
  // The centre given is that of the top face, so the box sinks by half its height: 0.6 m thick at
  // y = 0 puts its middle at -0.3.
  floor.GetTransform().localPosition = centre - Vec3(0.0f, 0.5f * size.y, 0.0f);
  floor.AddComponent<BoxCollider>(size);
  Material m = Material::Colored(color);
  m.rimStrength = 0.0f;
  floor.AddComponent<MeshRenderer>(Primitives::RoundedBox(size, 0.15f, 3), m);
  return floor;
}

void BuildCharacterSandbox(Scene& scene, float skinSeconds) {
  BuildShowFloor(scene, Vec3(0.0f), Vec3(6.0f, 0.6f, 6.0f), Vec4(0.74f, 0.94f, 0.82f, 1.0f));

  CharacterOptions options;
  options.skin = -1;  // the cycler dresses it at start
  // The yaw of 200 degrees turns the character to face the camera's side, at negative z, 20
  // degrees off a straight half turn.
  CharacterParts c = BuildCharacter(scene, nullptr, Vec3(0.0f), Euler(0.0f, 200.0f, 0.0f), options);
  SkinCycler& cycler = c.root->AddComponent<SkinCycler>();
  cycler.playerSkin = c.skin;
  cycler.interval = skinSeconds;

  SceneObject& cam = scene.CreateObject("Camera");
  cam.GetTransform().localPosition = Vec3(0.6f, 1.3f, -3.2f);
  cam.GetTransform().LookAt(Vec3(0.0f, 0.6f, 0.0f));
  Camera& camera = cam.AddComponent<Camera>();
  camera.fieldOfView = 40.0f;
  camera.isMain = true;

  SceneObject& sun = scene.CreateObject("Sun");
  // Slants down and towards positive z, so the light falls on the side the camera sees.
  sun.GetTransform().localRotation = LookRotation(glm::normalize(Vec3(0.5f, -1.0f, 0.7f)));
  sun.AddComponent<DirectionalLight>();
  scene.CreateObject("Environment").AddComponent<Environment>();
}

}  // namespace romp
