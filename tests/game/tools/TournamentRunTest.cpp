// Whole tournaments played unattended from the game's own menu: Play pressed on the menu, the rounds
// raced by the autopilot, the reward page taken and the next tournament started. The rounds are the
// small RoundCheck course (8 runners, 4 qualify: the tournament ends after it) to keep them short.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/menu/MenuFixture.h"
#include "game/opponents/Autopilot.h"
#include "game/tools/RoundReport.h"
#include "game/tools/TournamentRun.h"

namespace romp {
namespace {

using nlohmann::json;

struct Played {
  std::vector<json> rounds, tournaments;
  std::vector<std::string> all;  // every line, in order
  bool succeeded = false;
};

Played Play(const char* beginningScene, int tournaments, uint64_t seed, double maxSeconds, int maxFrames) {
  Played out;
  test::MenuWorld w(test::Record(40, 3));
  w.levels().levels = {{LevelInfo::Type::Menu, "Menu", "Menu"},
                       {LevelInfo::Type::Beginning, "Check", beginningScene}};
  auto record = [&](std::vector<json>& into, const std::string& line) {
    out.all.push_back(line);
    into.push_back(json::parse(line));
  };
  RoundReport& report = RoundReport::Install(w.world.scenes, seed);
  report.endRunAtRequest = report.endRunAtMenu = false;
  report.print = [&](const std::string& line) { record(out.rounds, line); };
  Autopilot::Install(w.world.scenes);
  TournamentRun& run = TournamentRun::Install(w.world.scenes, tournaments, seed);
  run.report = &report;
  run.wallTime = false;
  run.maxTournamentSeconds = maxSeconds;
  run.print = [&](const std::string& line) { record(out.tournaments, line); };
  EXPECT_TRUE(w.world.StepUntil([&] { return run.Finished(); }, maxFrames)) << "the run never finished";
  out.succeeded = run.Succeeded();
  // The saved record holds what every round paid, nothing more and nothing less.
  int paid = 0;
  for (const json& r : out.rounds) paid += r["result"] == "Win" ? 100 : 50;
  EXPECT_EQ(w.record().coins, 40 + paid);
  return out;
}

TEST(TournamentRun, TournamentsFromTheMenuPayTheirRoundsAndTheSameSeedReplaysThemByteForByte) {
  const Played a = Play("RoundCheck", 2, 21, 900.0, 60 * 60 * 4);
  ASSERT_TRUE(a.succeeded);
  ASSERT_EQ(a.rounds.size(), 2u) << "one round each: four of eight qualify, and four leads to the menu";
  ASSERT_EQ(a.tournaments.size(), 3u) << "two tournament lines and the summary";
  for (int i = 0; i < 2; ++i) {
    const json& t = a.tournaments[i];
    const json& r = a.rounds[i];
    EXPECT_EQ(t["tournament"], i + 1);
    EXPECT_EQ(t["rewardPage"], true);
    EXPECT_EQ(t["rounds"], 1);
    EXPECT_EQ(t["reached"], "Beginning");
    EXPECT_EQ(t["result"], "Lose") << "a tournament that ends after a Beginning round wins no crown";
    EXPECT_EQ(r["seed"], t["seed"]) << "a round line carries its tournament's seed";
    const bool won = r["result"] == "Win";
    EXPECT_EQ(t["coins"][1].get<int>() - t["coins"][0].get<int>(), won ? 100 : 50) << t.dump();
    EXPECT_EQ(t["gems"][1].get<int>() - t["gems"][0].get<int>(), won ? 5 : 2) << t.dump();
    EXPECT_EQ(t["trophies"][1].get<int>() - t["trophies"][0].get<int>(), won ? 10 : 5) << t.dump();
    EXPECT_EQ(t["crowns"][1], t["crowns"][0]);
    EXPECT_FALSE(t.contains("wallSeconds"));
  }
  EXPECT_EQ(a.tournaments[0]["coins"][0], 40) << "the saved balance before the first Play";
  EXPECT_EQ(a.tournaments[1]["coins"][0], a.tournaments[0]["coins"][1])
      << "the second starts where the first ended";
  EXPECT_NE(a.tournaments[0]["seed"], a.tournaments[1]["seed"]) << "each tournament has a stream of its own";
  const json& summary = a.tournaments[2];
  EXPECT_EQ(summary["tournaments"], 2);
  EXPECT_EQ(summary["rewardPages"], 2);
  EXPECT_EQ(summary["reachedMiddle"], 0);
  EXPECT_EQ(summary["rounds"], 2);

  const Played b = Play("RoundCheck", 2, 21, 900.0, 60 * 60 * 4);
  EXPECT_EQ(a.all, b.all);
}

TEST(TournamentRun, ARoundThatNeverEndsIsAHangAndTheRunFails) {
  // A Beginning scene with no round in it: nothing ever asks for the menu.
  const Played p = Play("Empty", 3, 5, 20.0, 60 * 40);
  EXPECT_FALSE(p.succeeded);
  ASSERT_EQ(p.tournaments.size(), 2u) << "the hung tournament's line and the summary; no second Play";
  EXPECT_EQ(p.tournaments[0]["rewardPage"], false);
  EXPECT_EQ(p.tournaments[0]["rounds"], 0);
  EXPECT_EQ(p.tournaments[0]["coins"][1], 40) << "nothing paid";
  EXPECT_EQ(p.tournaments[1]["rewardPages"], 0);
}

}  // namespace
}  // namespace romp
