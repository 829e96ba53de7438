/*
 * Checks that messages written by encode come back from decode unchanged, that malformed frames
 * are refused, and that room codes and server addresses are read from typed text as expected. The
 * protocol tests start from sample, then change a field or the raw bytes before decoding. The room
 * code and address tests walk tables in which a null result means the text must be refused. The
 * tests share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include "platform/net/Address.h"
#include "platform/net/Protocol.h"
#include "platform/net/RoomCode.h"

using namespace rb::net;

namespace {

// Fills the fields without regard to which of them a kind carries, so one helper serves all the
// kinds. The empty entry in the middle of inputs would show up a decoder that dropped or merged
// entries.
Message sample(Kind kind) {
  Message m;
  m.kind = kind;
  m.code = "7K3M9QXZ";
  m.token.assign(kTokenBytes, 0xa5);
  m.player = 2;
  m.seed = 0x0123456789abcdefull;
  m.tick = 123456;
  m.digest = 0xfedcba9876543210ull;
  m.other = 42;
  m.time = 99999;
  m.rtt = 150;
  m.colour = 0x2973f2;
  m.colour2 = 0xeb3833;
  m.input = {1, 2, 3, 250};
  m.inputs = {{1}, {}, {2, 3}};
  m.reason = "no room has that code";
  return m;
}

// Kept by hand: a kind missing from this list gets no round trip and no cut test.
const Kind kEveryKind[] = {Kind::Host,     Kind::Join,        Kind::Rejoin,   Kind::Input,     Kind::Digest,
                           Kind::Ping,     Kind::Finished,    Kind::RoomCreated, Kind::Joined, Kind::Start,
                           Kind::PeerInput, Kind::Pong,       Kind::OutOfStep, Kind::PeerDropped, Kind::PeerBack,
                           Kind::PeerLost, Kind::PeerLeft,    Kind::LogChunk, Kind::Rejoined, Kind::Refused};

}  // namespace

// Every kind reads back as written, and every shorter cut of it, and the
// same frame with a byte more, is refused instead of read as something else.
TEST(Protocol, EveryKindRoundTripsAndEveryCutIsRefused) {
  for (Kind k : kEveryKind) {
    SCOPED_TRACE(static_cast<int>(k));
    const auto bytes = encode(sample(k));
    const Decoded d = decode(bytes);
    ASSERT_TRUE(d.ok) << d.error;
    EXPECT_EQ(d.message.kind, k);
    // Encoding the decoded message again compares whatever fields the kind puts on the wire,
    // without naming them here. A field that encode leaves out is not noticed.
    EXPECT_EQ(encode(d.message), bytes);
    for (size_t n = 0; n < bytes.size(); ++n) EXPECT_FALSE(decode(bytes.data(), n).ok) << "cut at " << n;
    auto longer = bytes;
    longer.push_back(0);
    EXPECT_FALSE(decode(longer).ok);
  }
}

TEST(Protocol, FieldsSurviveTheTrip) {
  const Decoded d = decode(encode(sample(Kind::LogChunk)));
  ASSERT_TRUE(d.ok);
  EXPECT_EQ(d.message.player, 2);
  EXPECT_EQ(d.message.tick, 123456u);
  EXPECT_EQ(d.message.inputs, sample(Kind::LogChunk).inputs);
  const Decoded o = decode(encode(sample(Kind::OutOfStep)));
  EXPECT_EQ(o.message.digest, 0xfedcba9876543210ull);
  EXPECT_EQ(o.message.other, 42u);
}

TEST(Protocol, RefusesWhatNoPeerOfOursSends) {
  struct Case {
    const char* what;
    std::vector<uint8_t> frame;
  };
  // Makes one change to a good sample, so that a refusal can be put down to that change. It relies
  // on encode writing the bad value as it stands.
  auto with = [](Kind k, auto change) {
    Message m = sample(k);
    change(m);
    return encode(m);
  };
  // Frames built by hand begin with the version byte and the kind byte, and for Input a length
  // follows. The length 200 has just two bytes after it.
  const Case cases[] = {
      {"empty", {}},
      {"unknown kind", {kProtocolVersion, 0x30}},
      {"player 3", with(Kind::PeerInput, [](Message& m) { m.player = 3; })},
      {"player 0", with(Kind::Start, [](Message& m) { m.player = 0; })},
      {"code with a slash", with(Kind::Join, [](Message& m) { m.code = "../../x"; })},
      {"empty code", with(Kind::Join, [](Message& m) { m.code = ""; })},
      {"short token", with(Kind::Rejoin, [](Message& m) { m.token.resize(4); })},
      {"input length past its bytes", {kProtocolVersion, static_cast<uint8_t>(Kind::Input), 200, 1, 2}},
      {"input longer than an input", {kProtocolVersion, static_cast<uint8_t>(Kind::Input), 33}},
      {"a colour past six hex digits", with(Kind::Host, [](Message& m) { m.colour = 0x1000000; })},
  };
  for (const Case& c : cases) EXPECT_FALSE(decode(c.frame).ok) << c.what;
}

// Another version is refused with one line naming both, and its refusal
// (whose layout every version keeps) is still read.
TEST(Protocol, AnotherVersionIsNamed) {
  auto bytes = encode(sample(Kind::Join));
  bytes[0] = kProtocolVersion + 1;
  const Decoded d = decode(bytes);
  EXPECT_FALSE(d.ok);
  EXPECT_NE(d.error.find("version " + std::to_string(kProtocolVersion)), std::string::npos) << d.error;
  EXPECT_NE(d.error.find("version " + std::to_string(kProtocolVersion + 1)), std::string::npos) << d.error;
  EXPECT_EQ(d.error.find('\n'), std::string::npos);

  auto refusal = encode(sample(Kind::Refused));
  refusal[0] = 9;
  const Decoded r = decode(refusal);
  EXPECT_EQ(r.message.kind, Kind::Refused);
  EXPECT_NE(r.message.reason.find("no room has that code"), std::string::npos);
}

TEST(Protocol, RefusalTextCannotCarryControlCharacters) {
  Message m = sample(Kind::Refused);
  // Escape and newline each become one question mark and printable text stays, so seven characters
  // remain seven.
  m.reason = "a\x1b[2Jb\n";
  EXPECT_EQ(decode(encode(m)).message.reason, "a?[2Jb?");
}

TEST(RoomCode, FortyBitsInEightCharactersAndForgivingToType) {
  // Five bytes are 40 bits, five for each of eight characters. Five one bits make 31, written as
  // Z, and five zero bits are written as 0.
  const uint8_t all[5] = {0xff, 0xff, 0xff, 0xff, 0xff};
  const uint8_t none[5] = {0, 0, 0, 0, 0};
  const uint8_t some[5] = {0x12, 0x34, 0x56, 0x78, 0x9a};
  EXPECT_EQ(room_code(all), "ZZZZZZZZ");
  EXPECT_EQ(room_code(none), "00000000");
  const std::string code = room_code(some);
  EXPECT_EQ(code.size(), 8u);
  EXPECT_EQ(normalise_room_code(shown_room_code(code)), code);
  // Dashes and spaces are dropped, letters become capitals, o reads as 0, and i and l read as 1.
  // What is left must be eight characters long, and U is not accepted.
  struct Case {
    const char* typed;
    const char* code;  // nullptr: refused
  } cases[] = {
      {"abcd-efgh", "ABCDEFGH"}, {" ab cd ef gh ", "ABCDEFGH"}, {"oOiIlL12", "00111112"},
      {"ABCDEFG", nullptr},      {"ABCDEFGHJ", nullptr},       {"ABCDEFG!", nullptr},
      {"ABCDEFGU", nullptr},     {"", nullptr},
  };
  for (const Case& c : cases) {
    const auto got = normalise_room_code(c.typed);
    if (c.code) EXPECT_EQ(got, std::optional<std::string>(c.code)) << c.typed;
    else EXPECT_FALSE(got) << c.typed;
  }
}

TEST(Address, ForServersAndClients) {
  // A bare number is a port on the default host given to parse_address. A missing port becomes 80
  // for ws and 443 for wss, and a missing path becomes a slash. 70000 is past the highest port,
  // 65535.
  struct Case {
    const char* text;
    const char* url;  // nullptr: refused
  } cases[] = {
      {"8080", "ws://127.0.0.1:8080/"},
      {"0.0.0.0:9000", "ws://0.0.0.0:9000/"},
      {"[::1]:7000", "ws://[::1]:7000/"},
      {"ws://game.example:81/rooms", "ws://game.example:81/rooms"},
      {"wss://game.example/", "wss://game.example:443/"},
      {"ws://game.example", "ws://game.example:80/"},
      {"host:70000", nullptr},
      {"host:", nullptr},
      {"host:-1", nullptr},
      {"[::1]7000", nullptr},
      {"ws://bad host:80/", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    std::string why;
    const auto a = rb::net::parse_address(c.text, "127.0.0.1", why);
    if (c.url) {
      ASSERT_TRUE(a) << c.text << ": " << why;
      EXPECT_EQ(a->url(), c.url) << c.text;
    } else {
      EXPECT_FALSE(a) << c.text;
      EXPECT_FALSE(why.empty()) << c.text;
    }
  }
}
