/*
 * Sets the kit's fall plane and trim for a race, and turns a RaceFrame into a CourseRound,
 * building the ceremony stage on the same kit.
 */
#include "game/courses/RaceCourse.h"

#include "engine/core/Color.h"
#include "game/courses/CeremonyStage.h"

namespace romp {

void PrepareRaceKit(CourseKit& kit, bool warningTrim) {
  kit.FallPlane(-8.0f);
  if (warningTrim) kit.style.trim = Color::FromHex(0xFFA62BFF);
}

CourseRound RaceRound(CourseKit& kit, const RaceFrame& frame) {
  CourseRound round;
  RoundSpec& spec = round.spec;
  if (frame.start) spec.startWaypoints = {frame.start};
  // The player fills one of the stage's places, so bots are one fewer, while the pedestals count
  // every runner.
  spec.bots = frame.stage.runners - 1;
  spec.qualifiedTarget = frame.stage.qualifiers;
  spec.flightStart = frame.flightStart;
  spec.flightEnd = frame.flightEnd;
  spec.flightSeconds = 5.0f;
  spec.pedestals = BuildCeremonyStage(kit, frame.stageFront, frame.stage.runners, frame.perRow);
  return round;
}

}  // namespace romp
