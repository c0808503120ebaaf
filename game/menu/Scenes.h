#pragma once
// Every scene of the game, registered by name with one call before the loop runs.
namespace romp {

class SceneManager;

// Registers the game's scenes with scenes; the first registered is the one the game opens on and
// falls back to.
void RegisterGameScenes(SceneManager& scenes);

}  // namespace romp
