#include "engine/storage/Json.h"

#include <charconv>
#include <cmath>

namespace romp {

Result<OrderedJson> ParseJson(std::string_view text) {
  try {
    return OrderedJson::parse(text, JsonDepthLimit<OrderedJson>());
  } catch (const OrderedJson::exception& e) {
    return Fail(e.what());
  }
}

namespace json_internal {

OrderedJson FloatToJson(float value) {
  if (!std::isfinite(value)) return OrderedJson(nullptr);
  // The shortest text that reads back as this float, so 0.1f is written as 0.1 and not as the
  // double nearest to it.
  char text[32];
  auto written = std::to_chars(text, text + sizeof text, value);
  double widened = value;
  std::from_chars(text, written.ptr, widened);
  return OrderedJson(widened);
}

std::string FieldPath(const std::string& parent, std::string_view key) {
  return parent.empty() ? std::string(key) : parent + "." + std::string(key);
}

std::string TypeError(const std::string& path, const char* expected, const OrderedJson& found) {
  return (path.empty() ? std::string("top level") : path) + ": expected " + expected + ", found " +
         found.type_name();
}

std::string RangeError(const std::string& path, const OrderedJson& found) {
  return (path.empty() ? std::string("top level") : path) + ": " + found.dump() + " is out of range";
}

}  // namespace json_internal
}  // namespace romp
