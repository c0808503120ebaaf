#pragma once
// Where a tournament ends until the menu exists: it says the tournament is over and starts a new one
// on Play (the button, Enter, or the controller's south button), as the menu's play action will.
#include "engine/scene/Scene.h"

namespace romp {

void BuildTournamentEnd(Scene& scene);

}  // namespace romp
