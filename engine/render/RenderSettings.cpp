/*
 * Holds the one settings object, created on first use, whose values persist across scenes until
 * changed.
 */
#include "engine/render/RenderSettings.h"

namespace romp {

RenderSettings& RenderSettings::Get() {
  static RenderSettings settings;
  return settings;
}

}  // namespace romp
