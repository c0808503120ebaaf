/*
 * Feeds good, bad and damaged settings text to the parser and the loader, and checks both the
 * values that result and the lines written to stderr. Parse returns a value of its own, while
 * Load, Save and the listeners work on the one process-wide object behind Settings::Get(). Tests
 * that change that object put it back at their end, or the next test would start from their
 * values. Comparisons use whole Settings objects where possible, so a setting changed by mistake
 * shows up too.
 */
#include "engine/platform/Settings.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/TempDir.h"
#include "support/FileText.h"

namespace romp {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;
using test::Count;
using test::ReadBytes;

// Parses text, returning the settings and what the log said.
Settings ParseLogged(const std::string& text, std::string& log) {
  // Only stderr written between these two calls lands in the log, and the log is replaced, not
  // added to, so one string can serve several calls.
  testing::internal::CaptureStderr();
  Settings settings = Settings::Parse(text, "test.json");
  log = testing::internal::GetCapturedStderr();
  return settings;
}

// Each case puts one bad value beside one good one, as in {"windowWidth":1e30,"invertY":true}. The
// bad one must fall back to its default without taking its neighbour with it, and must give one
// warning that names both the key and the source.
TEST(Settings, AValueOfTheWrongTypeOrOutOfRangeFallsBackToItsDefaultWithOneLineNamingIt) {
  const struct {
    const char* key;
    const char* value;
  } cases[] = {
      {"windowWidth", "1e30"},        // would not fit an int
      {"windowWidth", "-5"},          //
      {"windowWidth", "12.5"},        // not whole
      {"windowHeight", "\"wide\""},   //
      {"windowHeight", "16385"},      //
      {"msaaSamples", "1000"},        //
      {"msaaSamples", "-3"},          //
      {"msaaSamples", "3"},           // not a sample count
      {"frameRateCap", "5"},          //
      {"frameRateCap", "-2"},         //
      {"frameRateCap", "9"},          //
      {"frameRateCap", "1e300"},      //
      {"mouseSensitivity", "0"},      //
      {"mouseSensitivity", "1e40"},   // would not fit a float
      {"stickSensitivity", "0.01"},   //
      {"touchSensitivity", "0.01"},   //
      {"touchSensitivity", "25"},     //
      {"touchSensitivity", "\"2\""},  //
      {"language", "\"klingon\""},    //
      {"language", "1"},              // the number, not the name
      {"language", "\"Spanish\""},    // names are exact
      {"masterVolume", "1.5"},        //
      {"musicVolume", "-0.1"},        //
      {"effectsVolume", "[1]"},       //
      {"vsync", "\"yes\""},           //
      {"fullscreen", "1"},            //
      {"touchMode", "null"},          //
      {"reduceMotion", "\"on\""},     //
      {"nameTags", "\"some\""},       //
      {"nameTags", "1"},              // the number, not the name
      {"windowWidth", "18446744073709551615"},
  };
  const Settings defaults;
  for (const auto& c : cases) {
    const std::string text = std::string("{\"") + c.key + "\":" + c.value + ",\"invertY\":true}";
    std::string log;
    const Settings parsed = ParseLogged(text, log);
    Settings expected = defaults;
    expected.invertY = true;  // the good value beside it still counts
    EXPECT_EQ(parsed, expected) << text;
    // Each warning ends in a newline, so counting newlines counts warnings.
    EXPECT_EQ(Count(log, "\n"), 1u) << text << ": " << log;
    EXPECT_NE(log.find(c.key), std::string::npos) << log;
    EXPECT_NE(log.find("test.json"), std::string::npos) << log;
    // OutOfRange checks the values that were kept, so an empty answer means that the fallback
    // itself is within range.
    EXPECT_TRUE(parsed.OutOfRange().empty());
  }
}

// Arrays or objects nested far deeper than any setting needs, as text.
std::string Nested(size_t depth, char open, char close) {
  // Nested(3, '[', ']') gives "[[[]]]".
  return std::string(depth, open) + std::string(depth, close);
}
// NestedObjects(2) gives {"a":{"a":1}}. Objects are tried as well as arrays, since a parser may
// handle the two by different paths.
std::string NestedObjects(size_t depth) {
  std::string text;
  for (size_t i = 0; i < depth; ++i) text += "{\"a\":";
  return text + "1" + std::string(depth, '}');
}

// A value nested 100,000 deep once overflowed the stack while its warning was written, at every launch.
TEST(Settings, AValueNestedTooDeeplyIsRefusedWithOneLineAndTheRestIsKept) {
  // Deep enough that code calling itself once for each level would be likely to run out of stack.
  // Both the parse and the making of the warning have to cope with it.
  constexpr size_t kDeep = 100000;
  const struct {
    const char* key;  // named in the line
    std::string text;
  } cases[] = {
      {"windowWidth", "{\"windowWidth\":" + Nested(kDeep, '[', ']') + ",\"invertY\":true}"},
      {"masterVolume", "{\"masterVolume\":" + NestedObjects(kDeep) + ",\"invertY\":true}"},
      {"language", "{\"invertY\":true,\"language\":" + Nested(kDeep, '[', ']') + "}"},
      {"adUnits", "{\"adUnits\":" + Nested(kDeep, '[', ']') + ",\"invertY\":true}"},
      {"freeCoins", "{\"adUnits\":{\"freeCoins\":" + NestedObjects(kDeep) + "},\"invertY\":true}"},
      // As the game writes the file, one setting a line, so it is not read as a whole either.
      {"windowWidth", "{\n  \"invertY\": true,\n  \"windowWidth\": " + Nested(kDeep, '[', ']') + "\n}\n"},
  };
  // The same result is expected of all the cases: invertY from the good part of the text, and the
  // rest at its defaults.
  Settings expected;
  expected.invertY = true;
  for (const auto& c : cases) {
    std::string log;
    const Settings parsed = ParseLogged(c.text, log);
    EXPECT_EQ(parsed, expected) << c.key;
    EXPECT_EQ(Count(log, "\n"), 1u) << c.key << ": " << log.substr(0, 300);
    EXPECT_NE(log.find(c.key), std::string::npos) << log.substr(0, 300);
    // The bad value is at least 200,000 characters long, so this limit fails if the warning quotes
    // it whole.
    EXPECT_LT(log.size(), 400u) << c.key;
  }
  // The file itself loads the same way.
  TempDir dir;
  const fs::path path = dir / "settings.json";
  std::ofstream(path) << cases[0].text;
  testing::internal::CaptureStderr();
  // Load puts its result into the shared object, which is why the check below reads
  // Settings::Get() and the test resets it afterwards.
  Settings::Load(path.string());
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Settings::Get(), expected);
  EXPECT_EQ(Count(log, "\n"), 1u) << log.substr(0, 300);
  Settings::Get() = Settings();
}

TEST(Settings, ValuesAtTheEndsOfTheirRangesAreTaken) {
  const struct {
    const char* text;
    bool (*holds)(const Settings&);
  } cases[] = {
      {R"({"windowWidth":64,"windowHeight":16384})",
       [](const Settings& s) { return s.windowWidth == 64 && s.windowHeight == 16384; }},
      {R"({"windowWidth":1920.0})", [](const Settings& s) { return s.windowWidth == 1920; }},
      {R"({"msaaSamples":0,"frameRateCap":10})",
       [](const Settings& s) { return s.msaaSamples == 0 && s.frameRateCap == 10; }},
      {R"({"msaaSamples":16,"frameRateCap":1000})",
       [](const Settings& s) { return s.msaaSamples == 16 && s.frameRateCap == 1000; }},
      {R"({"frameRateCap":-1,"language":"spanish"})",
       [](const Settings& s) {
         // A cap of -1 is a value with a meaning of its own, though -2 is refused.
         return s.frameRateCap == Settings::kUnlimitedFrameRate && s.language == Settings::Language::Spanish;
       }},
      {R"({"frameRateCap":0,"language":"default","stickSensitivity":20,"touchSensitivity":0.05})",
       [](const Settings& s) {
         // Zero also has its own meaning here, while 5 and 9 are refused: the ordinary caps start
         // at 10.
         return s.frameRateCap == Settings::kDisplayFrameRate && s.language == Settings::Language::Default &&
                s.stickSensitivity == 20.0f && s.touchSensitivity == 0.05f;
       }},
      {R"({"masterVolume":0,"musicVolume":1,"effectsVolume":0.25})",
       [](const Settings& s) {
         return s.masterVolume == 0.0f && s.musicVolume == 1.0f && s.effectsVolume == 0.25f;
       }},
      {R"({"mouseSensitivity":0.05,"vsync":false,"fullscreen":true})",
       [](const Settings& s) { return s.mouseSensitivity == 0.05f && !s.vsync && s.fullscreen; }},
      {R"({"touchSensitivity":0.05})", [](const Settings& s) { return s.touchSensitivity == 0.05f; }},
      {R"({"reduceMotion":true,"nameTags":"nearby"})",
       [](const Settings& s) { return s.reduceMotion && s.nameTags == Settings::NameTags::Nearby; }},
      {R"({"nameTags":"off"})", [](const Settings& s) { return s.nameTags == Settings::NameTags::Off; }},
      {R"({"touchSensitivity":20})", [](const Settings& s) { return s.touchSensitivity == 20.0f; }},
      {R"({"someFutureSetting":12,"windowWidth":800})",
       [](const Settings& s) { return s.windowWidth == 800; }},
  };
  for (const auto& c : cases) {
    std::string log;
    const Settings parsed = ParseLogged(c.text, log);
    EXPECT_TRUE(c.holds(parsed)) << c.text;
    EXPECT_EQ(log, "") << c.text;
  }
}

// When nothing can be taken from the file, the result is a full set of defaults, not whatever was
// in memory. A missing file is the ordinary first start and stays silent; an empty file that does
// exist is reported.
TEST(Settings, AFileThatCannotBeReadOrIsNotAnObjectGivesTheDefaultsWithOneLine) {
  const Settings defaults;
  TempDir dir;
  const struct {
    const char* name;
    const char* contents;  // null: a folder
    size_t lines;
  } cases[] = {
      {"missing.json", "", 0},  // not written: a first run says nothing
      {"folder.json", nullptr, 1},
      {"array.json", "[1, 2]", 1},
      {"binary.json", "\x89PNG\r\n\x1a\n\x01\x02", 1},
      {"empty.json", "", 1},
  };
  for (const auto& c : cases) {
    const fs::path path = dir / c.name;
    if (c.contents == nullptr) {
      fs::create_directories(path);
    } else if (std::string(c.name) != "missing.json") {
      // The contents are written up to their first zero byte, as with any C string, so a case
      // placed here cannot contain one.
      std::ofstream(path) << c.contents;
    }
    // Without this value a Load that simply returned early would leave the defaults in place and
    // pass.
    Settings::Get().windowWidth = 333;  // left from an earlier load
    testing::internal::CaptureStderr();
    Settings::Load(path.string());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Settings::Get(), defaults) << c.name;
    EXPECT_EQ(Count(log, "\n"), c.lines) << c.name << ": " << log;
    if (c.lines > 0) {
      // The warning has to give the full path, so that a player can find the file.
      EXPECT_NE(log.find(path.string()), std::string::npos) << log;
    }
  }
  Settings::Get() = defaults;
}

TEST(Settings, SavedSettingsReadBackTheSame) {
  TempDir dir;
  // The folder "nested" does not exist yet, so Save has to make it.
  const fs::path path = dir / "nested" / "settings.json";
  const Settings before = Settings::Get();
  // A reference to the shared object, so each line below changes what Save will write.
  Settings& s = Settings::Get();
  s.windowWidth = 1600;
  s.fullscreen = true;
  s.frameRateCap = 144;
  s.msaaSamples = 8;
  s.mouseSensitivity = 0.3f;
  s.stickSensitivity = 2.5f;
  s.touchSensitivity = 0.7f;
  s.invertY = true;
  s.language = Settings::Language::Spanish;
  s.touchMode = true;
  s.masterVolume = 0.55f;
  s.musicVolume = 0.1f;
  s.effectsVolume = 0.0f;
  s.reduceMotion = true;
  s.nameTags = Settings::NameTags::Off;
  s.adUnits = {{"freeCoins", "pub-77/123"}, {"interstitial", "pub-77/999"}};
  // A copy by value is needed, because resetting Settings::Get() below also resets what s refers
  // to.
  const Settings saved = s;
  ASSERT_TRUE(Settings::Save(path.string()));
  // Back to defaults first, so that the values compared at the end can only have come from the
  // file.
  Settings::Get() = Settings();
  testing::internal::CaptureStderr();
  Settings::Load(path.string());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // The floats are compared exactly, so the text must carry enough digits for 0.3f or 0.55f to
  // come back as the same float.
  EXPECT_EQ(Settings::Get(), saved);
  Settings::Get() = before;
}

// A directory is listed in no fixed order, so the names are sorted to compare with a fixed list.
std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Files may grow to only a few bytes while it lives, so a write fails part-way as on a full disk.
class FileSizeCap {
 public:
  // Going over the limit raises SIGXFSZ, which by default ends the process. With the signal
  // ignored the write returns an error instead, so the signal is dealt with before the limit is
  // lowered.
  explicit FileSizeCap(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit cap = saved_;
    // Only the soft limit is lowered. The hard one stays, so the destructor can raise the soft
    // limit again without special rights.
    cap.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &cap);
  }
  // Undone in the reverse order: the limit is lifted while the signal is still ignored. Both
  // belong to the whole process, so keep the object's scope to the one write under test, or other
  // files being written would fail as well.
  ~FileSizeCap() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

// Saving must be all or nothing. The test goes through a write that runs out of room, a target
// that cannot be replaced, and then an ordinary save, looking after each at the target and at
// every name in the folder.
TEST(Settings, AWriteThatFailsPartWayLeavesTheOldFileWholeAndNoTemporaryFileBehind) {
  const Settings before = Settings::Get();
  TempDir dir;
  const fs::path path = dir / "settings.json";
  Settings old;
  old.windowWidth = 1600;
  old.adUnits["freeCoins"] = "pub-1/2";
  Settings::Get() = old;
  ASSERT_TRUE(Settings::Save(path.string()));
  const std::string oldBytes = ReadBytes(path);
  // Save writes just what ToText returns, which lets the later checks compare the file with ToText
  // byte for byte.
  ASSERT_EQ(oldBytes, Settings::ToText(old));

  Settings changed = old;
  changed.windowWidth = 800;
  changed.masterVolume = 0.25f;
  changed.adUnits["storeGems"] = "pub-3/4";
  Settings::Get() = changed;
  {
    // The cap ends with this block, so the later save can succeed.
    const FileSizeCap cap(64);  // well under the file's length
    EXPECT_FALSE(Settings::Save(path.string()));
  }
  // The old bytes can survive a failed write only if the new text is not written straight over
  // them.
  EXPECT_EQ(ReadBytes(path), oldBytes);
  EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"settings.json"});

  // A file the settings cannot replace (a folder in its place) is left too, and nothing is left beside it.
  const fs::path folder = dir / "taken.json";
  // The inner folder keeps "taken.json" from being empty, so it cannot simply be removed to make
  // room, and its survival shows that nothing inside was touched.
  fs::create_directories(folder / "inside");
  EXPECT_FALSE(Settings::Save(folder.string()));
  EXPECT_TRUE(fs::is_directory(folder / "inside"));
  EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"settings.json", "taken.json"}));

  // The next save that can be written replaces the file whole.
  ASSERT_TRUE(Settings::Save(path.string()));
  EXPECT_EQ(ReadBytes(path), Settings::ToText(changed));
  EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"settings.json", "taken.json"}));
  Settings::Get() = before;
}

// Each case spoils a well-formed file in one way and loads it twice. Settings that can still be
// read must survive, the warnings must be the same at both starts, and one exact copy of the
// spoiled text must lie beside the file.
TEST(Settings, ADamagedFileKeepsEverySettingItStillGivesAndIsKeptAsideOnce) {
  Settings written;
  written.fullscreen = true;
  written.frameRateCap = 144;
  written.mouseSensitivity = 2.5f;
  written.language = Settings::Language::Spanish;
  written.musicVolume = 0.25f;
  written.adUnits = {{"freeCoins", "pub-9/1"}};
  // The cases are cut from the program's own output, so they depend on its spacing, its order of
  // keys and its one setting a line.
  const std::string good = Settings::ToText(written);
  // If the text to replace is not found, replace() throws std::out_of_range, so a change in the
  // written format makes the test fail and not pass on undamaged text.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  const struct {
    const char* name;
    std::string text;
    bool (*kept)(const Settings&);  // what must survive (the rest is at its defaults)
    const char* says;               // in the one line about the damage
    size_t lines;
  } cases[] = {
      {"cut short after the language", good.substr(0, good.find("\"touchMode\"")),
       [](const Settings& s) {
         // The text ends just before "touchMode". What came earlier is kept, while the music
         // volume and ad units, which were written later, are at their defaults although the good
         // file had 0.25 and one entry.
         return s.fullscreen && s.frameRateCap == 144 && s.language == Settings::Language::Spanish &&
                s.musicVolume == Settings().musicVolume && s.adUnits.empty();
       },
       "cut short", 1},
      {"a line of noise", replaced("\"frameRateCap\": 144", "\"frameRateCap\": 144 garbage"),
       [](const Settings& s) {
         // The number 144 can still be seen on the spoiled line but is not trusted: the whole line
         // is dropped and the cap returns to 0. The lines before and after it still count.
         return s.frameRateCap == 0 && s.fullscreen && s.mouseSensitivity == 2.5f && s.musicVolume == 0.25f &&
                s.adUnits.size() == 1;
       },
       "line 6 cannot be read", 1},
      {"a comma lost by hand", replaced("\"fullscreen\": true,", "\"fullscreen\": true"),
       [](const Settings& s) { return s.fullscreen && s.frameRateCap == 144 && s.musicVolume == 0.25f; },
       "(it is not valid JSON)", 1},
      {"a damaged line and an out-of-range one",
       [&] {
         std::string text = replaced("\"msaaSamples\": 4", "msaaSamples = 8");
         // 17 is the length of the text up to and including the digit 1, so whatever follows on
         // the line stays.
         text.replace(text.find("\"masterVolume\": 1"), 17, "\"masterVolume\": 7");
         return text;
       }(),
       [](const Settings& s) {
         // The unreadable line gives the default 4 and not 8, and the volume of 7 goes back to 1.
         // Each gives a warning of its own, hence two lines in the log.
         return s.msaaSamples == 4 && s.masterVolume == 1.0f && s.frameRateCap == 144 &&
                s.language == Settings::Language::Spanish;
       },
       "line 7 cannot be read", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path path = dir / "settings.json";
    std::ofstream(path, std::ios::binary) << c.text;
    // The second pass stands for the next start of the game. It finds the damaged file still in
    // place and repeats the warning, but must not add a second copy.
    for (int launch = 0; launch < 2; ++launch) {
      testing::internal::CaptureStderr();
      Settings::Load(path.string());
      const std::string log = testing::internal::GetCapturedStderr();
      EXPECT_TRUE(c.kept(Settings::Get())) << log;
      EXPECT_TRUE(Settings::Get().OutOfRange().empty());
      EXPECT_EQ(Count(log, "\n"), c.lines) << log;
      EXPECT_NE(log.find(c.says), std::string::npos) << log;
      EXPECT_NE(log.find(path.string()), std::string::npos) << log;
    }
    // The player's own text stays readable beside the file, once however often the game starts.
    std::vector<fs::path> copies;
    for (const auto& entry : fs::directory_iterator(dir.Path())) {
      if (entry.path().filename() != "settings.json") copies.push_back(entry.path());
    }
    ASSERT_EQ(copies.size(), 1u);
    // rfind with position 0 looks only at the start of the name, so this asks whether it begins
    // with the prefix.
    EXPECT_EQ(copies[0].filename().string().rfind("settings.damaged-", 0), 0u) << copies[0];
    std::ifstream in(copies[0], std::ios::binary);
    // Both the file and the copy are handled in binary mode, so line ends and stray bytes are
    // compared exactly.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.text);
  }
  Settings::Get() = Settings();
}

// Writing through Settings::Get() tells nobody; the listeners are called by Changed(), after the
// values are set. A listener hears as long as its object lives, and moving the object hands the
// subscription on.
TEST(Settings, ListenersHearEveryChangeWhileTheyLive) {
  std::vector<std::string> heard;
  // The counter runs on through the whole process, so only the difference from here is compared.
  const uint64_t before = Settings::Revision();
  {
    Settings::Listener first(
        [&](const Settings& s) { heard.push_back("first " + std::to_string(s.frameRateCap)); });
    Settings::Listener second([&](const Settings&) { heard.push_back("second"); });
    Settings::Get().frameRateCap = 60;
    Settings::Changed();
    // After the move the callback must run once for each change, not twice or not at all, and
    // still ahead of the second listener.
    Settings::Listener moved = std::move(first);
    Settings::Changed();
  }
  Settings::Changed();  // nobody listens any more
  EXPECT_EQ(heard, (std::vector<std::string>{"first 60", "second", "first 60", "second"}));
  // Three calls to Changed() count as three revisions, including the last one, which had no
  // listener.
  EXPECT_EQ(Settings::Revision(), before + 3);
  Settings::Get() = Settings();
}

// An identifier is accepted when it is text with a single slash, something on both sides of it and
// no space, such as "pub-1/42". For the others the caller's own fallback is returned.
TEST(Settings, AdUnitIdentifiersOfTheFileReplaceTheShippedOnesWhenWellFormed) {
  std::string log;
  const Settings parsed = ParseLogged(
      R"({"adUnits":{"freeCoins":"pub-1/42","freeGems":"no-slash","storeCoins":"a/b/c","storeGems":"/7",)"
      R"("interstitial":12,"other":"has space/1"}})",
      log);
  EXPECT_EQ(parsed.AdUnitId("freeCoins", "shipped/1"), "pub-1/42");
  // "absent" is not in the text at all: it gets the fallback like the rest, but there is nothing
  // to warn about.
  for (const char* placement : {"freeGems", "storeCoins", "storeGems", "interstitial", "other", "absent"}) {
    EXPECT_EQ(parsed.AdUnitId(placement, "shipped/1"), "shipped/1") << placement;
    if (std::string(placement) != "absent") {
      EXPECT_EQ(Count(log, placement), 1u) << log;
    }
  }
  // Five malformed entries, five lines; the good entry and the absent one add none.
  EXPECT_EQ(Count(log, "\n"), 5u) << log;

  // An adUnits value that is no object is refused as a whole, with one warning and not one for
  // each placement.
  const Settings notAnObject = ParseLogged(R"({"adUnits":"pub-1/42"})", log);
  EXPECT_TRUE(notAnObject.adUnits.empty());
  EXPECT_EQ(Count(log, "\n"), 1u) << log;
}

}  // namespace
}  // namespace romp
