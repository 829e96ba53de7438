#pragma once
// Which pairs of layers may touch. Internal to the physics folder; the game
// reaches it through Physics::ignore_layer_collision.
namespace rb::physics {

bool layers_collide(int a, int b);
void set_layers_collide(int a, int b, bool collide);
// Every layer touches every other again.
void reset_layer_matrix();

}  // namespace rb::physics
