/*
 * Turns a replay into bytes and back, and moves those bytes to and from disk. Writer and reader
 * walk the same order: magic, format version, header fields, record, frames, then a check sum over
 * everything before it. Each frame is stored as its difference from the previous one, so frames
 * can only be decoded from the first onwards, and both sides must start from the same default
 * frame. The reader keeps its first error and turns later reads into no-ops, which lets it read
 * several fields before it has to look for a failure.
 */
#include "game/session/Replay.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

namespace romp {
namespace {

// The bits of a frame's leading byte: which values follow; the rest repeat the frame before.
constexpr uint8_t kTimeFollows = 1, kStickFollows = 2, kCameraFollows = 4, kJump = 8;
// Together 15, so a leading byte of 16 or more is refused. A new bit has to be added here as well,
// or the reader rejects the frames that use it.
constexpr uint8_t kKnownBits = kTimeFollows | kStickFollows | kCameraFollows | kJump;
constexpr uint8_t kAutoplay = 1, kAds = 2;

// The 64-bit FNV-1a hash. The cast to uint8_t matters where char is signed: without it a byte of
// 0x80 or more would flip the upper bits too, and the sum would differ between platforms.
uint64_t Fnv1a(std::string_view bytes) {
  uint64_t h = 0xcbf29ce484222325ULL;
  for (const char c : bytes) {
    h ^= static_cast<uint8_t>(c);
    h *= 0x100000001b3ULL;
  }
  return h;
}

class Out {
 public:
  void Bytes(std::string_view b) { s += b; }
  template <class T>
  void Uint(T v) {
    // Lowest byte first whatever the machine's own order: the 16-bit value 0x0102 is written as 02
    // 01. In::Uint puts the bytes together the same way.
    for (size_t i = 0; i < sizeof(T); ++i)
      s += static_cast<char>((static_cast<uint64_t>(v) >> (8 * i)) & 0xffu);
  }
  void Float(float f) { Uint(std::bit_cast<uint32_t>(f)); }
  void Text16(const std::string& t) {
    Uint(static_cast<uint16_t>(t.size()));
    Bytes(t);
  }
  std::string s;
};

// Every read says what it reads, so a file cut short or out of range is refused by name and place.
class In {
 public:
  In(std::string_view b, size_t from) : b_(b), at_(from) {}
  bool Failed() const { return !error.empty(); }
  size_t Left() const { return b_.size() - at_; }
  size_t At() const { return at_; }
  // The first error stays, as it names the place where things went wrong; later ones would only
  // follow from it.
  void Fail(const std::string& what) {
    if (error.empty()) error = what;
  }
  // The one place that moves the position, and only when all n bytes are there, so Left can't wrap
  // below zero. On failure out is left as it was.
  bool Take(size_t n, const char* what, std::string_view& out) {
    if (Failed()) return false;
    if (Left() < n) {
      Fail("cut short at byte " + std::to_string(b_.size()) + " in " + what);
      return false;
    }
    out = b_.substr(at_, n);
    at_ += n;
    return true;
  }
  template <class T>
  T Uint(const char* what) {
    std::string_view raw;
    // A failed read gives 0, which is also a valid value, so callers test Failed before they judge
    // what they got.
    if (!Take(sizeof(T), what, raw)) return 0;
    uint64_t v = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
      v |= static_cast<uint64_t>(static_cast<uint8_t>(raw[i])) << (8 * i);
    return static_cast<T>(v);
  }
  float Float(const char* what) { return std::bit_cast<float>(Uint<uint32_t>(what)); }
  // The length usually comes from a read made in the same call; if that read failed, the test
  // below returns before the length is used. A length over the limit is refused before any text is
  // copied.
  std::string Text(size_t length, size_t limit, const char* what) {
    if (Failed()) return {};
    if (length > limit) {
      Fail(std::string(what) + " is " + std::to_string(length) + " bytes long, more than the " +
           std::to_string(limit) + " a replay may hold");
      return {};
    }
    std::string_view raw;
    if (!Take(length, what, raw)) return {};
    return std::string(raw);
  }

  std::string error;

 private:
  std::string_view b_;
  size_t at_;
};

// Text from the file as a message shows it: on one line, printable, not too long.
std::string Shown(std::string_view text) {
  constexpr size_t kLongest = 40;
  std::string out;
  // Works on bytes, not characters: a two-byte UTF-8 letter shows as two question marks.
  for (const char c : text.substr(0, kLongest)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
  if (text.size() > kLongest) out += "...";
  return out;
}

bool InRange(float v, float lo, float hi) {
  return std::isfinite(v) && v >= lo && v <= hi;
}

}  // namespace

std::string Replay::Write() const {
  Out o;
  o.Bytes(std::string_view(kMagic, sizeof(kMagic)));
  o.Uint(kFormatVersion);
  o.Text16(gameVersion);
  o.Text16(scene);
  o.Uint(seed);
  o.Uint(tournaments);
  o.Uint(static_cast<uint8_t>((autoplay ? kAutoplay : 0) | (ads ? kAds : 0)));
  o.Uint(static_cast<uint32_t>(record.size()));
  o.Bytes(record);
  o.Uint(static_cast<uint32_t>(frames.size()));
  // The default frame, as in ReadReplay. A first frame equal to it, with zero time and centred
  // controls, takes one byte.
  ReplayFrame last;
  for (const ReplayFrame& f : frames) {
    // Jump is stored as its value, not as a change, so a held-over jump is never implied. A frame
    // that only moves the stick is the byte 2 and two floats, 9 bytes in all; one where everything
    // changes takes 21.
    uint8_t bits = f.jump ? kJump : 0;
    // Compared by their bits: -0 and +0 are different values to the game's arithmetic.
    if (std::bit_cast<uint32_t>(f.frameTime) != std::bit_cast<uint32_t>(last.frameTime)) bits |= kTimeFollows;
    if (std::memcmp(&f.stick, &last.stick, sizeof(Vec2)) != 0) bits |= kStickFollows;
    if (std::memcmp(&f.camera, &last.camera, sizeof(Vec2)) != 0) bits |= kCameraFollows;
    o.Uint(bits);
    if (bits & kTimeFollows) o.Float(f.frameTime);
    if (bits & kStickFollows) {
      o.Float(f.stick.x);
      o.Float(f.stick.y);
    }
    if (bits & kCameraFollows) {
      o.Float(f.camera.x);
      o.Float(f.camera.y);
    }
    last = f;
  }
  // The sum is worked out before Uint appends it, so it covers all the bytes written so far and
  // not itself.
  o.Uint(Fnv1a(o.s));
  return o.s;
}

ReplayReadResult ReadReplay(std::string_view bytes, std::string_view gameVersion) {
  ReplayReadResult result;
  // Empties the replay as well, so a caller never sees one that is half read.
  auto refuse = [&result](const std::string& why) {
    result.ok = false;
    result.replay = Replay();
    result.error = why;
    return result;
  };
  if (bytes.size() < sizeof(Replay::kMagic) ||
      std::memcmp(bytes.data(), Replay::kMagic, sizeof(Replay::kMagic)) != 0) {
    return refuse("not a replay file (it does not start with ROMPRPLY)");
  }
  In in(bytes, sizeof(Replay::kMagic));
  const uint32_t format = in.Uint<uint32_t>("the format version");
  if (in.Failed()) return refuse("not a replay file: " + in.error);
  // Checked before anything else is read, because the layout of the rest depends on it.
  if (format != Replay::kFormatVersion) {
    return refuse("a replay of format " + std::to_string(format) + "; this game reads format " +
                  std::to_string(Replay::kFormatVersion));
  }
  Replay& r = result.replay;
  r.gameVersion = in.Text(in.Uint<uint16_t>("the game version"), Replay::kMaxTextBytes, "the game version");
  // Told apart from damage and answered at once, so a recording from another version gets this
  // message rather than a complaint about a later field.
  if (!in.Failed() && r.gameVersion != gameVersion) {
    return refuse("recorded by romp " + Shown(r.gameVersion) + "; this is romp " + Shown(gameVersion) +
                  ", whose rounds may play out differently");
  }
  r.scene = in.Text(in.Uint<uint16_t>("the scene name"), Replay::kMaxTextBytes, "the scene name");
  if (!in.Failed()) {
    for (const char c : r.scene) {
      const bool plain =
          (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
      if (!plain) {
        in.Fail("the scene name '" + Shown(r.scene) + "' is not a plain name");
        break;
      }
    }
  }
  r.seed = in.Uint<uint64_t>("the seed");
  r.tournaments = in.Uint<uint32_t>("the tournament count");
  if (!in.Failed() && r.tournaments > Replay::kMaxTournaments) {
    in.Fail("it asks for " + std::to_string(r.tournaments) + " tournaments, more than " +
            std::to_string(Replay::kMaxTournaments));
  }
  // Exactly one of the two must be given. Both sides true means no scene and no tournaments; both
  // false means a scene and a count.
  if (!in.Failed() && r.scene.empty() == (r.tournaments == 0)) {
    in.Fail("it names " + std::string(r.scene.empty() ? "neither a round nor tournaments"
                                                      : "both a round and tournaments"));
  }
  const uint8_t flags = in.Uint<uint8_t>("the flags");
  if (!in.Failed() && (flags & ~(kAutoplay | kAds)) != 0) in.Fail("unknown flags " + std::to_string(flags));
  r.autoplay = flags & kAutoplay;
  r.ads = flags & kAds;
  r.record = in.Text(in.Uint<uint32_t>("the record's length"), Replay::kMaxRecordBytes, "the record");
  const uint32_t count = in.Uint<uint32_t>("the frame count");
  // Every frame takes at least its leading byte, and the check sum follows them.
  if (!in.Failed() && (count > Replay::kMaxFrames || count > in.Left())) {
    in.Fail("it claims " + std::to_string(count) + " frames, more than " +
            (count > Replay::kMaxFrames ? "the " + std::to_string(Replay::kMaxFrames) + " a replay may hold"
                                        : "the " + std::to_string(in.Left()) + " bytes left could hold"));
  }
  // Grown as frames are read: a claim alone never allocates more than a little.
  if (!in.Failed()) r.frames.reserve(std::min<uint32_t>(count, 1u << 16));
  ReplayFrame last;
  for (uint32_t i = 0; i < count && !in.Failed(); ++i) {
    const std::string frame = "frame " + std::to_string(i + 1);
    // Starts as a copy of the previous frame, so a value whose bit is unset repeats. Jump is
    // always overwritten from its own bit.
    ReplayFrame f = last;
    const uint8_t bits = in.Uint<uint8_t>(frame.c_str());
    if (in.Failed()) break;
    if (bits & ~kKnownBits) {
      in.Fail(frame + " has unknown bits " + std::to_string(bits));
      break;
    }
    f.jump = bits & kJump;
    if (bits & kTimeFollows) f.frameTime = in.Float(frame.c_str());
    // One read per statement: the order of a call's arguments is the compiler's choice.
    if (bits & kStickFollows) {
      f.stick.x = in.Float(frame.c_str());
      f.stick.y = in.Float(frame.c_str());
    }
    if (bits & kCameraFollows) {
      f.camera.x = in.Float(frame.c_str());
      f.camera.y = in.Float(frame.c_str());
    }
    // Leaves before the range checks, since a value cut short has been read as 0 and says nothing
    // about the frame.
    if (in.Failed()) break;
    if (!InRange(f.frameTime, 0.0f, Replay::kMaxFrameTime)) {
      in.Fail(frame + " lasts " + std::to_string(f.frameTime) + " s, outside 0 to 1 s");
    } else if (!InRange(f.stick.x, -1.0f, 1.0f) || !InRange(f.stick.y, -1.0f, 1.0f)) {
      in.Fail(frame + " holds the stick outside -1 to 1");
    } else if (!InRange(f.camera.x, -Replay::kMaxControl, Replay::kMaxControl) ||
               !InRange(f.camera.y, -Replay::kMaxControl, Replay::kMaxControl)) {
      in.Fail(frame + " turns the camera by an impossible amount");
    }
    // A frame that failed a range check is still added, but the failure ends the loop and refuse
    // then drops all the frames.
    r.frames.push_back(f);
    last = f;
  }
  // Taken before the sum is read, so the hash covers the bytes from the magic to the last frame,
  // as in Write.
  const size_t summed = in.At();
  const uint64_t sum = in.Uint<uint64_t>("the check sum");
  // Reported ahead of a wrong sum, because it names the field or frame at fault.
  if (in.Failed()) return refuse("damaged replay: " + in.error);
  if (sum != Fnv1a(bytes.substr(0, summed))) return refuse("damaged replay: the check sum does not match");
  if (in.Left() != 0)
    return refuse("damaged replay: " + std::to_string(in.Left()) + " bytes after the check sum");
  result.ok = true;
  return result;
}

ReplayReadResult ReadReplayFile(const std::string& path, std::string_view gameVersion) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    ReplayReadResult r;
    r.error = "cannot read the replay file (" + std::string(std::strerror(errno)) + ")";
    return r;
  }
  // A replay is at most a few megabytes; anything far larger is refused before it is read whole.
  file.seekg(0, std::ios::end);
  const std::streamoff size = file.tellg();
  file.seekg(0, std::ios::beg);
  constexpr std::streamoff kLargest = 256LL * 1024 * 1024;
  // A position of -1 means the size could not be found; it must not reach the cast to size_t
  // below, where it would become a huge length.
  if (size < 0 || size > kLargest) {
    ReplayReadResult r;
    r.error = size < 0 ? "cannot read the replay file" : "the file is over 256 MB, far more than any replay";
    return r;
  }
  std::string bytes(static_cast<size_t>(size), '\0');
  file.read(bytes.data(), size);
  // Reading fewer bytes than asked sets the fail state, so a file that shrank meanwhile is not
  // parsed with zeros at its end. An empty file passes here and is refused by ReadReplay for its
  // missing magic.
  if (!file) {
    ReplayReadResult r;
    r.error = "cannot read the replay file";
    return r;
  }
  return ReadReplay(bytes, gameVersion);
}

std::string WriteReplayFile(const std::string& path, const Replay& replay) {
  const std::string bytes = replay.Write();
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (file) file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what is still buffered, so a disk that fills up at the end shows in the
  // stream's state before the test below.
  if (file) file.close();
  if (!file) return "could not write the replay to " + path + " (" + std::strerror(errno) + ")";
  return {};
}

}  // namespace romp
