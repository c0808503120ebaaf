#pragma once
// The player's own courses: course files in courses/ beside the saved progress, read as the shipped
// ones are, so the same checks and the tournament read them.
#include <filesystem>
#include <vector>

#include "game/courses/CourseCatalogue.h"

namespace romp {

std::filesystem::path PlayerCourseFolder();
// Where a course of the player's is saved: its id and ".json" in the folder.
std::filesystem::path PlayerCourseFile(const CourseDoc& doc);
// Every course of the folder that reads without a finding, in draw order.
std::vector<CatalogueCourse> PlayerCourses();

}  // namespace romp
