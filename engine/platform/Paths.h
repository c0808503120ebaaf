#pragma once
// Where the game keeps its files: XDG base directories for the player's data and settings, and the
// folder of shipped game data.
#include <filesystem>

namespace romp {

class Paths {
 public:
  // $XDG_DATA_HOME, or ~/.local/share when unset, empty or relative.
  static std::filesystem::path DataHome();
  // $XDG_CONFIG_HOME, or ~/.config when unset, empty or relative.
  static std::filesystem::path ConfigHome();
  // Folder of the key-value store: the --data-dir override when set, else DataHome()/romp.
  static std::filesystem::path GameDataDir();
  // Folder of the settings file: ConfigHome()/romp.
  static std::filesystem::path GameConfigDir();
  // Replaces GameDataDir() (the --data-dir flag); relative paths are taken from the current
  // folder; an empty path removes the override.
  static void SetDataDirOverride(const std::filesystem::path& dir);
  // Creates the folder and its parents; true when it exists as a folder afterwards.
  static bool EnsureDir(const std::filesystem::path& dir);
  // Shipped game data: $ROMP_DATA_DIR, else <exe dir>/data or the installed <exe dir>/../share/romp
  // (as the install folders of the build have it) when present,
  // else the source tree's data folder.
  static std::filesystem::path AssetDir();
  // Folder holding the running executable; empty when it cannot be found.
  static std::filesystem::path ExecutableDir();
  // The player's home folder: $HOME, else the password database entry.
  static std::filesystem::path HomeDir();
};

}  // namespace romp
