/*
 * Drives a Relay directly, with no sockets and no real clock, to check rooms, refusals, limits,
 * dropped players and the ways a match ends. A client is just an id: connect announces it, and
 * send encodes a message, hands it to the relay and collects what the relay wants sent or closed.
 * The answers pile up in sent and closed until inbox or refusal takes a client's messages out. In
 * the fixture, time moves when a test changes now, and the relay sees it through tick or with the
 * next event.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/net/Relay.h"

using namespace rb::net;

namespace {

// A relay on a made-up clock with a counting random source, and clients
// that read what it sent them.
class RelayTest : public ::testing::Test {
 protected:
  // Each byte is the next multiple of 37 cut to eight bits: 37, 74, 111, and for the seventh 259 -
  // 256 = 3. As 37 is odd, the sequence repeats only after 256 bytes, and it is the same on every
  // run.
  Relay relay{RelayLimits{}, [this](uint8_t* out, size_t n) {
                for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(++counter_ * 37);
              }};
  double now = 100;
  std::vector<Delivery> sent;
  std::vector<ClientId> closed;

  void connect(ClientId id, const std::string& address = "10.0.0.1") { relay.connected(id, address, now); }
  void send(ClientId id, const Message& m) {
    const auto bytes = encode(m);
    relay.received(id, bytes.data(), bytes.size(), now);
    collect();
  }
  void send(ClientId id, Kind k) {
    Message m;
    m.kind = k;
    send(id, m);
  }
  // Moves the clock in small ticks and not in one jump, so timed events fall due one after
  // another; wait(1.1) makes about 22 ticks. What the relay sends is collected once, after the
  // last tick.
  void wait(double seconds) {
    // The server's timer runs every 50 ms.
    for (double t = 0; t < seconds; t += 0.05) {
      now += 0.05;
      relay.tick(now);
    }
    collect();
  }
  void collect() {
    for (auto& d : relay.take_deliveries()) sent.push_back(std::move(d));
    // The closed list is not emptied, so was_closed means closed at some time in this test. A
    // client that comes back therefore needs a new id.
    for (ClientId c : relay.take_closing()) closed.push_back(c);
  }
  // What `id` was sent since the last look, decoded.
  std::vector<Message> inbox(ClientId id) {
    std::vector<Message> got;
    // Takes this client's messages out in the order they were sent and leaves the others in place.
    // erase returns the next element, so the loop steps forward itself only when nothing was
    // removed.
    for (auto it = sent.begin(); it != sent.end();) {
      if (it->to == id) {
        const Decoded d = decode(it->frame);
        EXPECT_TRUE(d.ok) << d.error;
        got.push_back(d.message);
        it = sent.erase(it);
      } else {
        ++it;
      }
    }
    return got;
  }
  bool was_closed(ClientId id) const { return std::count(closed.begin(), closed.end(), id) > 0; }
  // Empties the client's whole inbox, so a later check cannot see messages that were waiting
  // beside the refusal. An empty text means no refusal was found.
  std::string refusal(ClientId id) {
    for (const Message& m : inbox(id))
      if (m.kind == Kind::Refused) return m.reason;
    return {};
  }

  // Host on 1, join on 2: returns the room's code.
  std::string start_room(ClientId host = 1, ClientId guest = 2) {
    // The host's Start message is left unread, so tests that count player 1's messages clear its
    // inbox first. The guest's inbox is read to the end here to find its token.
    connect(host);
    connect(guest, "10.0.0.2");
    send(host, Kind::Host);
    auto made = inbox(host);
    EXPECT_EQ(made.size(), 1u);
    const std::string code = made.at(0).code;
    token_of[host] = made.at(0).token;
    Message join;
    join.kind = Kind::Join;
    join.code = code;
    send(guest, join);
    for (const Message& m : inbox(guest))
      if (m.kind == Kind::Joined) token_of[guest] = m.token;
    return code;
  }
  // Sets no tick, because the relay numbers each player's inputs itself, from 0.
  void input(ClientId id, uint8_t value) {
    Message m;
    m.kind = Kind::Input;
    m.input = {value};
    send(id, m);
  }
  std::map<ClientId, std::vector<uint8_t>> token_of;

 private:
  int counter_ = 0;
};

}  // namespace

TEST_F(RelayTest, TwoPlayersGetOneSeedAndEachOthersInputsStampedWithTheirTicks) {
  connect(1);
  connect(2, "10.0.0.2");
  Message host_msg;
  host_msg.kind = Kind::Host;
  host_msg.colour = 0x2973f2;
  send(1, host_msg);
  auto made = inbox(1);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].kind, Kind::RoomCreated);
  EXPECT_EQ(made[0].code.size(), 8u);
  Message join;
  join.kind = Kind::Join;
  join.code = made[0].code;
  join.colour = 0xeb3833;
  send(2, join);
  auto guest = inbox(2);
  ASSERT_EQ(guest.size(), 2u);
  EXPECT_EQ(guest[0].kind, Kind::Joined);
  EXPECT_NE(guest[0].token, made[0].token);
  EXPECT_EQ(guest[1].kind, Kind::Start);
  EXPECT_EQ(guest[1].player, 2);
  auto host = inbox(1);
  ASSERT_EQ(host.size(), 1u);
  EXPECT_EQ(host[0].kind, Kind::Start);
  EXPECT_EQ(host[0].player, 1);
  EXPECT_EQ(host[0].seed, guest[1].seed);
  // Each side learns both colours, as each player chose its own.
  for (const Message& start : {host[0], guest[1]}) {
    EXPECT_EQ(start.colour, 0x2973f2u);
    EXPECT_EQ(start.colour2, 0xeb3833u);
  }

  input(1, 10);
  input(1, 11);
  input(2, 20);
  auto to_guest = inbox(2);
  ASSERT_EQ(to_guest.size(), 2u);
  EXPECT_EQ(to_guest[1].kind, Kind::PeerInput);
  EXPECT_EQ(to_guest[1].player, 1);
  // Player 1's second input has tick 1 while player 2's first has tick 0, so each player has a
  // count of its own.
  EXPECT_EQ(to_guest[1].tick, 1u);
  EXPECT_EQ(to_guest[1].input, std::vector<uint8_t>{11});
  auto to_host = inbox(1);
  ASSERT_EQ(to_host.size(), 1u);
  EXPECT_EQ(to_host[0].player, 2);
  EXPECT_EQ(to_host[0].tick, 0u);
}

TEST_F(RelayTest, AThirdPlayerIsRefusedAtOnceAndAWrongCodeOnlyAfterADelay) {
  const std::string code = start_room();
  connect(3, "10.0.0.3");
  Message join;
  join.kind = Kind::Join;
  join.code = code;
  send(3, join);
  EXPECT_EQ(refusal(3), "that room already has two players");
  EXPECT_TRUE(was_closed(3));

  connect(4, "10.0.0.4");
  join.code = code == "ZZZZZZZZ" ? "YYYYYYYY" : "ZZZZZZZZ";
  send(4, join);
  // No answer may have come after 0.8 seconds, and client 5 below must have one after 1.1, so the
  // delay has to end between the two.
  wait(0.8);
  EXPECT_TRUE(inbox(4).empty());
  EXPECT_FALSE(was_closed(4));
  // Asking again while waiting is cut off, not answered sooner.
  send(4, join);
  EXPECT_TRUE(was_closed(4));

  connect(5, "10.0.0.5");
  send(5, join);
  wait(1.1);
  EXPECT_EQ(refusal(5), "no room has that code");
  EXPECT_TRUE(was_closed(5));
}

// A game whose player can pick again asks to be refused player 1's colour;
// the room stays open for it, and a game that cannot pick again still gets
// in (the match shows the two apart).
TEST_F(RelayTest, AJoinMayAskToBeRefusedPlayerOnesColour) {
  connect(1);
  Message host;
  host.kind = Kind::Host;
  host.colour = 0x2973f2;
  send(1, host);
  const std::string code = inbox(1).at(0).code;
  Message join;
  join.kind = Kind::Join;
  join.code = code;
  // The flag travels inside the colour field, beside the bits of the colour itself.
  join.colour = 0x2973f2 | kColourMustDiffer;
  connect(2, "10.0.0.2");
  send(2, join);
  EXPECT_EQ(refusal(2), kColourTaken);
  EXPECT_TRUE(was_closed(2));

  join.colour = 0xeb3833 | kColourMustDiffer;
  connect(3, "10.0.0.3");
  send(3, join);
  const auto in = inbox(3);
  ASSERT_EQ(in.size(), 2u);
  EXPECT_EQ(in[1].kind, Kind::Start);
  EXPECT_EQ(in[1].colour2, 0xeb3833u);  // the flag is no part of the colour

  connect(4, "10.0.0.4");
  send(4, host);
  join.code = inbox(4).at(0).code;
  join.colour = 0x2973f2;
  connect(5, "10.0.0.5");
  send(5, join);
  const auto same = inbox(5);
  ASSERT_EQ(same.size(), 2u);
  EXPECT_EQ(same[0].kind, Kind::Joined);
}

TEST_F(RelayTest, OneAddressAsksForOnlySoManyRoomsAMinute) {
  for (ClientId id = 10; id < 10 + 20; ++id) {
    connect(id, "10.9.9.9");
    send(id, Kind::Host);
    EXPECT_FALSE(was_closed(id)) << id;
  }
  connect(99, "10.9.9.9");
  send(99, Kind::Host);
  EXPECT_NE(refusal(99).find("too many"), std::string::npos);
  connect(100, "10.8.8.8");
  send(100, Kind::Host);
  EXPECT_FALSE(was_closed(100));
  wait(61);
  connect(101, "10.9.9.9");
  send(101, Kind::Host);
  EXPECT_FALSE(was_closed(101));
}

// Whatever one client sends, it is the one cut off, and the room next door
// plays on.
TEST_F(RelayTest, BadSendersAreCutOffAndOtherRoomsPlayOn) {
  // Clients 1 and 2 are the room next door, left alone until the end, when an input must still
  // pass between them.
  start_room(1, 2);
  struct Case {
    const char* what;
    std::vector<uint8_t> frame;
    const char* reason;
  };
  std::vector<uint8_t> big(300, 0);
  big[0] = kProtocolVersion;
  big[1] = static_cast<uint8_t>(Kind::Input);
  std::vector<uint8_t> old_version = encode(Message{});
  old_version[0] = 0;
  Message pong;
  pong.kind = Kind::Pong;
  const Case cases[] = {
      {"oversized", big, "above the limit"},
      {"garbage", {kProtocolVersion, 0x99, 0x42}, "unknown kind"},
      {"cut short", {kProtocolVersion, static_cast<uint8_t>(Kind::Digest), 1, 2}, "cut short"},
      {"another version", old_version, "this game speaks version"},
      {"a server's frame", encode(pong), "server's message"},
  };
  ClientId id = 50;
  for (const Case& c : cases) {
    // The sender is cut off in each case, so the next case needs a fresh room; the senders' ids
    // run 50, 52, up to 58.
    start_room(id, id + 1);
    relay.received(id, c.frame.data(), c.frame.size(), now);
    collect();
    EXPECT_NE(refusal(id).find(c.reason), std::string::npos) << c.what;
    EXPECT_TRUE(was_closed(id)) << c.what;
    id += 2;
  }
  // A flood.
  start_room(200, 201);
  Message ping;
  ping.kind = Kind::Ping;
  const auto bytes = encode(ping);
  // The pings all arrive at the same instant, as now does not move. The loop stops once client 200
  // is closed, and the bound of 1000 ends it if that does not happen.
  for (int i = 0; i < 1000 && !was_closed(200); ++i) {
    relay.received(200, bytes.data(), bytes.size(), now);
    collect();
  }
  EXPECT_TRUE(was_closed(200));
  inbox(1);
  inbox(2);
  input(1, 7);
  const auto got = inbox(2);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].input, std::vector<uint8_t>{7});
  EXPECT_FALSE(was_closed(1));
  EXPECT_FALSE(was_closed(2));
}

TEST_F(RelayTest, DigestsThatDifferEndTheMatchForBoth) {
  start_room();
  inbox(1);
  inbox(2);
  Message d;
  d.kind = Kind::Digest;
  d.tick = 30;
  d.digest = 5;
  send(1, d);
  send(2, d);
  EXPECT_TRUE(inbox(1).empty());
  d.tick = 60;
  // Player 2 reports first here, yet digest must hold player 1's value and other player 2's. The
  // fields follow the seat, not the order of arrival.
  send(2, d);
  d.digest = 6;
  send(1, d);
  for (ClientId id : {1, 2}) {
    const auto got = inbox(id);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].kind, Kind::OutOfStep);
    EXPECT_EQ(got[0].tick, 60u);
    EXPECT_EQ(got[0].digest, 6u);  // player 1's
    EXPECT_EQ(got[0].other, 5u);
  }
  EXPECT_EQ(relay.stats().out_of_step, 1u);
  input(1, 1);
  EXPECT_TRUE(inbox(2).empty());  // the match is over
}

TEST_F(RelayTest, ADroppedPlayerComesBackWithItsTokenAndGetsTheLog) {
  const std::string code = start_room();
  input(1, 1);
  input(2, 2);
  input(1, 3);
  inbox(1);
  inbox(2);
  relay.disconnected(2, now);
  collect();
  auto told = inbox(1);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].kind, Kind::PeerDropped);

  // Someone else with the code but not the token gets nothing.
  connect(7, "10.0.0.7");
  Message rejoin;
  rejoin.kind = Kind::Rejoin;
  rejoin.code = code;
  // The token has the full length, so the frame decodes and it is the relay that has to refuse it.
  // The reason is the same text as for a wrong code, which does not give away that the room
  // exists.
  rejoin.token.assign(kTokenBytes, 0);
  send(7, rejoin);
  wait(1.1);
  EXPECT_EQ(refusal(7), "no room has that code");

  wait(5);
  // The player returns under a new client id, and its token is what gives it seat 2 again.
  connect(8, "10.0.0.2");
  rejoin.token = token_of[2];
  send(8, rejoin);
  const auto back = inbox(8);
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(back[0].kind, Kind::LogChunk);
  EXPECT_EQ(back[0].player, 1);
  EXPECT_EQ(back[0].inputs, (std::vector<std::vector<uint8_t>>{{1}, {3}}));
  EXPECT_EQ(back[1].player, 2);
  EXPECT_EQ(back[1].inputs, (std::vector<std::vector<uint8_t>>{{2}}));
  EXPECT_EQ(back[2].kind, Kind::Rejoined);
  EXPECT_EQ(back[2].player, 2);
  // Player 2 had sent one input, at tick 0, so its next one is tick 1, the number the relay puts
  // on the input sent below.
  EXPECT_EQ(back[2].tick, 1u);
  EXPECT_EQ(inbox(1).back().kind, Kind::PeerBack);
  input(8, 4);
  const auto fwd = inbox(1);
  ASSERT_EQ(fwd.size(), 1u);
  EXPECT_EQ(fwd[0].tick, 1u);
}

TEST_F(RelayTest, APlayerSilentTooLongLoses) {
  start_room();
  inbox(1);
  inbox(2);
  // The 21 rounds of 0.5 seconds below make 10.5 seconds of silence from player 2, long enough to
  // be reported both dropped and lost.
  Message ping;
  ping.kind = Kind::Ping;
  // Player 1 keeps talking; player 2's connection stays open but says nothing.
  for (int i = 0; i < 21; ++i) {
    wait(0.5);
    send(1, ping);
  }
  bool dropped = false, lost = false;
  for (const Message& m : inbox(1)) {
    dropped = dropped || (m.kind == Kind::PeerDropped && m.player == 2);
    lost = lost || (m.kind == Kind::PeerLost && m.player == 2);
  }
  EXPECT_TRUE(dropped);
  EXPECT_TRUE(lost);
  EXPECT_TRUE(was_closed(2));
}

TEST_F(RelayTest, AFinishedMatchLetsBothLeaveWithoutADrop) {
  start_room();
  inbox(1);
  inbox(2);
  // Once both have finished, a disconnect brings player 1 neither a drop nor a PeerLeft message.
  send(1, Kind::Finished);
  send(2, Kind::Finished);
  relay.disconnected(2, now);
  collect();
  EXPECT_TRUE(inbox(1).empty());
}

// One player leaving on purpose while the other plays on (the winner screen,
// or a match it left for the menu): the other is told at once, once, and
// the leaver's going is no drop.
TEST_F(RelayTest, APlayerWhoLeavesOnPurposeIsToldToTheOther) {
  start_room();
  inbox(1);
  inbox(2);
  send(2, Kind::Finished);
  send(2, Kind::Finished);
  relay.disconnected(2, now);
  // Jumps far past the 10.5 seconds that cost a silent player the match in the test above, to show
  // that no drop or loss is reported after the leaving.
  now += 30;
  relay.tick(now);
  collect();
  const auto got = inbox(1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].kind, Kind::PeerLeft);
  EXPECT_EQ(got[0].player, 2);
}

// A relay told one seed starts every room's match from it, while the rooms'
// codes still come from the random source.
TEST(RelaySeeds, AFixedSeedStartsEveryRoomFromItWithCodesStillDrawn) {
  // The fixture's relay is built without RoomSeeds, so this test makes its own. The lambda holds a
  // reference to counter, which is declared first so that it outlives the relay.
  int counter = 0;
  Relay relay{RelayLimits{},
              [&counter](uint8_t* out, size_t n) {
                for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(++counter * 37);
              },
              RoomSeeds{true, 12345}};
  auto deliver = [&relay](ClientId id, const Message& m) {
    const auto bytes = encode(m);
    relay.received(id, bytes.data(), bytes.size(), 100);
  };
  std::vector<std::string> codes;
  for (ClientId host = 1; host <= 3; host += 2) {
    relay.connected(host, "10.0.0." + std::to_string(host), 100);
    relay.connected(host + 1, "10.0.0." + std::to_string(host + 1), 100);
    Message make;
    make.kind = Kind::Host;
    make.colour = 0x2973f2;
    deliver(host, make);
    std::string code;
    for (auto& d : relay.take_deliveries()) code = decode(d.frame).message.code;
    codes.push_back(code);
    Message join;
    join.kind = Kind::Join;
    join.code = code;
    join.colour = 0xeb3833;
    deliver(host + 1, join);
    int starts = 0;
    for (auto& d : relay.take_deliveries()) {
      const Message m = decode(d.frame).message;
      if (m.kind != Kind::Start) continue;
      ++starts;
      EXPECT_EQ(m.seed, 12345u);
    }
    // Both players must get a Start, which also proves that the seed check in the loop really ran.
    EXPECT_EQ(starts, 2);
  }
  ASSERT_EQ(codes.size(), 2u);
  EXPECT_EQ(codes[0].size(), 8u);
  EXPECT_NE(codes[0], codes[1]);
}
