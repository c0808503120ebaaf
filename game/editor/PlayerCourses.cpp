/*
 * Finds the player's own course files and reads them into lists, which come back empty when the
 * folder does not exist.
 */
#include "game/editor/PlayerCourses.h"

#include <algorithm>

namespace romp {

std::filesystem::path PlayerCourseFolder() {
  return PlayerCoursesDir();
}

std::filesystem::path PlayerCourseFile(const CourseDoc& doc) {
  return PlayerCourseFolder() / (doc.id + ".json");
}

std::vector<CatalogueCourse> PlayerCourses() {
  namespace fs = std::filesystem;
  std::vector<CatalogueCourse> out;
  std::error_code ec;
  if (!fs::is_directory(PlayerCourseFolder(), ec)) return out;
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(PlayerCourseFolder(), ec)) {
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  }
  // Directory iteration has no guaranteed order, so sorting the paths keeps the list the same from
  // one call to the next.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    CatalogueCourse course{file, {}};
    bool isCourse = true;
    for (const CourseFinding& f : ReadCourseFile(file, course.doc)) {
      // These four findings drop the file from the list. Any other finding leaves it in, so a
      // course with mistakes or missing parts can still be opened and finished.
      if (f.code == "course.syntax" || f.code == "course.unreadable" || f.code == "course.version" ||
          f.code == "course.nesting")
        isCourse = false;
    }
    if (isCourse) out.push_back(std::move(course));
  }
  return out;
}

std::vector<CatalogueCourse> ReadyPlayerCourses() {
  std::error_code ec;
  if (!std::filesystem::is_directory(PlayerCourseFolder(), ec)) return {};
  std::vector<CatalogueCourse> ready = ReadCourseFolder(PlayerCourseFolder());
  std::erase_if(ready, [](const CatalogueCourse& c) { return !c.doc.ready; });
  return ready;
}

}  // namespace romp
