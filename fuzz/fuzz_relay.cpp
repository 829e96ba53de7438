// The relay's frame reader and rooms: any bytes from any client are read
// without a crash; a frame that reads re-encodes to the same bytes; and
// whatever the other clients send, a room of two well-behaved players next
// door keeps relaying its inputs.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "platform/core/Log.h"
#include "platform/net/Relay.h"

using namespace rb::net;

namespace {

Message of(Kind k) {
  Message m;
  m.kind = k;
  return m;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  rb::log::set_level(rb::LogLevel::Off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The reader alone.
  const Decoded d = decode(data, size);
  if (d.ok && d.message.kind != Kind::Refused)
    FUZZ_EXPECT(encode(d.message) == std::vector<uint8_t>(data, data + size));

  uint8_t counter = 0;
  Relay relay(RelayLimits{}, [&counter](uint8_t* out, size_t n) {
    for (size_t i = 0; i < n; ++i) out[i] = ++counter;
  });
  double now = 1;
  auto say = [&](ClientId id, const std::vector<uint8_t>& f) { relay.received(id, f.data(), f.size(), now); };

  // The control room: clients 1 and 2.
  relay.connected(1, "a", now);
  relay.connected(2, "b", now);
  say(1, encode(of(Kind::Host)));
  std::string code;
  for (const Delivery& out : relay.take_deliveries()) code = decode(out.frame).message.code;
  FUZZ_EXPECT(!code.empty());
  Message join = of(Kind::Join);
  join.code = code;
  say(2, encode(join));
  relay.take_deliveries();

  // The input as frames from clients 3 to 6: [client, length, bytes...]
  // until it runs out; a client byte above 0xf0 lets the clock run.
  for (ClientId id = 3; id <= 6; ++id) relay.connected(id, id % 2 ? "c" : "d", now);
  size_t at = 0;
  while (at + 2 <= size) {
    const uint8_t who = data[at];
    const size_t len = std::min<size_t>(data[at + 1], size - at - 2);
    if (who > 0xf0) {
      now += (who - 0xf0) * 0.5;
      relay.tick(now);
    } else if (who == 0xf0) {
      relay.disconnected(3 + data[at + 1] % 4, now);
    } else {
      relay.received(3 + who % 4, data + at + 2, len, now);
    }
    at += 2 + len;
    for (const Delivery& out : relay.take_deliveries()) FUZZ_EXPECT(out.to >= 1 && out.to <= 6);
    relay.take_closing();
  }

  // The control room still plays, unless the clock ran past its silence.
  // (Player 2's seat may have gone to a client that found its token: it is
  // then that client that gets the input.)
  Message input = of(Kind::Input);
  input.input = {42};
  say(1, encode(input));
  bool relayed = false;
  for (const Delivery& out : relay.take_deliveries()) {
    const Decoded got = decode(out.frame);
    relayed = relayed || (out.to != 1 && got.ok && got.message.kind == Kind::PeerInput && got.message.input == input.input);
  }
  FUZZ_EXPECT(relayed || now - 1 > RelayLimits{}.silence);
  return 0;
}
