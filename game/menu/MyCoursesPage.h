#pragma once
// The menu's way into the editor: the "Editor" entry on the main page, and "My courses", the page of
// the player's own courses, each to play alone with bots (a round that pays nothing) or to edit, with
// the setting that lets tournaments draw the ready ones beside the shipped courses.
#include <filesystem>

#include "engine/scene/SceneObject.h"

namespace romp {

class SceneManager;

class Button;

// The page, for the menu's keys and pad: it, its back control and the control focused first.
struct CourseEntries {
  SceneObject* page = nullptr;
  Button* back = nullptr;
  Button* first = nullptr;
};

// Adds both entries to the main page and the page itself to the menu's root.
CourseEntries BuildCourseEntries(SceneObject& mainPage, SceneObject& root);
// Opens the editor on a new course (an empty file) or on a course file of the player's.
void OpenEditor(SceneManager& scenes, const std::filesystem::path& file = {});

}  // namespace romp
