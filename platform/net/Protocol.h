#pragma once
// The messages of an online duel, as small binary frames. Every frame starts
// with the protocol version and the message kind, then the kind's fields in
// a fixed order (integers little-endian, strings and blobs after a length).
//
// Two rules keep a game of another version understood well enough to be told
// so: the first two bytes never change meaning, and a Refused frame (kind 0x7f,
// then a length and a line of text) keeps its layout in every version.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace rb::net {

// 2: a match may be played again in its room, and a player who leaves on
// purpose is told to the other (PeerLeft).
inline constexpr uint8_t kProtocolVersion = 2;
// Frames a client sends are small; the server cuts off a sender of more.
inline constexpr size_t kMaxClientFrame = 256;
// Server frames may carry a stretch of a room's input log.
inline constexpr size_t kMaxServerFrame = 64 * 1024;
// One player's input for one tick, as the match encodes it.
inline constexpr size_t kMaxInputBytes = 32;
inline constexpr size_t kTokenBytes = 16;
// Set on a Join's colour by a game whose player can still pick another: the
// server refuses the join (kColourTaken) rather than seat a second tank of
// player 1's colour. Without it the two are shown apart in the match.
inline constexpr uint32_t kColourMustDiffer = 1u << 24;
inline constexpr uint32_t kColourBits = 0xffffff;

// Refusals a game tells apart for its player.
inline constexpr const char* kNoSuchRoom = "no room has that code";
inline constexpr const char* kRoomFull = "that room already has two players";
inline constexpr const char* kColourTaken = "player 1 already plays in that colour";

enum class Kind : uint8_t {
  // client -> server
  Host = 0x01,     // colour: make a room; the sender is player 1
  Join = 0x02,     // code, colour
  Rejoin = 0x03,   // code, token, colour: back after a drop
  Input = 0x04,    // input: the sender's next tick
  Digest = 0x05,   // tick, digest
  Ping = 0x06,     // time (the sender's clock, echoed back), rtt (its last measure + 1; 0: none yet)
  Finished = 0x07, // this player leaves the room on purpose (the match over, or left for the menu): no drop
  // server -> client
  RoomCreated = 0x41,  // code, token
  Joined = 0x42,       // code, token, player
  Start = 0x43,        // seed, player, tick, colour (player 1's), colour2: both players are in (the seed also draws the arenas)
  PeerInput = 0x44,    // player, tick, input
  Pong = 0x45,         // time (echoed), rtt (the other player's, as it sent it)
  OutOfStep = 0x46,    // tick, digest (player 1's), other (player 2's)
  PeerDropped = 0x47,  // player: went silent; the match waits
  PeerBack = 0x48,     // player
  PeerLost = 0x49,     // player: never came back and loses
  LogChunk = 0x4a,     // player, tick (of the first), inputs: a stretch of the room's log on a rejoin
  Rejoined = 0x4b,     // as Start; tick: the player's own inputs so far. After the log, in LogChunks
  PeerLeft = 0x4c,     // player: left the room on purpose (sent Finished)
  Refused = 0x7f,      // reason
};

struct Message {
  Kind kind = Kind::Ping;
  uint8_t version = kProtocolVersion;
  std::string code;
  std::vector<uint8_t> token;   // kTokenBytes when present
  uint8_t player = 0;           // 1 or 2
  uint64_t seed = 0;
  uint32_t tick = 0;
  uint64_t digest = 0;
  uint64_t other = 0;
  uint32_t time = 0;
  uint16_t rtt = 0;             // milliseconds
  uint32_t colour = 0, colour2 = 0;  // 0xRRGGBB: a player's tank colour, chosen on its own device
  std::vector<uint8_t> input;   // at most kMaxInputBytes
  std::vector<std::vector<uint8_t>> inputs;  // LogChunk
  std::string reason;
};

std::vector<uint8_t> encode(const Message& m);

struct Decoded {
  bool ok = false;
  Message message;
  std::string error;  // when not ok: one line saying why
};
// Reads one frame. Never trusts a length: a frame that is short, long, of an
// unknown kind or of another version is refused with a reason. A Refused
// frame of another version is still read, so its text can be shown.
Decoded decode(const uint8_t* data, size_t size);
inline Decoded decode(const std::vector<uint8_t>& bytes) { return decode(bytes.data(), bytes.size()); }

// The line both sides show when versions differ.
std::string version_mismatch(uint8_t theirs);

}  // namespace rb::net
