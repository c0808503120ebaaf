/*
 * Turns the text of a name file into the bots' name pool. Loading reads the whole file, parses it
 * and falls back to the built-in list, so callers get at least one name.
 */
#include "game/content/BotNames.h"

#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"

namespace romp {

std::vector<std::string> ParseBotNames(std::string_view text) {
  std::vector<std::string> names;
  size_t start = 0;
  // With <=, a start equal to the size yields one last empty line, which is skipped: for "Pip\n"
  // start goes 0, 4, 5 and the loop ends.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    const size_t first = line.find_first_not_of(" \t\r");
    if (first != std::string_view::npos) {
      // A non-blank character exists here, so the backward search succeeds. Trimming \r handles
      // Windows line endings, and an indented # still marks a comment.
      line = line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
      if (line.front() != '#') names.emplace_back(line);
    }
    start = end + 1;
  }
  return names;
}

const std::vector<std::string>& BuiltInBotNames() {
  static const std::vector<std::string> names = {"Bouncy", "Wobbles",   "Pip",    "Noodle",
                                                 "Sprout", "Jellybean", "Zigzag", "Pudding"};
  return names;
}

std::vector<std::string> LoadBotNames(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error("cannot read the bots' names from " + file.string() + "; the bots race under built-in names");
    return BuiltInBotNames();
  }
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::string> names = ParseBotNames(text);
  if (names.empty()) {
    Log::Error("the bots' name file " + file.string() + " holds no name; the bots race under built-in names");
    return BuiltInBotNames();
  }
  return names;
}

std::vector<std::string> LoadBotNames() {
  return LoadBotNames(Paths::AssetDir() / kBotNamesFile);
}

}  // namespace romp
