/*
 * Runs one player's half of a duel over a Connection, driven by repeated calls to update. Each
 * call polls the network, sends the opening request once, feeds waiting frames to handle and pings
 * when due. handle records the seat, seed and inputs, and queues events that the caller fetches
 * with take_events. A player's inputs lie in a list where the position is the tick, so they must
 * arrive without gaps. Once close has run, nothing more is sent or handled, but queued events can
 * still be taken.
 */
#include "platform/net/OnlineSession.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/net/Protocol.h"

namespace rb::net {

namespace {
constexpr double kPingEvery = 0.5;  // also what keeps the relay from taking us for gone
constexpr double kTickMs = 1000.0 / 60.0;
}  // namespace

OnlineSession::OnlineSession(std::unique_ptr<Connection> connection, SessionPlan plan, double now)
    : connection_(std::move(connection)), plan_(std::move(plan)), epoch_(now) {
  // Read from plan_, as plan has been moved from. A host's code stays as planned until RoomCreated
  // brings the real one.
  code_ = plan_.code;
}

void OnlineSession::update(double now, int wait_ms) {
  if (closed_) return;
  connection_->poll(wait_ms);
  // This need not wait for Open: the connection queues what is sent while it is still connecting.
  if (!asked_ && connection_->state() != Connection::State::Closed) {
    Message m;
    m.colour = plan_.colour;
    if (plan_.host) {
      m.kind = Kind::Host;
    } else if (!plan_.token.empty()) {
      m.kind = Kind::Rejoin;
      m.code = plan_.code;
      m.token = plan_.token;
    } else {
      m.kind = Kind::Join;
      m.code = plan_.code;
    }
    connection_->send(encode(m));
    asked_ = true;
  }
  // Waiting frames are handled before the closed state is looked at, so a refusal sent just before
  // the server hangs up is reported as Refused, not as a bare Closed.
  std::vector<uint8_t> frame;
  while (!closed_ && connection_->receive(frame)) handle(frame, now);
  if (closed_) return;
  if (connection_->state() == Connection::State::Closed) {
    close(SessionEvent::Type::Closed, connection_->error());
    return;
  }
  // Quickly until the match starts, so that both round trips are known by then.
  const double every = started_ ? kPingEvery : kPingEvery / 5;
  // A negative last_ping_ means none was sent yet, so the first goes out as soon as the connection
  // is open; after that one every 0.1 s before the start and every 0.5 s from then on.
  if (connection_->state() == Connection::State::Open && (last_ping_ < 0 || now - last_ping_ >= every)) ping(now);
}

void OnlineSession::ping(double now) {
  last_ping_ = now;
  Message m;
  m.kind = Kind::Ping;
  // Counted from epoch_, so that milliseconds fit 32 bits. With epoch_ 100 s and now 102.5 s this
  // sends 2500; a Pong handled at 102.54 s gives a round trip of 40 ms.
  m.time = static_cast<uint32_t>((now - epoch_) * 1000.0);
  // One more than the measure, so that 0 says "not measured yet".
  m.rtt = static_cast<uint16_t>(std::clamp(rtt_ + 1, 0, 65535));
  connection_->send(encode(m));
}

void OnlineSession::handle(const std::vector<uint8_t>& frame, double now) {
  heard_ = true;
  const Decoded d = decode(frame);
  if (!d.ok) {
    // A refusal from another version still says why.
    if (d.message.kind == Kind::Refused && !d.message.reason.empty())
      close(SessionEvent::Type::Refused, d.message.reason);
    else
      close(SessionEvent::Type::Closed, "the server sent " + d.error);
    return;
  }
  const Message& m = d.message;
  SessionEvent e{};
  switch (m.kind) {
    case Kind::RoomCreated:
      code_ = m.code;
      token_ = m.token;
      // RoomCreated carries no player number: whoever makes the room is player 1.
      player_ = 1;
      e.type = SessionEvent::Type::RoomCreated;
      e.text = m.code;
      events_.push_back(e);
      break;
    case Kind::Joined:
      code_ = m.code;
      token_ = m.token;
      player_ = m.player;
      break;
    case Kind::Start:
      started_ = true;
      seed_ = m.seed;
      player_ = m.player;
      colours_[0] = m.colour;
      colours_[1] = m.colour2;
      e.type = SessionEvent::Type::Started;
      e.player = m.player;
      events_.push_back(e);
      break;
    case Kind::Rejoined:
      // The log came first: everything up to now is known.
      seed_ = m.seed;
      player_ = m.player;
      colours_[0] = m.colour;
      colours_[1] = m.colour2;
      // Rejoined brings no token, so the one that won the seat back is kept for another drop.
      token_ = plan_.token;
      started_ = true;
      e.type = SessionEvent::Type::Rejoined;
      e.player = m.player;
      e.tick = m.tick;
      events_.push_back(e);
      break;
    case Kind::LogChunk:
      // The chunk's tick belongs to its first input: with tick 4096, the third input is stored for
      // tick 4098.
      for (size_t i = 0; i < m.inputs.size(); ++i) store(m.player, m.tick + static_cast<uint32_t>(i), m.inputs[i]);
      break;
    case Kind::PeerInput:
      store(m.player, m.tick, m.input);
      break;
    case Kind::Pong: {
      const double sent = epoch_ + m.time / 1000.0;
      rtt_ = static_cast<int>(std::lround(std::max(0.0, now - sent) * 1000.0));
      // Undoes the sender's plus one: 0 becomes -1, not measured yet.
      peer_rtt_ = m.rtt - 1;
      break;
    }
    case Kind::OutOfStep:
      e.type = SessionEvent::Type::OutOfStep;
      e.tick = m.tick;
      e.digest = m.digest;
      e.other = m.other;
      events_.push_back(e);
      break;
    case Kind::PeerDropped:
    case Kind::PeerBack:
    case Kind::PeerLost:
    case Kind::PeerLeft:
      e.type = m.kind == Kind::PeerDropped ? SessionEvent::Type::PeerDropped
               : m.kind == Kind::PeerBack  ? SessionEvent::Type::PeerBack
               : m.kind == Kind::PeerLost  ? SessionEvent::Type::PeerLost
                                           : SessionEvent::Type::PeerLeft;
      e.player = m.player;
      events_.push_back(e);
      break;
    case Kind::Refused:
      close(SessionEvent::Type::Refused, m.reason);
      break;
    default:
      break;
  }
}

// decode has already refused any player but 1 or 2, so the index holds. With three inputs stored
// only tick 3 is taken; a repeat of tick 2 or a jump to 4 is dropped.
void OnlineSession::store(int player, uint32_t tick, const std::vector<uint8_t>& input) {
  auto& list = inputs_[player - 1];
  // The relay numbers each player's inputs in order; anything else is no
  // input of this match.
  if (tick == list.size()) list.push_back(input);
}

// Stored here at once, without waiting for the relay. The message names no tick: its place in the
// order sent is the tick, so call this exactly once per tick.
void OnlineSession::send_input(const std::vector<uint8_t>& input) {
  if (closed_ || !started_) return;
  inputs_[player_ - 1].push_back(input);
  Message m;
  m.kind = Kind::Input;
  m.input = input;
  connection_->send(encode(m));
}

// Ask has_input first, as nothing is checked here. The reference lasts only until that player's
// next input is added, which may move the list.
const std::vector<uint8_t>& OnlineSession::input(int player, uint32_t tick) const {
  return inputs_[player - 1][tick];
}

void OnlineSession::send_digest(uint32_t tick, uint64_t digest) {
  if (closed_) return;
  Message m;
  m.kind = Kind::Digest;
  m.tick = tick;
  m.digest = digest;
  connection_->send(encode(m));
}

void OnlineSession::finish() {
  if (closed_ || finished_) return;
  finished_ = true;
  Message m;
  m.kind = Kind::Finished;
  connection_->send(encode(m));
  // The last inputs and this go out before the game moves on (or ends):
  // the other side may still need them to reach the same end.
  connection_->flush(2000);
}

// Round trips of 40 and 80 ms make 60 ms one way, 3.6 ticks, rounded up to 4 and one more: 5. An
// unmeasured side counts as 0, so with neither known the result is the floor, 2.
int OnlineSession::suggested_delay() const {
  const double both = std::max(0, rtt_) + std::max(0, peer_rtt_);
  const int ticks = static_cast<int>(std::ceil(both / 2.0 / kTickMs)) + 1;
  return std::clamp(ticks, 2, 12);
}

std::vector<SessionEvent> OnlineSession::take_events() { return std::exchange(events_, {}); }

// The first reason wins: later calls return early, so one session reports a single Refused or
// Closed.
void OnlineSession::close(SessionEvent::Type type, const std::string& why) {
  if (closed_) return;
  closed_ = true;
  events_.push_back({type, why, 0, 0, 0, 0});
  connection_->close();
}

}  // namespace rb::net
