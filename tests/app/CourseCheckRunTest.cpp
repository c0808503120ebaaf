// The program on course files: `romp --check-course` names what is wrong with each bad file in one line
// (its file, piece, field and code) and exits 1, and passes the shipped ones; a bad course dropped into
// the data folder is left out of the tournaments' draw while the others play.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/TempDir.h"
#include "support/FileText.h"
#include "support/Process.h"

namespace romp {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using testing_support::TempDir;

const fs::path kShipped = fs::path(ROMP_SOURCE_DATA_DIR) / "courses";

Json ShippedCourse(const std::string& id) {
  return Json::parse(test::ReadBytes(kShipped / (id + ".json")));
}

Json& Named(Json& list, const std::string& name) {
  for (Json& entry : list) {
    if (entry.value("name", "") == name) return entry;
  }
  ADD_FAILURE() << "no entry named " << name;
  static Json none;
  return none;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Check(const std::string& files, int& exitCode) {
  const test::ProcessResult r = test::RunRomp("--check-course " + files);
  exitCode = r.exitCode;
  return r.output;
}

struct BadFile {
  const char* name;
  std::function<std::string()> text;  // the file's bytes
  std::string piece, field, code;     // what the line names; empty piece or field: none
};

// Bumble Meadow, spoilt one way each: the reader's faults, then the layout's.
std::vector<BadFile> BadFiles() {
  const auto spoilt = [](std::function<void(Json&)> spoil) {
    return [spoil] {
      Json course = ShippedCourse("BumbleMeadow");
      spoil(course);
      return course.dump(2);
    };
  };
  return {
      {"syntax",
       [] {
         std::string text = test::ReadBytes(kShipped / "BumbleMeadow.json");
         text.erase(text.find("\"version\": 1,") + 12, 1);  // the comma
         return text;
       },
       "", "", "course.syntax"},
      {"unknown-piece", spoilt([](Json& c) { Named(c["pieces"], "Bumper2")["piece"] = "trampoline"; }), "Bumper2",
       "piece", "piece.unknown"},
      {"missing-field", spoilt([](Json& c) { Named(c["pieces"], "SweeperOne").erase("at"); }), "SweeperOne", "at",
       "field.missing"},
      {"negative-size", spoilt([](Json& c) { Named(c["pieces"], "Lawn")["size"] = Json::array({-22, 60}); }), "Lawn",
       "size", "field.range"},
      {"fast-sweeper", spoilt([](Json& c) { Named(c["pieces"], "SweeperTwo")["speed"] = 1e30; }), "SweeperTwo",
       "speed", "field.range"},
      {"deep",
       [] {
         std::string text = test::ReadBytes(kShipped / "BumbleMeadow.json");
         const std::string deep = std::string(100000, '[') + std::string(100000, ']');
         text.replace(text.find("\"spacing\": 1.5"), 14, "\"spacing\": " + deep);
         return text;
       },
       "", "", "course.nesting"},
      {"newer", spoilt([](Json& c) { c["version"] = 2; }), "", "version", "course.version"},
      // The goal moved off the end of the way: the way's last node is a dead end outside it.
      {"goal-off-the-way", spoilt([](Json& c) { Named(c["pieces"], "Goal")["at"] = Json::array({60, 1.5, 227}); }),
       "waypoint Goal", "next", "goal.unreachable"},
      {"way-ends-short", spoilt([](Json& c) { Named(c["waypoints"], "BridgeOut")["next"] = Json::array(); }),
       "waypoint BridgeOut", "next", "goal.unreachable"},
      {"respawn-at-a-bumper",
       spoilt([](Json& c) { Named(c["pieces"], "MeadowCheckpoint")["respawn"] = Json::array({0, 0.2, 22.8}); }),
       "MeadowCheckpoint", "respawn", "respawn.in-hazard"},
      // The ramp up to the summit stops 2 m short of it.
      {"ramp-over-nothing",
       spoilt([](Json& c) { Named(c["pieces"], "SummitRamp")["top"] = Json::array({5, 1.5, 208}); }), "SummitRamp",
       "top", "piece.over-nothing"},
  };
}

TEST(RompCheckCourse, EachBadFileExitsOneWithALineNamingItsFilePieceFieldAndCode) {
  TempDir dir;
  for (const BadFile& bad : BadFiles()) {
    SCOPED_TRACE(bad.name);
    const fs::path file = dir.Path() / (std::string(bad.name) + ".json");
    test::WriteBytes(file, bad.text());
    int exitCode = -1;
    const std::string output = Check("'" + file.string() + "'", exitCode);
    EXPECT_EQ(exitCode, 1) << output;
    std::string start = file.string() + ":";
    if (!bad.piece.empty()) start += " piece '" + bad.piece + "'" + (bad.field.empty() ? ":" : ",");
    if (!bad.field.empty()) start += " field '" + bad.field + "':";
    const std::string end = " [" + bad.code + "]";
    bool named = false;
    for (const std::string& line : Lines(output)) {
      EXPECT_EQ(line.rfind(file.string() + ":", 0), 0u) << "a line for another file: " << line;
      named = named || (line.rfind(start, 0) == 0 && line.size() > end.size() &&
                        line.compare(line.size() - end.size(), end.size(), end) == 0);
    }
    EXPECT_TRUE(named) << "no line starting '" << start << "' and ending '" << end << "' in:\n" << output;
  }
}

TEST(RompCheckCourse, TheShippedCoursesAreSoundAndABadOneAmongThemIsTheOneNamed) {
  std::string shipped;
  for (const auto& entry : fs::directory_iterator(kShipped)) shipped += " '" + entry.path().string() + "'";
  int exitCode = -1;
  std::string output = Check(shipped, exitCode);
  EXPECT_EQ(exitCode, 0) << output;
  EXPECT_EQ(output, "");

  TempDir dir;
  const fs::path bad = dir.Path() / "bad.json";
  test::WriteBytes(bad, "{\"version\": 1,");
  output = Check(shipped + " '" + bad.string() + "'", exitCode);
  EXPECT_EQ(exitCode, 1) << output;
  ASSERT_EQ(Lines(output).size(), 1u) << output;
  EXPECT_EQ(output.rfind(bad.string() + ":", 0), 0u) << output;
}

// The beginning stage offers Bumble Meadow and two courses that read cleanly but whose layouts are
// unsound (plus one that does not read): each tournament that draws one of those finds it out before
// loading it, says so once for the run, and plays Bumble Meadow; every tournament is played to its end.
TEST(RompCheckCourse, ABadCourseInTheDataFolderIsLeftOutOfTheDrawAndTheTournamentsPlayOn) {
  TempDir dir;
  const fs::path assets = dir.Path() / "assets";
  fs::copy(fs::path(ROMP_SOURCE_DATA_DIR), assets, fs::copy_options::recursive);
  // Bumble Meadow is the beginning's only shipped course here.
  for (const fs::directory_entry& e : fs::directory_iterator(assets / "courses")) {
    const Json course = Json::parse(test::ReadBytes(e.path()), nullptr, false);
    if (course.is_discarded() || course.value("id", "") == "BumbleMeadow") continue;
    const Json stages = course.value("stages", Json::array());
    if (std::find(stages.begin(), stages.end(), "beginning") != stages.end()) fs::remove(e.path());
  }
  const auto add = [&](const std::string& id, const std::function<void(Json&)>& spoil) {
    Json course = ShippedCourse("BumbleMeadow");
    course["id"] = id;
    course["name"] = id;
    spoil(course);
    test::WriteBytes(assets / "courses" / (id + ".json"), course.dump(2));
  };
  add("DeadEnd", [](Json& c) { Named(c["waypoints"], "BridgeOut")["next"] = Json::array(); });
  add("HazardRespawn",
      [](Json& c) { Named(c["pieces"], "MeadowCheckpoint")["respawn"] = Json::array({0, 0.2, 22.8}); });
  test::WriteBytes(assets / "courses" / "Broken.json", "{\"version\": 1, \"id\": ");

  constexpr int kTournaments = 2;
  test::RunFolder folder;
  const test::ProcessResult r = test::RunCommand(
      "ROMP_DATA_DIR='" + assets.string() + "' " +
      folder.Romp("--headless --tournaments " + std::to_string(kTournaments) + " --seed 7 --no-wall-time"));
  EXPECT_EQ(r.exitCode, 0) << r.output;

  int tournaments = 0, bumble = 0, deadEndChecks = 0, hazardChecks = 0;
  const std::string deadEnd = (assets / "courses" / "DeadEnd.json").string();
  const std::string hazard = (assets / "courses" / "HazardRespawn.json").string();
  for (const std::string& line : Lines(r.output)) {
    if (line.rfind("{\"tournament\":", 0) == 0) {
      ++tournaments;
      EXPECT_NE(line.find("\"rewardPage\":true"), std::string::npos) << line;
    }
    if (line.rfind("{\"course\":", 0) == 0) {
      EXPECT_EQ(line.find("\"course\":\"DeadEnd\""), std::string::npos) << line;
      EXPECT_EQ(line.find("\"course\":\"HazardRespawn\""), std::string::npos) << line;
      bumble += line.find("\"course\":\"BumbleMeadow\"") != std::string::npos;
    }
    if (line.find(deadEnd + ": piece 'waypoint BridgeOut', field 'next'") != std::string::npos) {
      EXPECT_NE(line.find("[goal.unreachable]; left out of the draw"), std::string::npos) << line;
      ++deadEndChecks;
    }
    if (line.find(hazard + ": piece 'MeadowCheckpoint', field 'respawn'") != std::string::npos) {
      EXPECT_NE(line.find("[respawn.in-hazard]; left out of the draw"), std::string::npos) << line;
      ++hazardChecks;
    }
  }
  EXPECT_EQ(tournaments, kTournaments) << r.output;
  EXPECT_EQ(bumble, kTournaments) << "the beginning's one sound course opens every tournament\n" << r.output;
  // Seed 7 draws at least one of them; each is laid out and checked once in the run, however often drawn.
  EXPECT_GE(deadEndChecks + hazardChecks, 1) << r.output;
  EXPECT_LE(deadEndChecks, 1) << r.output;
  EXPECT_LE(hazardChecks, 1) << r.output;
  EXPECT_EQ(test::Count(r.output, "Broken.json: parse error"), 1u) << r.output;
}

}  // namespace
}  // namespace romp
