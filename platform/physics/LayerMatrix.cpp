#include "platform/physics/LayerMatrix.h"

#include <cstdint>

namespace rb::physics {

namespace {
// Bit b of row a: layers a and b ignore each other. Symmetric.
uint32_t g_ignore[32] = {};

bool valid(int l) { return l >= 0 && l < 32; }
}  // namespace

bool layers_collide(int a, int b) {
  if (!valid(a) || !valid(b)) return true;
  return (g_ignore[a] & (1u << b)) == 0;
}

void set_layers_collide(int a, int b, bool collide) {
  if (!valid(a) || !valid(b)) return;
  if (collide) {
    g_ignore[a] &= ~(1u << b);
    g_ignore[b] &= ~(1u << a);
  } else {
    g_ignore[a] |= 1u << b;
    g_ignore[b] |= 1u << a;
  }
}

void reset_layer_matrix() {
  for (uint32_t& row : g_ignore) row = 0;
}

}  // namespace rb::physics
