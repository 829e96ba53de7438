// Replay files: any bytes are refused with a reason or read into a replay
// that writes back to the same bytes. Inputs are tried as they are and with
// a correct checksum added, so the reader behind the checksum is reached.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "match/Replay.h"

namespace {

void check(const std::string& bytes) {
  Complete::Replay r;
  std::string why;
  if (!Complete::decode_replay(bytes, r, why)) {
    FUZZ_EXPECT(!why.empty());
    FUZZ_EXPECT(why.find('\n') == std::string::npos);
    return;
  }
  FUZZ_EXPECT(r.ticks.size() <= Complete::Replay::kMaxTicks);
  Complete::Replay again;
  FUZZ_EXPECT(Complete::decode_replay(Complete::encode_replay(r), again, why));
  FUZZ_EXPECT(again.ticks == r.ticks);
  FUZZ_EXPECT(again.digests == r.digests);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  check(bytes);
  // The same with the checksum the reader wants at its end.
  const uint64_t sum = Complete::replay_checksum(bytes);
  for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<char>(sum >> (8 * i)));
  check(bytes);
  return 0;
}
