#pragma once
// The values of a course file as the reader checks them and the builder reads them: colours, numbers
// and the style's six names. A value that is missing or of the wrong kind reads as the fallback (the
// reader reports it first).
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Color.h"
#include "engine/core/Types.h"
#include "game/courses/CourseKit.h"

namespace romp::course_file {

using Json = nlohmann::ordered_json;

inline constexpr const char* kStyleNames[] = {"floor", "underside", "accent", "hazard", "trim", "carrier"};
// The style's colour of that name; null for any other name.
Color* StyleField(CourseStyle& style, const std::string& name);

// "#RRGGBB" or "#RRGGBBAA".
bool ParseColour(const std::string& text, Color& out);
std::string ColourText(const Color& c);
// A float as the shortest decimal that reads back as the same float; whole numbers as integers.
Json Number(float v);
Json Triple(const Vec3& v);

float F(const Json& j, const char* key, float fallback);
int I(const Json& j, const char* key, int fallback);
bool B(const Json& j, const char* key, bool fallback);
Vec3 V3(const Json& j, const char* key, const Vec3& fallback);
Vec2 V2(const Json& j, const char* key, const Vec2& fallback);
Color C(const Json& j, const char* key, const Color& fallback);
std::vector<std::string> NameList(const Json& j, const char* key);

}  // namespace romp::course_file
