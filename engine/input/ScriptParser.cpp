/*
 * Turns script text into a time-ordered list of actions, or into a one-line error for the first
 * bad line. Each line is trimmed, split into words and given an absolute time; its second word
 * picks an entry from a process-wide table, whose parser turns the remaining words into a function
 * to run later. The table fills itself with the built-in actions on first use and can be extended
 * or overridden afterwards, so an action must be registered before a script that names it is
 * parsed.
 */
#include "engine/input/ScriptParser.h"

#include <algorithm>
#include <map>

#include "engine/input/BuiltinScriptActions.h"
#include "engine/platform/DataFile.h"

namespace romp {
namespace {

struct Entry {
  std::string usage;
  ScriptParser::ActionParser parser;
};

std::map<std::string, Entry, std::less<>>& Registry() {
  static std::map<std::string, Entry, std::less<>> registry = [] {
    std::map<std::string, Entry, std::less<>> r;
    // Fills the local map, because RegisterAction would call Registry() again while its static is
    // still being initialised.
    RegisterBuiltinScriptActions(
        [&r](const std::string& name, std::string usage, ScriptParser::ActionParser p) {
          r[name] = Entry{std::move(usage), std::move(p)};
        });
    return r;
  }();
  return registry;
}

std::string Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
  return std::string(s.substr(b, e - b));
}

}  // namespace

namespace {

// Control characters but the tab written as escapes: a word of the script may hold a line break ("\n"
// in quotes) or a stray carriage return, and the message must stay one line.
std::string Printable(std::string_view s) {
  std::string out;
  for (const char c : s) {
    // Unsigned, so that UTF-8 bytes from 0x80 up do not compare below 0x20 and pass through
    // unchanged; byte 0x1B becomes \x1b.
    const auto u = static_cast<unsigned char>(c);
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if ((u < 0x20 && c != '\t') || u == 0x7F) {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[u >> 4];
      out += kHex[u & 15];
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::string ScriptError::Describe() const {
  std::string out = Printable(source);
  if (line > 0) out += ":" + std::to_string(line);
  out += ": " + Printable(message);
  if (!text.empty()) out += ": " + Printable(text);
  return out;
}

Result<std::vector<std::string>> ScriptParser::SplitWords(std::string_view line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    // Reached only where a word would start: a#b stays one word, while a #b keeps just a.
    if (c == '#') break;
    std::string word;
    if (c == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char q = line[i++];
        if (q == '"') {
          closed = true;
          break;
        }
        // An escaped character other than n or t stands for itself, which is how \" puts a quote
        // into the word without closing it.
        if (q == '\\' && i < line.size()) {
          const char n = line[i++];
          word += n == 'n' ? '\n' : n == 't' ? '\t' : n;
        } else {
          word += q;
        }
      }
      if (!closed) {
        return Fail("unterminated quote");
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
    }
    // A pair of quotes with nothing between them still adds a word, so callers must expect empty
    // ones.
    words.push_back(std::move(word));
  }
  return words;
}

Result<Script> ScriptParser::Parse(std::string_view text, std::string source) {
  Script script;
  script.source = source;
  auto fail = [&](int line, std::string lineText, std::string message) {
    return Fail(ScriptError{source, line, std::move(lineText), std::move(message)}.Describe(), line);
  };

  double previous = 0.0;
  int lineNumber = 0;
  size_t start = 0;
  // The <= gives empty text one pass; a last line without a line break sets start to size + 1,
  // which ends the loop.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string line = Trim(text.substr(start, end - start));
    start = end + 1;
    ++lineNumber;

    Result<std::vector<std::string>> split = SplitWords(line);
    if (!split) return fail(lineNumber, line, split.Error());
    const std::vector<std::string>& words = *split;
    if (words.empty()) continue;

    // "<seconds>" or "+<seconds>" after the previous line.
    const std::string& timeWord = words[0];
    const bool relative = !timeWord.empty() && timeWord[0] == '+';
    auto t =
        ScriptArgs::ParseNumber(relative ? std::string_view(timeWord).substr(1) : std::string_view(timeWord));
    if (!t) return fail(lineNumber, line, "bad number '" + timeWord + "' for the time");
    if (*t < 0.0) return fail(lineNumber, line, "the time must not be negative");
    // After a line at 2, +0.5 gives 2.5 and a plain 2.5 gives the same.
    const double time = relative ? previous + *t : *t;
    // Equal times pass and keep their order in the text, so the list needs no sorting.
    if (time < previous) {
      std::ostringstream m;
      m << "time " << time << " is before the previous line's " << previous
        << " (times must not go backwards)";
      return fail(lineNumber, line, m.str());
    }
    if (words.size() < 2) return fail(lineNumber, line, "missing action after the time");

    const auto& registry = Registry();
    auto it = registry.find(words[1]);
    if (it == registry.end()) return fail(lineNumber, line, "unknown action '" + words[1] + "'");

    ScriptArgs args(std::vector<std::string>(words.begin() + 2, words.end()));
    ScriptAction::Run run = it->second.parser(args);
    // An error recorded in args wins over whatever function came back; an empty function without
    // an error is refused too, so every stored action can be called.
    if (!args.Ok() || !run) {
      const std::string why = args.Ok() ? "cannot be run" : args.Error();
      return fail(lineNumber, line, why + " (usage: <time> " + words[1] + " " + it->second.usage + ")");
    }
    script.actions.push_back(ScriptAction{time, lineNumber, line, std::move(run)});
    previous = time;
  }
  return script;
}

Result<Script> ScriptParser::ParseFile(const std::string& path) {
  Result<std::string> file = ReadDataFile(path);
  // The reason is cut from behind the path and two more characters; the min keeps the cut inside a
  // shorter message, where substr would throw.
  if (!file) {
    // The file's name leads the line already; the reason follows it.
    const std::string reason = file.Error().substr(std::min(file.Error().size(), path.size() + 2));
    return Fail(ScriptError{path, 0, "", "cannot read the script file (" + reason + ")"}.Describe(), 0);
  }
  return Parse(*file, path);
}

void ScriptParser::RegisterAction(const std::string& name, std::string usage, ActionParser parser) {
  // Registry() has the built-ins in place before this assignment, so even the first caller can
  // replace one of them.
  Registry()[name] = Entry{std::move(usage), std::move(parser)};
}

bool ScriptParser::HasAction(std::string_view name) {
  return Registry().count(name) > 0;
}

std::vector<std::pair<std::string, std::string>> ScriptParser::Actions() {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& [name, e] : Registry()) out.emplace_back(name, e.usage);
  return out;
}

}  // namespace romp
