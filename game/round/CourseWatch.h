#pragma once
// A course file played as its round and rebuilt when the file changes (or on F5), the camera held where
// it was through the new round's opening flight, so a course can be tuned in a text editor beside the
// game. An edit that does not read is reported in the log, one line a finding, and the course plays on
// as it was until the file reads again.
//
//   CourseWatch watch(scenes, "my-course.json");
//   if (watch.Start().empty()) scenes.LoadScene(watch.SceneName());
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "game/courses/CourseFile.h"
#include "game/courses/RoundSpec.h"

namespace romp {

class SceneManager;

class CourseWatch {
 public:
  CourseWatch(SceneManager& scenes, std::filesystem::path file, bool watching = true);
  CourseWatch(const CourseWatch&) = delete;
  CourseWatch& operator=(const CourseWatch&) = delete;

  // Reads the file and registers its round under the course's id; what is wrong when it does not read.
  std::vector<CourseFinding> Start();
  const std::string& SceneName() const { return doc_.id; }
  // Reads the file again if it changed since the last read (or whatever it did, with force); a sound
  // course replaces the round at the next frame. True when it does.
  bool Poll(bool force);

 private:
  void Register();

  SceneManager& scenes_;
  std::filesystem::path file_;
  bool watching_ = true;  // the round's scene checks the file; off, the file is read once
  CourseDoc doc_;
  std::filesystem::file_time_type stamp_{};
  std::optional<CameraPose> keep_;  // the camera when the course was last rebuilt
};

// In the round's scene: asks its watch to look at the file every so often and on F5.
class CourseWatcher : public Behaviour {
 public:
  CourseWatch* watch = nullptr;
  float every = 0.5f;  // s of real time between looks

  void OnUpdate() override;

 private:
  float since_ = 0.0f;
};

}  // namespace romp
