#include "online/OnlineDuel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "common/PlayerColors.h"
#include "match/GameManager.h"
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

}  // namespace

OnlineDuel::OnlineDuel(std::unique_ptr<rb::net::OnlineSession> session, std::function<uint64_t()> digest)
    : session_(std::move(session)), digest_(std::move(digest)) {}

OnlineDuel::~OnlineDuel() { detach(); }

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
      lost_player_ = e.player;
      rb::EventLog::emit("online_lost", {{"player", e.player}});
      break;
    case T::OutOfStep:
      rb::EventLog::emit("out_of_step", {{"tick", e.tick}, {"digest1", hex(e.digest)}, {"digest2", hex(e.other)}});
      ended_ = "connection out of step";
      break;
    case T::Refused:
    case T::Closed:
      if (!finished_ && ended_.empty()) ended_ = e.text.empty() ? "the connection was lost" : e.text;
      break;
  }
}

long OnlineDuel::next_tick() const {
  if (!Complete::MatchInput::in_match()) return -1;
  return Complete::MatchInput::tick() + 1;
}

bool OnlineDuel::can_step() const {
  if (!ended_.empty()) return false;
  const long t = next_tick();
  if (t < 0 || finished_) return true;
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
  // Both sides draw the match's numbers from the relay's seed from here on,
  // whatever the menus before it drew.
  rb::Random::seed(session_->seed());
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
  const auto t = static_cast<uint32_t>(tick);
  for (int p = 1; p <= 2; ++p) {
    // Missing only for a player who is gone for good (or past the match's
    // end): hands off. Bytes that are no input count as hands off too, on
    // both sides alike.
    if (!session_->has_input(p, t)) continue;
    if (auto w = decode_input(session_->input(p, t))) {
      in.player[p - 1] = w->player;
      in.pause = in.pause || w->pause;
      // Both sides see the panel open; the event says whose press it was.
      if (w->pause) rb::EventLog::emit("online_pause", {{"player", p}});
    }
  }
  return in;
}

void OnlineDuel::live_tick(long tick, const Complete::TickInput& live) {
  if (was_observer_) was_observer_->live_tick(tick, live);
  if (finished_ || !ended_.empty()) return;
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
  const auto bytes = encode_input(w);
  while (static_cast<long>(session_->sent_ticks()) <= tick + delay_) session_->send_input(bytes);
}

void OnlineDuel::used_tick(long tick, const Complete::TickInput& used) {
  if (was_observer_) was_observer_->used_tick(tick, used);
  if (finished_ || !ended_.empty()) return;
  // Bodies take their objects' placements when the physics steps or a query
  // asks, and only this side's autopilot asks: both sides bring them up to
  // date at the end of every tick instead, so they agree at every moment,
  // the digest's included.
  rb::Physics::sync_transforms();
  if (digest_ && tick % kDigestEvery == 0) session_->send_digest(static_cast<uint32_t>(tick), digest_());
  if (Complete::MatchState::manager && Complete::MatchState::manager->end_game && !finished_) {
    finished_ = true;
    session_->finish();
  }
}

void OnlineDuel::match_over(long ticks) {
  if (was_observer_) was_observer_->match_over(ticks);
  if (!finished_ && ended_.empty()) ended_ = "the match was left";
  begun_ = false;
}

void OnlineDuel::take_out(int player) {
  forfeit_done_ = true;
  const rb::Ref<Complete::TankShooting>& gun = player == 1 ? Complete::MatchState::p1 : Complete::MatchState::p2;
  if (!gun) return;
  if (auto* health = gun->game_object().get_component<Complete::TankHealth>()) health->TakeDamage(1e6f);
}

}  // namespace online
