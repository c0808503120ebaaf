#pragma once
// The words of one script line after its action name, with readers that check and convert them.
// A reader that fails records the first error and returns nothing, so an action parser can read all
// it needs and the script parser reports the first problem of the line.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Script.h"

namespace romp {

class ScriptArgs {
 public:
  explicit ScriptArgs(std::vector<std::string> words) : words_(std::move(words)) {}

  size_t Count() const { return words_.size(); }
  bool Has(size_t i) const { return i < words_.size(); }
  const std::string& At(size_t i) const { return words_.at(i); }

  // Word i, or "missing <what>".
  std::optional<std::string> Word(size_t i, std::string_view what);
  // Word i when it is one of the choices (ignoring case, returned in lower case), or an error naming them.
  std::optional<std::string> OneOf(size_t i, std::string_view what, std::initializer_list<std::string_view> choices);
  // A finite decimal number.
  std::optional<double> Number(size_t i, std::string_view what);
  // A finite number >= 0.
  std::optional<double> Seconds(size_t i, std::string_view what);
  // A whole number >= 0.
  std::optional<int> Index(size_t i, std::string_view what);
  // Words i and i+1 as a screen point: pixels ("640") or percentages of the screen ("50%").
  std::optional<ScriptPoint> Point(size_t i, std::string_view what);
  // Fails with "unexpected '<word>'" when there are more than n words.
  bool NoMoreThan(size_t n);

  bool Ok() const { return error_.empty(); }
  const std::string& Error() const { return error_; }
  // Records an error unless one is recorded already.
  void Fail(std::string message);

  // The number in text, or nothing: plain decimal notation, no infinities or NaN.
  static std::optional<double> ParseNumber(std::string_view text);

 private:
  std::optional<ScriptCoord> Coord(size_t i, std::string_view what);

  std::vector<std::string> words_;
  std::string error_;
};

}  // namespace romp
