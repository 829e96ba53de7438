#pragma once
// The arena files the game found at start-up, read and checked once. Only
// the accepted ones become scenes; each refusal is logged with its file,
// line and reason.
#include <map>
#include <optional>
#include <string>

#include "content/arena/ArenaReader.h"

namespace content::arena {

struct CatalogEntry {
  ArenaData data;
  // Set when the arena cannot host the single-player mode.
  std::optional<ArenaError> single_player_refusal;
};

// The folder of the shipped arena files, in the data folder; empty when
// there is none (the built-in arena is then played).
std::string levels_dir();

// Reads every "*.toml" of `dir` in name order, replacing what was read
// before. Returns the number of files refused.
int load_catalog(const std::string& dir);
const std::map<std::string, CatalogEntry>& catalog();
const CatalogEntry* find_arena(const std::string& name);
// What the scene loader asks before it loads an arena.
bool arena_playable(const std::string& name, bool single_player);

}  // namespace content::arena
