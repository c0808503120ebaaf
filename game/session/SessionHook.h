#pragma once
// The objects a run keeps from scene to scene (save, language, level sequence, ads) are made by the
// menu, at the top of the game; a round or a practice scene built below it asks for them through this
// hook. Each program installs the menu's builder as it starts (RegisterGameScenes does it), so the
// lower layers never name the menu.
#include "engine/scene/Scene.h"

namespace romp {

using SessionObjectsBuilder = void (*)(Scene& scene);

// Replaces the builder; null removes it.
void InstallSessionObjects(SessionObjectsBuilder builder);

// Adds the session objects to the scene through the installed builder. With none installed the scene is
// built without them (a fixture of its own), and the first such call says so once in the log.
void AddInstalledSessionObjects(Scene& scene);

}  // namespace romp
