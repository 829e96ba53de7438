#pragma once
// The relay's rooms, apart from any transport: connections come and go by
// number, frames go in, and the frames to send (and the connections to cut
// off) come out. The server feeds it from its sockets; tests and the fuzz
// target feed it directly.
//
// A room holds two players. The host gets a room code and a player token;
// the second player joins by the code and gets a token of its own. Once both
// are in, the relay hands both the seed and relays each player's inputs,
// stamped with the tick they are for (the n-th input a player sends is for
// tick n), keeping the room's whole input log. Digests sent by both sides
// for one tick are compared; a mismatch ends the match for both. A player
// heard from neither by frames nor by its connection for `silence` seconds
// loses; one that comes back earlier with its token is sent the log so far.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/net/Protocol.h"

namespace rb::net {

using ClientId = uint64_t;

struct RelayLimits {
  size_t max_frame = kMaxClientFrame;
  double frames_per_second = 150;  // a client sends about 60 inputs and a few pings a second
  double frame_burst = 300;
  int joins_per_minute = 20;       // host, join and rejoin attempts from one address
  double wrong_code_delay = 1.0;   // seconds before a wrong code is refused
  double silence = 10;             // seconds a player may be gone before losing
  double waiting_room_life = 600;  // a room that nobody joins
  double ended_room_life = 30;     // kept after the match, for late digests and leaving
  size_t max_rooms = 20000;
  uint32_t max_ticks = 60 * 60 * 60;  // an hour of play a room
  size_t max_ahead_digests = 64;      // digests one side may send before the other answers
};

// What a room's match is seeded from: drawn from the system's random source,
// or, for repeatable tests, one fixed seed for every room (codes and tokens
// are drawn from the random source either way).
struct RoomSeeds {
  bool fixed = false;
  uint64_t seed = 0;
};

struct Delivery {
  ClientId to = 0;
  std::vector<uint8_t> frame;
};

struct RelayStats {
  size_t rooms = 0;
  size_t playing = 0;
  size_t clients = 0;
  uint64_t cut_off = 0;
  uint64_t out_of_step = 0;
};

class Relay {
 public:
  // Fills a buffer with bytes from the system's random source.
  using RandomBytes = std::function<void(uint8_t*, size_t)>;
  Relay(RelayLimits limits, RandomBytes random, RoomSeeds seeds = {});

  // `now` is seconds on a steady clock; it never goes back.
  void connected(ClientId id, const std::string& address, double now);
  void received(ClientId id, const uint8_t* data, size_t size, double now);
  void disconnected(ClientId id, double now);
  // Timers: delayed refusals, silent players, old rooms.
  void tick(double now);

  std::vector<Delivery> take_deliveries();
  // Connections to close once their deliveries are sent.
  std::vector<ClientId> take_closing();

  RelayStats stats() const;

 private:
  struct Player {
    ClientId client = 0;  // 0: none now
    std::vector<uint8_t> token;
    bool in = false;      // took this seat once
    bool finished = false;
    double heard = 0;        // the last frame, or the seat taken
    bool told_gone = false;  // the other side was told it dropped
    uint16_t rtt = 0;
    uint32_t colour = 0;
    std::map<uint32_t, uint64_t> digests;  // sent, not yet matched by the other
  };
  // One player's inputs in a room, packed: an hour of play is about 3 MB
  // (a vector for each of them would cost four times that).
  class InputLog {
   public:
    size_t size() const { return starts_.size(); }
    void push(const std::vector<uint8_t>& input) {
      starts_.push_back(static_cast<uint32_t>(bytes_.size()));
      bytes_.insert(bytes_.end(), input.begin(), input.end());
    }
    std::vector<uint8_t> at(size_t i) const {
      const size_t end = i + 1 < starts_.size() ? starts_[i + 1] : bytes_.size();
      return std::vector<uint8_t>(bytes_.begin() + starts_[i], bytes_.begin() + static_cast<long>(end));
    }

   private:
    std::vector<uint8_t> bytes_;
    std::vector<uint32_t> starts_;
  };
  struct Room {
    std::string code;
    Player players[2];
    InputLog log[2];
    uint64_t seed = 0;
    bool started = false;
    bool over = false;
    double made = 0, ended = 0;
  };
  struct Client {
    std::string address;
    std::string room;
    int player = 0;  // 1 or 2 once seated
    double allowance = 0, refilled = 0;
    bool refusing = false;  // a delayed refusal is on its way
  };
  struct Refusal {
    ClientId to;
    double due;
    std::string reason;
  };

  RelayLimits limits_;
  RandomBytes random_;
  RoomSeeds seeds_;
  std::unordered_map<ClientId, Client> clients_;
  std::unordered_map<std::string, Room> rooms_;
  std::unordered_map<std::string, std::deque<double>> joins_;  // by address
  std::vector<Refusal> refusals_;
  std::vector<Delivery> out_;
  std::vector<ClientId> closing_;
  uint64_t cut_off_ = 0, out_of_step_ = 0;

  void handle(ClientId id, Client& c, const Message& m, double now);
  void host(ClientId id, Client& c, const Message& m, double now);
  void join(ClientId id, Client& c, const Message& m, double now);
  void rejoin(ClientId id, Client& c, const Message& m, double now);
  void input(Client& c, const Message& m);
  void digest(Client& c, const Message& m);
  bool allow_join(Client& c, ClientId id, double now);
  void seat(ClientId id, Client& c, Room& r, int player, double now);
  void send(ClientId to, const Message& m);
  void send_other(Room& r, int player, const Message& m);
  void refuse(ClientId id, const std::string& reason);
  void cut_off(ClientId id, const std::string& reason);
  void end_match(Room& r, double now);
  void leave_seat(ClientId id, Client& c, double now);
  std::vector<uint8_t> token();
  std::string fresh_code();
  Room* room_of(const Client& c);
};

}  // namespace rb::net
