#pragma once
// The record is one of the rules' own; it is kept there, below every other folder of the game.
#include "game/rules/Profile.h"
