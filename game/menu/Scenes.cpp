#include "game/menu/Scenes.h"

#include "engine/platform/Settings.h"
#include "engine/scene/SceneManager.h"
#include "game/courses/CharacterSandboxScene.h"
#include "game/courses/CourseCatalogue.h"
#include "game/menu/MenuScene.h"
#include "game/courses/PlaygroundScene.h"
#include "game/courses/RenderCheckScene.h"
#include "game/courses/RoundCheckScene.h"
#include "game/menu/SessionObjects.h"
#include "game/menu/SettingsCheckScene.h"
#include "game/menu/SessionObjects.h"
#include "game/menu/SkinParadeScene.h"
#include "game/courses/UiCheckScene.h"
#include "game/editor/EditorScene.h"
#include "game/round/RoundBuilder.h"
#include "game/session/SessionHook.h"

namespace romp {

void RegisterGameScenes(SceneManager& scenes) {
  // Rounds and practice scenes ask for the run's objects through the hook; these are the menu's.
  InstallSessionObjects(AddSessionObjects);
  // First: the scene the game opens on, and the one every tournament returns to.
  scenes.Register("Menu", BuildMenu);
  scenes.Register("Playground", [](Scene& scene) {
    PlaygroundOptions options;
    options.touchControls = Settings::Get().touchMode;
    BuildPlayground(scene, options);
  });
  // The courses of the shipped files, each under its id.
  for (const CatalogueCourse& course : ShippedCourses()) {
    scenes.Register(course.doc.id, [doc = course.doc](Scene& scene) {
      BuildCourseRound(scene, [&doc](CourseKit& kit) { return BuildCourse(kit, doc); });
    });
  }
  scenes.Register(kEditorScene, [](Scene& scene) {
    AddSessionObjects(scene);
    BuildEditor(scene);
  });
  scenes.Register(kTryOutScene, BuildTryOut);
  scenes.Register("CharacterSandbox", [](Scene& scene) { BuildCharacterSandbox(scene); });
  scenes.Register("SkinParade", BuildSkinParade);
  scenes.Register("RenderCheck", [](Scene& scene) { BuildRenderCheck(scene, 6); });
  scenes.Register("UiCheck", BuildUiCheck);
  scenes.Register("RoundCheck", [](Scene& scene) { BuildCourseRound(scene, LayOutRoundCheck); });
  scenes.Register("RewardCheck", BuildRewardCheck);
  scenes.Register("SettingsCheck", BuildSettingsCheck);
  // Nothing in it: the loop can run before any course exists.
  scenes.Register("Empty", [](Scene& scene) { scene.CreateObject("Root"); });
}

}  // namespace romp
