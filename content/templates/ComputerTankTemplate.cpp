// The computer's tank: a tank with no driving of its own, steered by a
// navigation agent and a StateController running the shared brain. Its
// copies are named "AITankChaser(Clone)", the name the computer's sight
// leaves out. The waves turn some copies into the big or the bomb kind.
#include <cmath>

#include "ai/StateController.h"
#include "content/ai/ComputerBrain.h"
#include "content/templates/TemplateMakers.h"
#include "content/templates/TemplateParts.h"
#include "content/templates/Templates.h"
#include "platform/audio/AudioSource.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/render/Texture.h"

namespace content::templates {

using namespace parts;
using rb::Vec3;

namespace {

// The sparks that mark the bomb kind; hidden until the match shows them.
rb::GameObject& build_sparks(rb::Transform& root) {
  ParticleLook sparks;
  sparks.looping = true;
  sparks.lifetime = {0.12f, 0.3f};
  sparks.speed = {3, 6};
  sparks.size = {0.35f, 0.7f};
  sparks.color = rb::Color(0.3f, 0.7f, 1);
  sparks.color_b = rb::Color(1, 0.95f, 0.3f);
  sparks.rate = 120;
  sparks.shape = rb::EmitShape::Hemisphere;
  sparks.radius = 1.1f;
  sparks.drag = 3;
  sparks.end_size = 0.3f;
  // Blended, not added: added sparks vanish into the light ice and dust
  // grounds.
  sparks.blend = rb::BlendMode::Alpha;
  sparks.space = rb::SimulationSpace::Local;
  rb::ParticleSystem& p = particle_child(root, "Electric", sparks, Vec3(0, 1.1f, 0));
  p.game_object().set_active(false);
  return p.game_object();
}

void build_computer_tank(rb::GameObject& root) {
  build_tank(root, false);
  rb::Transform& t = root.transform();

  // Speeds are the waves' to set. The rest is tuned so a person can win the
  // first waves: a tank-sized agent that turns and gathers speed more slowly
  // than a player's tank and keeps its distance (it halts 12 short of the
  // player and fires from there).
  auto& agent = root.add_component<rb::NavMeshAgent>();
  agent.set_speed(9);
  agent.set_angular_speed(90);
  agent.set_acceleration(10);
  agent.set_radius(0.9f);
  agent.set_stopping_distance(12);

  content::ai::ComputerBrain& brain = content::ai::computer_brain();
  auto& controller = root.add_component<StateController>();
  controller.currentState = &brain.patrol;
  controller.remainState = &brain.remain;
  controller.enemyStats = &brain.stats;
  // At the front of the turret, at gun height: the sight starts clear of
  // the ground's top and inside the tank's own hull, which it never sees.
  controller.eyes = &point(t, "Eyes", Vec3(0, 1.0f, 1.0f)).transform();
  controller.electrick = &build_sparks(t);
  // The engine: quieter than a player's, since a wave brings many.
  if (auto* engine = root.get_component<rb::AudioSource>()) {
    engine->set_volume(0.2f);
    controller.movement_sounds = engine;
  }
}

// Olive camouflage: blotches of three greens and a brown over a mid green,
// the same every run.
std::shared_ptr<rb::Texture> make_soldier_texture() {
  constexpr int kSize = 64;
  auto tex = rb::Texture::make(kSize, kSize, rb::Color(0.36f, 0.42f, 0.22f));
  tex->name = "soldier";
  const rb::Color patches[] = {rb::Color(0.24f, 0.3f, 0.14f), rb::Color(0.5f, 0.52f, 0.3f),
                               rb::Color(0.33f, 0.26f, 0.16f), rb::Color(0.18f, 0.22f, 0.12f)};
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Two waves at different angles make irregular, tiling blobs.
      const float u = x * 2 * 3.14159265f / kSize, v = y * 2 * 3.14159265f / kSize;
      const float a = std::sin(2 * u + std::sin(3 * v)) + std::sin(3 * v + 2 * std::cos(2 * u));
      const float b = std::sin(4 * u - 2 * v + 1.3f) * 0.6f + std::cos(5 * v + u) * 0.4f;
      if (a > 0.9f) tex->set_pixel(x, y, patches[0]);
      else if (a < -0.9f) tex->set_pixel(x, y, patches[2]);
      else if (b > 0.55f) tex->set_pixel(x, y, patches[1]);
      else if (b < -0.7f) tex->set_pixel(x, y, patches[3]);
    }
  return tex;
}

}  // namespace

rb::Template make_computer_tank_template() { return rb::Template("AITankChaser", build_computer_tank); }

const std::shared_ptr<rb::Texture>& soldier_texture() {
  static const std::shared_ptr<rb::Texture> tex = make_soldier_texture();
  return tex;
}

}  // namespace content::templates
