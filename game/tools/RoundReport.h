#pragma once
// The one line a headless round ends with: what was played, by how many, who qualified, how the
// player did, how long it took and how rough it was, and which level was asked for next. It watches
// every round driver that appears and writes its line when the ceremony asks the level sequence for
// the next level; a run started on a round scene ends there.
//
//   {"course":"HazardHill","levelType":"Beginning","seed":7,"runners":32,"qualified":16,"result":"Win",
//    "place":5,"time":61.5,"raceTime":47.23,"falls":12,"knockDowns":9,"playerFalls":0,
//    "playerKnockDowns":1,"next":"Middle","nextScene":"GuessBlock"}
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/core/LevelInfo.h"

namespace romp {

class Minigame;
class SceneManager;

// The facts of one round.
struct RoundSummary {
  std::string course;                        // the round scene's name
  std::optional<LevelInfo::Type> levelType;  // from the level catalogue; unset for a scene outside it
  uint64_t seed = 0;                         // of the game's random source
  int runners = 0;                           // bots and the player
  int qualified = 0;
  bool playerQualified = false;
  int place = 0;          // the player's place at the goal, 0 when not qualified
  double time = 0.0;      // game seconds from the round's first frame to the request
  double raceTime = 0.0;  // game seconds from the go to the target reached
  int falls = 0;          // respawns of every runner
  int knockDowns = 0;     // of every runner
  int playerFalls = 0;
  int playerKnockDowns = 0;
  std::optional<LevelInfo::Type> next;  // the level type asked for; unset when the run stopped first
  std::string nextScene;                // the level chosen for it; empty when none was

  // One line of JSON, keys in the order above, times to the hundredth of a second.
  std::string ToJson() const;
};

const char* LevelTypeName(LevelInfo::Type type);

class RoundReport : public Behaviour {
 public:
  uint64_t seed = 0;               // reported with every round
  bool endRunAtRequest = true;     // stop the frame loop at the first request
  bool endRunAtMenu = true;        // stop it when a tournament asks for the menu
  double maxRoundSeconds = 900.0;  // a round still going after this much game time is given up
  // Where the lines go; by default standard output, flushed at once.
  std::function<void(const std::string& line)> print;

  // After everything else of the frame, so it sees the frame's request and the tallies behind it.
  int ExecutionOrder() const override { return 1000; }

  // Adds one to the scene that survives loads.
  static RoundReport& Install(SceneManager& scenes, uint64_t seed);

  void OnLateUpdate() override;

  const std::vector<std::string>& Lines() const { return lines; }
  // A round ran past maxRoundSeconds; its line was written with no next level.
  bool GaveUp() const { return gaveUp; }
  // The line of a round that is still going, as it stands (no next level); unset when none is.
  std::optional<std::string> Unfinished() const;

 private:
  void Watch(Minigame& round);
  void Tally(const Minigame& round);
  void Write(const RoundSummary& summary);

  Ref<Minigame> watched;
  bool reported = true;  // the watched round has had its line
  int requestsSeen = 0;
  double startedAt = 0.0, goAt = -1.0, endedAt = -1.0;
  RoundSummary current;
  struct Tallies {
    int falls = 0, knockDowns = 0;
  };
  std::vector<Tallies> last;  // per runner, bots first, the player last; kept if a runner is gone
  std::vector<std::string> lines;
  bool gaveUp = false;
};

}  // namespace romp
