#pragma once
// The menu scene, the game's first: the session objects that live for the whole run, a pastel stage
// with the player's character on a podium under soft floating shapes, the gift box with its own
// character, and one canvas with every page of the menu (main page, profile, skins, store with its
// pop-up, gift, rewards, loading) driven by Menu, with keyboard and pad focus.
namespace romp {

class Scene;

// The names of a few objects, for scripts and tests: "MenuCanvas/MainPage/PlayButton" and so on.
inline constexpr const char* kMenuCanvas = "MenuCanvas";

void BuildMenu(Scene& scene);

// A look-at scene: the record of a won three-round tournament handed to the level sequence, which loads
// the menu and its reward page, as after a real tournament.
void BuildRewardCheck(Scene& scene);

}  // namespace romp
