#pragma once
// Plays whole tournaments unattended (--tournaments): in the menu it presses Play through the Play
// button's own click action, lets the autopilot and the bots race every round, waits on the reward
// page until its counts have rolled, presses Continue and starts the next tournament. Before each Play
// the game's random source is seeded from a stream of its own, so a tournament is replayed by its seed.
//
// One line per tournament and a summary line at the end, in JSON:
//   {"tournament":1,"seed":123,"rounds":2,"result":"Lose","reached":"Middle","rewardPage":true,
//    "coins":[0,150],"gems":[0,7],"trophies":[0,15],"crowns":[0,0],"gameSeconds":240.5,
//    "wallSeconds":31.2,"rssMb":210.4}
//   {"tournaments":1,"rewardPages":1,"won":0,"reachedMiddle":1,"reachedEnd":0,"rounds":2,
//    "gameSeconds":240.5,"wallSeconds":31.2}
// The wall-clock fields (wallSeconds, rssMb) are left out when wallTime is off, so the same seed gives
// the same bytes.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/core/LevelInfo.h"
#include "game/core/SaveData.h"

namespace romp {

class Menu;
class RoundReport;
class SceneManager;

class TournamentRun : public Behaviour {
 public:
  int tournaments = 1;
  uint64_t seed = 0;                    // draws each tournament's seed
  bool wallTime = true;                 // print the wall-clock fields
  double maxTournamentSeconds = 900.0;  // game seconds; a tournament still going is a hang
  float rewardPageSeconds = 2.0f;       // game seconds on the reward page before Continue
  Ref<RoundReport> report;              // told each tournament's seed, for the round lines
  // Where the lines go; by default standard output, flushed at once.
  std::function<void(const std::string& line)> print;

  // Adds one to the scene that survives loads.
  static TournamentRun& Install(SceneManager& scenes, int tournaments, uint64_t seed);

  void OnUpdate() override;
  // The loop stopped before the run was over: the current tournament's line (no reward page) and the
  // summary.
  void Abandon();

  // Every tournament played so far reached the reward page, and all of them were played.
  bool Succeeded() const { return finished && failures == 0 && played == tournaments; }
  bool Finished() const { return finished; }
  const std::vector<std::string>& Lines() const { return lines; }

  // The seed of tournament i (from 0) of a run seeded with runSeed.
  static uint64_t TournamentSeed(uint64_t runSeed, int i);

 private:
  enum class Phase { AtMenu, Playing, OnRewardPage };
  struct Balances {
    int64_t coins = 0, gems = 0, trophies = 0, crowns = 0;
  };
  static Balances Read();
  bool StartTournament(Menu& menu);
  void EndTournament(bool reachedReward);
  void Finish();
  void Write(const std::string& line);

  Phase phase = Phase::AtMenu;
  Ref<Menu> playedFrom;  // the menu whose Play started the current tournament
  int played = 0, failures = 0;
  bool finished = false;
  int framesAtMenu = 0;

  // The current tournament.
  uint64_t currentSeed = 0;
  Balances before;
  double startedAt = 0.0, rewardAt = 0.0;
  std::chrono::steady_clock::time_point wallStart;
  int rounds = 0;
  std::optional<LevelInfo::Type> reached;
  bool lastWon = false;

  // The whole run.
  std::chrono::steady_clock::time_point runWallStart;
  bool runStarted = false;
  int rewardPages = 0, won = 0, reachedMiddle = 0, reachedEnd = 0, totalRounds = 0;
  double totalGameSeconds = 0.0;
  std::vector<std::string> lines;
};

}  // namespace romp
