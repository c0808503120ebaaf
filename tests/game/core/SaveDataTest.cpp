/*
 * Pins down the JSON form of SaveData in both directions. Records are written and compared with
 * exact text, then that text is read back and compared with the record. Partial texts are read as
 * well, to show which values a record keeps when keys are absent.
 */
#include "game/core/SaveData.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/storage/Json.h"

namespace romp {
namespace {

// Fills a record in one expression so the case tables stay readable. The arguments follow the
// order of the keys in the stored text.
SaveData Record(std::string name, int32_t coins, int32_t gems, int32_t trophies, int32_t crowns,
                std::vector<std::string> skins, std::string current) {
  SaveData r;
  r.playerName = std::move(name);
  r.coins = coins;
  r.gems = gems;
  r.trophies = trophies;
  r.crowns = crowns;
  r.unlockedSkins = std::move(skins);
  r.currentSkin = std::move(current);
  return r;
}

TEST(SaveData, ConstructionIsEmpty) {
  const SaveData r;
  EXPECT_EQ(r, Record("", 0, 0, 0, 0, {}, ""));
}

TEST(SaveData, StoredTextHasEveryKeyInDeclarationOrderCompact) {
  struct Case {
    SaveData record;
    const char* text;
  };
  // The rows cover a full record, an empty one, and one with a quoted, accented name and the
  // largest 32-bit coin count, which must survive without losing digits.
  const Case cases[] = {
      {Record("Ana", 1250, 7, 35, 1, {"common_sunny", "legendary_comet"}, "legendary_comet"),
       R"({"playerName":"Ana","coins":1250,"gems":7,"trophies":35,"crowns":1,)"
       R"("unlockedSkins":["common_sunny","legendary_comet"],"currentSkin":"legendary_comet"})"},
      {Record("", 0, 0, 0, 0, {}, ""),
       R"({"playerName":"","coins":0,"gems":0,"trophies":0,"crowns":0,"unlockedSkins":[],"currentSkin":""})"},
      {Record("Zoë \"Z\", 1", INT32_MAX, 0, 0, 0, {"a"}, "a"),
       R"({"playerName":"Zoë \"Z\", 1","coins":2147483647,"gems":0,"trophies":0,"crowns":0,)"
       R"("unlockedSkins":["a"],"currentSkin":"a"})"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToJson(c.record), c.text);
    SaveData back;
    ASSERT_TRUE(FromJson(c.text, back)) << c.text;
    EXPECT_EQ(back, c.record) << c.text;
  }
}

TEST(SaveData, ReadingKeepsConstructionValuesForMissingKeysAndIgnoresUnknownOnes) {
  struct Case {
    const char* text;
    SaveData expected;
  };
  const Case cases[] = {
      {R"({"coins":7})", Record("", 7, 0, 0, 0, {}, "")},
      {R"({})", Record("", 0, 0, 0, 0, {}, "")},
      {R"({"currentSkin":"b","hat":"red","unlockedSkins":["b"],"playerName":"Bo","level":{"x":1}})",
       Record("Bo", 0, 0, 0, 0, {"b"}, "b")},
      {R"({"playerName":"Cy","unlockedSkins":[],"gems":3})", Record("Cy", 0, 3, 0, 0, {}, "")},
  };
  for (const Case& c : cases) {
    // A fresh record for each case: one reused from the row before would carry old values into the
    // keys that are missing.
    SaveData read;
    ASSERT_TRUE(FromJson(c.text, read)) << c.text;
    EXPECT_EQ(read, c.expected) << c.text;
  }
}

}  // namespace
}  // namespace romp
