#pragma once
// The rules of a tournament: its stages (which follows which, how many run and how many go on), the
// bots still in it with their names and skins, and the results of the rounds played so far. Plain
// data: the level sequence keeps one for the whole run, and the courses, the catalogue and the
// ceremony read the stage table from here.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/rules/LevelInfo.h"
#include "game/rules/LevelResult.h"
#include "game/rules/Profile.h"

namespace romp {

class Tournament {
 public:
  // The stage a level serves; Menu stands for "no further stage": the tournament is over.
  using Stage = LevelInfo::Type;

  struct StageRule {
    Stage stage;
    int runners;     // runners that start a round of this stage: the bots and the player
    int qualifiers;  // runners that must reach the goal to end it; the rest are out
    Stage follows;   // the stage whose qualifiers start this one; Menu for the opening stage
  };

  // Every stage, opening stage first, each followed by the one that takes its qualifiers.
  static constexpr std::array<StageRule, 3> kStages{{
      {Stage::Beginning, 32, 16, Stage::Menu},
      {Stage::Middle, 16, 8, Stage::Beginning},
      {Stage::End, 8, 1, Stage::Middle},
  }};

  // The rule of a stage. Menu is no stage; asked for it, the opening stage's rule comes back.
  static constexpr const StageRule& Rule(Stage stage) {
    for (const StageRule& rule : kStages) {
      if (rule.stage == stage) return rule;
    }
    return kStages.front();
  }

  // The stage a round leads to when remaining runners are left: the stage that starts with exactly
  // that many runners (other than the opening one), else Menu; always Menu when the player is out.
  static constexpr Stage StageAfter(int remaining, bool playerQualified) {
    if (!playerQualified) return Stage::Menu;
    for (const StageRule& rule : kStages) {
      if (rule.follows != Stage::Menu && rule.runners == remaining) return rule.stage;
    }
    return Stage::Menu;
  }

  // True for the stage no other stage follows: winning its round wins the tournament.
  static constexpr bool IsFinal(Stage stage) {
    if (stage == Stage::Menu) return false;
    for (const StageRule& rule : kStages) {
      if (rule.follows == stage) return false;
    }
    return true;
  }

  // --- The roster: the bots still in, in the order they entered ---
  const std::vector<Profile>& Profiles() const { return profiles_; }
  // A new bot enters with a fresh id; returns its entry.
  const Profile& Enter(std::string name, int32_t skin);
  // The entry with this id, or null when no bot of that id is still in.
  const Profile* Find(int32_t id) const;
  // The bot with this id is out; the others keep their order. False when it was not in.
  bool Eliminate(int32_t id);

  // --- The results: one per round the player played, in the order played ---
  const std::vector<LevelResult>& LevelResults() const { return results_; }
  void Record(const LevelResult& result);
  // The player won the tournament: the last round played was won, in a final stage.
  bool IsWon() const;

  // The tournament is over: roster and results are emptied. Ids keep counting, so an id of this
  // tournament never names a bot of the next.
  void Clear();

 private:
  std::vector<Profile> profiles_;
  std::vector<LevelResult> results_;
  int32_t nextId_ = 1;
};

}  // namespace romp
