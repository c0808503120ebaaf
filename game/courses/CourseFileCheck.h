#pragma once
// A course file checked as the game would play it: what the reader finds in the text, then what the
// course checks find in the course laid out on the kit in a scratch scene of its own. Used by
// `romp --check-course` and by the draw, which leaves a course with findings out.
//
//   for (const CourseFinding& f : CheckCourseFile("my-course.json")) std::puts(f.Line().c_str());
#include <filesystem>
#include <string>
#include <vector>

#include "game/courses/CourseCheck.h"
#include "game/courses/CourseFile.h"

namespace romp {

// What the course's round kind needs (a grid, a goal, so many checkpoints), the field of its first
// stage, the flight the file gives and the codes the file waives; findings name file.
CourseCheckRules CheckRulesFor(const CourseDoc& doc, const std::string& file);

// Lays the course out in a scratch scene (no round around it, nothing stepped) and runs the course
// checks on it. The game's random source is left where it stood, so checking a course before it is
// played changes nothing in the rounds.
std::vector<CourseFinding> CheckCourseLayout(const CourseDoc& doc, const std::string& file);

// The reader's findings for the file; when it reads without any, the layout's.
std::vector<CourseFinding> CheckCourseFile(const std::filesystem::path& path);

}  // namespace romp
