#pragma once
// The courses a tournament can draw, as the level catalogue lists them, and the field of each stage,
// so that the course tests find a new course by themselves and hold the stage numbers in one place.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "game/menu/SessionObjects.h"
#include "game/core/LevelInfo.h"
#include "game/rules/Tournament.h"

namespace romp {

// Parameterised tests over the catalogue print a course by its scene, in their names and messages.
inline void PrintTo(const LevelInfo& level, std::ostream* os) {
  *os << level.sceneName;
}

namespace test {

// How many runners start a stage's round and how many of them go on.
struct StageField {
  int runners = 0;
  int qualifiers = 0;
};

// The stage numbers as the tournament's table holds them; the tests read them only through here.
inline StageField FieldOf(LevelInfo::Type stage) {
  if (stage == LevelInfo::Type::Menu) return {};
  const Tournament::StageRule& rule = Tournament::Rule(stage);
  return {rule.runners, rule.qualifiers};
}

// The stages a tournament plays, in the table's order.
inline std::vector<LevelInfo::Type> Stages() {
  std::vector<LevelInfo::Type> stages;
  for (const Tournament::StageRule& rule : Tournament::kStages) stages.push_back(rule.stage);
  return stages;
}

// Every course of the catalogue (its entries but the menu's), in catalogue order.
inline std::vector<LevelInfo> CatalogueCourses() {
  std::vector<LevelInfo> courses;
  for (const LevelInfo& level : LevelCatalogue()) {
    if (level.type != LevelInfo::Type::Menu) courses.push_back(level);
  }
  return courses;
}

// A test's name suffix for a course: its scene name (letters and digits only, as GoogleTest asks).
inline std::string CourseTestName(const ::testing::TestParamInfo<LevelInfo>& info) {
  std::string name;
  for (char c : info.param.sceneName) {
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  }
  return name;
}

}  // namespace test
}  // namespace romp
