#pragma once
// Reading the game's PNG screenshots back in tests, and running the real program in a private folder.
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace romp::test {

inline std::string MakeTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "romp-window-XXXXXX").string();
  const char* dir = mkdtemp(pattern.data());
  return dir ? std::string(dir) : std::string();
}

// The game's own settings and screenshots stay out of the user's folders.
inline std::string IsolatedEnv(const std::string& dir) {
  return "env XDG_CONFIG_HOME='" + dir + "/config' XDG_DATA_HOME='" + dir + "/data' ";
}

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  const uint8_t* At(int x, int y) const { return rgba.data() + (static_cast<size_t>(y) * width + x) * 4; }
  // Mean luminance (0..255) of the square of side 2r+1 round (x, y).
  float Luminance(int cx, int cy, int r = 4) const {
    float sum = 0.0f;
    int n = 0;
    for (int y = cy - r; y <= cy + r; ++y) {
      for (int x = cx - r; x <= cx + r; ++x) {
        const uint8_t* p = At(x, y);
        sum += 0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2];
        ++n;
      }
    }
    return sum / float(n);
  }
  // The share of the rectangle's pixels [x0, x1) x [y0, y1) within tolerance of the colour 0xRRGGBB
  // in each channel.
  float ShareNear(int x0, int y0, int x1, int y1, uint32_t rgb, int tolerance) const {
    const int r = int(rgb >> 16 & 0xFF), g = int(rgb >> 8 & 0xFF), b = int(rgb & 0xFF);
    int near = 0, all = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const uint8_t* p = At(x, y);
        near += std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance &&
                std::abs(p[2] - b) <= tolerance;
        ++all;
      }
    }
    return all ? float(near) / float(all) : 0.0f;
  }
  // How many different RGB colours the picture holds.
  size_t DistinctColours() const {
    std::vector<uint32_t> c;
    c.reserve(rgba.size() / 4);
    for (size_t i = 0; i < rgba.size(); i += 4) c.push_back(rgba[i] | rgba[i + 1] << 8 | rgba[i + 2] << 16);
    std::sort(c.begin(), c.end());
    return static_cast<size_t>(std::unique(c.begin(), c.end()) - c.begin());
  }
};

inline bool LoadPng(const std::string& path, Image& image) {
  int channels = 0;
  stbi_uc* data = stbi_load(path.c_str(), &image.width, &image.height, &channels, 4);
  if (!data) return false;
  image.rgba.assign(data, data + static_cast<size_t>(image.width) * image.height * 4);
  stbi_image_free(data);
  return true;
}

// Pixels of the rectangle [x0, x1) x [y0, y1) that differ between two pictures by more than a little.
inline int Differing(const Image& a, const Image& b, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const uint8_t *p = a.At(x, y), *q = b.At(x, y);
      n += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 60;
    }
  }
  return n;
}

}  // namespace romp::test
