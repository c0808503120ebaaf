#pragma once
// The course files a folder holds, read and checked: the shipped ones in data/courses make the
// catalogue the tournaments draw from, so a file dropped in is played with no change to the code.
#include <filesystem>
#include <string>
#include <vector>

#include "game/courses/CourseFile.h"

namespace romp {

// The names of the game's own scenes (the menu, the playground, the look-at scenes): no course may
// take one, or it would stand in for that scene.
inline constexpr const char* kGameSceneNames[] = {"Menu",      "Playground",  "CharacterSandbox", "SkinParade",
                                                  "RenderCheck", "UiCheck",   "RoundCheck",       "RewardCheck",
                                                  "SettingsCheck", "Empty",   "Editor",           "EditorTryOut"};
bool IsGameSceneName(const std::string& id);

struct CatalogueCourse {
  std::filesystem::path file;
  CourseDoc doc;
};

// Every *.json of folder that reads without a finding, in draw order: by the file's order, then by
// file name. Each finding of the others goes to findings (when given) and to the log, one line each;
// those files are left out, as is a file with the id of one of the game's own scenes. Two files with
// one id keep the first.
std::vector<CatalogueCourse> ReadCourseFolder(const std::filesystem::path& folder,
                                              std::vector<CourseFinding>* findings = nullptr);

// The player's own courses, beside the saved progress. Tournaments draw its ready ones only when the
// player's setting says so.
std::filesystem::path PlayerCoursesDir();

// The shipped courses (Paths::AssetDir()/courses), read once per folder.
const std::vector<CatalogueCourse>& ShippedCourses();

}  // namespace romp
