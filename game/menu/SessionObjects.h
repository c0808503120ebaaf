#pragma once
// The four objects that the menu scene holds for the whole run: the save manager with a new player's
// starting record, the localisation manager with the shipped table, the level sequence with the level
// catalogue, and the advertisement manager. The menu scene's builder calls AddSessionObjects; on every
// later load of the menu the copies give way to the first ones.
#include <vector>

#include "engine/scene/Scene.h"
#include "game/core/LevelInfo.h"
#include "game/core/SaveData.h"

namespace romp {

// A new player's record: "Player", no coins or gems, the two starting common skins, the first worn.
SaveData StartingSaveData();

// Every level, each naming a scene the game registers: the menu's placeholder that says a tournament
// is over, then the course files of data/courses by stage, in draw order.
std::vector<LevelInfo> LevelCatalogue();

// Adds the SaveManager, LanguageManager, LevelManager and AdmobManager objects to the scene, the last
// with the page that shows our own provider's ads. The table
// is read from Paths::AssetDir(); a missing file is reported and leaves the table empty.
void AddSessionObjects(Scene& scene);

}  // namespace romp
