#pragma once
// Whether bytes read back from a cache are a whole, self-consistent Detour
// tile as this program packs them: Detour itself trusts every count and index
// in a tile, so a damaged one would send it reading out of bounds.
#include <string>
#include <vector>

namespace rb::nav {

bool tile_is_sound(const std::vector<unsigned char>& data, std::string& error);

}  // namespace rb::nav
