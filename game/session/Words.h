#pragma once
// One row of the localisation table.
#include <string>
#include <vector>

namespace romp {

struct Words {
  // The row's columns in file order: 0 the key, 1 the default text, 2 the Spanish text; more are ignored.
  std::vector<std::string> words;

  friend bool operator==(const Words&, const Words&) = default;
};

}  // namespace romp
