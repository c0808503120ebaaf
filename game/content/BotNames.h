#pragma once
// The bots' name pool, read from the game data's names/bots.txt when a round scene is built: one name
// per line, blank lines and lines starting with # skipped, surrounding spaces trimmed.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace romp {

inline constexpr const char* kBotNamesFile = "names/bots.txt";  // under Paths::AssetDir()

// The names in a pool file's text, in file order.
std::vector<std::string> ParseBotNames(std::string_view text);

// A few names to race with when the pool file cannot be used.
const std::vector<std::string>& BuiltInBotNames();

// The shipped pool. A file that is missing, unreadable or holds no name is reported in one line and
// the built-in names stand in.
std::vector<std::string> LoadBotNames();
std::vector<std::string> LoadBotNames(const std::filesystem::path& file);

}  // namespace romp
