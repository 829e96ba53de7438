/*
 * Turns the command line into a session plan, where only a joining side gets a code and rejoin
 * token, and supplies the clock for online timing.
 */
#include "app/OnlineSeat.h"

#include <chrono>

#include "app/Options.h"
#include "platform/net/RoomCode.h"

namespace rebound {

rb::net::SessionPlan seat_plan(const Options& o, const online::RejoinTicket& ticket) {
  rb::net::SessionPlan plan;
  plan.host = o.online.host;
  if (!plan.host) {
    // Normalised before the ticket lookup, so the token is looked up under the same code the plan
    // carries.
    plan.code = rb::net::normalise_room_code(o.online.join).value_or(std::string());
    plan.token = ticket.load(plan.code);
  }
  return plan;
}

double seconds_now() {
  using namespace std::chrono;
  // Steady time has no fixed starting date, so only differences between two readings mean
  // anything.
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace rebound
