// Load on a running relay: ROOMS rooms of two players that send what a
// player's game sends (an input every tick, two pings and two digests a
// second) for SECONDS, without simulating a match. With the server's CPU
// time and memory read from /proc, it gives the relay's cost per room.
//   relay_load ADDRESS ROOMS SECONDS
// Prints the rooms that played, the frames each way and the bytes a player
// sent and received a second (WebSocket payloads).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/Connection.h"
#include "platform/net/Protocol.h"

using namespace rb::net;

namespace {

struct Player {
  std::unique_ptr<Connection> link;
  bool started = false;
  uint64_t sent_bytes = 0, received_bytes = 0, received = 0;
};

double now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void drain(Player& p, std::string* code) {
  p.link->poll(0);
  std::vector<uint8_t> frame;
  while (p.link->receive(frame)) {
    ++p.received;
    p.received_bytes += frame.size();
    const Decoded d = decode(frame);
    if (!d.ok) continue;
    if (d.message.kind == Kind::RoomCreated && code) *code = d.message.code;
    if (d.message.kind == Kind::Start) p.started = true;
  }
}

void send(Player& p, const Message& m) {
  const auto bytes = encode(m);
  p.sent_bytes += bytes.size();
  p.link->send(bytes);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: relay_load ADDRESS ROOMS SECONDS\n");
    return 2;
  }
  const std::string url = std::string("ws://") + argv[1] + "/";
  const int rooms = std::atoi(argv[2]);
  const double seconds = std::atof(argv[3]);
  std::vector<Player> players(2 * static_cast<size_t>(rooms));
  // Rooms are made and joined a few at a time, as players arrive.
  for (int r = 0; r < rooms; ++r) {
    Player& host = players[2 * r];
    Player& guest = players[2 * r + 1];
    host.link = Connection::open(url);
    Message m;
    m.kind = Kind::Host;
    send(host, m);
    std::string code;
    const double give_up = now() + 10;
    while (code.empty() && now() < give_up && host.link->state() != Connection::State::Closed) {
      host.link->poll(5);
      drain(host, &code);
    }
    if (code.empty()) {
      std::fprintf(stderr, "relay_load: room %d not made: %s\n", r, host.link->error().c_str());
      return 1;
    }
    guest.link = Connection::open(url);
    m.kind = Kind::Join;
    m.code = code;
    send(guest, m);
  }
  const double start = now();
  long tick = 0;
  uint64_t digests = 0;
  while (now() - start < seconds) {
    const double due = start + tick / 60.0;
    while (now() < due) std::this_thread::sleep_for(std::chrono::microseconds(500));
    Message input;
    input.kind = Kind::Input;
    input.input.assign(9, 0);
    input.input[8] = static_cast<uint8_t>(tick & 1);
    for (Player& p : players) {
      drain(p, nullptr);
      if (!p.started) continue;
      send(p, input);
      if (tick % 30 == 0) {
        Message ping;
        ping.kind = Kind::Ping;
        ping.time = static_cast<uint32_t>(tick * 16);
        ping.rtt = 2;
        send(p, ping);
        Message digest;
        digest.kind = Kind::Digest;
        digest.tick = static_cast<uint32_t>(tick);
        digest.digest = 0x1234 + static_cast<uint64_t>(tick);
        send(p, digest);
        ++digests;
      }
    }
    ++tick;
  }
  const double took = now() - start;
  size_t playing = 0, closed = 0;
  uint64_t sent = 0, received = 0, frames_in = 0;
  for (Player& p : players) {
    playing += p.started;
    closed += p.link->state() == Connection::State::Closed;
    sent += p.sent_bytes;
    received += p.received_bytes;
    frames_in += p.received;
  }
  const double per = took * static_cast<double>(players.size());
  std::printf("{\"rooms\": %d, \"players_started\": %zu, \"closed\": %zu, \"seconds\": %.1f, \"ticks\": %ld, "
              "\"sent_bytes_per_player_s\": %.0f, \"received_bytes_per_player_s\": %.0f, \"frames_in_per_player_s\": %.1f}\n",
              rooms, playing, closed, took, tick, sent / per, received / per, frames_in / per);
  return playing == players.size() && closed == 0 ? 0 : 1;
}
