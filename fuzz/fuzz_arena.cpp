// Arena files: any text is read without a crash, and an accepted arena
// holds what the builder relies on.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "content/arena/ArenaReader.h"
#include "fuzz/FuzzCheck.h"

using namespace content::arena;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxFileBytes) return -1;  // the file reader refuses these before parsing
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ReadResult r = read_arena(text, "fuzz/Level99.toml");
  if (!r.ok()) {
    FUZZ_EXPECT(!r.errors.empty());
    for (const ArenaError& e : r.errors) FUZZ_EXPECT(!e.message().empty());
    return 0;
  }
  const ArenaData& a = *r.arena;
  FUZZ_EXPECT(r.errors.empty());
  FUZZ_EXPECT(a.rows() >= kMinRows && a.rows() <= kMaxRows && a.cols() >= kMinCols && a.cols() <= kMaxCols);
  for (const auto& row : a.grid) FUZZ_EXPECT(static_cast<int>(row.size()) == a.cols());
  for (const SpawnPoint& s : a.spawns) FUZZ_EXPECT(a.inside(s.cell) && !ArenaData::solid(a.at(s.cell)));
  for (const Gate& g : a.gates) FUZZ_EXPECT(a.inside(g.min) && a.inside(g.max));
  // The checks the catalogue runs after reading take any accepted arena.
  check_first_round(a);
  check_single_player(a);
  FUZZ_EXPECT(validate_arena(a).empty());
  return 0;
}
