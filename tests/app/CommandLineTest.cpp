/*
 * Checks the command line from two sides. The RompCommandLine tests start the built program
 * through RunRomp and judge it by exit code and printed text: 0 for a run that went well, 1 for
 * tournaments that did not get through, 2 for input that is refused. The CommandLine tests call
 * the parser directly, with handlers of their own. Where a test passes "2>/dev/null", the error
 * stream is dropped and the output compared is standard output alone.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/platform/CommandLine.h"
#include "game/rules/Tournament.h"
#include "support/Process.h"

namespace romp {
namespace {

using test::RunRomp;

TEST(RompCommandLine, HelpListsEveryFlag) {
  const auto r = RunRomp("--help");
  EXPECT_EQ(r.exitCode, 0);
  // The list is kept by hand: a flag missing from the help is caught only if it is named here.
  for (const char* flag :
       {"--help",        "--version",      "--headless", "--scene",      "--seed",     "--frames",
        "--seconds",     "--frame-time",   "--data-dir", "--fullscreen", "--windowed", "--size",
        "--screenshot",  "--script",       "--touch",    "--no-ads",     "--stats",    "--autoplay",
        "--tournaments", "--no-wall-time", "--paths",      "--record",   "--replay",     "--check-course", "--edit"}) {
    EXPECT_NE(r.output.find(flag), std::string::npos) << flag;
  }
}

TEST(RompCommandLine, HeadlessRunStopsAfterItsFrames) {
  const auto r = RunRomp("--headless --frames 600 --scene Empty");
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST(RompCommandLine, AHeadlessRoundPrintsOneLineTheSameForTheSameSeed) {
  // Cut short after a few seconds of game time: the line as it stands, with no next level yet.
  const std::string run = "--headless --scene BumbleMeadow --autoplay --seed 4 --seconds 4";
  // The error stream is dropped because its closing line tells where the time went, which differs
  // from run to run and would spoil the comparison below.
  const auto first = RunRomp(run, "2>/dev/null");
  const auto second = RunRomp(run, "2>/dev/null");
  EXPECT_EQ(first.exitCode, 0) << first.output;
  EXPECT_EQ(first.output, second.output);
  // Needed before the next check: for an empty string size() - 1 wraps around to npos, which is
  // also what find returns, and the check would pass.
  ASSERT_FALSE(first.output.empty());
  // The first line break being the last character means there is exactly one line.
  EXPECT_EQ(first.output.find('\n'), first.output.size() - 1) << "one line: " << first.output;
  EXPECT_EQ(first.output.rfind("{\"course\":\"BumbleMeadow\",", 0), 0u) << first.output;
  // The number of runners comes from the rules, so a change there does not break this test.
  const std::string field =
      "\"seed\":4,\"runners\":" + std::to_string(Tournament::Rule(Tournament::Stage::Beginning).runners) +
      ",";
  EXPECT_NE(first.output.find(field), std::string::npos) << first.output;
  EXPECT_NE(first.output.find("\"next\":null"), std::string::npos) << first.output;
}

TEST(RompCommandLine, AHeadlessRunWithStatsPrintsEveryPhaseAtExit) {
  // The same run without the flag must not print the statistics.
  const auto plain = RunRomp("--headless --frames 120 --scene Empty");
  EXPECT_EQ(plain.output.find("romp stats"), std::string::npos) << plain.output;
  const auto r = RunRomp("--headless --stats --frames 120 --scene Empty");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // The blank after 120 keeps a count such as 1200 from matching.
  EXPECT_NE(r.output.find("romp stats: frames 120 "), std::string::npos) << r.output;
  for (const char* phase :
       {"input", "behaviours", "physics", "animation", "late", "render prepare", "present", "frame"}) {
    // With the line break before and the blank after, a phase matches only as the first word of a
    // line; "frame" is not found in "frames 120".
    EXPECT_NE(r.output.find(std::string("\n") + phase + " "), std::string::npos) << phase << "\n" << r.output;
  }
}

// A headless run shows nothing, so it says in one line, on the error stream, what it ran: the scenes,
// the frames and game time, the seed, and where the time went.
TEST(RompCommandLine, AHeadlessRunSaysWhatItRan) {
  // The first case gets its game time from the frames, 30 steps of 1/60 s making 0.50 s; the
  // second gets its frames from the time, 1 s / 0.05 s making 20. Each text stops at the
  // semicolon, since the timings after it vary.
  const struct {
    const char* args;
    const char* says;
  } cases[] = {
      {"--headless --frames 30 --scene Empty --seed 7",
       "romp: ran Empty headless: 30 frames, 0.50 s of game time at 0.0167 s a frame, seed 7; "},
      {"--headless --seconds 1 --scene Empty --frame-time 0.05 --seed 12",
       "romp: ran Empty headless: 20 frames, 1.00 s of game time at 0.0500 s a frame, seed 12; "},
  };
  for (const auto& c : cases) {
    const auto r = RunRomp(c.args);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << "\n" << r.output;
    EXPECT_NE(r.output.find(" frames per second, most in "), std::string::npos) << r.output;
    // Standard output stays the run's own.
    EXPECT_EQ(RunRomp(c.args, "2>/dev/null").output, "") << c.args;
  }
}

TEST(RompCommandLine, BadInputExitsWithTwoAndSaysWhy) {
  struct Case {
    const char* args;
    const char* mentions;
  };
  // The arguments go through a shell, so the quotes carry a blank into the value, and the message
  // shows it: ' 7' comes back as "--seed  7" with two blanks. 18446744073709551616 is 2^64, one
  // past the largest seed. 0.00009 and 1.01 lie just outside the accepted frame times, whose ends
  // 0.0001 and 1 are tried in FrameTimesAtTheEndsOfTheRangeRun.
  const Case cases[] = {
      {"--bogus", "--bogus"},
      {"--frames", "needs a value"},
      {"--frames ten", "--frames ten"},
      {"--frames -3", "--frames -3"},
      {"--seed 1.5", "--seed"},
      // Only plain digits, and nothing past the largest seed.
      {"--seed ' 7'", "--seed  7"},
      {"--seed '7 '", "--seed 7 "},
      {"--seed +7", "--seed +7"},
      {"--seed -1", "--seed -1"},
      {"--seed 0x10", "--seed 0x10"},
      {"--seed 18446744073709551616", "--seed 18446744073709551616"},
      {"--frames ' 7'", "--frames  7"},
      {"--frames +7", "--frames +7"},
      {"--frame-time 0", "--frame-time"},
      // Frames this short or long would stall game time or skip whole seconds of it.
      {"--frame-time 1e-9", "--frame-time 1e-9"},
      {"--frame-time 0.00009", "--frame-time"},
      {"--frame-time 1.01", "--frame-time"},
      {"--frame-time -0.016", "--frame-time"},
      {"--headless --script /", "is a folder"},
      {"--seconds nan", "--seconds"},
      {"--headless --scene NoSuchScene", "Empty"},  // lists the registered scenes
      {"--headless=yes", "takes no value"},
      {"--headless --tournaments 0", "--tournaments"},
      {"--headless --tournaments 1 --scene BumbleMeadow", "--scene"},
      {"--tournaments 1 --scene BumbleMeadow", "--scene"},
  };
  for (const Case& c : cases) {
    const auto r = RunRomp(c.args);
    // Expectations rather than assertions, so that one failing case does not hide those after it.
    EXPECT_EQ(r.exitCode, 2) << c.args << ": " << r.output;
    EXPECT_NE(r.output.find(c.mentions), std::string::npos) << c.args << ": " << r.output;
  }
}

// The seeds a run prints, tournament seeds above 2^63 among them, are all given back as they were.
TEST(RompCommandLine, EverySeedTheGamePrintsIsAccepted) {
  // 2^63 - 1, 2^63 and 2^64 - 1 are among these: a signed 64-bit parse would refuse all from 2^63
  // up, and a detour through a double would change the last digits.
  for (const char* seed :
       {"0", "9223372036854775807", "9223372036854775808", "9600629759793949339", "18446744073709551615"}) {
    const auto r = RunRomp(std::string("--headless --frames 2 --scene Empty --seed ") + seed);
    EXPECT_EQ(r.exitCode, 0) << seed << ": " << r.output;
    // The comma and semicolon pin the whole number, so seed 0 cannot match a zero inside another
    // figure.
    EXPECT_NE(r.output.find(std::string(", seed ") + seed + ";"), std::string::npos) << r.output;
  }
}

TEST(RompCommandLine, TournamentsStoppedBeforeTheRewardPageExitWithOneAndSayHowFarTheyGot) {
  // 900 frames are 15 s of game time at the default step, too short to finish a tournament.
  const auto r = RunRomp("--headless --tournaments 2 --seed 3 --no-wall-time --frames 900", "2>/dev/null");
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("{\"tournament\":1,"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("\"rewardPage\":false"), std::string::npos) << r.output;
  // The summary counts the one that was cut off and not the second, which never began.
  EXPECT_NE(r.output.find("{\"tournaments\":1,\"rewardPages\":0,"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("wallSeconds"), std::string::npos) << r.output;
}

TEST(RompCommandLine, FrameTimesAtTheEndsOfTheRangeRun) {
  // Both ends belong to the range; BadInputExitsWithTwoAndSaysWhy tries values just beyond them.
  for (const char* frameTime : {"0.0001", "1"}) {
    const auto r = RunRomp(std::string("--headless --frames 3 --scene Empty --frame-time ") + frameTime);
    EXPECT_EQ(r.exitCode, 0) << frameTime << ": " << r.output;
  }
}

TEST(RompCommandLine, AMalformedScriptStopsBeforeTheRunAndNamesItsLine) {
  const std::string path = testing::TempDir() + "romp-bad-script.txt";
  {
    FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    // The third line is the bad one, and the comment counts as a line, so the message has to say
    // 3.
    std::fputs("# a comment\n0.1 key tap Space\n0.5 jump around\n", f);
    // Closing writes the text out; the program started below must find the whole script.
    std::fclose(f);
  }
  const auto r = RunRomp("--headless --frames 5 --script " + path);
  EXPECT_EQ(r.exitCode, 2) << r.output;
  EXPECT_NE(r.output.find(":3:"), std::string::npos) << r.output;
  const auto missing = RunRomp("--headless --frames 5 --script /nonexistent/romp.script");
  EXPECT_EQ(missing.exitCode, 2) << missing.output;
}

TEST(RompCommandLine, ATapOnAMissingUiElementEndsTheRunWithTwo) {
  const std::string path = testing::TempDir() + "romp-tap-ui-script.txt";
  {
    FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    // Every line here is well formed, so the error can only show once the run gets to the tap. The
    // quit at 5 s ends a run that passes over the missing element, which then fails on its exit
    // code.
    std::fputs("0.1 key tap Space\n0.2 tap-ui Nowhere/Button\n5 quit\n", f);
    std::fclose(f);
  }
  const auto r = RunRomp("--headless --scene UiCheck --script " + path);
  EXPECT_EQ(r.exitCode, 2) << r.output;
  EXPECT_NE(r.output.find("line 2"), std::string::npos) << r.output;
}

TEST(RompCommandLine, AScriptCanQuitAHeadlessRun) {
  const std::string path = testing::TempDir() + "romp-quit-script.txt";
  {
    FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("0.1 key tap Space\n0.2 quit\n", f);
    std::fclose(f);
  }
  // Without the quit the run would go on for hours.
  const auto r = RunRomp("--headless --touch --frames 1000000000 --script " + path);
  // Ending by script counts as success, just like running out of frames.
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST(CommandLine, IntegersArePlainDigits) {
  // Each text is paired with what the signed and the unsigned parser make of it. 2^63 fits only
  // the unsigned one, -7 only the signed one and 2^64 neither. Leading zeros are allowed. The C
  // library's strtoull would skip blanks, take a plus sign and wrap -7 around to a huge number,
  // all of which must be refused here.
  const struct {
    const char* text;
    std::optional<long long> integer;
    std::optional<uint64_t> unsignedValue;
  } cases[] = {
      {"0", 0, 0u},
      {"7", 7, 7u},
      {"007", 7, 7u},
      {"-7", -7, std::nullopt},
      {"9223372036854775807", 9223372036854775807LL, 9223372036854775807ULL},
      {"9223372036854775808", std::nullopt, 9223372036854775808ULL},
      {"18446744073709551615", std::nullopt, 18446744073709551615ULL},
      {"18446744073709551616", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
      {"-", std::nullopt, std::nullopt},
      {" 7", std::nullopt, std::nullopt},
      {"7 ", std::nullopt, std::nullopt},
      {"\t7", std::nullopt, std::nullopt},
      {"+7", std::nullopt, std::nullopt},
      {"--7", std::nullopt, std::nullopt},
      {"7x", std::nullopt, std::nullopt},
      {"1e3", std::nullopt, std::nullopt},
      {"0x10", std::nullopt, std::nullopt},
      {"1.5", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    // The quotes in the message make blanks and the empty text visible.
    EXPECT_EQ(CommandLine::ParseInteger(c.text), c.integer) << "'" << c.text << "'";
    EXPECT_EQ(CommandLine::ParseUnsigned(c.text), c.unsignedValue) << "'" << c.text << "'";
  }
}

TEST(CommandLine, InlineAndSeparateValuesAreTheSame) {
  int frames = 0;
  CommandLine cl;
  // A handler returns nothing to accept a value, or the reason to refuse it.
  cl.AddOption("--frames", "N", "", [&](const std::string& v) -> std::optional<std::string> {
    frames = static_cast<int>(*CommandLine::ParseInteger(v));
    return std::nullopt;
  });
  EXPECT_TRUE(cl.Parse({"--frames=7"}).Ok());
  EXPECT_EQ(frames, 7);
  // A different number from the first, so that a second Parse that never called the handler would
  // show.
  EXPECT_TRUE(cl.Parse({"--frames", "9"}).Ok());
  EXPECT_EQ(frames, 9);
}

TEST(CommandLine, ARefusedCommandLineNamesTheFlagAndWhatIsWrong) {
  CommandLine cl;
  cl.AddFlag("--quiet", "", [] {});
  // The handler gives only the reason; the parser puts the flag and the value in front, as in
  // "--frames x7: not a whole number". The N given here turns up in the message about a missing
  // value.
  cl.AddOption("--frames", "N", "", [](const std::string& v) -> std::optional<std::string> {
    if (!CommandLine::ParseInteger(v)) return "not a whole number";
    return std::nullopt;
  });
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // The texts are compared whole, so rewording a message means changing it here too. The last case
  // has a good flag first, to show that the error names the one that failed.
  const Case cases[] = {
      {{"--loud"}, "unknown flag '--loud' (see --help)"},
      {{"--quiet=1"}, "--quiet takes no value"},
      {{"--frames"}, "--frames needs a value: --frames N"},
      {{"--quiet", "--frames", "x7"}, "--frames x7: not a whole number"},
  };
  for (const Case& c : cases) {
    const Result<void> parsed = cl.Parse(c.args);
    // Stops here on success, when there would be no error to read.
    ASSERT_FALSE(parsed.Ok()) << c.error;
    EXPECT_EQ(parsed.Error(), c.error);
  }
}

}  // namespace
}  // namespace romp
