#pragma once
// Reads the text of an input script (docs/scripts.md): one timed action per line. Actions are looked up
// by name in a registry, so other modules can add their own (the UI adds a tap on a named element).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/input/Script.h"
#include "engine/input/ScriptArgs.h"

namespace romp {

// Why a script was refused: the line number and text with what is wrong.
struct ScriptError {
  std::string source;   // file name or label
  int line = 0;         // 1-based; 0 when the whole file is at fault (unreadable)
  std::string text;     // the offending line as written
  std::string message;  // what is wrong, e.g. "unknown action 'jmup'"
  // "<source>:<line>: <message>: <text>", one line for the terminal.
  std::string Describe() const;
};

class ScriptParser {
 public:
  // Reads the words after the action name and returns what the action does when its time comes; on a
  // problem it records it in args (the returned function is then ignored).
  using ActionParser = std::function<ScriptAction::Run(ScriptArgs& args)>;

  // Parses the whole text; stops at the first bad line. The error is that line's ScriptError::Describe(),
  // its code the line number.
  static Result<Script> Parse(std::string_view text, std::string source = "script");
  // Reads and parses a file; an unreadable file is an error with line 0.
  static Result<Script> ParseFile(const std::string& path);

  // Adds or replaces an action. usage is the rest of the line after the action name, e.g.
  // "down|up|tap <Key>", shown in messages about the action.
  static void RegisterAction(const std::string& name, std::string usage, ActionParser parser);
  static bool HasAction(std::string_view name);
  // Every action name with its usage, sorted by name (for help texts).
  static std::vector<std::pair<std::string, std::string>> Actions();

  // Splits a line into words: blanks separate, "double quotes" keep blanks and take \" \\ \n escapes,
  // '#' outside quotes at the start of a word starts a comment. An unterminated quote is an error.
  static Result<std::vector<std::string>> SplitWords(std::string_view line);
};

}  // namespace romp
