#include "game/editor/PlayerCourses.h"

namespace romp {

std::filesystem::path PlayerCourseFolder() {
  return PlayerCoursesDir();
}

std::filesystem::path PlayerCourseFile(const CourseDoc& doc) {
  return PlayerCourseFolder() / (doc.id + ".json");
}

std::vector<CatalogueCourse> PlayerCourses() {
  std::error_code ec;
  if (!std::filesystem::is_directory(PlayerCourseFolder(), ec)) return {};
  return ReadCourseFolder(PlayerCourseFolder());
}

}  // namespace romp
