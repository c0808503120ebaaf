#pragma once
// Keeps the rounds of the tournament being played, each as a replay from its first frame (the random
// source, the fixed-step backlog, the bots still in and the results so far, then every frame's time and
// controls), so that the reward page can play one again from the player's view. The round watched
// again runs as it ran, ceremony and all; at its end the level sequence's request is taken over, the
// tournament's lists are put back as they were, and the menu comes back with the reward page as it was
// shown. It pays nothing, adds no result and writes nothing to the record.
//
// One for the whole run, on an object that survives scene loads. Rounds played by the autopilot are
// kept too, but its own plans carry over from round to round, so they may play out otherwise.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Random.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/characters/ReplayControls.h"
#include "game/core/LevelInfo.h"
#include "game/core/LevelResult.h"
#include "game/core/Profile.h"
#include "game/rules/Tournament.h"
#include "game/session/LevelManager.h"

namespace romp {

class WatchAgain : public Behaviour, public LevelWatcher {
 public:
  static Ref<WatchAgain> Instance;

  // The game clock's times (s).
  struct Times {
    double time = 0.0, fixedTime = 0.0, unscaledTime = 0.0;
  };

  // What the reward page showed, to show it again.
  struct Reward {
    int32_t coins = 0, gems = 0, trophies = 0;
    bool won = false;
  };

  void OnCreate() override;
  void OnDestroy() override;

  // The rounds of the tournament just paid out that can be watched again, in the order played; none
  // before its reward page.
  int Rounds() const;
  // The reward page paid the tournament out and showed this.
  void Paid(const Reward& shown);
  // Plays round i (from 0) of the tournament just paid out again; false when there is no such round or
  // one is already being watched.
  bool Watch(int i);
  bool Watching() const { return watching >= 0; }
  // Once the menu is back from a round watched again: what the reward page showed. Unset otherwise, and
  // after the first call.
  std::optional<Reward> TakeReturn();

  void RoundLoading(const LevelInfo& level) override;
  bool TakesRequest(LevelInfo::Type type) override;

 private:
  struct Round {
    LevelInfo level;
    RandomSource::State random;
    double backlog = 0.0;
    Times clock;
    Tournament tournament;  // as it stood when the round began
    std::shared_ptr<Replay> replay = std::make_shared<Replay>();
  };
  void StopTape();

  std::vector<std::shared_ptr<Round>> rounds;
  bool paid = false;
  Reward shown;
  int watching = -1;       // the round being watched again
  bool returning = false;  // the menu is loading after a round watched again
  Ref<ReplayControls> tape;
  // While watching: the clock's times before it was set back to the round's, and the round's own.
  std::shared_ptr<std::pair<Times, Times>> setBack;
  Tournament kept;  // the tournament as it stands, while a round is watched again
};

}  // namespace romp
