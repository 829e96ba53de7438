#include "online/OnlineDuel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "common/PlayerColors.h"
#include "match/GameManager.h"
#include "match/Replays.h"
#include "online/InputCodec.h"
#include "platform/core/EventLog.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "platform/net/RoomCode.h"
#include "platform/physics/Physics.h"
#include "tank/TankHealth.h"
#include "tank/TankShooting.h"

namespace online {

namespace {

std::string hex(uint64_t v) {
  char text[19];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
  return text;
}

Complete::GameManager* match() {
  return dynamic_cast<Complete::GameManager*>(Complete::MatchState::manager.get());
}

// The seed of the room's n-th match: each is drawn afresh on both sides,
// whatever either drew apart from the other since the last one began.
uint64_t match_seed(uint64_t room_seed, long base) {
  if (base == 0) return room_seed;
  uint64_t z = room_seed + 0x9e3779b97f4a7c15ull * static_cast<uint64_t>(base);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

}  // namespace

OnlineDuel::OnlineDuel(std::unique_ptr<rb::net::OnlineSession> session, std::function<uint64_t()> digest)
    : session_(std::move(session)), digest_(std::move(digest)) {}

OnlineDuel::~OnlineDuel() {
  // Gone after the match, or after leaving it: on purpose, no drop.
  if (finished_ || left_by_) leave();
  detach();
}

void OnlineDuel::leave() {
  if (left_by_) return;
  session_->finish();
  // What is left of this match here is this side's alone: no inputs awaited.
  left_by_ = session_->player();
  rb::EventLog::emit("online_left", {{"player", left_by_}});
}

uint32_t OnlineDuel::pack_colour(const rb::Color& c) {
  auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

namespace {
std::optional<rb::Color> unpack_colour(uint32_t v) {
  if (v == 0) return std::nullopt;
  return rb::Color(((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f, 1);
}
}  // namespace

void OnlineDuel::detach() {
  if (!attached_) return;
  attached_ = false;
  Complete::set_match_colors(std::nullopt, std::nullopt);
  if (Complete::MatchInput::source() == this) Complete::MatchInput::set_source(was_source_);
  if (Complete::MatchInput::observer() == this) Complete::MatchInput::set_observer(was_observer_);
}

void OnlineDuel::attach() {
  if (attached_) return;
  attached_ = true;
  was_source_ = Complete::MatchInput::source();
  was_observer_ = Complete::MatchInput::observer();
  if (was_observer_ == this) was_observer_ = nullptr;
  Complete::MatchInput::set_source(this);
  Complete::MatchInput::set_observer(this);
}

void OnlineDuel::update(double now, int wait_ms) {
  session_->update(now, wait_ms);
  for (const auto& e : session_->take_events()) handle(e);
  if (lost_player_ && !forfeit_done_ && begun_) take_out(lost_player_);
}

void OnlineDuel::handle(const rb::net::SessionEvent& e) {
  using T = rb::net::SessionEvent::Type;
  switch (e.type) {
    case T::RoomCreated:
      rb::EventLog::emit("room_created", {{"code", e.text}, {"shown", rb::net::shown_room_code(e.text)}});
      rb::log::info("online: room ", rb::net::shown_room_code(e.text), " is waiting for player 2 (--join ", e.text, ")");
      break;
    case T::Started:
      rb::EventLog::emit("online_joined", {{"player", e.player}});
      break;
    case T::Rejoined:
      rb::EventLog::emit("online_joined", {{"player", e.player}, {"rejoin", true}, {"ticks", e.tick}});
      break;
    case T::PeerDropped:
      peer_away_ = true;
      rb::log::info("online: waiting for player ", e.player);
      show_notice("WAITING FOR PLAYER " + std::to_string(e.player));
      rb::EventLog::emit("online_dropped", {{"player", e.player}});
      break;
    case T::PeerBack:
      peer_away_ = false;
      clear_notice();
      rb::EventLog::emit("online_rejoined", {{"player", e.player}});
      break;
    case T::PeerLost:
      peer_away_ = false;
      clear_notice();
      rb::EventLog::emit("online_lost", {{"player", e.player}});
      // After the match there is nothing left to lose: it has just gone.
      if (finished_) peer_gone_ = e.player;
      else lost_player_ = e.player;
      break;
    case T::PeerLeft:
      peer_away_ = false;
      clear_notice();
      peer_gone_ = e.player;
      break;
    case T::OutOfStep: {
      // Both sides keep what they played, so the two can be run again side
      // by side to find where they parted.
      const std::string kept = begun_ ? keep_replay_pair(e.tick) : std::string();
      rb::EventLog::emit("out_of_step", {{"tick", e.tick},
                                         {"digest1", hex(e.digest)},
                                         {"digest2", hex(e.other)},
                                         {"replay", kept}});
      ended_ = "connection out of step";
      break;
    }
    case T::Refused:
    case T::Closed:
      if (!finished_ && ended_.empty()) ended_ = e.text.empty() ? "the connection was lost" : e.text;
      break;
  }
}

long OnlineDuel::next_tick() const {
  if (!Complete::MatchInput::in_match()) return -1;
  return base_ + std::max(0L, Complete::MatchInput::tick() + 1);
}

bool OnlineDuel::can_step() const {
  if (!ended_.empty()) return false;
  // Left: the rest goes on here alone, on its way to the menu.
  if (left_by_ || peer_gone_) return true;
  const long t = next_tick();
  if (t < 0) return true;
  const auto tick = static_cast<uint32_t>(t);
  for (int p = 1; p <= 2; ++p)
    if (p != lost_player_ && !session_->has_input(p, tick)) return false;
  return true;
}

bool OnlineDuel::ready_to_start(double now) {
  if (!session_->started()) return false;
  if (started_at_ < 0) started_at_ = now;
  return session_->measured() || now - started_at_ > 1.0;
}

bool OnlineDuel::catching_up() const {
  const long t = next_tick();
  return t >= 0 && t + delay_ < static_cast<long>(session_->sent_ticks());
}

void OnlineDuel::match_begins() {
  if (begun_) return;  // heard as source and as observer
  begun_ = true;
  paused_ = finished_ = false;
  last_round_ = 0;
  // Both sides draw the match's numbers from the relay's seed from here on,
  // whatever the menus before it drew.
  rb::Random::seed(match_seed(session_->seed(), base_));
  // And from one clock: a window reaches the match after its menus, and the
  // physics steps fall on ticks by where its clock stands. Both sides start
  // the match's scaled time at zero, as a headless run does.
  rb::Time::State& clock = rb::Time::state();
  clock.time = clock.fixed_time = clock.accumulator = 0;
  clock.scale = 1;
  // Each tank in its own player's colour on both screens, two colours apart.
  const auto [c1, c2] = Complete::distinct_match_colors(
      unpack_colour(session_->colour(1)).value_or(Complete::default_player_color(1)),
      unpack_colour(session_->colour(2)).value_or(Complete::default_player_color(2)));
  Complete::set_match_colors(c1, c2);
  if (was_observer_) was_observer_->match_begins();
  choose_delay();
  // The first D ticks have no input from anyone yet: both sides start them
  // with hands off. A rejoin already has its own inputs in the log.
  if (session_->sent_ticks() == 0)
    for (int i = 0; i < delay_; ++i) session_->send_input(encode_input({}));
}

void OnlineDuel::choose_delay() {
  const int d = session_->suggested_delay();
  if (d == delay_) return;
  delay_ = d;
  rb::EventLog::emit("online_delay", {{"ticks", delay_}, {"rtt_ms", session_->rtt_ms()}, {"peer_rtt_ms", session_->peer_rtt_ms()}});
}

void OnlineDuel::show_notice(const std::string& text) {
  Complete::GameManager* gm = match();
  if (!gm || !gm->win_m_MessageText) return;
  rb::Text& line = *gm->win_m_MessageText;
  if (!notice_on_) {
    notice_before_ = line.text;
    notice_was_shown_ = line.game_object().active_self();
  }
  notice_on_ = true;
  line.text = text;
  line.game_object().set_active(true);
}

void OnlineDuel::clear_notice() {
  if (!notice_on_) return;
  notice_on_ = false;
  Complete::GameManager* gm = match();
  if (!gm || !gm->win_m_MessageText) return;
  gm->win_m_MessageText->text = notice_before_;
  gm->win_m_MessageText->game_object().set_active(notice_was_shown_);
}

Complete::TickInput OnlineDuel::input_for(long tick) {
  Complete::TickInput in;
  // Hands off before the match's first tick, and once it has been left.
  if (tick < 0 || left_by_) return in;
  const auto t = static_cast<uint32_t>(base_ + tick);
  const int me = session_->player();
  // Who pressed each command this tick (the first of the two when both did).
  int pause_by = 0, restart_by = 0, leave_by = 0;
  for (int p = 1; p <= 2; ++p) {
    // Missing only for a player who is gone for good (or has left the
    // room): hands off. Bytes that are no input count as hands off too, on
    // both sides alike.
    if (!session_->has_input(p, t)) continue;
    if (auto w = decode_input(session_->input(p, t))) {
      in.player[p - 1] = w->player;
      if (w->pause && !pause_by) pause_by = p;
      if (w->restart && !restart_by) restart_by = p;
      if (w->leave && !leave_by) leave_by = p;
    }
  }
  // The other side has left the room and sends no more: this one leaves too.
  if (peer_gone_ && !session_->has_input(other(), t)) leave_by = peer_gone_;
  auto from = [me](int p) { return p == me ? 0 : p; };
  if (pause_by) {
    // Both sides open (or close) the panel; the event says whose press it was.
    in.pause = true;
    in.by = from(pause_by);
    paused_ = !paused_;
    rb::EventLog::emit(paused_ ? "online_pause" : "online_resume", {{"player", pause_by}});
  }
  // One restart or leave a match: what comes while one is under way is nothing.
  if (restarting_) return in;
  if (restart_by) {
    restarting_ = true;
    in.restart = true;
    in.by = from(restart_by);
    rb::EventLog::emit("online_restart", {{"player", restart_by}});
  } else if (leave_by) {
    left_by_ = leave_by;
    in.leave = true;
    in.by = from(leave_by);
    rb::EventLog::emit("online_left", {{"player", leave_by}});
    // The room has no more of this match: the other side hears so at once.
    session_->finish();
  }
  return in;
}

void OnlineDuel::live_tick(long tick, const Complete::TickInput& live) {
  if (was_observer_) was_observer_->live_tick(tick, live);
  if (!ended_.empty() || left_by_ || session_->finishing()) return;
  // A new round may take a new delay; both sides' inputs stay one a tick,
  // so a longer delay repeats this tick's input and a shorter one skips.
  if (Complete::GameManager* gm = match(); gm && gm->m_RoundNumber != last_round_) {
    last_round_ = gm->m_RoundNumber;
    if (last_round_ > 1) choose_delay();
  }
  const int me = session_->player();
  WireInput w;
  w.player = live.player[me - 1];
  w.pause = live.pause;
  w.restart = live.restart;
  w.leave = live.leave;
  const auto bytes = encode_input(w);
  while (static_cast<long>(session_->sent_ticks()) <= base_ + tick + delay_) session_->send_input(bytes);
}

void OnlineDuel::used_tick(long tick, const Complete::TickInput& used) {
  if (was_observer_) was_observer_->used_tick(tick, used);
  if (!ended_.empty() || left_by_) return;
  const long room_tick = base_ + tick;
  if (room_tick == nudge_tick_) {
    const auto& mine = session_->player() == 1 ? Complete::MatchState::p1 : Complete::MatchState::p2;
    if (mine) {
      rb::Transform& at = mine->game_object().transform();
      at.set_position(at.position() + rb::Vec3(0.25f, 0, 0));
    }
  }
  // Bodies take their objects' placements when the physics steps or a query
  // asks, and only this side's autopilot asks: both sides bring them up to
  // date at the end of every tick instead, so they agree at every moment,
  // the digest's included.
  rb::Physics::sync_transforms();
  if (digest_ && room_tick % kDigestEvery == 0) session_->send_digest(static_cast<uint32_t>(room_tick), digest_());
  // Decided; the room plays on (the winner screen, a match again) until a
  // side leaves it.
  if (Complete::MatchState::manager && Complete::MatchState::manager->end_game) finished_ = true;
}

void OnlineDuel::match_over(long ticks) {
  if (was_observer_) was_observer_->match_over(ticks);
  begun_ = false;
  if (restarting_) {
    // The same room plays the next match from the tick after this one's last.
    restarting_ = false;
    base_ += ticks;
    return;
  }
  if (!ended_.empty()) return;
  if (left_by_) {
    ended_ = left_by_ == session_->player() ? "this player left the match"
                                            : "player " + std::to_string(left_by_) + " left the match";
    return;
  }
  ended_ = finished_ ? "the match is over" : "the match was left";
  if (finished_) leave();
}

std::string OnlineDuel::keep_replay_pair(uint32_t tick) {
  const Complete::Replay* played = Complete::Replays::last();
  if (!played) return {};
  Complete::Replay copy = *played;
  // Every input is in it: no autopilot drives a playback of an online match.
  copy.bots.clear();
  // One name on both sides but the seat: the two files are found together.
  const std::string name = "out-of-step-" + session_->code() + "-" + std::to_string(tick) + "-player" +
                           std::to_string(session_->player()) + ".rbreplay";
  const std::string path = Complete::Replays::keep(copy, name);
  if (path.empty()) return {};
  rb::log::warn("online: out of step at tick ", tick, "; this side's match is kept as ", path);
  return name;
}

void OnlineDuel::take_out(int player) {
  forfeit_done_ = true;
  const rb::Ref<Complete::TankShooting>& gun = player == 1 ? Complete::MatchState::p1 : Complete::MatchState::p2;
  if (!gun) return;
  if (auto* health = gun->game_object().get_component<Complete::TankHealth>()) health->TakeDamage(1e6f);
}

}  // namespace online
