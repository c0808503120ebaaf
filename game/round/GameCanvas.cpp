/*
 * Passes the spectating request to the current round; without one, nothing happens.
 */
#include "game/round/GameCanvas.h"

#include "game/round/Minigame.h"

namespace romp {

Ref<GameCanvas> GameCanvas::Instance;

void GameCanvas::SpectateNextPlayer() {
  if (Minigame* round = Minigame::Instance.Get()) round->SpectateNextPlayer();
}

}  // namespace romp
