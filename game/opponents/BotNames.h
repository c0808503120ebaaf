#pragma once
// The bots' name pool, read from the game data's names/bots.txt when a round scene is built: one name
// per line, blank lines and lines starting with # skipped, surrounding spaces trimmed. A name longer
// than the player's own may be is cut to that many characters; the pool keeps at most kBotNamesMax
// names and the file may be at most kBotNamesFileLimit bytes.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace romp {

inline constexpr const char* kBotNamesFile = "names/bots.txt";  // under Paths::AssetDir()

inline constexpr size_t kBotNamesMax = 1000;
inline constexpr size_t kBotNamesFileLimit = 1u << 20;

struct BotNamesRead {
  std::vector<std::string> names;  // in file order
  size_t cut = 0;                  // names that were longer than kPlayerNameLimit characters
  size_t leftOut = 0;              // names past kBotNamesMax
};

// The names in a pool file's text, with what was cut or left out of them.
BotNamesRead ReadBotNames(std::string_view text);
// The names alone.
std::vector<std::string> ParseBotNames(std::string_view text);

// A few names to race with when the pool file cannot be used.
const std::vector<std::string>& BuiltInBotNames();

// The shipped pool. A file that is missing, unreadable or holds no name is reported in one line and
// the built-in names stand in.
std::vector<std::string> LoadBotNames();
std::vector<std::string> LoadBotNames(const std::filesystem::path& file);

}  // namespace romp
