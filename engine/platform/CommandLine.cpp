/*
 * Matches arguments against a table of flags and runs the callback of each match. AddFlag and
 * AddOption fill the table, Parse walks the arguments in order, and Help prints the table. Parse
 * stops at the first error, but callbacks already run for earlier arguments keep their effect.
 */
#include "engine/platform/CommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace romp {

void CommandLine::AddFlag(std::string name, std::string help, std::function<void()> onSet) {
  entries_.push_back({std::move(name), "", std::move(help), false, std::move(onSet), nullptr});
}

void CommandLine::AddOption(std::string name, std::string valueName, std::string help, Handler handler) {
  entries_.push_back(
      {std::move(name), std::move(valueName), std::move(help), true, nullptr, std::move(handler)});
}

CommandLine::Result CommandLine::Parse(const std::vector<std::string>& args) const {
  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::optional<std::string> inlineValue;
    // Only the first '=' splits, so "--name=a=b" gives the value "a=b", and "--name=" gives an
    // empty value rather than a missing one.
    if (const size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
    }
    const Entry* entry = nullptr;
    for (const Entry& e : entries_) {
      // The search runs on after a match, so of two entries with the same name the later one wins.
      if (e.name == arg) entry = &e;
    }
    if (!entry) return {false, "unknown flag '" + args[i] + "' (see --help)"};
    if (!entry->takesValue) {
      if (inlineValue) return {false, entry->name + " takes no value"};
      if (entry->onSet) entry->onSet();
      continue;
    }
    std::string value;
    if (inlineValue) {
      value = *inlineValue;
    } else if (i + 1 < args.size()) {
      // The next argument is taken as it stands, even if it begins with "--".
      value = args[++i];
    } else {
      return {false, entry->name + " needs a value: " + entry->name + " " + entry->valueName};
    }
    if (auto error = entry->handler(value)) return {false, entry->name + " " + value + ": " + *error};
  }
  return {};
}

std::string CommandLine::Help(const std::string& program) const {
  std::string out = "usage: " + program + " [flags]\n";
  for (const Entry& e : entries_) {
    std::string left = "  " + e.name + (e.takesValue ? " " + e.valueName : "");
    // Pads short names so the help texts line up at column 24; longer ones just get two spaces.
    if (left.size() < 24)
      left.resize(24, ' ');
    else
      left += "  ";
    out += left + e.help + "\n";
  }
  return out;
}

std::optional<long long> CommandLine::ParseInteger(const std::string& text) {
  if (text.empty()) return std::nullopt;
  errno = 0;
  char* end = nullptr;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  // Rejects out-of-range values, text without digits and trailing characters: "12x" stops at 'x'.
  if (errno != 0 || end == text.c_str() || *end != '\0') return std::nullopt;
  return v;
}

std::optional<double> CommandLine::ParseNumber(const std::string& text) {
  if (text.empty()) return std::nullopt;
  errno = 0;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  // strtod also accepts "inf" and "nan", which the finite check turns away.
  if (errno != 0 || end == text.c_str() || *end != '\0' || !std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace romp
