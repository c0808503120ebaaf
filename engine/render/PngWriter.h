#pragma once
// Writes 8-bit RGBA pictures as PNG files.
#include <cstdint>
#include <string>

namespace romp {

class PngWriter {
 public:
  // width x height x 4 bytes; rows from the top, or from the bottom when bottomUp (as OpenGL reads
  // them). Creates missing folders and replaces a file of the same name in one step.
  static bool Write(const std::string& path, int width, int height, const uint8_t* rgba,
                    bool bottomUp = false);
};

}  // namespace romp
