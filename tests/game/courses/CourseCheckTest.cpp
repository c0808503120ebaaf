// The course checks on a small race built with the course kit: sound as built, and spoilt one way at a
// time, each spoiling giving exactly the findings it should, on the piece it concerns.
#include "game/courses/CourseCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/platform/Paths.h"
#include "game/courses/CeremonyStage.h"
#include "game/courses/CourseGraph.h"
#include "game/session/LanguageManager.h"
#include "support/TestWorld.h"

namespace romp {
namespace {

namespace Code = CourseCheckCode;

// The fixture, along +z, floors at y = 0:
//   -10..8   the pen with a grid of 8 (two rows of 4, from z = -5) and the start checkpoint
//     8..10  a 2 m gap with a jump volume at its edge (wider where a case asks)
//    10..50  the field: a bumper at z = 25 with a lane either side of it, two checkpoints
//    45..50  a ramp up to
//    50..66  the top (y = 1): a checkpoint and the goal at z = 62
// Ceremony far to the left; two forks in the graph (round the bumper, and at the ramp's foot).
struct Fixture {
  int spots = 8;
  Vec3 gridBack{0.0f, 0.05f, -5.0f};
  float fieldStart = 10.0f;  // the gap runs from the pen's edge at 8 to here
  float fieldCheckpoint = 12.0f;
  bool grid = true;
  bool goal = true;
  bool jump = true;
  bool checkpoints = true;
  bool fieldCheckpoints = true;  // the two of the field
  float fallPlane = -8.0f;
  Vec3 rampTop{0.0f, 1.0f, 50.0f};
  int pedestals = 8;
  std::function<void(CourseKit&)> extra;  // more pieces
  // Changes to the graph once the sound one is linked, by node name.
  std::function<void(CourseGraph&, std::map<std::string, Waypoint*>&)> graph;
};

void BuildFixture(Scene& scene, const Fixture& f) {
  CourseKit kit(scene);
  kit.FallPlane(f.fallPlane);
  kit.Island("Pen", Vec3(0, 0, -1), Vec2(16, 18));
  if (f.grid) kit.StartGrid(f.gridBack, f.spots, 4, 1.5f);
  if (f.checkpoints) kit.AddCheckpoint("StartCheckpoint", Vec3(0, 1.5f, -4), Vec3(16, 3, 8));
  if (f.jump) kit.JumpVolume("PenJump", Vec3(0, 0.75f, 7.5f), Vec3(16, 1.5f, 1));
  kit.Island("Field", Vec3(0, 0, 0.5f * (f.fieldStart + 50.0f)), Vec2(16, 50.0f - f.fieldStart));
  if (f.checkpoints && f.fieldCheckpoints) {
    kit.AddCheckpoint("FieldCheckpoint", Vec3(0, 1.5f, f.fieldCheckpoint), Vec3(16, 3, 3));
    kit.AddCheckpoint("MidCheckpoint", Vec3(0, 1.5f, 35), Vec3(16, 3, 3));
  }
  kit.Bumper("Bumper", Vec3(0, 0, 25));
  kit.Ramp("Ramp", Vec3(0, 0, 45), f.rampTop, 8.0f);
  kit.Island("Top", Vec3(0, 1, 58), Vec2(16, 16));
  if (f.checkpoints) kit.AddCheckpoint("TopCheckpoint", Vec3(0, 2.5f, 53), Vec3(16, 3, 3));
  if (f.goal) kit.Goal("Goal", Vec3(0, 1, 62), Vec3(10, 3, 2));
  BuildCeremonyStage(kit, Vec3(-60, -14, 20), f.pedestals, 4);
  if (f.extra) f.extra(kit);

  CourseGraph g(kit);
  std::map<std::string, Waypoint*> n;
  const auto node = [&](const std::string& name, const Vec3& at) {
    n[name] = &g.Node(name, at, {.radius = 1.5f});
  };
  node("Start", Vec3(0, 0, 0));
  node("Left", Vec3(-4, 0, 25));
  node("Right", Vec3(4, 0, 25));
  node("Past", Vec3(0, 0, 35));
  node("RampLeft", Vec3(-2, 0, 43));
  node("RampRight", Vec3(2, 0, 43));
  node("OnTop", Vec3(0, 1, 53));
  node("Goal", Vec3(0, 1, 62));
  CourseGraph::Link(*n["Start"], {n["Left"], n["Right"]});
  CourseGraph::Link(*n["Left"], {n["Past"]});
  CourseGraph::Link(*n["Right"], {n["Past"]});
  CourseGraph::Link(*n["Past"], {n["RampLeft"], n["RampRight"]});
  CourseGraph::Link(*n["RampLeft"], {n["OnTop"]});
  CourseGraph::Link(*n["RampRight"], {n["OnTop"]});
  CourseGraph::Link(*n["OnTop"], {n["Goal"]});
  if (f.graph) f.graph(g, n);
}

CourseFlight Flight(const Vec3& from, const Vec3& lookAt, const Vec3& to, const Vec3& endLookAt,
                    float seconds) {
  return {from, LookRotation(lookAt - from), to, LookRotation(endLookAt - to), seconds};
}

CourseCheckRules SoundRules() {
  CourseCheckRules rules{.course = "fixture", .runners = 8};
  rules.flight = Flight(Vec3(0, 30, 50), Vec3(0, 1, 62), Vec3(0, 5, -14), Vec3(0, 1, 0), 5.0f);
  return rules;
}

using Found = std::set<std::pair<std::string, std::string>>;  // code, piece

struct Case {
  std::string name;
  Fixture fixture;
  Found expected;
  std::function<void(CourseCheckRules&)> rules;  // changes to the sound rules
};
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

Found Pair(std::string_view code, const std::string& piece = "") {
  return {{std::string(code), piece}};
}

std::vector<Case> Cases() {
  std::vector<Case> cases;
  const auto add = [&](std::string name, Found expected, std::function<void(Fixture&)> spoil,
                       std::function<void(CourseCheckRules&)> rules = {}) {
    Fixture f;
    if (spoil) spoil(f);
    cases.push_back({std::move(name), std::move(f), std::move(expected), std::move(rules)});
  };
  const auto move = [](const char* name, Vec3 at) {
    return [name, at](CourseGraph&, std::map<std::string, Waypoint*>& n) {
      n[name]->Owner().GetTransform().localPosition = at;
    };
  };

  // Sound, and sound in ways a careless check would flag.
  add("Sound", {}, {});
  add("ABlockBridgingTheGap", {}, [](Fixture& f) {
    f.extra = [](CourseKit& kit) { kit.Block("Plank", Vec3(0, -0.25f, 9), Vec3(4, 0.5f, 2)); };
  });
  add("AFloatingBlockAwayFromTheWay", {}, [](Fixture& f) {
    f.extra = [](CourseKit& kit) { kit.Block("Cloud", Vec3(40, 5, 20), Vec3(4, 0.5f, 4)); };
  });
  add(
      "AWaivedFinding", {}, [](Fixture& f) { f.gridBack = Vec3(0, 0.05f, -7.5f); },
      [](CourseCheckRules& r) { r.waived = {std::string(Code::kEdgeBehindGrid)}; });
  add(
      "NoGridOrGoalWhereTheKindNeedsNone", {},
      [](Fixture& f) {
        f.grid = false;
        f.goal = false;
      },
      [](CourseCheckRules& r) {
        r.needsStartGrid = false;
        r.needsGoal = false;
      });

  // The grid.
  add("NoStartGrid", Pair(Code::kNoStartGrid), [](Fixture& f) { f.grid = false; });
  add("FewerSpotsThanRunners", Pair(Code::kFewStartSpots, "StartGrid"), [](Fixture& f) { f.spots = 6; });
  // Two rows of the grid behind the pen: no ground under them, nor behind them.
  add("GridOverTheVoid",
      Found{{std::string(Code::kSpotOffGround), "StartGrid"},
            {std::string(Code::kEdgeBehindGrid), "StartGrid"}},
      [](Fixture& f) { f.gridBack = Vec3(0, 0.05f, -12); });
  add("EdgeBehindTheGrid", Pair(Code::kEdgeBehindGrid, "StartGrid"),
      [](Fixture& f) { f.gridBack = Vec3(0, 0.05f, -7.5f); });

  // The goal and the graph.
  add("NoGoal", Pair(Code::kNoGoal), [](Fixture& f) { f.goal = false; });
  add("ADeadEnd", Pair(Code::kGoalUnreachable, "waypoint Nowhere"), [](Fixture& f) {
    f.graph = [](CourseGraph& g, std::map<std::string, Waypoint*>& n) {
      CourseGraph::Link(*n["Past"], {&g.Node("Nowhere", Vec3(6, 0, 30))});
    };
  });
  add("ALoopWithNoWayOut",
      Found{{std::string(Code::kGoalUnreachable), "waypoint LoopA"}, {std::string(Code::kGoalUnreachable), "waypoint LoopB"}},
      [](Fixture& f) {
        f.graph = [](CourseGraph& g, std::map<std::string, Waypoint*>& n) {
          Waypoint& a = g.Node("LoopA", Vec3(6, 0, 30));
          Waypoint& b = g.Node("LoopB", Vec3(6, 0, 40));
          CourseGraph::Link(a, {&b});
          CourseGraph::Link(b, {&a});
          CourseGraph::Link(*n["Past"], {&a});
        };
      });
  add("AWaypointOverTheVoid", Pair(Code::kWaypointOffGround, "waypoint Left"),
      [&](Fixture& f) { f.graph = move("Left", Vec3(-9, 0, 25)); });
  add("AWaypointInTheBumpersReach", Pair(Code::kWaypointInHazard, "waypoint Right"),
      [&](Fixture& f) { f.graph = move("Right", Vec3(1, 0, 25)); });
  add("AWaypointWithNoRadius", Pair(Code::kWaypointRadius, "waypoint Past"), [](Fixture& f) {
    f.graph = [](CourseGraph&, std::map<std::string, Waypoint*>& n) { n["Past"]->radius = 0.0f; };
  });
  // The gap after the pen widened to 6 m: the way over it is no jump.
  add("AGapTooWideToJump", Pair(Code::kWideGap, "waypoint Start"), [](Fixture& f) {
    f.fieldStart = 14.0f;
    f.fieldCheckpoint = 16.0f;
  });
  // A 12 m gap that a shuttle carries runners over, though where it stands as built leaves 5 m of it open.
  add("AShuttleOverAWideGap", {}, [](Fixture& f) {
    f.fieldStart = 20.0f;
    f.fieldCheckpoint = 30.0f;
    f.extra = [](CourseKit& kit) {
      kit.Shuttle("Ferry", Vec3(0, 0, 14),
                  {.size = Vec3(2, 0.5f, 10), .travel = Vec3(0, 0, 1), .distance = 5.0f});
    };
  });
  add("OneForkOnly", Pair(Code::kNoFork), [](Fixture& f) {
    f.graph = [](CourseGraph&, std::map<std::string, Waypoint*>& n) {
      n["Start"]->nextWaypoints = {n["Left"]};
    };
  });
  add("NoJumpVolume", Pair(Code::kNoJumpVolume), [](Fixture& f) { f.jump = false; });

  // Checkpoints and respawns.
  add("NoCheckpoint", Pair(Code::kNoCheckpoint), [](Fixture& f) { f.checkpoints = false; });
  add("FewCheckpoints", Pair(Code::kFewCheckpoints), [](Fixture& f) { f.fieldCheckpoints = false; });
  add("ARespawnBesideABumper", Pair(Code::kRespawnInHazard, "FieldCheckpoint"),
      [](Fixture& f) { f.extra = [](CourseKit& kit) { kit.Bumper("Post", Vec3(1.5f, 0, 12)); }; });
  add("ARespawnFacingAWall", Pair(Code::kRespawnFacesWall, "FieldCheckpoint"), [](Fixture& f) {
    f.extra = [](CourseKit& kit) { kit.Block("Wall", Vec3(0, 1, 14), Vec3(4, 2, 0.5f)); };
  });
  add("ARespawnFacingTheGap", Pair(Code::kRespawnFacesEdge, "BackCheckpoint"), [](Fixture& f) {
    f.extra = [](CourseKit& kit) {
      kit.AddCheckpoint("BackCheckpoint", Vec3(0, 1.5f, 15), Vec3(16, 3, 3), Vec3(0, 0.2f, 11), 180.0f);
    };
  });
  add("RespawnsNearTheFallPlane",
      Found{{std::string(Code::kRespawnNearFallPlane), "StartCheckpoint"},
            {std::string(Code::kRespawnNearFallPlane), "FieldCheckpoint"},
            {std::string(Code::kRespawnNearFallPlane), "MidCheckpoint"}},
      [](Fixture& f) { f.fallPlane = -4.5f; });

  // Ground over nothing.
  add("ARespawnOverTheGap", Pair(Code::kOverNothing, "GapCheckpoint"), [](Fixture& f) {
    f.extra = [](CourseKit& kit) {
      kit.AddCheckpoint("GapCheckpoint", Vec3(0, 1.5f, 9), Vec3(16, 3, 2), Vec3(0, 0.2f, 9), 0.0f);
    };
  });
  add("ARampShortOfTheTop", Pair(Code::kOverNothing, "Ramp"), [](Fixture& f) { f.rampTop = Vec3(0, 1, 49); });
  add("AFloatingBlockOnTheWay", Pair(Code::kOverNothing, "Plank"), [](Fixture& f) {
    f.extra = [](CourseKit& kit) { kit.Block("Plank", Vec3(0, -0.25f, 9), Vec3(4, 0.5f, 1)); };
  });

  // The ceremony and the flight.
  add("FewerPedestalsThanRunners", Pair(Code::kFewPedestals), [](Fixture& f) { f.pedestals = 6; });
  add("AFlightFromLowDown", Pair(Code::kFlightStart), {}, [](CourseCheckRules& r) {
    r.flight = Flight(Vec3(0, 10, 50), Vec3(0, 1, 62), Vec3(0, 5, -14), Vec3(0, 1, 0), 5.0f);
  });
  add("AFlightOpeningLookingBack", Pair(Code::kFlightLooksBack), {}, [](CourseCheckRules& r) {
    r.flight = Flight(Vec3(0, 30, 70), Vec3(0, 1, 40), Vec3(0, 5, -14), Vec3(0, 1, 0), 5.0f);
  });
  add("AFlightEndingInFrontOfTheGrid", Pair(Code::kFlightEnd), {}, [](CourseCheckRules& r) {
    r.flight = Flight(Vec3(0, 30, 50), Vec3(0, 1, 62), Vec3(0, 5, 2), Vec3(0, 1, 16), 5.0f);
  });
  add("AShortFlight", Pair(Code::kFlightLength), {}, [](CourseCheckRules& r) {
    r.flight = Flight(Vec3(0, 30, 50), Vec3(0, 1, 62), Vec3(0, 5, -14), Vec3(0, 1, 0), 2.0f);
  });
  return cases;
}

class CourseCheckTest : public ::testing::TestWithParam<Case> {};

// The course is checked as built: nothing is stepped, so colliders stand where the kit put them.
TEST_P(CourseCheckTest, FindsWhatIsWrongOnThePieceItConcerns) {
  const Case& c = GetParam();
  test::TestWorld world;
  world.Load("CheckFixture", [&](Scene& s) { BuildFixture(s, c.fixture); });
  const CourseLayout* layout = world.Active().FindFirst<CourseLayout>();
  ASSERT_NE(layout, nullptr);
  CourseCheckRules rules = SoundRules();
  if (c.rules) c.rules(rules);

  const std::vector<CourseFinding> findings = CheckCourse(*layout, rules);
  Found found;
  std::string lines;
  const std::vector<std::string_view>& codes = CourseCheckCodes();
  for (const CourseFinding& f : findings) {
    found.insert({f.code, f.piece});
    lines += f.Line() + "\n";
    EXPECT_NE(std::find(codes.begin(), codes.end(), f.code), codes.end())
        << f.code << " is not a listed code";
    EXPECT_EQ(f.file, "fixture");
    EXPECT_FALSE(f.detail.empty()) << f.code;
    EXPECT_EQ(f.detail.find('\n'), std::string::npos) << f.code;
  }
  EXPECT_EQ(found, c.expected) << lines;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, CourseCheckTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

// The editor shows a finding by its code in the player's language.
TEST(CourseCheckTexts, EveryCodeHasATextInBothLanguages) {
  const std::string table = LanguageManager::ReadTable(Paths::AssetDir() / LanguageManager::kTableFile);
  const std::vector<Words> rows = LanguageManager::Parse(table);
  std::set<std::string> english;
  for (const std::string_view code : CourseCheckCodes()) {
    SCOPED_TRACE(std::string(code));
    const auto row =
        std::find_if(rows.begin(), rows.end(), [&](const Words& w) { return w.words[0] == code; });
    ASSERT_NE(row, rows.end()) << "no row for the code";
    ASSERT_EQ(row->words.size(), 3u);
    EXPECT_FALSE(row->words[1].empty());
    EXPECT_FALSE(row->words[2].empty());
    EXPECT_NE(row->words[1], row->words[2]) << "the Spanish text is the English one";
    EXPECT_TRUE(english.insert(row->words[1]).second) << "two codes share the text " << row->words[1];
  }
}

}  // namespace
}  // namespace romp
