#pragma once
// The generated arena's scene: a maze from the next numbers of the match's
// random generator (so a seeded run, and its replay, meets the same mazes),
// written to the event log as "arena_generated" {seed, width, height,
// walls, attempts}.
namespace content::arena {

void build_generated_arena();

}  // namespace content::arena
