#include "game/menu/SessionObjects.h"

#include <string>

#include "engine/platform/Paths.h"
#include "engine/scene/SceneManager.h"
#include "game/courses/CourseCatalogue.h"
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

void AddSessionObjects(Scene& scene) {
  // In a build scope, so the fields are set before any creation hook reads them.
  scene.Manager().Build([&] {
    scene.CreateObject("SaveManager").AddComponent<SaveManager>().saveData = StartingSaveData();
    scene.CreateObject("LanguageManager").AddComponent<LanguageManager>().fileContent =
        // A later copy gives way at creation: reading (and complaining about) the table again is of no use.
        LanguageManager::Instance
            ? std::string()
            : LanguageManager::ReadTable(Paths::AssetDir() / LanguageManager::kTableFile);
    scene.CreateObject("LevelManager").AddComponent<LevelManager>().levels = LevelCatalogue();
    scene.CreateObject("WatchAgain").AddComponent<WatchAgain>();
    SceneObject& ads = scene.CreateObject("AdmobManager");
    ads.AddComponent<AdmobManager>();
    BuildAdCardPage(ads);
  });
}

}  // namespace romp
