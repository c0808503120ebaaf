// Every test builds its rounds and practice scenes with the menu's session objects, as the game does;
// the program's own start installs them through RegisterGameScenes, which most tests never call.
#include "game/session/SessionHook.h"

#include "game/menu/SessionObjects.h"

namespace {

const bool installed = [] {
  romp::InstallSessionObjects(romp::AddSessionObjects);
  return true;
}();

}  // namespace
