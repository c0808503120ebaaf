/*
 * Encodes the picture into memory, writes the bytes to a temporary file, then renames that onto
 * the target. The stb encoder is compiled here without its stdio functions, so its output arrives
 * through the Append callback.
 */
#include "engine/render/PngWriter.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/core/Log.h"

namespace romp {
namespace {
// context is the vector that Write passes to the encoder; each call adds its chunk at the end.
void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  const auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

bool PngWriter::Write(const std::string& path, int width, int height, const uint8_t* rgba, bool bottomUp) {
  if (width <= 0 || height <= 0 || !rgba) return false;
  const size_t stride = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> rows;
  const uint8_t* pixels = rgba;
  if (bottomUp) {
    rows.resize(stride * static_cast<size_t>(height));
    // Reverses the row order: with height 3, output row 0 copies source row 2.
    for (int y = 0; y < height; ++y) {
      std::memcpy(rows.data() + stride * static_cast<size_t>(y),
                  rgba + stride * static_cast<size_t>(height - 1 - y), stride);
    }
    pixels = rows.data();
  }
  std::vector<uint8_t> png;
  if (!stbi_write_png_to_func(Append, &png, width, height, 4, pixels, static_cast<int>(stride))) {
    Log::Error("could not encode a PNG for " + path);
    return false;
  }
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path target(path);
  // The error is not checked here; if the folder is missing, opening the temporary file fails
  // below.
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  // Write beside the target and rename over it, so a reader never sees half a file.
  const fs::path temp = fs::path(path + ".part");
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!out) {
      Log::Error("could not write " + temp.string());
      fs::remove(temp, ec);
      return false;
    }
  }
  // The scope above has closed the stream by now, so the rename acts on a file that is no longer
  // open here.
  fs::rename(temp, target, ec);
  if (ec) {
    // Logged before the clean-up, because remove overwrites ec.
    Log::Error("could not replace " + path + ": " + ec.message());
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace romp
