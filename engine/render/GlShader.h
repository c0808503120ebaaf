#pragma once
// One linked GLSL program with its uniform locations looked up once.
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

#include "engine/core/Types.h"

namespace romp {

class GlShader {
 public:
  GlShader() = default;
  GlShader(const GlShader&) = delete;
  GlShader& operator=(const GlShader&) = delete;
  ~GlShader();

  // Compiles and links; on failure logs the compiler's message and returns false.
  bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource);
  void Use() const { glUseProgram(program_); }
  GLuint Id() const { return program_; }

  // -1 when the program has no such active uniform.
  GLint Location(const char* name);
  void Set(const char* name, int value);
  void Set(const char* name, float value);
  void Set(const char* name, const Vec2& value);
  void Set(const char* name, const Vec3& value);
  void Set(const char* name, const Vec4& value);
  void Set(const char* name, const Mat4& value);

 private:
  GLuint program_ = 0;
  std::string name_;
  std::unordered_map<std::string, GLint> locations_;
};

}  // namespace romp
