/*
 * Plays whole rounds in a test world and checks the one JSON line the round report prints for
 * each. ReportedRound installs the report with a print function that collects lines, steps the
 * world until one arrives and parses it. Runners either race along waypoints by themselves or are
 * moved and qualified by the test. StepToLine has to succeed before Line is called.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/physics/BoxCollider.h"
#include "game/core/Waypoint.h"
#include "game/obstacles/Obstacle.h"
#include "game/opponents/Autopilot.h"
#include "game/round/RoundFixture.h"
#include "game/tools/RoundReport.h"

namespace romp {
namespace {

using test::RoundSetup;
using test::RoundWorld;

// A straight run to the goal with a fork on the way, for bots and the autopilot.
RoundSetup RaceToTheGoal() {
  RoundSetup setup;
  setup.extra = [](CourseKit& kit) {
    auto node = [&](const char* name, Vec3 at, float radius) -> Waypoint& {
      Waypoint& w = kit.WaypointNode(name, at).AddComponent<Waypoint>();
      w.radius = radius;
      return w;
    };
    Waypoint& start = node("Start", Vec3(0, 0, -2), 4.0f);
    Waypoint& left = node("Left", Vec3(-4, 0, 6), 2.0f);
    Waypoint& right = node("Right", Vec3(4, 0, 6), 2.0f);
    Waypoint& goal = node("Goal", Vec3(0, 0, 16.5f), 1.0f);
    // Linked only after all four nodes exist, since the links are pointers to them. Both branches
    // meet again at the goal.
    start.nextWaypoints = {&left, &right};
    left.nextWaypoints = {&goal};
    right.nextWaypoints = {&goal};
  };
  return setup;
}

struct ReportedRound {
  RoundWorld w;
  RoundReport* report = nullptr;
  std::vector<std::string> printed;

  // One seed feeds both the world and the report, so the line names the seed that was really
  // played.
  ReportedRound(RoundSetup setup, uint64_t seed, bool autoplay) : w(std::move(setup), seed) {
    report = &RoundReport::Install(w.world.scenes, seed);
    // Keeps the end of a round from stopping the loop, so tests can step on after the line; one
    // test turns it back on.
    report->endRunAtRequest = false;
    // Captures this object, so a ReportedRound must stay where it was built and not be copied or
    // moved.
    report->print = [this](const std::string& line) { printed.push_back(line); };
    if (autoplay) Autopilot::Install(w.world.scenes);
  }
  bool StepToLine() {
    // Gives up after 90 simulated seconds and returns false, so a round that never ends fails
    // instead of hanging.
    return w.world.StepUntil([&] { return !printed.empty(); }, RoundWorld::Frames(90.0f));
  }
  nlohmann::json Line() const { return nlohmann::json::parse(printed.at(0)); }
};

TEST(RoundReport, TheSameSeedGivesTheSameLineAndTheAutopilotRacesForThePlayer) {
  std::vector<std::string> lines;
  for (int run = 0; run < 2; ++run) {
    ReportedRound r(RaceToTheGoal(), 11, true);
    r.w.StepToGo();
    // The player's runner races: its own controls take it up the field.
    const float startZ = r.w.Me().rb->Position().z;
    r.w.StepSeconds(1.5f);
    EXPECT_GT(r.w.Me().rb->Position().z - startZ, 5.0f);
    ASSERT_TRUE(r.StepToLine());
    // Frames after the end of the round, to catch a second line.
    r.w.world.Step(30);
    ASSERT_EQ(r.printed.size(), 1u) << "one line per round";
    lines.push_back(r.printed.front());
    const nlohmann::json j = r.Line();
    EXPECT_EQ(j["course"], "Round");
    EXPECT_EQ(j["levelType"], "Beginning");
    EXPECT_EQ(j["seed"], 11);
    EXPECT_EQ(j["runners"], 4);
    EXPECT_EQ(j["qualified"], 2);
    // Either result is accepted, as the test fixes repeatability and not the winner. Two of four
    // qualify, so a win means place 1 or 2, and a loss has no place.
    if (j["result"] == "Win") {
      EXPECT_TRUE(j["place"] == 1 || j["place"] == 2) << j.dump();
    } else {
      EXPECT_TRUE(j["place"].is_null()) << j.dump();
    }
    EXPECT_EQ(j["next"], "Menu");  // two left: neither sixteen nor eight
    EXPECT_EQ(j["nextScene"], "Round");
    EXPECT_GT(j["raceTime"].get<double>(), 1.0);
    EXPECT_GT(j["time"].get<double>(), j["raceTime"].get<double>() + 3.5);  // the flight and the count first
  }
  // Compares the whole text, so times and counts must match to the last digit.
  EXPECT_EQ(lines[0], lines[1]);
}

TEST(RoundReport, TheLineHoldsTheRoundsFallsKnockDownsAndThePlayersPlace) {
  ReportedRound r(RoundSetup{}, 3, false);
  // A knock-down post on a floor of its own beside the field.
  SceneObject& post = r.w.world.Active().CreateObject("post");
  post.GetTransform().localPosition = Vec3(40, 1, 0);
  post.AddComponent<BoxCollider>(Vec3(1, 2, 1));
  post.AddComponent<Obstacle>().canKnockDown = true;
  SceneObject& floor = r.w.world.Active().CreateObject("postFloor");
  floor.GetTransform().localPosition = Vec3(40, -0.5f, 0);
  floor.AddComponent<BoxCollider>(Vec3(6, 1, 6));
  RoundWorld& w = r.w;
  w.StepToGo();
  w.Bot(0).rb->SetPosition(Vec3(0, -20, 0));         // below the fall plane: back at the checkpoint
  // The post is 1 deep and centred on z 0, so its near face is at -0.5 and the runner starts 0.2
  // in front of it. The floor reaches from -3 to 3 and holds it up.
  w.Bot(1).rb->SetPosition(Vec3(40, 0.05f, -0.7f));  // leaning on the post
  ASSERT_TRUE(w.world.StepUntil([&] { return w.Bot(1).IsHitted(); }, 60));
  // The order of these two calls decides the place: the bot takes the first, the player the
  // second.
  ASSERT_TRUE(w.Qualify(w.Bot(2)));
  ASSERT_TRUE(w.Qualify(w.Me()));
  ASSERT_TRUE(r.StepToLine());
  const nlohmann::json j = r.Line();
  EXPECT_EQ(j["result"], "Win");
  EXPECT_EQ(j["place"], 2);
  EXPECT_EQ(j["falls"], 1);
  EXPECT_EQ(j["knockDowns"], 1);
  // The fall and the knock-down both belonged to bots, so the player's own counts stay 0 while the
  // totals are 1.
  EXPECT_EQ(j["playerFalls"], 0);
  EXPECT_EQ(j["playerKnockDowns"], 0);
}

TEST(RoundReport, ARoundWonWithoutThePlayerIsALoss) {
  // Without the autopilot the bots take both qualifying places, which ends the round as a loss.
  ReportedRound r(RaceToTheGoal(), 5, false);  // the player stands still
  r.report->endRunAtRequest = true;
  ASSERT_TRUE(r.StepToLine());
  EXPECT_TRUE(r.w.world.loop.QuitRequested()) << "a round started by name ends the run at its request";
  const nlohmann::json j = r.Line();
  EXPECT_EQ(j["result"], "Lose");
  EXPECT_TRUE(j["place"].is_null());
  EXPECT_EQ(j["qualified"], 2);
  EXPECT_EQ(j["next"], "Menu");
}

}  // namespace
}  // namespace romp
