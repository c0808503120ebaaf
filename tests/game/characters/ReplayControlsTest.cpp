// A tournament played from the menu by the autopilot, recorded frame by frame, and played back from the
// same start: the same lines, byte for byte; and played back with other controls, other lines, since
// the runner follows the replay and not the autopilot riding along.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/characters/ReplayControls.h"
#include "game/menu/MenuFixture.h"
#include "game/opponents/Autopilot.h"
#include "game/tools/RoundReport.h"
#include "game/tools/TournamentRun.h"

namespace romp {
namespace {

struct Played {
  std::vector<std::string> lines;  // round lines and tournament lines, in order
  size_t frames = 0;               // the replay's frames after the run
  bool finished = false;
};

// One tournament on the small RoundCheck course (8 runners, 4 qualify, then the reward page), recorded
// into recording or played back from playing.
Played Tournament(std::shared_ptr<Replay> recording, std::shared_ptr<const Replay> playing) {
  Played out;
  test::MenuWorld w(test::Record(40, 3));
  w.levels().levels = {{LevelInfo::Type::Menu, "Menu", "Menu"},
                       {LevelInfo::Type::Beginning, "Check", "RoundCheck"}};
  RoundReport& report = RoundReport::Install(w.world.scenes, 3);
  report.endRunAtRequest = report.endRunAtMenu = false;
  report.print = [&](const std::string& line) { out.lines.push_back(line); };
  Autopilot::Install(w.world.scenes);
  TournamentRun& run = TournamentRun::Install(w.world.scenes, 1, 3);
  run.report = &report;
  run.wallTime = false;
  run.print = [&](const std::string& line) { out.lines.push_back(line); };
  ReplayControls& controls = recording ? ReplayControls::Record(w.world.scenes, w.world.loop, recording)
                                       : ReplayControls::Play(w.world.scenes, w.world.loop, playing);
  out.finished = w.world.StepUntil([&] { return run.Finished(); }, 60 * 60 * 4);
  out.frames = controls.Frames();
  controls.Stop();
  return out;
}

TEST(ReplayControls, ARecordedTournamentPlaysBackByteForByteAndTheRunnerFollowsTheReplay) {
  auto recording = std::make_shared<Replay>();
  const Played recorded = Tournament(recording, nullptr);
  ASSERT_TRUE(recorded.finished);
  ASSERT_EQ(recorded.lines.size(), 3u) << "the round, the tournament and the summary";
  ASSERT_EQ(recording->frames.size(), recorded.frames);
  bool steered = false;
  for (const ReplayFrame& f : recording->frames) steered = steered || f.stick != Vec2(0.0f);
  ASSERT_TRUE(steered) << "the autopilot's stick is what the runner read";

  const Played played = Tournament(nullptr, recording);
  EXPECT_TRUE(played.finished);
  EXPECT_EQ(played.lines, recorded.lines);
  EXPECT_EQ(played.frames, recording->frames.size());

  // The player's stick let go for the first half of the round: the autopilot still rides along, but
  // the runner reads the replay.
  auto idle = std::make_shared<Replay>(*recording);
  for (size_t i = 0; i < idle->frames.size() / 2; ++i) idle->frames[i].stick = Vec2(0.0f);
  const Played standing = Tournament(nullptr, idle);
  ASSERT_FALSE(standing.lines.empty());
  EXPECT_NE(standing.lines.front(), recorded.lines.front());
}

}  // namespace
}  // namespace romp
