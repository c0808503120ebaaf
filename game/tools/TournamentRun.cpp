/*
 * Steps through an unattended run as a state machine: OnUpdate, called once a frame, looks at the
 * current phase and either waits or moves on from the menu to the race, the reward page and back.
 * StartTournament seeds the random source and notes the balances, the race phase copies the round
 * results as they come in, and EndTournament turns both into one JSON line and adds them to the
 * totals. Finish writes the summary once and asks the frame loop to quit; after that OnUpdate and
 * Abandon return at once.
 */
#include "game/tools/TournamentRun.h"

#include <cmath>
#include <cstdio>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Json.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/menu/Menu.h"
#include "game/session/LevelManager.h"
#include "game/session/SaveManager.h"
#include "game/tools/RoundReport.h"

namespace romp {
namespace {

// Rounds for printing only, so 31.237 becomes 3123.7, then 3124, then 31.24.
double Hundredths(double seconds) {
  return std::round(seconds * 100.0) / 100.0;
}

// A live descendant of root by name, depth first.
Button* FindButton(SceneObject* root, const std::string& name) {
  // A null root gives null, so callers pass a page reference's Get() without checking it first.
  if (!root) return nullptr;
  for (Transform* child : root->GetTransform().Children()) {
    SceneObject& o = child->Owner();
    if (o.name == name) {
      // A matching name without a Button does not end the search; that object's own children are
      // looked through next.
      if (Button* b = o.GetComponent<Button>()) return b;
    }
    if (Button* b = FindButton(&o, name)) return b;
  }
  return nullptr;
}

// Resident memory of this process in MB, 0 where the system does not say.
double ResidentMb() {
  // Where this file does not exist the stream fails, the loop never runs and the result is 0.
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      double kb = 0.0;
      status >> kb;
      // The file counts in kB: 215450 / 1024 is 210.4004, printed as 210.4.
      return std::round(kb / 1024.0 * 10.0) / 10.0;
    }
    // Drops the rest of the line, so that the next read gets the first word of the following one
    // and not this line's value.
    status.ignore(1 << 12, '\n');
  }
  return 0.0;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// SplitMix64: well-spread seeds from consecutive inputs.
uint64_t Mix(uint64_t x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

}  // namespace

// The run's seed is mixed before i is added. With a plain sum, run seed 5 with i = 1 and run seed
// 6 with i = 0 would both mix 6, and neighbouring runs would play the same tournaments one place
// apart.
uint64_t TournamentRun::TournamentSeed(uint64_t runSeed, int i) {
  // Kept within 53 bits so that JSON readers hold it exactly.
  return Mix(Mix(runSeed) + static_cast<uint64_t>(i)) >> 11;
}

TournamentRun& TournamentRun::Install(SceneManager& scenes, int tournaments, uint64_t seed) {
  // An object in an ordinary scene would go with the first scene load, and the run spans several.
  // The caller can still set report, print and wallTime on the returned component before its first
  // update.
  TournamentRun& run = scenes.PersistentScene().CreateObject("TournamentRun").AddComponent<TournamentRun>();
  run.tournaments = tournaments;
  run.seed = seed;
  return run;
}

TournamentRun::Balances TournamentRun::Read() {
  Balances b;
  if (const SaveManager* saves = SaveManager::Instance.Get()) {
    // Filled by position, so the order must match the fields of Balances. Without a SaveManager
    // all four stay 0.
    b = {saves->saveData.coins, saves->saveData.gems, saves->saveData.trophies, saves->saveData.crowns};
  }
  return b;
}

void TournamentRun::Write(const std::string& line) {
  lines.push_back(line);
  if (print) {
    print(line);
  } else {
    std::fprintf(stdout, "%s\n", line.c_str());
    std::fflush(stdout);
  }
}

// Returns false before changing anything when Play is missing or does not react, so OnUpdate can
// simply try again next frame.
bool TournamentRun::StartTournament(Menu& menu) {
  Button* play = FindButton(menu.mainPage.Get(), "PlayButton");
  if (!play || !play->Reacts()) return false;
  // played counts the finished tournaments, which makes it this one's index from 0; the printed
  // number is one higher.
  currentSeed = TournamentSeed(seed, played);
  // Has to come before Press, so that whatever the click draws already comes from this
  // tournament's seed.
  Random::Seed(currentSeed);
  if (RoundReport* r = report.Get()) r->seed = currentSeed;
  before = Read();
  startedAt = Time::GameTime();
  wallStart = std::chrono::steady_clock::now();
  // EndTournament reads these even when no round was finished; left alone, they would report the
  // previous tournament's result.
  rounds = 0;
  reached.reset();
  lastWon = false;
  playedFrom = &menu;
  play->Press();
  phase = Phase::Playing;
  return true;
}

void TournamentRun::EndTournament(bool reachedReward) {
  const Balances after = Read();
  const double gameSeconds = Time::GameTime() - startedAt;
  ++played;
  // Sums the unrounded times, so that the summary is rounded once and not once per tournament.
  totalRounds += rounds;
  totalGameSeconds += gameSeconds;
  if (reachedReward) ++rewardPages;
  if (!reachedReward) ++failures;
  if (lastWon) ++won;
  // The first test matters: an empty optional also compares unequal to Beginning. Reaching End
  // counts here too, so tournaments that got to Beginning, Middle and End give reachedMiddle 2 and
  // reachedEnd 1.
  if (reached && *reached != LevelInfo::Type::Beginning) ++reachedMiddle;
  if (reached == LevelInfo::Type::End) ++reachedEnd;

  OrderedJson j;
  j["tournament"] = played;
  j["seed"] = currentSeed;
  j["rounds"] = rounds;
  j["result"] = lastWon ? "Win" : "Lose";
  j["reached"] = reached ? OrderedJson(LevelTypeName(*reached)) : OrderedJson(nullptr);
  j["rewardPage"] = reachedReward;
  j["coins"] = {before.coins, after.coins};
  j["gems"] = {before.gems, after.gems};
  j["trophies"] = {before.trophies, after.trophies};
  j["crowns"] = {before.crowns, after.crowns};
  j["gameSeconds"] = Hundredths(gameSeconds);
  if (wallTime) {
    j["wallSeconds"] = Hundredths(SecondsSince(wallStart));
    j["rssMb"] = ResidentMb();
  }
  Write(j.dump());
}

void TournamentRun::Finish() {
  if (finished) return;
  finished = true;
  OrderedJson j;
  j["tournaments"] = played;
  j["rewardPages"] = rewardPages;
  j["won"] = won;
  j["reachedMiddle"] = reachedMiddle;
  j["reachedEnd"] = reachedEnd;
  j["rounds"] = totalRounds;
  j["gameSeconds"] = Hundredths(totalGameSeconds);
  // Before the first update runWallStart is not set, and the time since it would mean nothing.
  if (wallTime) j["wallSeconds"] = Hundredths(runStarted ? SecondsSince(runWallStart) : 0.0);
  Write(j.dump());
  if (FrameLoop* loop = FrameLoop::Current()) loop->RequestQuit();
}

void TournamentRun::Abandon() {
  if (finished) return;
  if (phase != Phase::AtMenu) {
    EndTournament(false);
  } else if (played < tournaments) {
    ++failures;  // stopped before its Play
  }
  Finish();
}

void TournamentRun::OnUpdate() {
  if (finished) return;
  if (!runStarted) {
    runStarted = true;
    runWallStart = std::chrono::steady_clock::now();
  }
  Menu* menu = Menu::Instance.Get();
  switch (phase) {
    case Phase::AtMenu:
      if (played >= tournaments) {
        Finish();
        return;
      }
      // A frame of the main page first, as a person sees it before pressing Play.
      if (menu && menu->mainPage && menu->mainPage->ActiveInHierarchy()) {
        // The counter is only cleared by a successful start, so while Play does not react it is
        // tried again every frame.
        if (++framesAtMenu > 1 && StartTournament(*menu)) framesAtMenu = 0;
      } else {
        framesAtMenu = 0;
      }
      return;
    case Phase::Playing:
      if (const LevelManager* levels = LevelManager::Instance.Get();
          levels && !levels->tournament.LevelResults().empty()) {
        // Copied every frame while there are results, so the last values remain when the
        // LevelManager is gone by the time the menu returns.
        const std::vector<LevelResult>& results = levels->tournament.LevelResults();
        rounds = static_cast<int>(results.size());
        reached = results.back().levelInfo.type;
        lastWon = levels->tournament.IsWon();
      }
      // The menu scene that came back after the rounds, with its reward page up.
      if (menu && menu != playedFrom.Get() && menu->rewardPage && menu->rewardPage->ActiveInHierarchy()) {
        EndTournament(true);
        phase = Phase::OnRewardPage;
        rewardAt = Time::GameTime();
        return;
      }
      // Tested after the reward page, so a tournament that arrives in the very frame the limit
      // passes still counts.
      if (Time::GameTime() - startedAt > maxTournamentSeconds) {
        Log::Error("tournament " + std::to_string(played + 1) + " did not reach the reward page within " +
                   std::to_string(static_cast<int>(maxTournamentSeconds)) + " s of game time; giving up");
        EndTournament(false);
        Finish();
      }
      return;
    case Phase::OnRewardPage:
      if (Time::GameTime() - rewardAt < rewardPageSeconds) return;
      // With no menu there is no Continue to press; the menu phase then waits for a main page to
      // show.
      if (!menu) {
        phase = Phase::AtMenu;
        return;
      }
      if (Button* next = FindButton(menu->rewardPage.Get(), "ContinueButton"); next && next->Reacts()) {
        next->Press();
        phase = Phase::AtMenu;
      } else if (Time::GameTime() - rewardAt > 30.0) {
        Log::Error("the reward page's Continue does not react; giving up");
        // This tournament's line is already out with its reward page reached; the failure only
        // keeps Succeeded from being true.
        ++failures;
        Finish();
      }
      return;
  }
}

}  // namespace romp
