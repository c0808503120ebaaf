#pragma once
// One entry of the level catalogue: which stage of a tournament it serves and which scene it loads.
#include <cstdint>
#include <string>

namespace romp {

struct LevelInfo {
  // Stage of the tournament that a level serves.
  enum class Type : int32_t { Beginning = 0, Middle = 1, End = 2, Menu = 3 };

  Type type = Type::Beginning;  // stage the level serves
  std::string name;             // display name, shown without localisation
  std::string sceneName;        // registered name of the scene to load
};

}  // namespace romp
