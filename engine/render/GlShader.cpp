/*
 * Builds a GL program from a vertex and a fragment source and writes its uniforms. Both sources go
 * through ShaderSourceForProfile before they are compiled and linked; a failed step is logged and
 * makes Build return false. Set writes to whichever program is current, so Use has to come first.
 */
#include "engine/render/GlShader.h"

#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/GlProfile.h"

namespace romp {
namespace {

// Returns 0 on failure, after logging; otherwise the caller owns the shader object and must delete
// it.
GLuint CompileStage(GLenum stage, const char* source, const std::string& name) {
  const GLuint s = glCreateShader(stage);
  const std::string text = ShaderSourceForProfile(source);
  // The pointer is only good while text lives; GL copies the string during glShaderSource.
  const char* lines = text.c_str();
  glShaderSource(s, 1, &lines, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // At least one zeroed byte, so data() is a valid empty string when the driver reports a length
    // of 0.
    std::vector<char> log(static_cast<size_t>(std::max(len, 1)));
    glGetShaderInfoLog(s, len, nullptr, log.data());
    Log::Error("shader " + name + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") + ": " +
               log.data());
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

GlShader::~GlShader() {
  // Needs the GL context that owns the program to be current.
  if (program_) glDeleteProgram(program_);
}

bool GlShader::Build(const std::string& name, const char* vertexSource, const char* fragmentSource) {
  name_ = name;
  const GLuint vs = CompileStage(GL_VERTEX_SHADER, vertexSource, name);
  const GLuint fs = CompileStage(GL_FRAGMENT_SHADER, fragmentSource, name);
  // Tested after both stages have compiled, so one attempt logs the errors of both.
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // Attached shaders are only marked for deletion here and go away with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(static_cast<size_t>(std::max(len, 1)));
    glGetProgramInfoLog(program_, len, nullptr, log.data());
    Log::Error("shader " + name + " (link): " + log.data());
    glDeleteProgram(program_);
    program_ = 0;
    return false;
  }
  return true;
}

// A miss is cached too: -1 is stored, and GL silently ignores uniform writes to location -1.
GLint GlShader::Location(const char* name) {
  auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  const GLint loc = glGetUniformLocation(program_, name);
  locations_.emplace(name, loc);
  return loc;
}

void GlShader::Set(const char* name, int value) {
  glUniform1i(Location(name), value);
}
void GlShader::Set(const char* name, float value) {
  glUniform1f(Location(name), value);
}
void GlShader::Set(const char* name, const Vec2& v) {
  glUniform2fv(Location(name), 1, glm::value_ptr(v));
}
void GlShader::Set(const char* name, const Vec3& v) {
  glUniform3fv(Location(name), 1, glm::value_ptr(v));
}
void GlShader::Set(const char* name, const Vec4& v) {
  glUniform4fv(Location(name), 1, glm::value_ptr(v));
}
void GlShader::Set(const char* name, const Mat4& m) {
  // GL_FALSE because glm already stores matrices in column order.
  glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace romp
