/*
 * Checks how bot names get from text to a usable list: parsing, cutting long names, capping long
 * lists, and falling back to the built-in names. The parsing cases run on strings in memory, while
 * the loading cases write files to a directory under the system's temp path, read them back with
 * LoadBotNames and remove the directory at the end. What is logged counts too, so the cap test
 * captures stderr around each load and looks at the number of lines as well as their words.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "game/opponents/BotNames.h"

namespace romp {
namespace {

TEST(BotNames, TheShippedPoolHasSixtyDistinctShortNames) {
  const std::vector<std::string> names = LoadBotNames();
  // LoadBotNames hands back the built-in list when it cannot use a file, so only a different list
  // shows that the shipped one was read. The checks below would otherwise judge the wrong names.
  ASSERT_NE(names, BuiltInBotNames()) << "the shipped file was not read";
  EXPECT_GE(names.size(), 60u);
  // A set keeps one copy of each name, so it comes out smaller than the list as soon as two are
  // equal.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << "a name repeats";
  for (const std::string& n : names) {
    EXPECT_FALSE(n.empty());
    EXPECT_LE(n.size(), 14u) << n << " is too long for a name tag";
    EXPECT_EQ(n.find_first_of(" \t\r,"), std::string::npos) << n;
  }
}

TEST(BotNames, ParsingSkipsBlankLinesAndCommentsAndTrims) {
  struct Case {
    const char* text;
    std::vector<std::string> expect;
  };
  // A # opens a comment only at the start of a line, so "Eps#ilon" keeps its own. A line holding
  // just a tab counts as blank, and the \r of a Windows line ending is trimmed with the spaces.
  const Case cases[] = {
      {"Alpha\nBeta\n", {"Alpha", "Beta"}}, {"# header\n\n  Gamma  \r\n\t\nDelta", {"Gamma", "Delta"}},
      {"Eps#ilon\n#not\n", {"Eps#ilon"}},   {"", {}},
      {"\n\n# only comments\n", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseBotNames(c.text), c.expect) << c.text;
}

// A 70,000-character name once took 1.6 GB on its way to a name tag and aborted the round.
TEST(BotNames, ANameLongerThanThePlayersOwnLimitIsCutWithoutSplittingACharacter) {
  const std::string sixteen = "ABCDEFGHIJKLMNOP";
  struct Case {
    std::string line;
    std::string expect;
  };
  // The limit counts characters, not bytes: fifteen letters and two four-byte characters are 17
  // characters in 23 bytes, and are cut to 16 characters in 19 bytes. In the last case the
  // sixteenth character is a blank, which is dropped as well and leaves 15.
  const Case cases[] = {
      {sixteen, sixteen},                             // at the limit: kept whole
      {sixteen + "Q", sixteen},                       //
      {std::string(70000, 'x'), std::string(16, 'x')},  //
      {"  " + sixteen + "QRS  ", sixteen},            // trimmed first, then cut
      {"\u00f1" + std::string(30, 'a'), "\u00f1" + std::string(15, 'a')},
      {std::string(20, 'a') + "\u00f1", std::string(16, 'a')},
      // Characters of two, three and four bytes count one each.
      {std::string(15, 'a') + "\u00f1\u00f1", std::string(15, 'a') + "\u00f1"},
      {std::string(15, 'a') + "\u20ac\u20ac", std::string(15, 'a') + "\u20ac"},
      {std::string(15, 'a') + "\U0001F389\U0001F389", std::string(15, 'a') + "\U0001F389"},
      {"\U0001F389\U0001F389\U0001F389\U0001F389\U0001F389\U0001F389\U0001F389\U0001F389"
       "\U0001F389\U0001F389\U0001F389\U0001F389\U0001F389\U0001F389\U0001F389\U0001F389\U0001F389",
       "\U0001F389\U0001F389\U0001F389\U0001F389\U0001F389\U0001F389\U0001F389\U0001F389"
       "\U0001F389\U0001F389\U0001F389\U0001F389\U0001F389\U0001F389\U0001F389\U0001F389"},
      {"Sir Bouncy Wobble the Third", "Sir Bouncy Wobbl"},
      {"Sir Bouncy Wobb the Third", "Sir Bouncy Wobb"},  // no blank left at the cut
  };
  for (const Case& c : cases) {
    // The line under test sits between two short names, so a cut that lost or swallowed a
    // neighbour would show.
    const BotNamesRead read = ReadBotNames("Pip\n" + c.line + "\nZed\n");
    EXPECT_EQ(read.names, (std::vector<std::string>{"Pip", c.expect, "Zed"})) << c.line.substr(0, 40);
    // Only the line of exactly sixteen characters stays whole; each of the others is over the
    // limit and counts as one cut.
    EXPECT_EQ(read.cut, c.line == sixteen ? 0u : 1u) << c.line.substr(0, 40);
  }
}

TEST(BotNames, AHugeListIsCappedWithOneLineAndATooLargeFileIsRefused) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "romp-bot-names-cap-test";
  std::filesystem::create_directories(dir);
  std::string text = std::string(70000, 'L') + "\n";
  // With the long name in front, the file holds 3 * kBotNamesMax + 1 names.
  for (size_t i = 0; i < 3 * kBotNamesMax; ++i) text += "Bot" + std::to_string(i) + "\n";
  { std::ofstream(dir / "many.txt", std::ios::binary) << text; }
  testing::internal::CaptureStderr();
  const std::vector<std::string> names = LoadBotNames(dir / "many.txt");
  std::string log = testing::internal::GetCapturedStderr();
  ASSERT_EQ(names.size(), kBotNamesMax);
  EXPECT_EQ(names.front(), std::string(16, 'L'));
  // The long name takes the first place, which leaves kBotNamesMax - 1 for the numbered ones, from
  // Bot0 to Bot(kBotNamesMax - 2).
  EXPECT_EQ(names.back(), "Bot" + std::to_string(kBotNamesMax - 2));
  // The cut and the cap are reported together, so a bad file costs one line of log however many
  // names it holds.
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
  EXPECT_NE(log.find("1 name is longer than 16"), std::string::npos) << log;
  EXPECT_NE(log.find(std::to_string(2 * kBotNamesMax + 1) + " more are left out"), std::string::npos) << log;

  // A file far bigger than any list of names is not read into memory at all.
  { std::ofstream(dir / "huge.txt", std::ios::binary) << std::string(kBotNamesFileLimit + 1, 'H'); }
  testing::internal::CaptureStderr();
  EXPECT_EQ(LoadBotNames(dir / "huge.txt"), BuiltInBotNames());
  log = testing::internal::GetCapturedStderr();
  // The message is shortened here because a log that wrongly echoed the file would flood the
  // test's output.
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log.substr(0, 300);
  EXPECT_NE(log.find("huge.txt"), std::string::npos) << log.substr(0, 300);
  std::filesystem::remove_all(dir);
}

TEST(BotNames, AMissingOrEmptyFileFallsBackToTheBuiltInNames) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "romp-bot-names-test";
  std::filesystem::create_directories(dir);
  EXPECT_EQ(LoadBotNames(dir / "missing.txt"), BuiltInBotNames());
  { std::ofstream(dir / "empty.txt") << "# nothing\n\n"; }
  // A file that is there but yields no names is treated like a missing one.
  EXPECT_EQ(LoadBotNames(dir / "empty.txt"), BuiltInBotNames());
  { std::ofstream(dir / "two.txt") << "Alpha\nBeta\n"; }
  EXPECT_EQ(LoadBotNames(dir / "two.txt"), (std::vector<std::string>{"Alpha", "Beta"}));
  // Were the built-in list empty, the two fallback checks above would pass on an empty result.
  EXPECT_FALSE(BuiltInBotNames().empty());
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace romp
