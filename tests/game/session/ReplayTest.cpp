// The replay file: what is written is read back exactly, and a file that is damaged, cut short, foreign
// or from another version is refused with one line that says what is wrong.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "game/session/Replay.h"

namespace romp {
namespace {

// Given to the reader as the running game's version and written into Sample(). Its five characters
// are part of the offsets below, so a longer or shorter text moves every field behind it.
constexpr const char* kVersion = "1.2.3";

// The damage cases patch this replay at fixed offsets, so the lengths of its strings matter: the
// scene has 12 characters and so has the record. Changing either means changing the offsets too.
Replay Sample() {
  Replay r;
  r.gameVersion = kVersion;
  r.scene = "BumbleMeadow";
  // All eight bytes differ, so a wrong byte order or a seed cut to 32 bits cannot read back as the
  // same number.
  r.seed = 0xfedcba9876543210ULL;
  r.autoplay = true;
  r.ads = false;
  r.record = R"({"coins":40})";
  // Unequal x and y everywhere, values that repeat, and a negative zero: any swap or loss shows.
  r.frames = {{1.0f / 60.0f, {0.25f, -0.75f}, {0.5f, -2.0f}, false},
              {1.0f / 60.0f, {0.25f, -0.75f}, {0.5f, -2.0f}, true},
              {0.031f, {-0.0f, 1.0f}, {0.0f, 0.0f}, true},
              {0.0f, {-1.0f, 0.125f}, {1000.0f, -0.001f}, false}};
  return r;
}

// The bytes with the check sum made right again, so the reader looks past it at what was changed.
std::string Resummed(std::string bytes) {
  // This is 64-bit FNV-1a over everything except the last eight bytes, which hold the sum itself.
  // The text must be at least eight bytes long, because the second loop counts back from its end.
  uint64_t h = 0xcbf29ce484222325ULL;
  for (size_t i = 0; i + 8 < bytes.size(); ++i) {
    h ^= static_cast<uint8_t>(bytes[i]);
    h *= 0x100000001b3ULL;
  }
  for (size_t i = 0; i < 8; ++i) bytes[bytes.size() - 8 + i] = static_cast<char>((h >> (8 * i)) & 0xffu);
  return bytes;
}

// Writes the lowest byte first, so 5000 (0x1388) becomes 88 13 00 00. The four bytes must already
// exist, as the string is not grown.
void PutU32(std::string& bytes, size_t at, uint32_t v) {
  for (size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xffu);
}

// Where the fields of Sample() sit: magic 8, format 4, version 2+5, scene 2+12, seed 8, tournaments 4,
// flags 1, record 4+12, frame count 4.
constexpr size_t kFormatAt = 8, kTournamentsAt = 8 + 4 + 7 + 14 + 8, kRecordLengthAt = kTournamentsAt + 4 + 1,
                 kFrameCountAt = kRecordLengthAt + 4 + 12, kFirstFrameAt = kFrameCountAt + 4;

TEST(Replay, WhatIsWrittenIsReadBackBitForBit) {
  // Two kinds of replay go through: one of a single round with a scene, and a default one that is
  // turned into a tournament replay below. The reader refuses a file that claims both.
  for (Replay r : {Sample(), Replay{}}) {
    if (r.gameVersion.empty()) {  // tournaments, no record, no frames
      r.gameVersion = kVersion;
      r.tournaments = 3;
    }
    const ReplayReadResult back = ReadReplay(r.Write(), kVersion);
    ASSERT_TRUE(back.ok) << back.error;
    EXPECT_EQ(back.replay, r);
    // Stops before the loop indexes both lists by the same number.
    ASSERT_EQ(back.replay.frames.size(), r.frames.size());
    for (size_t i = 0; i < r.frames.size(); ++i) {
      // Negative zero compares equal to zero, so the comparison of the whole replays would miss a
      // lost sign.
      EXPECT_EQ(std::signbit(back.replay.frames[i].stick.x), std::signbit(r.frames[i].stick.x)) << i;
    }
  }
}

TEST(Replay, UnchangedControlsTakeOneByteAFrame) {
  Replay r = Sample();
  const size_t before = r.Write().size();
  // The copies repeat the last frame in full, duration and press included, so nothing changes from
  // one to the next. The frame count has a fixed width, which leaves exactly 1000 bytes of growth.
  for (int i = 0; i < 1000; ++i) r.frames.push_back(r.frames.back());
  EXPECT_EQ(r.Write().size(), before + 1000);
}

struct Damage {
  const char* name;
  // Takes the bytes by value, so each case damages its own copy and the good file stays whole for
  // the next.
  std::function<std::string(std::string)> change;
  const char* says;  // part of the one line
};

TEST(Replay, ADamagedOrForeignFileIsRefusedWithOneLineNamingWhatIsWrong) {
  const std::string good = Sample().Write();
  const Damage cases[] = {
      {"empty", [](std::string) { return std::string(); }, "not a replay file"},
      {"another file's start", [](std::string b) { return "{\"coins\":1}" + b; }, "not a replay file"},
      {"wrong magic",
       [](std::string b) {
         b[3] = 'X';
         return b;
       },
       "not a replay file"},
      {"cut inside the header", [](std::string b) { return b.substr(0, 10); }, "cut short"},
      {"newer format",
       [](std::string b) {
         // The check sum is left wrong here, so the format has to be judged before the sum for
         // this message to appear.
         PutU32(b, kFormatAt, 2);
         return b;
       },
       "a replay of format 2; this game reads format 1"},
      {"cut inside the frames", [](std::string b) { return b.substr(0, b.size() - 12); }, "cut short"},
      {"cut off the check sum", [](std::string b) { return b.substr(0, b.size() - 3); }, "cut short"},
      {"one bit flipped",
       [](std::string b) {
         // Not resummed either: the changed bit lies in the first frame's data and the check sum
         // alone has to give it away.
         b[kFirstFrameAt + 3] ^= 0x10;
         return b;
       },
       "check sum does not match"},
      {"bytes after the end", [](std::string b) { return b + "xy"; }, "2 bytes after the check sum"},
      {"absurd frame count",
       [](std::string b) {
         PutU32(b, kFrameCountAt, 0xffffffffu);
         return Resummed(b);
       },
       "claims 4294967295 frames"},
      {"more frames than bytes",
       [](std::string b) {
         // A frame takes at least one byte, and far fewer than 5000 follow the header. With the
         // sum made right, the count itself must be found impossible.
         PutU32(b, kFrameCountAt, 5000);
         return Resummed(b);
       },
       "claims 5000 frames"},
      {"absurd record length",
       [](std::string b) {
         PutU32(b, kRecordLengthAt, 0x7fffffffu);
         return Resummed(b);
       },
       "the record is 2147483647 bytes long"},
      {"absurd tournament count",
       [](std::string b) {
         PutU32(b, kTournamentsAt, 0x7fffffffu);
         return Resummed(b);
       },
       "tournaments"},
      {"a round and tournaments",
       [](std::string b) {
         // Sample() already names a scene, so any tournament count other than zero contradicts it.
         PutU32(b, kTournamentsAt, 2);
         return Resummed(b);
       },
       "both a round and tournaments"},
      {"a scene name that is no name",
       [](std::string b) {
         // Offset 21 is the first letter of the scene name: magic 8, format 4, version 7, then the
         // two length bytes. A line break there also tests that the message stays on one line.
         b[8 + 4 + 7 + 2] = '\n';
         return Resummed(b);
       },
       "is not a plain name"},
      {"unknown frame bits",
       [](std::string b) {
         // A frame starts with a byte of flag bits. Adding one keeps the others as they were, and
         // messages count frames from 1.
         b[kFirstFrameAt] = static_cast<char>(0x40 | b[kFirstFrameAt]);
         return Resummed(b);
       },
       "frame 1 has unknown bits"},
  };
  for (const Damage& c : cases) {
    const ReplayReadResult r = ReadReplay(c.change(good), kVersion);
    EXPECT_FALSE(r.ok) << c.name;
    EXPECT_NE(r.error.find(c.says), std::string::npos) << c.name << ": " << r.error;
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << c.name << ": " << r.error;
    // A refusal must not hand back the frames read before the fault was met.
    EXPECT_TRUE(r.replay.frames.empty()) << c.name;
  }
}

TEST(Replay, FramesOutsideWhatTheGameCanReadAreRefused) {
  // Every ordered comparison with NaN is false, so a range check that only asks "too small or too
  // large" would let it through.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    ReplayFrame frame;
    const char* says;
  } cases[] = {
      {{2.0f, {0, 0}, {0, 0}, false}, "frame 2 lasts"},
      {{-0.01f, {0, 0}, {0, 0}, false}, "frame 2 lasts"},
      {{nan, {0, 0}, {0, 0}, false}, "frame 2 lasts"},
      {{0.02f, {1.5f, 0}, {0, 0}, false}, "frame 2 holds the stick"},
      {{0.02f, {0, nan}, {0, 0}, false}, "frame 2 holds the stick"},
      {{0.02f, {0, 0}, {0, std::numeric_limits<float>::infinity()}, false}, "frame 2 turns the camera"},
  };
  for (const Case& c : cases) {
    Replay r = Sample();
    // One good frame is kept in front, which makes the appended one frame 2 in the messages.
    r.frames.resize(1);
    r.frames.push_back(c.frame);
    // Write puts the bad frame out with a matching check sum, so the refusal has to come from the
    // reader's own range checks.
    const ReplayReadResult back = ReadReplay(r.Write(), kVersion);
    EXPECT_FALSE(back.ok) << c.says;
    EXPECT_NE(back.error.find(c.says), std::string::npos) << back.error;
  }
}

TEST(Replay, OneRecordedByAnotherVersionSaysSo) {
  Replay r = Sample();
  r.gameVersion = "0.9.0";
  const ReplayReadResult back = ReadReplay(r.Write(), kVersion);
  EXPECT_FALSE(back.ok);
  EXPECT_EQ(back.error, "recorded by romp 0.9.0; this is romp 1.2.3, whose rounds may play out differently");
  // The line break and the escape character each become a question mark, while the printable "[2J"
  // behind them stays.
  r.gameVersion = "0.9\n\x1b[2J";
  // rfind with position 0 can only match at the very start, so a result of 0 means that the
  // message begins with this text.
  EXPECT_EQ(ReadReplay(r.Write(), kVersion).error.rfind("recorded by romp 0.9??[2J; this is romp 1.2.3", 0),
            0u)
      << "shown on one line, whatever the file holds";
}

}  // namespace
}  // namespace romp
