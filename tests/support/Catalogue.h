#pragma once
// The courses a tournament can draw, as the level catalogue lists them, and the field of each stage,
// so that the course tests find a new course by themselves and hold the stage numbers in one place.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "game/content/SessionObjects.h"
#include "game/core/LevelInfo.h"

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

// The one copy of the stage numbers in the tests: each course's own file holds its field, and the
// ceremony picks the next stage by the count left, so the tests check both against this.
inline StageField FieldOf(LevelInfo::Type stage) {
  switch (stage) {
    case LevelInfo::Type::Beginning:
      return {32, 16};
    case LevelInfo::Type::Middle:
      return {16, 8};
    case LevelInfo::Type::End:
      return {8, 1};
    case LevelInfo::Type::Menu:
      break;
  }
  return {};
}

// The stages a tournament plays, in no particular order.
inline std::vector<LevelInfo::Type> Stages() {
  return {LevelInfo::Type::Beginning, LevelInfo::Type::Middle, LevelInfo::Type::End};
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
