#pragma once
// Where both online runners (headless and windowed) begin: the seat this
// device asks the relay for, and the clock its session runs on.
#include "online/RejoinTicket.h"
#include "platform/net/OnlineSession.h"

namespace rebound {

struct Options;

// Host a room, or join the one the command line names; a game that stopped
// mid-match and starts again takes its seat back with the kept token. The
// colour is left to the caller (it reads the stored settings).
rb::net::SessionPlan seat_plan(const Options& o, const online::RejoinTicket& ticket);

// Seconds on the steady clock: the session's timeouts and round trips.
double seconds_now();

}  // namespace rebound
