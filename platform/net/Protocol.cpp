/*
 * Packs a Message into a binary frame and reads one back. encode and decode each switch on the
 * kind and must name the same fields, in the same order and widths, or the two ends misread each
 * other. Writer puts down the two header bytes and then the fields; Reader starts behind the
 * header and remembers the first failed read, so decode can read a whole kind and check once at
 * the end. encode cuts overlong fields to their limit, while decode refuses them, then checks
 * players, codes, tokens and colours before it sets ok.
 */
#include "platform/net/Protocol.h"

#include <algorithm>

namespace rb::net {

namespace {

// Texts and blobs carry their length in one byte, so no limit handed to blob may exceed 255.
constexpr size_t kMaxCode = 16;
constexpr size_t kMaxReason = 200;
constexpr size_t kMaxChunkInputs = 4096;

class Writer {
 public:
  explicit Writer(const Message& m) { out_ = {m.version, static_cast<uint8_t>(m.kind)}; }
  template <class T>
  void uint(T v) {
    // Low byte first, as many bytes as T has: a uint16_t of 0x0102 goes out as 02 01. The type of
    // the Message field thus sets the layout, and changing it changes the protocol.
    for (size_t i = 0; i < sizeof(T); ++i) out_.push_back(static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i)));
  }
  // Anything past max is dropped without a sign to the caller.
  void blob(const uint8_t* p, size_t n, size_t max) {
    if (n > max) n = max;
    out_.push_back(static_cast<uint8_t>(n));
    out_.insert(out_.end(), p, p + n);
  }
  void text(const std::string& s, size_t max) { blob(reinterpret_cast<const uint8_t*>(s.data()), s.size(), max); }
  void bytes(const std::vector<uint8_t>& b, size_t max) { blob(b.data(), b.size(), max); }
  // Leaves the writer empty, header included, so it serves for one frame.
  std::vector<uint8_t> take() { return std::move(out_); }

 private:
  std::vector<uint8_t> out_;
};

// Reads fields in order without ever passing the end. After one failure each later read gives 0 or
// an empty value, so no result counts until ok or done has been asked.
class Reader {
 public:
  // Starts behind version and kind, so n must be at least 2: with less, the subtraction in need
  // would wrap round. decode checks that first.
  Reader(const uint8_t* p, size_t n) : p_(p), n_(n), at_(2) {}
  bool ok() const { return ok_; }
  bool done() const { return ok_ && at_ == n_; }
  template <class T>
  T uint() {
    if (!need(sizeof(T))) return 0;
    uint64_t v = 0;
    for (size_t i = 0; i < sizeof(T); ++i) v |= static_cast<uint64_t>(p_[at_ + i]) << (8 * i);
    at_ += sizeof(T);
    return static_cast<T>(v);
  }
  std::vector<uint8_t> bytes(size_t max) {
    const size_t len = uint<uint8_t>();
    // A length above max is a failure here, not a cut, since the bytes after it could no longer be
    // told apart.
    if (len > max) ok_ = false;
    if (!ok_ || !need(len)) return {};
    std::vector<uint8_t> b(p_ + at_, p_ + at_ + len);
    at_ += len;
    return b;
  }
  std::string text(size_t max) {
    const auto b = bytes(max);
    return std::string(b.begin(), b.end());
  }

 private:
  const uint8_t* p_;
  size_t n_, at_;
  bool ok_ = true;
  bool need(size_t k) {
    // at_ never passes n_, so the difference cannot wrap, however large k is.
    if (!ok_ || n_ - at_ < k) ok_ = false;
    return ok_;
  }
};

// Room codes are typed by people: only letters and digits.
bool plain_code(const std::string& s) {
  // Lower case fails as well: "ab12" is refused where "AB12" passes, so codes must be upper-cased
  // before they are sent.
  if (s.empty()) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))) return false;
  return true;
}

// A line for people: printable ASCII only, so a peer cannot write control
// characters into a terminal or a log.
std::string printable(std::string s) {
  for (char& c : s)
    if (c < 0x20 || c > 0x7e) c = '?';
  return s;
}

}  // namespace

std::string version_mismatch(uint8_t theirs) {
  return "online play needs the same version on both ends: this game speaks version " +
         std::to_string(kProtocolVersion) + ", the other end version " + std::to_string(theirs);
}

// Nothing is validated here: a bad player number or an empty token is written as it stands, and
// the receiving decode refuses it.
std::vector<uint8_t> encode(const Message& m) {
  Writer w(m);
  switch (m.kind) {
    case Kind::Finished:
      break;
    case Kind::Host:
      w.uint(m.colour);
      break;
    case Kind::Join:
      w.text(m.code, kMaxCode);
      w.uint(m.colour);
      break;
    case Kind::Rejoin:
      w.text(m.code, kMaxCode);
      w.bytes(m.token, kTokenBytes);
      w.uint(m.colour);
      break;
    case Kind::Input:
      w.bytes(m.input, kMaxInputBytes);
      break;
    case Kind::Digest:
      w.uint(m.tick);
      w.uint(m.digest);
      break;
    case Kind::Ping:
    case Kind::Pong:
      w.uint(m.time);
      w.uint(m.rtt);
      break;
    case Kind::RoomCreated:
      w.text(m.code, kMaxCode);
      w.bytes(m.token, kTokenBytes);
      break;
    case Kind::Joined:
      w.text(m.code, kMaxCode);
      w.bytes(m.token, kTokenBytes);
      w.uint(m.player);
      break;
    case Kind::Start:
    case Kind::Rejoined:
      w.uint(m.seed);
      w.uint(m.player);
      w.uint(m.tick);
      w.uint(m.colour);
      w.uint(m.colour2);
      break;
    case Kind::PeerInput:
      w.uint(m.player);
      w.uint(m.tick);
      w.bytes(m.input, kMaxInputBytes);
      break;
    case Kind::OutOfStep:
      w.uint(m.tick);
      w.uint(m.digest);
      w.uint(m.other);
      break;
    case Kind::PeerDropped:
    case Kind::PeerBack:
    case Kind::PeerLost:
    case Kind::PeerLeft:
      w.uint(m.player);
      break;
    case Kind::LogChunk: {
      w.uint(m.player);
      w.uint(m.tick);
      // Inputs past the limit are left out, so a longer log needs several chunks, each with the
      // tick of its own first input.
      const size_t n = std::min(m.inputs.size(), kMaxChunkInputs);
      // The cast fixes the count at two bytes, as decode reads it; a bare size_t would be written
      // at its full width.
      w.uint(static_cast<uint16_t>(n));
      for (size_t i = 0; i < n; ++i) w.bytes(m.inputs[i], kMaxInputBytes);
      break;
    }
    case Kind::Refused:
      w.text(m.reason, kMaxReason);
      break;
  }
  return w.take();
}

// The message may be partly filled when ok is false. OnlineSession relies on that: it looks at
// kind and reason to show a refusal from another version.
Decoded decode(const uint8_t* data, size_t size) {
  Decoded d;
  if (!data || size < 2) {
    d.error = "a frame too short to carry a version and a kind";
    return d;
  }
  Message& m = d.message;
  m.version = data[0];
  // Any byte may be cast, as Kind has a fixed underlying type; unknown values end in the default
  // case below.
  m.kind = static_cast<Kind>(data[1]);
  if (size > kMaxServerFrame) {
    d.error = "a frame of " + std::to_string(size) + " bytes, above the largest there is";
    return d;
  }
  Reader r(data, size);
  // Tested before any field is read, because another version may lay out its fields differently.
  if (m.version != kProtocolVersion) {
    // Another version's refusal still says why, in its own words.
    if (m.kind == Kind::Refused) {
      m.reason = printable(r.text(kMaxReason));
      // ok rather than done: bytes after the text are let pass here. The frame still counts as not
      // ok; only its reason is filled in.
      if (r.ok()) d.message.reason = version_mismatch(m.version) + " (it says: " + m.reason + ")";
    }
    d.error = version_mismatch(m.version);
    return d;
  }
  switch (m.kind) {
    case Kind::Finished:
      break;
    case Kind::Host:
      m.colour = r.uint<uint32_t>();
      break;
    case Kind::Join:
      m.code = r.text(kMaxCode);
      m.colour = r.uint<uint32_t>();
      break;
    case Kind::Rejoin:
      m.code = r.text(kMaxCode);
      m.token = r.bytes(kTokenBytes);
      m.colour = r.uint<uint32_t>();
      break;
    case Kind::Input:
      m.input = r.bytes(kMaxInputBytes);
      break;
    case Kind::Digest:
      m.tick = r.uint<uint32_t>();
      m.digest = r.uint<uint64_t>();
      break;
    case Kind::Ping:
    case Kind::Pong:
      m.time = r.uint<uint32_t>();
      m.rtt = r.uint<uint16_t>();
      break;
    case Kind::RoomCreated:
      m.code = r.text(kMaxCode);
      m.token = r.bytes(kTokenBytes);
      break;
    case Kind::Joined:
      m.code = r.text(kMaxCode);
      m.token = r.bytes(kTokenBytes);
      m.player = r.uint<uint8_t>();
      break;
    case Kind::Start:
    case Kind::Rejoined:
      m.seed = r.uint<uint64_t>();
      m.player = r.uint<uint8_t>();
      m.tick = r.uint<uint32_t>();
      m.colour = r.uint<uint32_t>();
      m.colour2 = r.uint<uint32_t>();
      break;
    case Kind::PeerInput:
      m.player = r.uint<uint8_t>();
      m.tick = r.uint<uint32_t>();
      m.input = r.bytes(kMaxInputBytes);
      break;
    case Kind::OutOfStep:
      m.tick = r.uint<uint32_t>();
      m.digest = r.uint<uint64_t>();
      m.other = r.uint<uint64_t>();
      break;
    case Kind::PeerDropped:
    case Kind::PeerBack:
    case Kind::PeerLost:
    case Kind::PeerLeft:
      m.player = r.uint<uint8_t>();
      break;
    case Kind::LogChunk: {
      m.player = r.uint<uint8_t>();
      m.tick = r.uint<uint32_t>();
      const size_t n = r.uint<uint16_t>();
      if (n > kMaxChunkInputs) {
        d.error = "a log stretch of " + std::to_string(n) + " inputs, above the most one frame carries";
        return d;
      }
      // Stopping at the first failed read keeps a false count cheap: a frame that claims 4096
      // inputs but holds two adds one empty entry and ends.
      for (size_t i = 0; i < n && r.ok(); ++i) m.inputs.push_back(r.bytes(kMaxInputBytes));
      break;
    }
    case Kind::Refused:
      m.reason = printable(r.text(kMaxReason));
      break;
    default:
      d.error = "a frame of unknown kind " + std::to_string(data[1]);
      return d;
  }
  // The fields must fill the frame exactly: a Finished of three bytes has one left over, and an
  // Input that announces five bytes but brings three is cut short.
  if (!r.done()) {
    d.error = r.ok() ? "a frame with bytes left over after its fields" : "a frame cut short inside its fields";
    return d;
  }
  const bool has_player = m.kind == Kind::Joined || m.kind == Kind::Start || m.kind == Kind::Rejoined ||
                          m.kind == Kind::PeerInput || m.kind == Kind::PeerDropped || m.kind == Kind::PeerBack ||
                          m.kind == Kind::PeerLost || m.kind == Kind::PeerLeft || m.kind == Kind::LogChunk;
  // Receivers index arrays with player - 1, so 0 or 3 must not get through. Kinds without a player
  // keep the default 0 and are not tested.
  if (has_player && m.player != 1 && m.player != 2) {
    d.error = "a frame naming player " + std::to_string(m.player) + ", not 1 or 2";
    return d;
  }
  const bool has_code = m.kind == Kind::Join || m.kind == Kind::Rejoin || m.kind == Kind::RoomCreated ||
                        m.kind == Kind::Joined;
  if (has_code && !plain_code(m.code)) {
    d.error = "a room code that is not letters and digits";
    return d;
  }
  const bool has_token = m.kind == Kind::Rejoin || m.kind == Kind::RoomCreated || m.kind == Kind::Joined;
  // Reader only caps the length, so a shorter token would come this far.
  if (has_token && m.token.size() != kTokenBytes) {
    d.error = "a player token of the wrong length";
    return d;
  }
  // A join may ask for its colour to be refused rather than changed.
  const uint32_t flags = m.kind == Kind::Join ? kColourMustDiffer : 0;
  // A Join of 0x1ff0000 passes, and the flag stays in colour for the receiver to read; in a Host
  // the same value is refused. Kinds without colours hold 0 and pass.
  if ((m.colour & ~flags) > kColourBits || m.colour2 > kColourBits) {
    d.error = "a colour that is not six hex digits";
    return d;
  }
  d.ok = true;
  return d;
}

}  // namespace rb::net
