#pragma once
// The frame rates the game must feel the same at: from a struggling phone to a fast desktop screen.
// The physics steps at 50 Hz whatever the rate, so frames run zero, one or several steps each.
#include <array>
#include <string>

namespace romp::test {

inline constexpr std::array<float, 9> kFrameRates = {20.0f, 25.0f, 30.0f,  45.0f, 50.0f,
                                                     60.0f, 90.0f, 120.0f, 144.0f};

inline std::string FpsLabel(float fps) {
  return std::to_string(static_cast<int>(fps)) + " fps";
}

}  // namespace romp::test
