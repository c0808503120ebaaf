/*
 * Matches arguments against a table of entries and passes each value to the handler registered for
 * it. AddFlag and AddOption fill the table, which must be complete before Parse or Help walks it.
 * Parse keeps no results of its own: whatever the callbacks store is the outcome. The static
 * number checks turn text into a value or nothing, for handlers to use.
 */
#include "engine/platform/CommandLine.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace romp {

void CommandLine::AddFlag(std::string name, std::string help, std::function<void()> onSet) {
  entries_.push_back({std::move(name), "", std::move(help), false, std::move(onSet), nullptr});
}

// The handler must be callable: Parse invokes it without the check it makes for onSet.
void CommandLine::AddOption(std::string name, std::string valueName, std::string help, Handler handler) {
  entries_.push_back(
      {std::move(name), std::move(valueName), std::move(help), true, nullptr, std::move(handler)});
}

// Expects the arguments without the program name, as index 0 is already treated as a flag. It
// stops at the first error, and callbacks that ran before it are not undone.
Result<void> CommandLine::Parse(const std::vector<std::string>& args) const {
  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::optional<std::string> inlineValue;
    // Splits at the first equals sign, so "--a=b=c" gives "--a" and "b=c", while "--a=" gives an
    // empty value rather than none.
    if (const size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
    }
    const Entry* entry = nullptr;
    for (const Entry& e : entries_) {
      // No early exit, so the later of two entries with one name wins.
      if (e.name == arg) entry = &e;
    }
    if (!entry) return Fail("unknown flag '" + args[i] + "' (see --help)");
    if (!entry->takesValue) {
      if (inlineValue) return Fail(entry->name + " takes no value");
      if (entry->onSet) entry->onSet();
      continue;
    }
    std::string value;
    if (inlineValue) {
      value = *inlineValue;
    } else if (i + 1 < args.size()) {
      // Takes the next argument whatever it looks like, even one starting with "--", and steps
      // past it.
      value = args[++i];
    } else {
      return Fail(entry->name + " needs a value: " + entry->name + " " + entry->valueName);
    }
    if (auto error = entry->handler(value)) return Fail(entry->name + " " + value + ": " + *error);
  }
  return {};
}

std::string CommandLine::Help(const std::string& program) const {
  std::string out = "usage: " + program + " [flags]\n";
  for (const Entry& e : entries_) {
    std::string left = "  " + e.name + (e.takesValue ? " " + e.valueName : "");
    // Help texts line up at column 24: a 10-character left part gets 14 blanks, and one of 24 or
    // more gets two.
    if (left.size() < 24)
      left.resize(24, ' ');
    else
      left += "  ";
    out += left + e.help + "\n";
  }
  return out;
}

namespace {

// Plain digits only: strtoll's leading blanks and plus sign would let " 7" and "+7" through.
template <typename T>
std::optional<T> ParseDigits(const std::string& text) {
  const char* first = text.data();
  const char* last = first + text.size();
  const bool negative = !text.empty() && text[0] == '-';
  const char* digits = negative ? first + 1 : first;
  // Refuses both empty text and a lone minus.
  if (digits == last) return std::nullopt;
  for (const char* c = digits; c != last; ++c) {
    if (*c < '0' || *c > '9') return std::nullopt;
  }
  T value{};
  const auto [end, error] = std::from_chars(first, last, value);
  // Overflow ends here: 9223372036854775808 is one too many for long long.
  if (error != std::errc() || end != last) return std::nullopt;
  return value;
}

}  // namespace

std::optional<long long> CommandLine::ParseInteger(const std::string& text) {
  return ParseDigits<long long>(text);
}

std::optional<uint64_t> CommandLine::ParseUnsigned(const std::string& text) {
  // Refuses "-0" as well, which ParseInteger reads as 0.
  if (!text.empty() && text[0] == '-') return std::nullopt;
  return ParseDigits<uint64_t>(text);
}

std::optional<double> CommandLine::ParseNumber(const std::string& text) {
  if (text.empty()) return std::nullopt;
  // strtod sets errno on a range error but does not reset it on success, so an old value would
  // look like a failure.
  errno = 0;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (errno != 0 || end == text.c_str() || *end != '\0' || !std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace romp
