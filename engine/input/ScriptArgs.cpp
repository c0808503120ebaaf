/*
 * Reads and converts the words of a script line by index, with one error slot shared by the
 * readers. They get their word through Word(), which returns nothing once an error is set, so the
 * first failure in call order is the one reported. Reading consumes no words.
 */
#include "engine/input/ScriptArgs.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace romp {
namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

void ScriptArgs::Fail(std::string message) {
  // An empty message would leave Ok() true, so callers must pass text.
  if (error_.empty()) error_ = std::move(message);
}

std::optional<double> ScriptArgs::ParseNumber(std::string_view text) {
  if (text.empty()) return std::nullopt;
  double value = 0.0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
  // Parsing must reach the end of the text: "1e3" stops at the e in fixed notation and is refused,
  // as are "2x" and a leading plus. The finite check is needed because from_chars accepts "inf"
  // and "nan".
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<std::string> ScriptArgs::Word(size_t i, std::string_view what) {
  if (!Ok()) return std::nullopt;
  if (!Has(i)) {
    Fail("missing " + std::string(what));
    return std::nullopt;
  }
  return words_[i];
}

std::optional<std::string> ScriptArgs::OneOf(size_t i, std::string_view what,
                                             std::initializer_list<std::string_view> choices) {
  auto w = Word(i, what);
  if (!w) return std::nullopt;
  // Only the script's word is folded, so the choices must be passed in lower case.
  const std::string lower = Lower(*w);
  std::string list;
  for (std::string_view c : choices) {
    if (lower == c) return lower;
    list += (list.empty() ? "" : "|") + std::string(c);
  }
  Fail("bad " + std::string(what) + " '" + *w + "' (expected " + list + ")");
  return std::nullopt;
}

std::optional<double> ScriptArgs::Number(size_t i, std::string_view what) {
  auto w = Word(i, what);
  if (!w) return std::nullopt;
  auto n = ParseNumber(*w);
  if (!n) Fail("bad number '" + *w + "' for " + std::string(what));
  return n;
}

std::optional<double> ScriptArgs::Seconds(size_t i, std::string_view what) {
  auto n = Number(i, what);
  // When Number() failed, its own error stands. Otherwise word i exists, so indexing it for the
  // message is in bounds.
  if (n && *n < 0.0) {
    Fail(std::string(what) + " must not be negative, got '" + words_[i] + "'");
    return std::nullopt;
  }
  return n;
}

std::optional<int> ScriptArgs::Index(size_t i, std::string_view what) {
  auto w = Word(i, what);
  if (!w) return std::nullopt;
  int value = 0;
  const char* end = w->data() + w->size();
  auto [ptr, ec] = std::from_chars(w->data(), end, value);
  // "2.5" stops at the point, "-1" parses but is below zero, and a value too large for int sets
  // ec; all three get the same message.
  if (ec != std::errc() || ptr != end || value < 0) {
    Fail("bad " + std::string(what) + " '" + *w + "' (expected a whole number >= 0)");
    return std::nullopt;
  }
  return value;
}

std::optional<ScriptCoord> ScriptArgs::Coord(size_t i, std::string_view what) {
  auto w = Word(i, what);
  if (!w) return std::nullopt;
  // "50%" becomes 50 with percent set. A lone "%" leaves empty text, which ParseNumber refuses.
  const bool percent = !w->empty() && w->back() == '%';
  auto n = ParseNumber(percent ? std::string_view(*w).substr(0, w->size() - 1) : std::string_view(*w));
  if (!n) {
    Fail("bad number '" + *w + "' for " + std::string(what));
    return std::nullopt;
  }
  return ScriptCoord{static_cast<float>(*n), percent};
}

std::optional<ScriptPoint> ScriptArgs::Point(size_t i, std::string_view what) {
  auto x = Coord(i, std::string(what) + " x");
  // If x failed, this call returns nothing and the error about x is kept.
  auto y = Coord(i + 1, std::string(what) + " y");
  if (!x || !y) return std::nullopt;
  return ScriptPoint{*x, *y};
}

bool ScriptArgs::NoMoreThan(size_t n) {
  // With n = 1 and the words "a b c", the message names "b", the first word too many.
  if (Ok() && words_.size() > n) Fail("unexpected '" + words_[n] + "'");
  return Ok();
}

}  // namespace romp
