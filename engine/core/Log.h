#pragma once
// Logging to stderr with levels. The game logs almost nothing; the engine says what went wrong.
#include <string_view>

namespace romp {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

class Log {
 public:
  static void SetLevel(LogLevel level);
  static LogLevel Level();
  static void Debug(std::string_view message);
  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Write(LogLevel level, std::string_view message);
  // Writes the message only the first time this key is seen in the process.
  static void Once(LogLevel level, std::string_view key, std::string_view message);
};

}  // namespace romp
