/*
 * Keeps two-player rooms and turns each client frame into frames to send and connections to close.
 * received() checks size, rate and form, handle() picks the step for the message, and the results
 * wait in out_ and closing_ until the caller takes them. A Client names its room by code and its
 * seat as 1 or 2, while the Room holds the connection id of each seat, so seating and leaving must
 * change both sides. tick() has to be called regularly, because delayed refusals, the silence
 * limit and the expiry of rooms depend on it.
 */
#include "platform/net/Relay.h"

#include <algorithm>
#include <utility>

#include "platform/core/Log.h"
#include "platform/net/RoomCode.h"

namespace rb::net {

namespace {
// A connection that sent nothing for this long is shown as gone to the other
// side (clients ping twice a second); it loses after the relay's `silence`.
constexpr double kDroppedAfter = 2.0;
constexpr size_t kChunkInputs = 1024;

// An empty token matches nothing, not even another empty one, so a seat without a token cannot be
// claimed.
bool same_token(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  if (a.size() != b.size() || a.empty()) return false;
  uint8_t diff = 0;  // the whole token every time: no timing hint of a partial match
  for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<uint8_t>(a[i] ^ b[i]);
  return diff == 0;
}

bool from_server(Kind k) { return static_cast<uint8_t>(k) >= 0x40; }
}  // namespace

Relay::Relay(RelayLimits limits, RandomBytes random, RoomSeeds seeds)
    : limits_(limits), random_(std::move(random)), seeds_(seeds) {}

void Relay::connected(ClientId id, const std::string& address, double now) {
  Client c;
  c.address = address;
  c.allowance = limits_.frame_burst;
  c.refilled = now;
  clients_[id] = c;
}

void Relay::received(ClientId id, const uint8_t* data, size_t size, double now) {
  auto it = clients_.find(id);
  if (it == clients_.end()) return;
  // `c` stays valid to the end: nothing called from here erases a Client, only disconnected()
  // does.
  Client& c = it->second;
  if (size > limits_.max_frame) {
    cut_off(id, "a frame of " + std::to_string(size) + " bytes is above the limit of " +
                    std::to_string(limits_.max_frame));
    return;
  }
  // Each frame costs 1 and time earns it back. With the default limits, an empty allowance is
  // worth 75 frames after half a second and stops growing at 300.
  c.allowance = std::min(limits_.frame_burst, c.allowance + (now - c.refilled) * limits_.frames_per_second);
  c.refilled = now;
  if (c.allowance < 1) {
    cut_off(id, "too many frames a second");
    return;
  }
  c.allowance -= 1;
  const Decoded d = decode(data, size);
  if (!d.ok) {
    cut_off(id, d.error);
    return;
  }
  if (Room* r = room_of(c)) r->players[c.player - 1].heard = now;
  handle(id, c, d.message, now);
}

void Relay::handle(ClientId id, Client& c, const Message& m, double now) {
  if (from_server(m.kind)) {
    cut_off(id, "a server's message sent by a client");
    return;
  }
  const bool seated = c.player != 0;
  switch (m.kind) {
    case Kind::Host:
    case Kind::Join:
    case Kind::Rejoin:
      // `refusing` covers the wait before a delayed refusal, so one connection cannot try several
      // codes during it.
      if (seated || c.refusing) {
        cut_off(id, "one room a connection");
        return;
      }
      if (!allow_join(c, id, now)) return;
      if (m.kind == Kind::Host) host(id, c, m, now);
      else if (m.kind == Kind::Join) join(id, c, m, now);
      else rejoin(id, c, m, now);
      return;
    case Kind::Input:
      if (seated) input(c, m);
      return;
    case Kind::Digest:
      if (seated) digest(c, m);
      return;
    case Kind::Ping: {
      Message pong;
      pong.kind = Kind::Pong;
      pong.time = m.time;
      if (Room* r = room_of(c)) {
        r->players[c.player - 1].rtt = m.rtt;
        // Each side learns the rtt the other last reported. `2 - player` is the index of the other
        // seat: 1 for player 1, 0 for player 2.
        pong.rtt = r->players[2 - c.player].rtt;
      }
      send(id, pong);
      return;
    }
    case Kind::Finished:
      if (Room* r = room_of(c)) {
        Player& me = r->players[c.player - 1];
        if (me.finished) return;
        me.finished = true;
        if (r->players[0].finished && r->players[1].finished) {
          end_match(*r, now);
        } else if (!r->over) {
          // The other may still be on the winner screen, or in a match this
          // one left: it goes no further with nobody there.
          Message left;
          left.kind = Kind::PeerLeft;
          left.player = static_cast<uint8_t>(c.player);
          send_other(*r, c.player, left);
        }
      }
      return;
    default:
      return;
  }
}

// Counts attempts in a sliding window of 60 seconds, by address and not by connection. With the
// default of 20, the 21st attempt inside the window is cut off; it is not recorded, so it does not
// lengthen the wait.
bool Relay::allow_join(Client& c, ClientId id, double now) {
  auto& times = joins_[c.address];
  while (!times.empty() && now - times.front() > 60) times.pop_front();
  if (times.size() >= static_cast<size_t>(limits_.joins_per_minute)) {
    cut_off(id, "too many rooms asked for from one address; wait a minute");
    return false;
  }
  times.push_back(now);
  return true;
}

void Relay::host(ClientId id, Client& c, const Message& m, double now) {
  if (rooms_.size() >= limits_.max_rooms) {
    refuse(id, "the server is full; try again later");
    return;
  }
  const std::string code = fresh_code();
  if (code.empty()) {
    refuse(id, "the server is full; try again later");
    return;
  }
  // fresh_code() returned a code no room uses, so this makes a new entry. The code must be stored
  // before seat(), which copies it into the client.
  Room& r = rooms_[code];
  r.code = code;
  r.made = now;
  r.players[0].token = token();
  r.players[0].colour = m.colour & kColourBits;
  seat(id, c, r, 1, now);
  Message made;
  made.kind = Kind::RoomCreated;
  made.code = code;
  made.token = r.players[0].token;
  send(id, made);
}

void Relay::join(ClientId id, Client& c, const Message& m, double now) {
  auto it = rooms_.find(m.code);
  if (it == rooms_.end() || it->second.over) {
    // Slowly: guessing codes must not be cheap.
    c.refusing = true;
    refusals_.push_back({id, now + limits_.wrong_code_delay, kNoSuchRoom});
    return;
  }
  Room& r = it->second;
  // `in` stays set when the player leaves, so once taken this seat can be had again only through
  // rejoin() and its token.
  if (r.players[1].in) {
    refuse(id, kRoomFull);
    return;
  }
  const uint32_t colour = m.colour & kColourBits;
  // Colour 0 never clashes. Two equal colours other than 0 are refused only when the joiner set
  // the flag; without it both players may have the same one.
  if ((m.colour & kColourMustDiffer) && colour && colour == r.players[0].colour) {
    refuse(id, kColourTaken);
    return;
  }
  r.players[1].token = token();
  r.players[1].colour = colour;
  seat(id, c, r, 2, now);
  Message joined;
  joined.kind = Kind::Joined;
  joined.code = r.code;
  joined.token = r.players[1].token;
  joined.player = 2;
  send(id, joined);
  if (seeds_.fixed) {
    r.seed = seeds_.seed;
  } else {
    uint8_t seed[8];
    random_(seed, sizeof seed);
    // The first byte ends up highest. The seed is still 0 here, since a room starts only once, and
    // eight shifts of 8 bits fill all 64.
    for (uint8_t b : seed) r.seed = r.seed << 8 | b;
  }
  r.started = true;
  for (int p = 1; p <= 2; ++p) {
    Message start;
    start.kind = Kind::Start;
    start.seed = r.seed;
    start.player = static_cast<uint8_t>(p);
    start.colour = r.players[0].colour;
    start.colour2 = r.players[1].colour;
    send(r.players[p - 1].client, start);
  }
}

void Relay::rejoin(ClientId id, Client& c, const Message& m, double now) {
  auto it = rooms_.find(m.code);
  int player = 0;
  if (it != rooms_.end() && it->second.started && !it->second.over)
    for (int p = 1; p <= 2; ++p)
      if (same_token(it->second.players[p - 1].token, m.token)) player = p;
  // An unknown code, a room not started or already over, and a wrong token all get the same
  // delayed answer, so the reply does not tell them apart.
  if (player == 0) {
    c.refusing = true;
    refusals_.push_back({id, now + limits_.wrong_code_delay, kNoSuchRoom});
    return;
  }
  Room& r = it->second;
  Player& seat_now = r.players[player - 1];
  if (seat_now.client != 0 && seat_now.client != id) {
    // The old connection may linger after the player's program died: the
    // token says who this is, so the new connection takes the seat.
    auto old = clients_.find(seat_now.client);
    // With its seat cleared, the old connection's later disconnected() finds no room and does not
    // report the returned player as dropped.
    if (old != clients_.end()) old->second.player = 0, old->second.room.clear();
    closing_.push_back(seat_now.client);
  }
  seat(id, c, r, player, now);
  for (int p = 1; p <= 2; ++p) {
    const auto& log = r.log[p - 1];
    // With 2500 inputs the chunks start at ticks 0, 1024 and 2048 and hold 1024, 1024 and 452
    // inputs; an empty log sends none.
    for (size_t at = 0; at < log.size(); at += kChunkInputs) {
      Message chunk;
      chunk.kind = Kind::LogChunk;
      chunk.player = static_cast<uint8_t>(p);
      chunk.tick = static_cast<uint32_t>(at);
      for (size_t i = at; i < std::min(log.size(), at + kChunkInputs); ++i) chunk.inputs.push_back(log.at(i));
      send(id, chunk);
    }
  }
  // After the log, so that its arrival says the log is whole.
  Message back;
  back.kind = Kind::Rejoined;
  back.seed = r.seed;
  back.player = static_cast<uint8_t>(player);
  back.colour = r.players[0].colour;
  back.colour2 = r.players[1].colour;
  // The count of logged inputs is also the tick of the player's next one: with 900 logged, ticks 0
  // to 899 are taken and 900 comes next.
  back.tick = static_cast<uint32_t>(r.log[player - 1].size());
  send(id, back);
  Message peer;
  peer.kind = Kind::PeerBack;
  peer.player = static_cast<uint8_t>(player);
  send_other(r, player, peer);
}

void Relay::input(Client& c, const Message& m) {
  Room* r = room_of(c);
  if (!r || !r->started || r->over) return;
  auto& log = r->log[c.player - 1];
  if (log.size() >= limits_.max_ticks) return;
  Message fwd;
  fwd.kind = Kind::PeerInput;
  fwd.player = static_cast<uint8_t>(c.player);
  // Read before the push, so it is the index this input gets in the log: with three logged
  // already, tick 3.
  fwd.tick = static_cast<uint32_t>(log.size());
  fwd.input = m.input;
  log.push(m.input);
  send_other(*r, c.player, fwd);
}

// The side that reaches a tick first has its digest stored; the one that arrives second is
// compared with it and not stored.
void Relay::digest(Client& c, const Message& m) {
  Room* r = room_of(c);
  if (!r || !r->started || r->over) return;
  Player& own = r->players[c.player - 1];
  Player& other = r->players[2 - c.player];
  auto theirs = other.digests.find(m.tick);
  if (theirs == other.digests.end()) {
    own.digests[m.tick] = m.digest;
    while (own.digests.size() > limits_.max_ahead_digests) own.digests.erase(own.digests.begin());
    return;
  }
  // Copied because the erase destroys the entry. That erase takes earlier ticks too: with 10, 20
  // and 30 waiting, an answer for 20 leaves only 30.
  const uint64_t them = theirs->second;
  other.digests.erase(other.digests.begin(), std::next(theirs));
  if (them == m.digest) return;
  Message step;
  step.kind = Kind::OutOfStep;
  step.tick = m.tick;
  // `digest` is player 1's and `other` is player 2's, whoever sent last, so both clients get the
  // same message.
  step.digest = c.player == 1 ? m.digest : them;
  step.other = c.player == 1 ? them : m.digest;
  for (const Player& p : r->players)
    if (p.client) send(p.client, step);
  ++out_of_step_;
  log::warn("room ", r->code.substr(0, 2), "..: out of step at tick ", m.tick);
  // This method is given no clock; the 0 makes tick() fill in the end time on its next pass.
  end_match(*r, 0);
}

// leave_seat() needs the Client, so it runs before the erase. Removing pending refusals keeps
// tick() from answering a connection that is gone.
void Relay::disconnected(ClientId id, double now) {
  auto it = clients_.find(id);
  if (it == clients_.end()) return;
  leave_seat(id, it->second, now);
  clients_.erase(it);
  refusals_.erase(std::remove_if(refusals_.begin(), refusals_.end(), [id](const Refusal& f) { return f.to == id; }),
                  refusals_.end());
}

void Relay::leave_seat(ClientId id, Client& c, double now) {
  Room* r = room_of(c);
  if (!r) return;
  Player& p = r->players[c.player - 1];
  if (p.client == id) p.client = 0;
  // Once the room is erased `r` and `p` dangle; the lines after the branches touch only `c`.
  if (!r->started) {
    rooms_.erase(r->code);  // a host gone before anyone joined: the code is free again
  } else if (!r->over && !p.finished && !p.told_gone) {
    (void)now;
    // Keeps tick() from reporting the same drop again. `heard` is left alone, so the silence limit
    // still runs from the player's last frame.
    p.told_gone = true;
    Message gone;
    gone.kind = Kind::PeerDropped;
    gone.player = static_cast<uint8_t>(c.player);
    send_other(*r, c.player, gone);
  }
  c.player = 0;
  c.room.clear();
}

void Relay::tick(double now) {
  std::vector<Refusal> due;
  for (auto it = refusals_.begin(); it != refusals_.end();) {
    if (it->due <= now) {
      due.push_back(*it);
      it = refusals_.erase(it);
    } else {
      ++it;
    }
  }
  for (const Refusal& f : due) refuse(f.to, f.reason);

  for (auto it = rooms_.begin(); it != rooms_.end();) {
    Room& r = it->second;
    bool erase = false;
    if (!r.started) {
      if (now - r.made > limits_.waiting_room_life) {
        if (r.players[0].client) refuse(r.players[0].client, "nobody joined the room in time");
        erase = true;
      }
    } else if (r.over) {
      if (r.ended == 0) r.ended = now;
      if (now - r.ended > limits_.ended_room_life) erase = true;
    } else {
      for (int p = 1; p <= 2 && !r.over; ++p) {
        Player& pl = r.players[p - 1];
        if (pl.finished) continue;
        const double quiet = now - pl.heard;
        // By default a player last heard at second 100 is reported dropped once the clock passes
        // 102, and lost once it passes 110.
        if (quiet > kDroppedAfter && !pl.told_gone) {
          pl.told_gone = true;
          Message gone;
          gone.kind = Kind::PeerDropped;
          gone.player = static_cast<uint8_t>(p);
          send_other(r, p, gone);
        }
        if (quiet > limits_.silence) {
          Message lost;
          lost.kind = Kind::PeerLost;
          lost.player = static_cast<uint8_t>(p);
          send_other(r, p, lost);
          if (pl.client) closing_.push_back(pl.client);
          end_match(r, now);
        }
      }
    }
    if (erase) {
      for (const Player& p : r.players)
        if (p.client) {
          closing_.push_back(p.client);
          auto c = clients_.find(p.client);
          // Otherwise the client would still name a code that a later room may be given, and
          // room_of() would lead it there.
          if (c != clients_.end()) c->second.player = 0, c->second.room.clear();
        }
      it = rooms_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = joins_.begin(); it != joins_.end();) {
    while (!it->second.empty() && now - it->second.front() > 60) it->second.pop_front();
    it = it->second.empty() ? joins_.erase(it) : std::next(it);
  }
}

// Setting `heard` gives the player a full silence period from now, and clearing `told_gone` lets a
// later drop be reported again. The room's code must already be set.
void Relay::seat(ClientId id, Client& c, Room& r, int player, double now) {
  Player& p = r.players[player - 1];
  p.client = id;
  p.in = true;
  p.told_gone = false;
  p.heard = now;
  c.room = r.code;
  c.player = player;
}

void Relay::end_match(Room& r, double now) {
  r.over = true;
  r.ended = now;
}

void Relay::send(ClientId to, const Message& m) {
  // Id 0 means an empty seat, so a message for an absent player ends here and callers need not
  // check.
  if (to) out_.push_back({to, encode(m)});
}

void Relay::send_other(Room& r, int player, const Message& m) { send(r.players[2 - player].client, m); }

void Relay::refuse(ClientId id, const std::string& reason) {
  Message m;
  m.kind = Kind::Refused;
  m.reason = reason;
  send(id, m);
  closing_.push_back(id);
}

void Relay::cut_off(ClientId id, const std::string& reason) {
  ++cut_off_;
  auto it = clients_.find(id);
  log::info("cut off a client at ", it != clients_.end() ? it->second.address : std::string("?"), ": ", reason);
  refuse(id, reason);
}

std::vector<uint8_t> Relay::token() {
  std::vector<uint8_t> t(kTokenBytes);
  random_(t.data(), t.size());
  return t;
}

std::string Relay::fresh_code() {
  // After 16 codes that are all in use it gives up, and host() reports the empty result as a full
  // server.
  for (int tries = 0; tries < 16; ++tries) {
    uint8_t bytes[kRoomCodeRandomBytes];
    random_(bytes, sizeof bytes);
    std::string code = room_code(bytes);
    if (!rooms_.count(code)) return code;
  }
  return {};
}

Relay::Room* Relay::room_of(const Client& c) {
  if (c.room.empty() || c.player == 0) return nullptr;
  auto it = rooms_.find(c.room);
  return it == rooms_.end() ? nullptr : &it->second;
}

std::vector<Delivery> Relay::take_deliveries() { return std::exchange(out_, {}); }

std::vector<ClientId> Relay::take_closing() { return std::exchange(closing_, {}); }

RelayStats Relay::stats() const {
  RelayStats s;
  s.rooms = rooms_.size();
  // A room still waiting for its second player, or over but not yet removed, counts in `rooms` and
  // not in `playing`.
  for (const auto& [code, r] : rooms_) s.playing += r.started && !r.over;
  s.clients = clients_.size();
  s.cut_off = cut_off_;
  s.out_of_step = out_of_step_;
  return s;
}

}  // namespace rb::net
