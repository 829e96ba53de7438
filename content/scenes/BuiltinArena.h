#pragma once
// A plain arena built into the program, so that the duel can be played (and
// tested) when no arena file was found or accepted. It is registered under
// the first duel arena's name, where the arena loader looks.
namespace content::scenes {

inline constexpr const char* kBuiltinArenaName = "Level2";

// Registers the built-in arena unless an arena file was accepted (each
// accepted file is an arena scene). Returns whether it did.
bool register_builtin_arena_if_none();

}  // namespace content::scenes
