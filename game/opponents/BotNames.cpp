/*
 * Turns the text of a name pool into the names the bots race under. ReadBotNames walks the text
 * line by line and counts what it cut or left out; LoadBotNames feeds it the file and joins both
 * counts into one warning. A failed read or a pool without names is logged as an error and
 * answered with the built-in list, so one load logs at most one line.
 */
#include "game/opponents/BotNames.h"

#include "engine/core/Log.h"
#include "engine/platform/DataFile.h"
#include "engine/platform/Paths.h"
#include "engine/ui/Utf8.h"
#include "game/core/SaveData.h"

namespace romp {

namespace {

// The carriage return is included because lines are split at the line feed alone, which leaves it
// at the end of a CRLF line.
constexpr std::string_view kBlanks = " \t\r";

std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The name cut to the player's limit, counted in characters as the name field counts them; true when
// it was longer. A character takes at most 4 bytes, so only the start of a long line is decoded.
bool CutToLimit(std::string_view line, std::string& name) {
  // One character past the limit is enough to show that a name is too long; a character split by
  // the byte cut lies beyond those kept.
  constexpr size_t kLimit = kPlayerNameLimit;
  const std::u32string start = Utf8::Decode(line.substr(0, 4 * (kLimit + 1)));
  if (start.size() <= kLimit) {
    name.assign(line);
    return false;
  }
  // Trimmed again, since the cut can fall right after a space inside the name.
  name.assign(Trimmed(Utf8::Encode(std::u32string_view(start).substr(0, kLimit))));
  return true;
}

}  // namespace

BotNamesRead ReadBotNames(std::string_view text) {
  BotNamesRead read;
  size_t start = 0;
  // For "Pip\nNoodle", 10 bytes, start goes 0, 4, 11: a last line without a line feed ends at the
  // text's size, and size + 1 stops the loop.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = Trimmed(text.substr(start, end - start));
    start = end + 1;
    // Tested before the pool limit, so blank and # lines never count as left out.
    if (line.empty() || line.front() == '#') continue;
    if (read.names.size() == kBotNamesMax) {
      ++read.leftOut;
      continue;
    }
    std::string name;
    read.cut += CutToLimit(line, name) ? 1 : 0;
    read.names.push_back(std::move(name));
  }
  return read;
}

std::vector<std::string> ParseBotNames(std::string_view text) {
  return ReadBotNames(text).names;
}

const std::vector<std::string>& BuiltInBotNames() {
  static const std::vector<std::string> names = {"Bouncy", "Wobbles",   "Pip",    "Noodle",
                                                 "Sprout", "Jellybean", "Zigzag", "Pudding"};
  return names;
}

std::vector<std::string> LoadBotNames(const std::filesystem::path& file) {
  const Result<std::string> data = ReadDataFile(file, kBotNamesFileLimit);
  if (!data) {
    Log::Error("cannot read the bots' names from " + data.Error() + "; the bots race under built-in names");
    return BuiltInBotNames();
  }
  BotNamesRead read = ReadBotNames(*data);
  if (read.names.empty()) {
    Log::Error("the bots' name file " + file.string() + " holds no name; the bots race under built-in names");
    return BuiltInBotNames();
  }
  std::string trimmed;
  if (read.cut > 0) {
    trimmed = std::to_string(read.cut) + (read.cut == 1 ? " name is" : " names are") + " longer than " +
              std::to_string(kPlayerNameLimit) + " characters and cut to that";
  }
  if (read.leftOut > 0) {
    trimmed += (trimmed.empty() ? "" : "; ") + std::string("only the first ") + std::to_string(kBotNamesMax) +
               " names are used, " + std::to_string(read.leftOut) + " more are left out";
  }
  if (!trimmed.empty()) Log::Warning("the bots' name file " + file.string() + ": " + trimmed);
  // The list is a member of read, so without the move it would be copied.
  return std::move(read.names);
}

std::vector<std::string> LoadBotNames() {
  return LoadBotNames(Paths::AssetDir() / kBotNamesFile);
}

}  // namespace romp
