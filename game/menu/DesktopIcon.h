#pragma once
// The program's icon for the desktop: the game's character in its first skin, waving, drawn by the
// game's own renderer on a transparent background, and reduced to the sizes desktops ask for. The
// romp-icon tool writes them at build time; `cmake --install` puts them under share/icons/hicolor.
#include <cstdint>
#include <span>
#include <vector>

namespace romp {

class Scene;

// A square RGBA8 picture, rows from the top, straight (not premultiplied) alpha.
struct IconPicture {
  int size = 0;  // pixels per side
  std::vector<uint8_t> rgba;
  bool Empty() const { return size <= 0 || rgba.empty(); }
};

class DesktopIcon {
 public:
  // The sizes installed, pixels per side.
  static std::span<const int> Sizes();

  // Draws the icon at size pixels per side with a character built in scene and removed again. Empty
  // when nothing is drawn (a headless run) or the picture could not be read back.
  static IconPicture Render(Scene& scene, int size);
  // The picture reduced to size pixels per side (at most its own) by averaging each block with its
  // colours weighted by their coverage, so no dark fringe shows round the character.
  static IconPicture Reduce(const IconPicture& from, int size);
  // A plain stand-in drawn without OpenGL: the character's head in its first skin, cap and eyes, for a
  // build on a machine whose OpenGL cannot be opened, so the install still has an icon.
  static IconPicture Plain(int size);
};

}  // namespace romp
