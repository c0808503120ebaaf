/*
 * Follows one round at a time and turns it into a single JSON line. Each late update adopts a
 * newly appeared round, refreshes its running summary, then compares the level manager's request
 * count with the one last seen. A higher count, or too much game time, writes the line and sets
 * the reported flag, which silences further updates until another round is adopted.
 */
#include "game/tools/RoundReport.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Json.h"
#include "engine/time/Time.h"
#include "game/characters/Player.h"
#include "game/opponents/AI.h"
#include "game/round/Minigame.h"
#include "game/session/LevelManager.h"

namespace romp {

const char* LevelTypeName(LevelInfo::Type type) {
  switch (type) {
    case LevelInfo::Type::Beginning:
      return "Beginning";
    case LevelInfo::Type::Middle:
      return "Middle";
    case LevelInfo::Type::End:
      return "End";
    case LevelInfo::Type::Menu:
      return "Menu";
  }
  return "Menu";
}

namespace {
// Rounds to the nearest hundredth: 47.2349 becomes 4723.49, then 4723, then 47.23.
double Hundredths(double seconds) {
  return std::round(seconds * 100.0) / 100.0;
}
}  // namespace

std::string RoundSummary::ToJson() const {
  OrderedJson j;
  j["course"] = course;
  // Absent values are written as null rather than left out, so every line has the same keys.
  j["levelType"] = levelType ? OrderedJson(LevelTypeName(*levelType)) : OrderedJson(nullptr);
  j["seed"] = seed;
  j["runners"] = runners;
  j["qualified"] = qualified;
  j["result"] = playerQualified ? "Win" : "Lose";
  j["place"] = place > 0 ? OrderedJson(place) : OrderedJson(nullptr);
  j["time"] = Hundredths(time);
  j["raceTime"] = Hundredths(raceTime);
  j["falls"] = falls;
  j["knockDowns"] = knockDowns;
  j["playerFalls"] = playerFalls;
  j["playerKnockDowns"] = playerKnockDowns;
  j["next"] = next ? OrderedJson(LevelTypeName(*next)) : OrderedJson(nullptr);
  j["nextScene"] = nextScene.empty() ? OrderedJson(nullptr) : OrderedJson(nextScene);
  return j.dump();
}

RoundReport& RoundReport::Install(SceneManager& scenes, uint64_t seed) {
  RoundReport& report = scenes.PersistentScene().CreateObject("RoundReport").AddComponent<RoundReport>();
  report.seed = seed;
  return report;
}

// Starts a round from a clean slate. Clearing the tallies matters because Tally only resizes that
// list, and old counts would otherwise carry over into this round.
void RoundReport::Watch(Minigame& round) {
  watched = &round;
  reported = false;
  startedAt = Time::GameTime();
  goAt = endedAt = -1.0;
  last.clear();
  current = RoundSummary{};
  current.course = round.GetScene().Name();
  current.seed = seed;
  if (const LevelManager* levels = LevelManager::Instance.Get()) {
    // Requests made before this round appeared become the baseline, so they cannot end it.
    requestsSeen = levels->LoadRequests();
    // The level being played, as the sequence loaded it; else the catalogue's first entry for the scene.
    if (levels->currentLevel.sceneName == current.course) {
      current.levelType = levels->currentLevel.type;
    } else {
      for (const LevelInfo& level : levels->levels) {
        if (level.sceneName == current.course && !current.levelType) current.levelType = level.type;
      }
    }
  } else {
    requestsSeen = 0;
  }
}

void RoundReport::Tally(const Minigame& round) {
  const double now = Time::GameTime();
  // Both moments are latched once, with -1 meaning not reached yet. A go at 12.0 and an end at
  // 59.23 give a raceTime of 47.23; before the go it is 0, and between the two it keeps growing.
  if (goAt < 0.0 && round.IsGameStarted()) goAt = now;
  if (endedAt < 0.0 && round.IsGameEnded()) endedAt = now;
  current.runners = round.RunnerCount();
  current.qualified = round.QualifiedCount();
  current.time = now - startedAt;
  current.raceTime = goAt < 0.0 ? 0.0 : (endedAt < 0.0 ? now : endedAt) - goAt;

  std::vector<const Player*> runners;
  for (const Ref<AI>& bot : round.AIPlayers) runners.push_back(bot.Get());
  runners.push_back(round.player.Get());
  // Tallies are matched to runners by index, so a removed bot must keep its slot in AIPlayers as
  // an empty reference.
  last.resize(runners.size());
  current.falls = current.knockDowns = 0;
  for (size_t i = 0; i < runners.size(); ++i) {
    // A runner removed by the ceremony keeps the tallies it had.
    if (runners[i]) last[i] = {runners[i]->Falls(), runners[i]->KnockDowns()};
    current.falls += last[i].falls;
    current.knockDowns += last[i].knockDowns;
  }
  current.playerFalls = last.back().falls;
  current.playerKnockDowns = last.back().knockDowns;
  // With the player gone, the last known qualification and place stand.
  if (const Player* player = runners.back()) {
    current.playerQualified = player->IsQualified();
    current.place = player->QualifiedPlace();
  }
}

void RoundReport::Write(const RoundSummary& summary) {
  const std::string line = summary.ToJson();
  lines.push_back(line);
  if (print) {
    print(line);
  } else {
    std::fprintf(stdout, "%s\n", line.c_str());
    std::fflush(stdout);
  }
}

void RoundReport::OnLateUpdate() {
  Minigame* round = Minigame::Instance.Get();
  if (round && watched != round) Watch(*round);
  if (reported) return;
  if (Minigame* r = watched.Get()) Tally(*r);

  const LevelManager* levels = LevelManager::Instance.Get();
  if (levels && levels->LoadRequests() > requestsSeen) {
    // Taken before writing, so this request is not counted again.
    requestsSeen = levels->LoadRequests();
    current.next = levels->LastRequestedType();
    current.nextScene = levels->LastRequestFound() ? levels->currentLevel.sceneName : std::string();
    reported = true;
    Write(current);
    // A tournament ends with the menu; a round started by name ends with its request.
    if (endRunAtRequest || (endRunAtMenu && current.next == LevelInfo::Type::Menu)) {
      if (FrameLoop* loop = FrameLoop::Current()) loop->RequestQuit();
    }
    return;
  }
  if (current.time > maxRoundSeconds) {
    Log::Error("the round on " + current.course + " did not end within " +
               std::to_string(static_cast<int>(maxRoundSeconds)) + " s of game time; giving up");
    // The next level is still unset here, so the line shows null for it. A later request from this
    // round adds no second line.
    reported = true;
    gaveUp = true;
    Write(current);
    if (FrameLoop* loop = FrameLoop::Current()) loop->RequestQuit();
  }
}

// Also empty before the first round, since reported starts out true; otherwise the figures are
// those of the last late update.
std::optional<std::string> RoundReport::Unfinished() const {
  if (reported) return std::nullopt;
  return current.ToJson();
}

}  // namespace romp
