#include "game/editor/PlayerCourses.h"

#include "engine/platform/Paths.h"

namespace romp {

std::filesystem::path PlayerCourseFolder() {
  return Paths::GameDataDir() / "courses";
}

std::filesystem::path PlayerCourseFile(const CourseDoc& doc) {
  return PlayerCourseFolder() / (doc.id + ".json");
}

std::vector<CatalogueCourse> PlayerCourses() {
  std::error_code ec;
  if (!std::filesystem::is_directory(PlayerCourseFolder(), ec)) return {};
  return ReadCourseFolder(PlayerCourseFolder());
}

LevelInfo PlayerCourseLevel(const CourseDoc& doc) {
  return LevelInfo{doc.stages.empty() ? LevelInfo::Type::Beginning : doc.stages.front(), doc.name, doc.id};
}

}  // namespace romp
