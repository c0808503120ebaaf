#pragma once
// A small table-driven flag parser: each flag has a help line and a handler that checks its value.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace romp {

class CommandLine {
 public:
  // Returns an error text when the value is not acceptable, nothing when it was taken.
  using Handler = std::function<std::optional<std::string>(const std::string& value)>;

  void AddFlag(std::string name, std::string help, std::function<void()> onSet);
  void AddOption(std::string name, std::string valueName, std::string help, Handler handler);

  // Runs the handlers of the flags given, in order; the error names the flag and what is wrong.
  Result<void> Parse(const std::vector<std::string>& args) const;
  // One line per flag, in the order they were added.
  std::string Help(const std::string& program) const;

  // Value checks shared by the handlers. Integers are plain decimal digits, with a leading minus for
  // ParseInteger only: no blanks, no plus sign, nothing after the digits, nothing out of range.
  static std::optional<long long> ParseInteger(const std::string& text);
  // The whole range of a 64-bit seed, 0 to 18446744073709551615.
  static std::optional<uint64_t> ParseUnsigned(const std::string& text);
  static std::optional<double> ParseNumber(const std::string& text);

 private:
  struct Entry {
    std::string name, valueName, help;
    bool takesValue = false;
    std::function<void()> onSet;
    Handler handler;
  };
  std::vector<Entry> entries_;
};

}  // namespace romp
