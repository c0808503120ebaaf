#pragma once
// The course files a folder holds, read and checked: the shipped ones in data/courses make the
// catalogue the tournaments draw from, so a file dropped in is played with no change to the code.
#include <filesystem>
#include <vector>

#include "game/courses/CourseFile.h"

namespace romp {

struct CatalogueCourse {
  std::filesystem::path file;
  CourseDoc doc;
};

// Every *.json of folder that reads without a finding, in draw order: by the file's order, then by
// file name. Each finding of the others goes to findings (when given) and to the log, one line each;
// those files are left out. Two files with one id keep the first.
std::vector<CatalogueCourse> ReadCourseFolder(const std::filesystem::path& folder,
                                              std::vector<CourseFinding>* findings = nullptr);

// The player's own courses, beside the saved progress. Tournaments do not draw from it.
std::filesystem::path PlayerCoursesDir();

// The shipped courses (Paths::AssetDir()/courses), read once per folder.
const std::vector<CatalogueCourse>& ShippedCourses();

}  // namespace romp
