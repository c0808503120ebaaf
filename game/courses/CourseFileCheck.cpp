#include "game/courses/CourseFileCheck.h"

#include <set>

#include "engine/core/Random.h"
#include "engine/scene/SceneManager.h"
#include "game/rules/Tournament.h"

namespace romp {

CourseCheckRules CheckRulesFor(const CourseDoc& doc, const std::string& file) {
  const LevelInfo::Type stage = doc.stages.empty() ? LevelInfo::Type::Beginning : doc.stages.front();
  CourseCheckRules rules{.course = file, .runners = Tournament::Rule(stage).runners};
  switch (doc.kind) {
    case RoundKind::Race:
    case RoundKind::Doors:
      break;
    case RoundKind::GuessBlocks:
      // The blocks are one stretch: a fall from any row goes back to the pen.
      rules.minCheckpoints = 1;
      break;
  }
  // A round whose file leaves the flight out gets one made from its grid and goal.
  if (doc.round.hasFlightStart && doc.round.hasFlightEnd) {
    rules.flight = CourseFlight{doc.round.flightStart.position, doc.round.flightStart.Rotation(),
                                doc.round.flightEnd.position, doc.round.flightEnd.Rotation(),
                                doc.round.flightSeconds};
  }
  rules.waived = std::set<std::string>(doc.waives.begin(), doc.waives.end());
  return rules;
}

std::vector<CourseFinding> CheckCourseLayout(const CourseDoc& doc, const std::string& file) {
  // The build draws random phases and delays; those draws are the round's, not the check's.
  const RandomSource::State before = Random::Global().GetState();
  std::vector<CourseFinding> findings;
  {
    SceneManager scratch;
    scratch.Register("CourseCheck", [&doc](Scene& scene) {
      CourseKit kit(scene);
      BuildCourse(kit, doc);
    });
    const CourseLayout* layout = scratch.LoadScene("CourseCheck").FindFirst<CourseLayout>();
    if (layout) findings = CheckCourse(*layout, CheckRulesFor(doc, file));
  }
  Random::Global().SetState(before);
  return findings;
}

std::vector<CourseFinding> CheckCourseFile(const std::filesystem::path& path) {
  CourseDoc doc;
  std::vector<CourseFinding> findings = ReadCourseFile(path, doc);
  if (findings.empty()) findings = CheckCourseLayout(doc, path.string());
  return findings;
}

}  // namespace romp
