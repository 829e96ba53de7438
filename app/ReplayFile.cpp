/*
 * Reads a bounded number of bytes, decodes them, then refuses a replay whose version, scene or
 * autopilots do not fit, each failure passing through `refuse` for its message.
 */
#include "app/ReplayFile.h"

#include <fstream>
#include <iostream>

#include "common/GameNames.h"

namespace rebound {

bool open_replay_file(const std::string& path, Complete::Replay& out) {
  auto refuse = [&](const std::string& why) {
    std::cerr << "rebound-tanks: " << path << ": " << why << "\n";
    return false;
  };
  std::ifstream in(path, std::ios::binary);
  if (!in) return refuse("cannot be read");
  // No more than a replay can be: a device or an endless file stops here.
  std::string bytes(Complete::Replay::kMaxFileBytes + 1, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A file shorter than the buffer ends the read early, which is no error here; gcount tells how
  // many bytes are real.
  bytes.resize(static_cast<size_t>(in.gcount()));
  Complete::Replay r;
  std::string why;
  if (!Complete::decode_replay(bytes, r, why)) return refuse(why);
  if (r.version != REBOUND_VERSION)
    return refuse("recorded by version " + r.version + " of the game; this is version " + REBOUND_VERSION +
                  ", which plays only its own replays");
  if (r.scene != scene_names::kTwoPlayer && r.scene != scene_names::kOnePlayer)
    return refuse("the replay is damaged (it names no match)");
  if (r.bots != "" && r.bots != "1" && r.bots != "2" && r.bots != "both")
    return refuse("the replay is damaged (its autopilots)");
  // Handed over only after the last check, so a refused file leaves the caller's replay untouched.
  out = std::move(r);
  return true;
}

}  // namespace rebound
