// The real program on its menu: advertisements switched off by the flag or the setting, headless; and a
// scripted visit of every page under Xvfb, with the pictures checked.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/storage/Json.h"
#include "engine/storage/SqliteStore.h"
#include "game/core/SaveData.h"
#include "support/Display.h"
#include "support/Pictures.h"
#include "support/Process.h"

namespace romp {
namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

SaveData ReadRecord(const fs::path& dataDir) {
  SaveData r;
  SqliteStore store(dataDir / SqliteStore::kFileName);
  static_cast<void>(FromJson(store.GetString("SaveData"), r));  // none or unreadable: the starting record
  return r;
}

void Seed(const fs::path& dataDir, const SaveData& r) {
  SqliteStore store(dataDir / SqliteStore::kFileName);
  store.SetString("SaveData", ToJson(r));
  store.Save();
}

// Taps the store's free coins offer and says yes; the game's own ad then plays to its end.
constexpr const char* kWatchFreeCoins =
    "0.5 tap-ui MenuCanvas/MainPage/StoreButton\n"
    "1.5 tap-ui MenuCanvas/StorePage/FreeCoinsButton\n"
    "2.0 tap-ui MenuCanvas/PopUp/Panel/Confirm\n"
    "9.0 quit\n";

TEST(MenuRun, NoAdsByFlagOrSettingMakesTheOfferDoNothing) {
  struct Case {
    const char* name;
    const char* flags;
    const char* settings;  // the settings file; null: none
    int coins;
  };
  const Case cases[] = {
      {"ads on", "", nullptr, 100},
      {"--no-ads", "--no-ads", nullptr, 0},
      {"the setting", "", "{\"noAds\": true}", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = test::MakeTempDir();
    ASSERT_FALSE(dir.empty());
    WriteFile(dir / "watch.script", kWatchFreeCoins);
    if (c.settings) WriteFile(dir / "config/romp/settings.json", c.settings);
    // Long frames: nine seconds of menu in few of them.
    const auto r = test::RunCommand(test::IsolatedEnv(dir) + ROMP_BINARY +
                                    " --headless --frame-time 0.05 --data-dir '" + (dir / "data").string() +
                                    "' " + c.flags + " --script '" + (dir / "watch.script").string() + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(ReadRecord(dir / "data").coins, c.coins) << r.output;
    fs::remove_all(dir);
  }
}

// A region's mean colour, 0..255 per channel.
struct Rgb {
  float r = 0, g = 0, b = 0;
};
Rgb Mean(const test::Image& image, float fx, float fy, int radius = 6) {
  const int cx = int(fx * float(image.width)), cy = int(fy * float(image.height));
  Rgb m;
  int n = 0;
  for (int y = cy - radius; y <= cy + radius; ++y) {
    for (int x = cx - radius; x <= cx + radius; ++x) {
      const uint8_t* p = image.At(x, y);
      m.r += p[0];
      m.g += p[1];
      m.b += p[2];
      ++n;
    }
  }
  m.r /= float(n);
  m.g /= float(n);
  m.b /= float(n);
  return m;
}

TEST(MenuRun, AScriptedVisitShowsEveryPage) {
  ROMP_REQUIRE_XVFB();
  const fs::path dir = test::MakeTempDir();
  ASSERT_FALSE(dir.empty());
  SaveData r;
  r.playerName = "Ana";
  r.coins = 4000;
  r.gems = 300;
  r.trophies = 45;
  r.crowns = 2;
  r.unlockedSkins = {"common_sunny", "common_minty"};
  r.currentSkin = "common_minty";
  Seed(dir / "data", r);
  const std::string shot = (dir / "shot").string();
  // Every action at least 0.4 s from the next: a slow frame advances the run by at most 0.25 s, so no
  // two of them ever fall in one frame.
  WriteFile(dir / "visit.script", "1.5 screenshot " + shot +
                                      "-main.png\n"
                                      "1.9 tap-ui MenuCanvas/MainPage/ProfileButton\n"
                                      "2.6 screenshot " +
                                      shot +
                                      "-profile.png\n"
                                      "3.0 tap-ui MenuCanvas/ProfilePopUp/Panel/CloseButton\n"
                                      "3.5 tap-ui MenuCanvas/MainPage/SkinsButton\n"
                                      "4.3 screenshot " +
                                      shot +
                                      "-skins.png\n"
                                      "4.7 tap-ui MenuCanvas/SkinPage/Content/BackButton\n"
                                      "5.2 tap-ui MenuCanvas/MainPage/StoreButton\n"
                                      "6.0 screenshot " +
                                      shot +
                                      "-store.png\n"
                                      "6.4 tap-ui MenuCanvas/StorePage/CommonCard/BuyButton\n"
                                      "7.1 screenshot " +
                                      shot +
                                      "-popup.png\n"
                                      "7.5 tap-ui MenuCanvas/PopUp/Panel/Confirm\n"
                                      "8.0 screenshot " +
                                      shot +
                                      "-gift.png\n"
                                      "8.4 tap 50% 50%\n"
                                      "10.3 screenshot " +
                                      shot +
                                      "-revealed.png\n"
                                      "10.7 tap-ui MenuCanvas/GiftPage/BackButton\n"
                                      "11.2 tap-ui MenuCanvas/StorePage/FreeGemsButton\n"
                                      "11.8 tap-ui MenuCanvas/PopUp/Panel/Confirm\n"
                                      "13.0 screenshot " +
                                      shot +
                                      "-ad.png\n"
                                      "13.4 quit\n");
  WriteFile(dir / "reward.script", "3.5 screenshot " + shot + "-reward.png\n3.8 quit\n");
  const std::string run = test::IsolatedEnv(dir) + test::UnderXvfb() + ROMP_BINARY +
                          " --size 960x540 --data-dir '" + (dir / "data").string() + "' --script ";
  const auto visit = test::RunCommand(run + "'" + (dir / "visit.script").string() + "'");
  ASSERT_EQ(visit.exitCode, 0) << visit.output;
  const auto reward =
      test::RunCommand(run + "'" + (dir / "reward.script").string() + "' --scene RewardCheck");
  ASSERT_EQ(reward.exitCode, 0) << reward.output;

  const std::vector<std::string> pages = {"main", "profile",  "skins", "store", "popup",
                                          "gift", "revealed", "ad",    "reward"};
  std::map<std::string, test::Image> shots;
  for (const std::string& page : pages) {
    test::Image& image = shots[page];
    ASSERT_TRUE(test::LoadPng(shot + "-" + page + ".png", image)) << page << "\n" << visit.output;
    EXPECT_EQ(image.width, 960) << page;
    EXPECT_EQ(image.height, 540) << page;
    EXPECT_GT(image.DistinctColours(), 500u) << page;
  }
  const auto greener = [](Rgb c) { return c.g > c.r + 40 && c.g > c.b + 20; };
  // The green play button at the bottom right of the main page.
  EXPECT_TRUE(greener(Mean(shots["main"], 0.83f, 0.86f)));
  // The store's blue common card on the left and violet legendary card on the right.
  const Rgb common = Mean(shots["store"], 0.08f, 0.55f), legendary = Mean(shots["store"], 0.92f, 0.55f);
  EXPECT_GT(common.b, common.r + 60);
  EXPECT_GT(legendary.b, legendary.g + 60);
  EXPECT_GT(legendary.r, legendary.g + 30);
  // A pop-up dims what lies beneath it and is light itself.
  EXPECT_LT(shots["popup"].Luminance(48, 270), shots["store"].Luminance(48, 270) - 40);
  EXPECT_GT(shots["popup"].Luminance(480, 250), 200);
  EXPECT_GT(shots["profile"].Luminance(480, 250), 200);
  // The pink gift box stands where the character stood; once it has opened, the green Use button
  // shows under the revealed skin.
  const Rgb box = Mean(shots["gift"], 0.41f, 0.6f);
  EXPECT_GT(box.r, box.g + 60);
  EXPECT_FALSE(greener(Mean(shots["gift"], 0.5f, 0.87f)));
  EXPECT_TRUE(greener(Mean(shots["revealed"], 0.5f, 0.87f)));
  // The advertisement covers the screen with its dark backdrop round a pink card.
  EXPECT_LT(shots["ad"].Luminance(20, 270), 60);
  const Rgb card = Mean(shots["ad"], 0.3f, 0.8f);
  EXPECT_GT(card.r, card.g + 30);
  // The won tournament's crown in gold on the reward page's left.
  const Rgb crown = Mean(shots["reward"], 0.2f, 0.42f, 10);
  EXPECT_GT(crown.r, crown.b + 60);
  // The skin page lays its grid over the left of the screen: light, unlike the main page there.
  EXPECT_GT(std::abs(shots["skins"].Luminance(200, 300) - shots["main"].Luminance(200, 300)), 10.0f);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace romp
