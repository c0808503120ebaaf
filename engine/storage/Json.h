#pragma once
// JSON text for plain records. A record lists its fields, in order, with a member template:
//
//   struct Example {
//     std::string name;
//     int coins = 0;
//     template <class V> void Fields(V& v) { v("name", name); v("coins", coins); }
//   };
//
// ToJson writes one compact object, keys in that order. FromJson reads into a fresh default-constructed
// record: missing keys keep their defaults, unknown keys are ignored, and any error leaves the
// destination as it was. Field types: bool, integers, float, double, std::string, enums (as their
// integer value), std::vector of these, and nested records.
#include <concepts>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Result.h"

namespace romp {

using OrderedJson = nlohmann::ordered_json;

// The deepest nesting of arrays and objects kept from a file the game reads. nlohmann's parser does not
// recurse, but copies, comparisons, dump() and our own walks of a value do, so a file nested 100,000
// deep would overflow the stack; no file the game reads needs more than a few levels.
inline constexpr int kMaxJsonDepth = 64;

// A parse callback that leaves out of its parent every array or object nested deeper than
// kMaxJsonDepth, so nothing deeper is ever built: the value holding it keeps its outer levels and is
// refused by its reader as any value of the wrong type is. *cut (when given) says it happened.
template <class J>
typename J::parser_callback_t JsonDepthLimit(bool* cut = nullptr) {
  if (cut) *cut = false;
  return [cut](int depth, typename J::parse_event_t event, J&) {
    const bool opens = event == J::parse_event_t::array_start || event == J::parse_event_t::object_start;
    if (!opens || depth < kMaxJsonDepth) return true;
    if (cut) *cut = true;
    return false;
  };
}

// Text from outside the game as a JSON value, with the nesting limited as above; a discarded value
// (is_discarded()) when the text is not JSON.
template <class J>
J ParseOutsideJson(std::string_view text, bool* cut = nullptr) {
  return J::parse(text, JsonDepthLimit<J>(cut), false);
}

// JSON text as a value, its nesting limited as ParseOutsideJson's; on a syntax error the error says what
// and where.
Result<OrderedJson> ParseJson(std::string_view text);

namespace json_internal {

class Writer;
class Reader;

template <class T>
concept Record = std::is_class_v<T> && requires(T& record, Writer& writer, Reader& reader) {
  record.Fields(writer);
  record.Fields(reader);
};

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

template <class>
inline constexpr bool kUnsupported = false;

// Non-template pieces, in Json.cpp.
OrderedJson FloatToJson(float value);
std::string TypeError(const std::string& path, const char* expected, const OrderedJson& found);
std::string RangeError(const std::string& path, const OrderedJson& found);
std::string FieldPath(const std::string& parent, std::string_view key);

template <class T>
OrderedJson ToValue(const T& value);
template <class T>
bool ReadValue(const OrderedJson& json, T& out, const std::string& path, std::string& error);

class Writer {
 public:
  explicit Writer(OrderedJson& object) : object_(object) {}
  template <class F>
  void operator()(std::string_view key, const F& field) {
    object_[std::string(key)] = ToValue(field);
  }

 private:
  OrderedJson& object_;
};

class Reader {
 public:
  Reader(const OrderedJson& object, const std::string& path, std::string& error)
      : object_(object), path_(path), error_(error) {}
  template <class F>
  void operator()(std::string_view key, F& field) {
    if (!error_.empty()) return;
    auto it = object_.find(std::string(key));
    if (it == object_.end()) return;
    ReadValue(*it, field, FieldPath(path_, key), error_);
  }

 private:
  const OrderedJson& object_;
  const std::string& path_;
  std::string& error_;
};

template <class T>
OrderedJson ToValue(const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return OrderedJson(value);
  } else if constexpr (std::is_enum_v<T>) {
    return ToValue(static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    return OrderedJson(static_cast<std::int64_t>(value));
  } else if constexpr (std::is_integral_v<T>) {
    return OrderedJson(static_cast<std::uint64_t>(value));
  } else if constexpr (std::is_same_v<T, float>) {
    return FloatToJson(value);
  } else if constexpr (std::is_same_v<T, double>) {
    return OrderedJson(value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return OrderedJson(value);
  } else if constexpr (IsVector<T>::value) {
    OrderedJson array = OrderedJson::array();
    for (const auto& element : value) array.push_back(ToValue<typename T::value_type>(element));
    return array;
  } else if constexpr (Record<T>) {
    OrderedJson object = OrderedJson::object();
    Writer writer(object);
    // Fields is one non-const template shared by reading and writing; the writer only reads.
    const_cast<T&>(value).Fields(writer);
    return object;
  } else {
    static_assert(kUnsupported<T>, "field type has no JSON form");
  }
}

template <class T>
bool ReadInteger(const OrderedJson& json, T& out, const std::string& path, std::string& error) {
  if (!json.is_number_integer()) {
    error = TypeError(path, "integer", json);
    return false;
  }
  if (json.is_number_unsigned()) {
    const auto value = json.get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
      error = RangeError(path, json);
      return false;
    }
    out = static_cast<T>(value);
    return true;
  }
  const auto value = json.get<std::int64_t>();
  if (!std::in_range<T>(value)) {
    error = RangeError(path, json);
    return false;
  }
  out = static_cast<T>(value);
  return true;
}

template <class T>
bool ReadValue(const OrderedJson& json, T& out, const std::string& path, std::string& error) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!json.is_boolean()) {
      error = TypeError(path, "boolean", json);
      return false;
    }
    out = json.get<bool>();
    return true;
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> raw{};
    if (!ReadInteger(json, raw, path, error)) return false;
    out = static_cast<T>(raw);
    return true;
  } else if constexpr (std::is_integral_v<T>) {
    return ReadInteger(json, out, path, error);
  } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
    if (!json.is_number()) {
      error = TypeError(path, "number", json);
      return false;
    }
    const double value = json.get<double>();
    if (value > std::numeric_limits<T>::max() || value < std::numeric_limits<T>::lowest()) {
      error = RangeError(path, json);
      return false;
    }
    out = static_cast<T>(value);
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!json.is_string()) {
      error = TypeError(path, "string", json);
      return false;
    }
    out = json.get_ref<const std::string&>();
    return true;
  } else if constexpr (IsVector<T>::value) {
    if (!json.is_array()) {
      error = TypeError(path, "array", json);
      return false;
    }
    T elements;
    elements.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
      typename T::value_type element{};
      if (!ReadValue(json[i], element, path + "[" + std::to_string(i) + "]", error)) return false;
      elements.push_back(std::move(element));
    }
    out = std::move(elements);
    return true;
  } else if constexpr (Record<T>) {
    if (!json.is_object()) {
      error = TypeError(path, "object", json);
      return false;
    }
    Reader reader(json, path, error);
    out.Fields(reader);
    return error.empty();
  } else {
    static_assert(kUnsupported<T>, "field type has no JSON form");
  }
}

}  // namespace json_internal

// The record as a JSON object value, keys in field order.
template <json_internal::Record T>
OrderedJson ToJsonValue(const T& record) {
  return json_internal::ToValue(record);
}

// The record as compact JSON text: one line, no white space between tokens, UTF-8 kept as is
// (invalid UTF-8 becomes U+FFFD; non-finite floats become null).
template <json_internal::Record T>
std::string ToJson(const T& record) {
  return ToJsonValue(record).dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

// Reads a JSON object value into out; on any error out is left untouched and the error says what and
// where.
template <json_internal::Record T>
requires std::default_initializable<T> Result<void> FromJsonValue(const OrderedJson& json, T& out) {
  T record{};
  std::string error;
  if (!json_internal::ReadValue(json, record, "", error)) return Fail(std::move(error));
  out = std::move(record);
  return {};
}

// Parses JSON text into out; on any error (syntax, top level not an object, a field of the wrong type
// or out of range, null for a field) out is left untouched.
template <json_internal::Record T>
requires std::default_initializable<T> Result<void> FromJson(std::string_view text, T& out) {
  Result<OrderedJson> json = ParseJson(text);
  if (!json) return Fail(json.Error());
  return FromJsonValue(*json, out);
}

}  // namespace romp
