/*
 * Chooses between desktop GL and ES when compiled, swapping the shaders' version line and the
 * shadow map's wrap mode.
 */
#include "engine/render/GlProfile.h"

#include <cstring>

#include "engine/platform/BuildTarget.h"

namespace romp {

std::string ShaderSourceForProfile(const char* source) {
  if constexpr (!kWebBuild) return source;
  static constexpr const char* kDesktopLine = "#version 330 core";
  static constexpr const char* kEsLines =
      "#version 300 es\n"
      "precision highp float;\n"
      "precision highp int;\n"
      "precision highp sampler2DShadow;";
  // The version line must be the very first bytes of the source; otherwise the text is returned as
  // it is.
  if (std::strncmp(source, kDesktopLine, std::strlen(kDesktopLine)) != 0) return source;
  // What follows starts with the old line's newline, which ends the last precision line.
  return kEsLines + std::string(source + std::strlen(kDesktopLine));
}

void SetShadowMapWrap() {
  if constexpr (kWebBuild) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    // 1 is the farthest depth, so the shadow map's less-or-equal comparison passes out there.
    const float border[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
  }
}

}  // namespace romp
