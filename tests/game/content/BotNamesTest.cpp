/*
 * Checks the pool of bot names in three stages: the list loaded by default, the parser that turns
 * text into names, and the fallback for a file that yields none. The parser is fed plain strings,
 * while the fallback goes through real files in the system's temporary directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "game/content/BotNames.h"

namespace romp {
namespace {

TEST(BotNames, TheShippedPoolHasSixtyDistinctShortNames) {
  const std::vector<std::string> names = LoadBotNames();
  // The loader falls back without an error, so only a list unlike the built-in one proves that a
  // file was read.
  ASSERT_NE(names, BuiltInBotNames()) << "the shipped file was not read";
  EXPECT_GE(names.size(), 60u);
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
  // A # opens a comment only at the start of a line, so "Eps#ilon" stays whole, and "Delta" counts
  // without a closing newline.
  const Case cases[] = {
      {"Alpha\nBeta\n", {"Alpha", "Beta"}}, {"# header\n\n  Gamma  \r\n\t\nDelta", {"Gamma", "Delta"}},
      {"Eps#ilon\n#not\n", {"Eps#ilon"}},   {"", {}},
      {"\n\n# only comments\n", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseBotNames(c.text), c.expect) << c.text;
}

TEST(BotNames, AMissingOrEmptyFileFallsBackToTheBuiltInNames) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "romp-bot-names-test";
  std::filesystem::create_directories(dir);
  EXPECT_EQ(LoadBotNames(dir / "missing.txt"), BuiltInBotNames());
  { std::ofstream(dir / "empty.txt") << "# nothing\n\n"; }
  EXPECT_EQ(LoadBotNames(dir / "empty.txt"), BuiltInBotNames());
  { std::ofstream(dir / "two.txt") << "Alpha\nBeta\n"; }
  EXPECT_EQ(LoadBotNames(dir / "two.txt"), (std::vector<std::string>{"Alpha", "Beta"}));
  EXPECT_FALSE(BuiltInBotNames().empty());
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace romp
