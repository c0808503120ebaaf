/*
 * Checks the JSON layer in both directions: ToJson writes a record as text and FromJson reads it
 * back, both guided by the names and members that the record's Fields function lists. Sample holds
 * an Inner, a list of Inner and several plain lists, so one record covers many kinds of value.
 * Filled supplies a record that differs from the defaults, used as a source to write and as a
 * destination whose old contents must be replaced or kept. The last test turns to ParseOutsideJson
 * and its limit on nesting.
 */
#include "engine/storage/Json.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace romp {
namespace {

// The gap between 1 and 7 matters: Neon is expected as 7 in the text, so the underlying value is
// stored and not the position in the list.
enum class Shade { Pastel = 1, Neon = 7 };

struct Inner {
  bool flag = false;
  double ratio = 0.5;
  float scale = 1.0f;
  Shade shade = Shade::Pastel;
  // V is whatever visitor the caller brings. Members are passed as non-const references, so one
  // list of names can serve a visitor that reads members and one that assigns them.
  template <class V>
  void Fields(V& v) {
    v("flag", flag);
    v("ratio", ratio);
    v("scale", scale);
    v("shade", shade);
  }
};

// Keys deliberately out of alphabetical order: the output must follow declaration order.
struct Sample {
  std::string zeta = "z";
  int coins = 7;
  std::int64_t big = 0;
  std::vector<std::string> items;
  // Filled leaves this one alone, so the written text has to show an empty list as [] and not drop
  // the key.
  std::vector<int> empty;
  Inner inner;
  std::vector<Inner> parts;
  // std::vector<bool> hands out proxy objects instead of bool references, so code that fills a
  // list through element references doesn't work for it.
  std::vector<bool> toggles;
  template <class V>
  void Fields(V& v) {
    v("zeta", zeta);
    v("coins", coins);
    v("big", big);
    v("items", items);
    v("empty", empty);
    v("inner", inner);
    v("parts", parts);
    v("toggles", toggles);
  }
};

Sample Filled() {
  Sample s;
  s.zeta = "Ñandú \"quoted\" 🎉";
  s.coins = -1000;
  // The magnitude is one more than the largest int64, so reading the digits as a positive number
  // and negating afterwards would overflow.
  s.big = std::numeric_limits<std::int64_t>::min();
  s.items = {"skin_a", "skin b"};
  // 0.1f widened to double is about 0.10000000149, yet 0.1 is the expected text: floats must be
  // written with float precision.
  s.inner = {true, 0.25, 0.1f, Shade::Neon};
  s.parts = {Inner{}, Inner{false, -2.0, 3.5f, Shade::Pastel}};
  s.toggles = {true, false};
  return s;
}

TEST(Json, WritesCompactTextInDeclarationOrder) {
  EXPECT_EQ(ToJson(Filled()),
            "{\"zeta\":\"Ñandú \\\"quoted\\\" 🎉\",\"coins\":-1000,\"big\":-9223372036854775808,"
            "\"items\":[\"skin_a\",\"skin b\"],\"empty\":[],"
            "\"inner\":{\"flag\":true,\"ratio\":0.25,\"scale\":0.1,\"shade\":7},"
            "\"parts\":[{\"flag\":false,\"ratio\":0.5,\"scale\":1.0,\"shade\":1},"
            "{\"flag\":false,\"ratio\":-2.0,\"scale\":3.5,\"shade\":1}],\"toggles\":[true,false]}");
}

TEST(Json, RoundTripsEveryFieldExactly) {
  const Sample original = Filled();
  Sample read;
  ASSERT_TRUE(FromJson(ToJson(original), read));
  EXPECT_EQ(read.zeta, original.zeta);
  EXPECT_EQ(read.coins, original.coins);
  EXPECT_EQ(read.big, original.big);
  EXPECT_EQ(read.items, original.items);
  EXPECT_TRUE(read.empty.empty());
  EXPECT_EQ(read.inner.flag, true);
  EXPECT_EQ(read.inner.ratio, 0.25);
  EXPECT_EQ(read.inner.scale, 0.1f);
  EXPECT_EQ(read.inner.shade, Shade::Neon);
  // Stops the test here if the list is short, because parts[1] is indexed next.
  ASSERT_EQ(read.parts.size(), 2u);
  EXPECT_EQ(read.parts[1].scale, 3.5f);
  EXPECT_EQ(read.parts[1].ratio, -2.0);
  EXPECT_EQ(read.toggles, original.toggles);
  // Comparing the texts also covers what has no check of its own above, such as parts[0] and the
  // flag and shade of parts[1].
  EXPECT_EQ(ToJson(read), ToJson(original));
}

TEST(Json, ReadsEscapedUnicode) {
  Sample read;
  ASSERT_TRUE(FromJson(R"({"zeta":"\u00d1and\u00fa \ud83c\udf89"})", read));
  EXPECT_EQ(read.zeta, "Ñandú 🎉");
}

TEST(Json, MissingKeysTakeConstructionDefaultsNotThePreviousValues) {
  // Starting from Filled gives the fields left out of the text non-default values, so a reader
  // that merely skipped missing keys would leave them behind. The rule holds inside inner too: its
  // ratio goes from 0.25 to 0.5 although inner itself is present.
  Sample read = Filled();
  ASSERT_TRUE(FromJson(R"({"coins":12,"inner":{"flag":true}})", read));
  EXPECT_EQ(read.coins, 12);
  EXPECT_EQ(read.zeta, "z");
  EXPECT_EQ(read.big, 0);
  EXPECT_TRUE(read.items.empty());
  EXPECT_TRUE(read.inner.flag);
  EXPECT_EQ(read.inner.ratio, 0.5);
  EXPECT_EQ(read.inner.shade, Shade::Pastel);
  EXPECT_TRUE(read.parts.empty());
}

TEST(Json, IgnoresUnknownKeys) {
  Sample read;
  // Unknown keys are skipped at the top and inside inner, whatever their value holds. The ratio is
  // written as the integer 2, which a double field accepts.
  ASSERT_TRUE(FromJson(R"({"bogus":[1,{"x":null}],"coins":3,"inner":{"extra":"y","ratio":2}})", read));
  EXPECT_EQ(read.coins, 3);
  EXPECT_EQ(read.inner.ratio, 2.0);
}

// Expected values for three fields. Those that a case's text doesn't mention must hold their
// defaults: 7, 0 and 0.5.
struct AcceptCase {
  const char* text;
  std::int64_t coins;
  std::int64_t big;
  double ratio;
};

TEST(Json, AcceptsBoundaryNumbers) {
  const AcceptCase cases[] = {
      {R"({"coins":2147483647})", 2147483647, 0, 0.5},
      {R"({"coins":-2147483648})", -2147483648LL, 0, 0.5},
      {R"({"big":9223372036854775807})", 7, std::numeric_limits<std::int64_t>::max(), 0.5},
      {R"({"inner":{"ratio":-3}})", 7, 0, -3.0},
      {R"({"inner":{"ratio":1e300}})", 7, 0, 1e300},
  };
  for (const AcceptCase& c : cases) {
    Sample read;
    Result<void> result = FromJson(c.text, read);
    ASSERT_TRUE(result) << c.text << ": " << result.Error();
    EXPECT_EQ(read.coins, c.coins) << c.text;
    EXPECT_EQ(read.big, c.big) << c.text;
    EXPECT_EQ(read.inner.ratio, c.ratio) << c.text;
  }
}

struct RejectCase {
  const char* name;
  const char* text;
  const char* errorMentions;  // the place the error should point at
};

TEST(Json, RejectsBadInputAndLeavesTheDestinationUntouched) {
  // The expected mentions are paths from the top of the record, with dots for fields and
  // zero-based indexes for list elements, as in parts[1].ratio. The limits are tried one step
  // outside the range, and 1e39 is a finite double that exceeds the largest float, about 3.4e38.
  const RejectCase cases[] = {
      {"empty text", "", "parse error"},
      {"trailing comma", R"({"coins":1,})", "parse error"},
      {"cut short", R"({"zeta":"abc)", "parse error"},
      {"text after the object", R"({"coins":1} x)", "parse error"},
      {"array at top level", R"([{"coins":1}])", "top level"},
      {"string at top level", R"("coins")", "top level"},
      {"string for an int", R"({"coins":"5"})", "coins"},
      {"fraction for an int", R"({"coins":1.5})", "coins"},
      {"bool for an int", R"({"coins":true})", "coins"},
      {"null for a string", R"({"zeta":null})", "zeta"},
      {"null for a record", R"({"inner":null})", "inner"},
      {"int above int32", R"({"coins":2147483648})", "coins"},
      {"int below int32", R"({"coins":-2147483649})", "coins"},
      {"int above int64", R"({"big":9223372036854775808})", "big"},
      {"int for a bool", R"({"inner":{"flag":1}})", "inner.flag"},
      {"string for a float", R"({"inner":{"scale":"big"}})", "inner.scale"},
      {"double beyond float", R"({"inner":{"scale":1e39}})", "inner.scale"},
      {"string for an enum", R"({"inner":{"shade":"Neon"}})", "inner.shade"},
      {"object for an array", R"({"items":{"a":1}})", "items"},
      {"wrong element", R"({"items":["a",2]})", "items[1]"},
      {"wrong field in a listed record", R"({"parts":[{},{"ratio":[]}]})", "parts[1].ratio"},
      {"good fields before a bad one", R"({"zeta":"changed","coins":9,"big":"x"})", "big"},
  };
  for (const RejectCase& c : cases) {
    // A fresh filled record per case makes a partial write visible. In the last case zeta and
    // coins are valid and come before the bad big, so assigning fields while reading would change
    // them.
    Sample out = Filled();
    const std::string before = ToJson(out);
    Result<void> result = FromJson(c.text, out);
    EXPECT_FALSE(result) << c.name;
    ASSERT_FALSE(result.Ok()) << c.name;
    EXPECT_NE(result.Error().find(c.errorMentions), std::string::npos) << c.name << ": " << result.Error();
    EXPECT_EQ(ToJson(out), before) << c.name;
  }
}

// How deep a value's arrays and objects go, walked without recursing.
int Depth(const OrderedJson& root) {
  int deepest = 0;
  std::vector<std::pair<const OrderedJson*, int>> open = {{&root, 0}};
  while (!open.empty()) {
    const auto [value, depth] = open.back();
    open.pop_back();
    if (!value->is_structured()) continue;
    deepest = std::max(deepest, depth + 1);
    for (const OrderedJson& child : *value) open.push_back({&child, depth + 1});
  }
  return deepest;
}

// The readers of outside files copy, compare and print the values they read, all of which recurse.
TEST(Json, NestingDeeperThanTheLimitIsLeftOutOfItsParentAndTheRestIsRead) {
  const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  // Starts as true so that the check for false proves the parser sets it even when nothing is cut.
  bool cut = true;
  const OrderedJson atLimit = ParseOutsideJson<OrderedJson>(nested(kMaxJsonDepth), &cut);
  EXPECT_FALSE(cut);
  EXPECT_EQ(Depth(atLimit), kMaxJsonDepth);
  EXPECT_EQ(atLimit, OrderedJson::parse(nested(kMaxJsonDepth)));

  // One level too many tests the exact edge, and 100000 is deep enough to trouble a recursive
  // parser. The surrounding object takes a level itself, so the kept value reaches exactly
  // kMaxJsonDepth.
  for (const int depth : {kMaxJsonDepth + 1, 100000}) {
    const std::string text = R"({"coins":5,"deep":)" + nested(depth) + R"(,"zeta":"kept"})";
    const OrderedJson value = ParseOutsideJson<OrderedJson>(text, &cut);
    ASSERT_FALSE(value.is_discarded()) << depth;
    EXPECT_TRUE(cut) << depth;
    EXPECT_EQ(Depth(value), kMaxJsonDepth) << depth;
    EXPECT_EQ(value["zeta"], "kept");

    // A record ignores it under a key it does not know, and refuses it in place of a field.
    Sample read;
    const Result<void> result = FromJson(text, read);
    ASSERT_TRUE(result) << result.Error();
    EXPECT_EQ(read.coins, 5);
    EXPECT_EQ(read.zeta, "kept");
    Sample out = Filled();
    // The outer array suits items, but its first element is an array where a string belongs, hence
    // items[0] in the error.
    const Result<void> refused = FromJson(R"({"items":)" + nested(depth) + "}", out);
    EXPECT_FALSE(refused);
    ASSERT_FALSE(refused.Ok());
    EXPECT_NE(refused.Error().find("items[0]"), std::string::npos) << refused.Error();
    // An error that quoted the nested value could run to thousands of characters.
    EXPECT_LT(refused.Error().size(), 200u);
  }
  EXPECT_TRUE(ParseOutsideJson<OrderedJson>("[[1]").is_discarded());
}

}  // namespace
}  // namespace romp
