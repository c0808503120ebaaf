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
// Every course file of the folder the editor can open, half-built ones too (all but files that are no
// course at all), by file name.
std::vector<CatalogueCourse> PlayerCourses();
// The courses of the folder a tournament may draw: sound and marked ready, in draw order.
std::vector<CatalogueCourse> ReadyPlayerCourses();

}  // namespace romp
