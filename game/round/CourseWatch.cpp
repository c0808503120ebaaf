/*
 * Connects a course file to the scene system. Start reads the file and registers a scene builder
 * under the course's id; the built scene carries a CourseWatcher, whose updates call Poll, and a
 * sound new version is stored, registered and loaded. The document and the kept camera pose live
 * in the watch rather than in the scene, so they outlast each reload. The builder points back to
 * the watch, which must therefore stay alive as long as the builder can run.
 */
#include "game/round/CourseWatch.h"

#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/courses/CourseCatalogue.h"
#include "game/round/RoundBuilder.h"

namespace romp {

namespace fs = std::filesystem;

CourseWatch::CourseWatch(SceneManager& scenes, fs::path file, bool watching)
    : scenes_(scenes), file_(std::move(file)), watching_(watching) {}

namespace {

std::vector<CourseFinding> Read(const fs::path& file, CourseDoc& doc) {
  std::vector<CourseFinding> findings = ReadCourseFile(file, doc);
  // The id is checked only when the file itself read without findings; a clash would register the
  // course under a name the game already uses.
  if (findings.empty() && IsGameSceneName(doc.id)) {
    findings.push_back({.code = "course.duplicate", .file = file.string(), .piece = "", .field = "id",
                        .detail = "'" + doc.id + "' is the name of one of the game's own scenes"});
  }
  return findings;
}

}  // namespace

std::vector<CourseFinding> CourseWatch::Start() {
  std::error_code error;
  stamp_ = fs::last_write_time(file_, error);
  std::vector<CourseFinding> findings = Read(file_, doc_);
  if (findings.empty()) Register();
  return findings;
}

void CourseWatch::Register() {
  scenes_.Register(doc_.id, [this](Scene& scene) {
    BuildCourseRound(scene, [this](CourseKit& kit) {
      CourseRound round = BuildCourse(kit, doc_);
      // The new round's flight holds the camera where it was.
      if (keep_) round.spec.flightStart = round.spec.flightEnd = *keep_;
      return round;
    });
    if (watching_) {
      scene.Manager().Build([&] { scene.CreateObject("CourseWatch").AddComponent<CourseWatcher>().watch = this; });
    }
  });
}

bool CourseWatch::Poll(bool force) {
  std::error_code error;
  const fs::file_time_type stamp = fs::last_write_time(file_, error);
  if (!force && (error || stamp == stamp_)) return false;
  // Noted before the read, so a file that does not read is reported once per change, not at every
  // look.
  stamp_ = stamp;
  CourseDoc doc;
  const std::vector<CourseFinding> findings = Read(file_, doc);
  if (!findings.empty()) {
    for (const CourseFinding& f : findings) Log::Warning("course " + f.Line() + "; the course plays on as it was");
    return false;
  }
  if (const Camera* camera = Camera::Main()) {
    const Transform& t = camera->GetTransform();
    // The look-at point is set 10 units ahead along the view, which keeps the camera's direction.
    keep_ = CameraPose{.position = t.Position(), .lookAt = t.Position() + t.Rotation() * kWorldForward * 10.0f};
  }
  doc_ = std::move(doc);
  // Needed again because the edit may have changed the id.
  Register();
  scenes_.LoadSceneAsync(doc_.id);
  Log::Info("course " + file_.string() + " rebuilt");
  return true;
}

void CourseWatcher::OnUpdate() {
  if (!watch) return;
  since_ += Time::UnscaledDeltaTime();
  const bool asked = Input::Get().GetKeyDown(Key::F5);
  if (!asked && since_ < every) return;
  since_ = 0.0f;
  watch->Poll(asked);
}

}  // namespace romp
