#include "game/menu/SessionObjects.h"

#include <string>
#include <vector>

#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "game/editor/PlayerCourses.h"
#include "game/round/RoundBuilder.h"
#include "engine/scene/SceneManager.h"
#include "game/courses/CourseCatalogue.h"
#include "game/courses/CourseFileCheck.h"
#include "game/menu/AdCard.h"
#include "game/menu/AdmobManager.h"
#include "game/session/LanguageManager.h"
#include "game/menu/WatchAgain.h"
#include "game/session/LevelManager.h"
#include "game/session/SaveManager.h"

namespace romp {

SaveData StartingSaveData() {
  SaveData record;
  record.playerName = "Player";
  // Ids of the skin catalogue's first two common skins.
  record.unlockedSkins = {"common_sunny", "common_minty"};
  record.currentSkin = record.unlockedSkins.front();
  return record;
}

std::vector<LevelInfo> LevelCatalogue() {
  // The menu first: a run starts there and every tournament returns to it. Then every shipped course
  // once for each stage it serves, in draw order; each stage draws one, and every course plays the
  // round of its first stage (Tournament::Rule).
  std::vector<LevelInfo> levels = {{LevelInfo::Type::Menu, "Menu", "Menu"}};
  for (const CatalogueCourse& course : ShippedCourses()) {
    for (const LevelInfo::Type stage : course.doc.stages) levels.push_back({stage, course.doc.name, course.doc.id});
  }
  return levels;
}

namespace {

// A shipped course laid out in a scratch scene and checked, one line a finding; none for a level that
// no course file gives.
std::vector<std::string> ShippedCourseProblems(const LevelInfo& level) {
  std::vector<std::string> lines;
  for (const CatalogueCourse& course : ShippedCourses()) {
    if (course.doc.id != level.sceneName) continue;
    for (const CourseFinding& f : CheckCourseLayout(course.doc, course.file.string())) lines.push_back(f.Line());
  }
  return lines;
}

}  // namespace

std::vector<LevelInfo> LevelCatalogueWithOwn(SceneManager& scenes) {
  std::vector<LevelInfo> levels = LevelCatalogue();
  if (!Settings::Get().ownCoursesInDraw) return levels;
  for (const CatalogueCourse& course : ReadyPlayerCourses()) {
    // A file whose id is a shipped course's or another scene's never takes its place.
    if (scenes.HasScene(course.doc.id) && course.doc.id.rfind("Own", 0) != 0) continue;
    scenes.Register(course.doc.id, [doc = course.doc](Scene& scene) {
      BuildCourseRound(scene, [&doc](CourseKit& kit) { return BuildCourse(kit, doc); });
    });
    for (const LevelInfo::Type stage : course.doc.stages) levels.push_back({stage, course.doc.name, course.doc.id});
  }
  return levels;
}

void AddSessionObjects(Scene& scene) {
  // In a build scope, so the fields are set before any creation hook reads them.
  scene.Manager().Build([&] {
    scene.CreateObject("SaveManager").AddComponent<SaveManager>().saveData = StartingSaveData();
    scene.CreateObject("LanguageManager").AddComponent<LanguageManager>().fileContent =
        // A later copy gives way at creation: reading (and complaining about) the table again is of no use.
        LanguageManager::Instance
            ? std::string()
            : LanguageManager::ReadTable(Paths::AssetDir() / LanguageManager::kTableFile);
    // Worked out before the manager is added: a copy that gives way to the menu's needs none.
    std::vector<LevelInfo> catalogue =
        LevelManager::Instance ? std::vector<LevelInfo>() : LevelCatalogueWithOwn(scene.Manager());
    LevelManager& levels = scene.CreateObject("LevelManager").AddComponent<LevelManager>();
    levels.levels = std::move(catalogue);
    levels.courseProblems = ShippedCourseProblems;
    scene.CreateObject("WatchAgain").AddComponent<WatchAgain>();
    SceneObject& ads = scene.CreateObject("AdmobManager");
    ads.AddComponent<AdmobManager>();
    BuildAdCardPage(ads);
  });
}

}  // namespace romp
