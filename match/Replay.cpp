/*
 * Turns a recorded match into a compact byte string and back. encode_replay writes a header, the
 * ticks as differences from the tick before, the digests, and a checksum over all of it.
 * decode_replay checks size and checksum first, then reads the same fields in the same order
 * through Reader, refusing values out of range. Writer and Reader have to change together, and a
 * new layout needs a new format number.
 */
#include "match/Replay.h"

#include <cmath>
#include <cstring>

namespace Complete {

namespace {

constexpr char kMagic[8] = {'R', 'B', 'R', 'E', 'P', 'L', 'A', 'Y'};
constexpr uint8_t kFormat = 2;  // 2 added the clock at tick 0; 1 is still read
// Used on both sides: the encoder cuts texts to this length, and the reader refuses longer ones.
constexpr size_t kMaxText = 64;
constexpr float kMaxStick = 2.0f;

// What changed in a tick, one bit a field; kRun stands alone before a count
// of ticks the same as the one before.
enum : uint8_t { kH1 = 1, kV1 = 2, kFlags1 = 4, kH2 = 8, kV2 = 16, kFlags2 = 32, kPause = 64, kRun = 128 };

uint64_t checksum(std::string_view bytes) { return replay_checksum(bytes); }

// Copies the bit pattern, so a clock value comes back exactly, with no rounding through text.
uint64_t double_bits(double d) {
  uint64_t u;
  std::memcpy(&u, &d, sizeof u);
  return u;
}
double bits_double(uint64_t u) {
  double d;
  std::memcpy(&d, &u, sizeof d);
  return d;
}

class Writer {
 public:
  std::string out;
  void byte(uint8_t b) { out.push_back(static_cast<char>(b)); }
  // Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC
  // 0x02. Small counts and steps take a single byte.
  void varint(uint64_t v) {
    while (v >= 0x80) {
      byte(static_cast<uint8_t>(v | 0x80));
      v >>= 7;
    }
    byte(static_cast<uint8_t>(v));
  }
  // Lowest byte first by shifting, so the file is the same whatever the machine's byte order.
  void u64(uint64_t v) {
    for (int i = 0; i < 8; ++i) byte(static_cast<uint8_t>(v >> (8 * i)));
  }
  void f32(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    for (int i = 0; i < 4; ++i) byte(static_cast<uint8_t>(bits >> (8 * i)));
  }
  void text(const std::string& s) {
    varint(s.size());
    out += s;
  }
};

// Reading past the end clears ok and yields zeros, and ok is never set again. Callers can
// therefore read several fields in a row and test it once.
class Reader {
 public:
  explicit Reader(std::string_view in) : in_(in) {}
  bool ok = true;
  bool done() const { return at_ >= in_.size(); }
  uint8_t byte() {
    if (at_ >= in_.size()) {
      ok = false;
      return 0;
    }
    return static_cast<uint8_t>(in_[at_++]);
  }
  uint64_t varint() {
    uint64_t v = 0;
    // Ten bytes at most; a number still unfinished after that counts as damage.
    for (int shift = 0; shift < 64 && ok; shift += 7) {
      const uint8_t b = byte();
      v |= static_cast<uint64_t>(b & 0x7f) << shift;
      if (!(b & 0x80)) return v;
    }
    ok = false;
    return 0;
  }
  uint64_t u64() {
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(byte()) << (8 * i);
    return v;
  }
  float f32() {
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(byte()) << (8 * i);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
  }
  std::string text() {
    const uint64_t n = varint();
    // Compared with the bytes left, not by adding n to the position, which a huge n could
    // overflow.
    if (!ok || n > kMaxText || n > in_.size() - at_) {
      ok = false;
      return {};
    }
    std::string s(in_.substr(at_, n));
    at_ += n;
    return s;
  }

 private:
  std::string_view in_;
  size_t at_ = 0;
};

// Bit 1 is the fire button, 2 the fire key and 4 the second key: button and second key together
// give 5.
uint8_t flags_of(const PlayerInput& p) {
  return static_cast<uint8_t>((p.fire_button ? 1 : 0) | (p.fire_key ? 2 : 0) | (p.second_key ? 4 : 0));
}
void set_flags(PlayerInput& p, uint8_t f) {
  p.fire_button = f & 1;
  p.fire_key = f & 2;
  p.second_key = f & 4;
}
// Compares bits, not values: 0.0 and -0.0 count as different, so playback gets exactly what was
// recorded.
bool same_bits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A stick never reads more than full: anything else (NaN, infinities) is
// no recording, and would only break the match it is fed to.
bool stick_value(float v) { return v >= -kMaxStick && v <= kMaxStick; }

// Writes the mask, then only the fields whose bit is set, in the order the decoder reads them.
// Pause has no data of its own; its bit is the value.
void write_tick(Writer& w, const TickInput& prev, const TickInput& t) {
  const PlayerInput &a = t.player[0], &b = t.player[1];
  uint8_t mask = 0;
  if (!same_bits(a.h, prev.player[0].h)) mask |= kH1;
  if (!same_bits(a.v, prev.player[0].v)) mask |= kV1;
  if (flags_of(a) != flags_of(prev.player[0])) mask |= kFlags1;
  if (!same_bits(b.h, prev.player[1].h)) mask |= kH2;
  if (!same_bits(b.v, prev.player[1].v)) mask |= kV2;
  if (flags_of(b) != flags_of(prev.player[1])) mask |= kFlags2;
  if (t.pause) mask |= kPause;
  w.byte(mask);
  if (mask & kH1) w.f32(a.h);
  if (mask & kV1) w.f32(a.v);
  if (mask & kFlags1) w.byte(flags_of(a));
  if (mask & kH2) w.f32(b.h);
  if (mask & kV2) w.f32(b.v);
  if (mask & kFlags2) w.byte(flags_of(b));
}

// A tick with a pause press never counts as unchanged, because a run repeats the earlier tick with
// pause off.
bool unchanged(const TickInput& prev, const TickInput& t) {
  for (int i = 0; i < 2; ++i)
    if (!same_bits(t.player[i].h, prev.player[i].h) || !same_bits(t.player[i].v, prev.player[i].v) ||
        flags_of(t.player[i]) != flags_of(prev.player[i]))
      return false;
  return !t.pause;
}

}  // namespace

// The 64-bit FNV-1a hash: it detects damage, but is no protection against deliberate changes.
uint64_t replay_checksum(std::string_view bytes) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : bytes) h = (h ^ c) * 0x100000001b3ull;
  return h;
}

std::string encode_replay(const Replay& r) {
  Writer w;
  w.out.append(kMagic, sizeof kMagic);
  w.byte(kFormat);
  w.text(r.version.substr(0, kMaxText));
  w.text(r.scene.substr(0, kMaxText));
  w.text(r.bots.substr(0, kMaxText));
  w.u64(r.seed);
  w.u64(r.draws);
  w.byte(r.opened_in_a_frame ? 1 : 0);
  for (double d : {r.clock_time, r.clock_fixed_time, r.clock_accumulator}) w.u64(double_bits(d));
  w.varint(r.ticks.size());
  // Both sides start from a default TickInput, so the first tick is also stored as a difference.
  TickInput prev;
  for (size_t i = 0; i < r.ticks.size();) {
    size_t run = 0;
    while (i + run < r.ticks.size() && unchanged(prev, r.ticks[i + run])) ++run;
    if (run > 0) {
      // Ten ticks equal to prev take two bytes, 128 and 10.
      w.byte(kRun);
      w.varint(run);
      i += run;
      continue;
    }
    write_tick(w, prev, r.ticks[i]);
    prev = r.ticks[i];
    // A pause press belongs to one tick only, so it is not carried into the next comparison. The
    // decoder does the same.
    prev.pause = false;
    ++i;
  }
  w.varint(r.digests.size());
  long last = 0;
  for (const auto& [tick, digest] : r.digests) {
    // Ticks are stored as steps, so they have to be in rising order: digests at 60 and 120 are
    // written as 60 and 60.
    w.varint(static_cast<uint64_t>(tick - last));
    w.u64(digest);
    last = tick;
  }
  // The sum is taken before its own eight bytes are appended, so it covers everything ahead of
  // them.
  w.u64(checksum(w.out));
  return std::move(w.out);
}

// On failure returns false with a reason in why and leaves out untouched.
bool decode_replay(std::string_view bytes, Replay& out, std::string& why) {
  if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
    why = "not a replay file";
    return false;
  }
  // Tested before the checksum, so an oversized file is not hashed at all.
  if (bytes.size() > Replay::kMaxFileBytes) {
    why = "larger than any replay can be";
    return false;
  }
  // The least that can be taken apart: the magic, one format byte and the eight checksum bytes.
  if (bytes.size() < sizeof kMagic + 1 + 8) {
    why = "the replay is cut short";
    return false;
  }
  const std::string_view body = bytes.substr(0, bytes.size() - 8);
  Reader tail(bytes.substr(bytes.size() - 8));
  if (tail.u64() != checksum(body)) {
    why = "the replay is damaged or cut short (its checksum does not match)";
    return false;
  }
  Reader in(body.substr(sizeof kMagic));
  const uint8_t format = in.byte();
  if (format != kFormat && format != 1) {
    why = "a replay format this game does not read";
    return false;
  }
  Replay r;
  r.version = in.text();
  r.scene = in.text();
  r.bots = in.text();
  r.seed = in.u64();
  r.draws = in.u64();
  // Format 1 has none of these fields, so they keep the defaults of Replay.
  if (format >= 2) {
    const uint8_t opened = in.byte();
    if (opened > 1) {
      why = "the replay is damaged (how its match began)";
      return false;
    }
    r.opened_in_a_frame = opened == 1;
    r.clock_time = bits_double(in.u64());
    r.clock_fixed_time = bits_double(in.u64());
    r.clock_accumulator = bits_double(in.u64());
    if (!std::isfinite(r.clock_time) || !std::isfinite(r.clock_fixed_time) || !std::isfinite(r.clock_accumulator) ||
        r.clock_time < 0 || r.clock_fixed_time < 0 || r.clock_accumulator < 0 || r.clock_accumulator > 1) {
      why = "the replay is damaged (its clock)";
      return false;
    }
  }
  const uint64_t count = in.varint();
  // Has to come before the reserve below, which would otherwise allocate whatever count the file
  // claims.
  if (!in.ok || count > Replay::kMaxTicks) {
    why = "the replay is damaged (its length)";
    return false;
  }
  r.ticks.reserve(static_cast<size_t>(count));
  TickInput prev;
  while (in.ok && r.ticks.size() < count) {
    const uint8_t mask = in.byte();
    if (mask == kRun) {
      const uint64_t run = in.varint();
      // An empty run would make no progress, and one longer than the ticks still missing would
      // overshoot count. Leaving the loop early makes the size test below fail.
      if (run == 0 || run > count - r.ticks.size()) break;
      r.ticks.insert(r.ticks.end(), static_cast<size_t>(run), prev);
      continue;
    }
    // The run bit combined with field bits is something the encoder never writes.
    if (mask & kRun) break;
    TickInput t = prev;
    if (mask & kH1) t.player[0].h = in.f32();
    if (mask & kV1) t.player[0].v = in.f32();
    if (mask & kFlags1) set_flags(t.player[0], in.byte());
    if (mask & kH2) t.player[1].h = in.f32();
    if (mask & kV2) t.player[1].v = in.f32();
    if (mask & kFlags2) set_flags(t.player[1], in.byte());
    t.pause = mask & kPause;
    if (!stick_value(t.player[0].h) || !stick_value(t.player[0].v) || !stick_value(t.player[1].h) ||
        !stick_value(t.player[1].v))
      break;
    r.ticks.push_back(t);
    prev = t;
    prev.pause = false;
  }
  if (!in.ok || r.ticks.size() != count) {
    why = "the replay is damaged (its ticks)";
    return false;
  }
  const uint64_t checks = in.varint();
  // Allows one digest for each full kDigestEvery ticks and one more.
  if (!in.ok || checks > count / Replay::kDigestEvery + 1) {
    why = "the replay is damaged (its digests)";
    return false;
  }
  long tick = 0;
  for (uint64_t i = 0; i < checks && in.ok; ++i) {
    const uint64_t step = in.varint();
    // Bounds each step before it is cast and added to tick.
    if (!in.ok || step > count) {
      in.ok = false;
      break;
    }
    tick += static_cast<long>(step);
    r.digests.emplace_back(tick, in.u64());
  }
  // Bytes left over after the last digest are refused as well.
  if (!in.ok || !in.done()) {
    why = "the replay is damaged (its digests)";
    return false;
  }
  out = std::move(r);
  return true;
}

}  // namespace Complete
