/*
 * Supplies the shared pieces that templates are assembled from: placed child objects, meshes,
 * materials, particle systems and sound sources. Placement starts in point(), which solid() and
 * particle_child() build on before adding their own component. The mesh and glow() helpers return
 * a new object per call, while tank_paint() hands out one shared material. showcase_stage() uses
 * the same pieces to set up a lit floor under a downward camera.
 */
#include "content/templates/TemplateParts.h"

#include "content/sounds/Sounds.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace content::templates::parts {

// Position and rotation are set after parenting and in local space, so the child follows `parent`
// wherever it is moved.
rb::GameObject& point(rb::Transform& parent, std::string name, rb::Vec3 position, rb::Vec3 euler) {
  rb::GameObject& o = rb::GameObject::create(std::move(name), &parent);
  o.transform().set_local_position(position);
  o.transform().set_local_rotation(rb::euler(euler));
  return o;
}

rb::GameObject& solid(rb::Transform& parent, std::string name, std::shared_ptr<rb::Mesh> mesh,
                      std::shared_ptr<rb::Material> material, rb::Vec3 position, rb::Vec3 euler) {
  rb::GameObject& o = point(parent, std::move(name), position, euler);
  o.add_component<rb::MeshRenderer>(std::move(mesh), std::move(material));
  return o;
}

void showcase_stage() {
  using rb::Vec3;
  auto& sun = rb::GameObject::create("Sun");
  sun.transform().set_euler_angles(Vec3(50, 330, 0));
  sun.add_component<rb::Light>(rb::LightType::Directional);

  auto& ground = rb::GameObject::create("Ground");
  // The slab is one unit thick and centred at y -0.5, so it spans -1 to 0 and its top lies at
  // height 0. The collider below repeats the same size and centre; change both together or objects
  // will rest off the drawn surface.
  solid(ground.transform(), "Surface", box(Vec3(80, 1, 50)),
        rb::Material::make(rb::Color(0.86f, 0.8f, 0.66f)), Vec3(0, -0.5f, 0));
  ground.add_component<rb::BoxCollider>(Vec3(80, 1, 50), Vec3(0, -0.5f, 0));

  auto& cam_obj = rb::GameObject::create("Main Camera");
  cam_obj.set_tag("MainCamera");
  cam_obj.transform().set_position(Vec3(0, 30, 0));
  // The view runs along -y, so world up would be parallel to it and could not fix the roll; -x is
  // given as the up direction instead.
  cam_obj.transform().set_rotation(rb::look_rotation(Vec3(0, -1, 0), Vec3(-1, 0, 0)));
  auto& cam = cam_obj.add_component<rb::Camera>();
  cam.orthographic = true;
  cam.orthographic_size = 9;
}

// A bevel of zero or less falls back to the plain box.
std::shared_ptr<rb::Mesh> box(rb::Vec3 size, float bevel) {
  return bevel > 0 ? rb::Mesh::bevelled_box(size, bevel) : rb::Mesh::box(size);
}
std::shared_ptr<rb::Mesh> cylinder(float radius, float height, int segments) {
  return rb::Mesh::cylinder(radius, height, segments);
}
std::shared_ptr<rb::Mesh> cone(float radius, float height, int segments) {
  return rb::Mesh::cone(radius, height, segments);
}
std::shared_ptr<rb::Mesh> sphere(float radius, int segments) {
  // Integer arithmetic, multiplied before dividing: the default 12 segments give 12 * 2 / 3 = 8
  // for the last argument.
  return rb::Mesh::sphere(radius, segments, segments * 2 / 3);
}

// Builds a new mesh and leaves the source unchanged, so one shape can serve several shades. `mesh`
// must not be null.
std::shared_ptr<rb::Mesh> shaded(const std::shared_ptr<rb::Mesh>& mesh, float shade) {
  auto m = std::make_shared<rb::Mesh>();
  m->name = mesh->name + " shaded";
  m->set_vertices(mesh->vertices());
  m->set_normals(mesh->normals());
  m->set_tangents(mesh->tangents());
  m->set_uv(mesh->uv());
  // One colour per vertex, so the list has to match the vertex count. Any colours of the source
  // mesh are dropped rather than multiplied.
  m->set_colors(std::vector<rb::Color>(mesh->vertices().size(), rb::Color(shade, shade, shade, 1)));
  m->set_triangles(mesh->triangles());
  return m;
}

const std::shared_ptr<rb::Material>& tank_paint() {
  // Made on the first call and shared afterwards, so an edit through the returned pointer reaches
  // every holder of it.
  static const std::shared_ptr<rb::Material> m = [] {
    auto p = rb::Material::make(rb::Color::white());
    p->name = "TankPaint";
    p->vertex_colors = true;
    return p;
  }();
  return m;
}

std::shared_ptr<rb::Material> glow(rb::Color c) {
  auto m = rb::Material::make(c, rb::ShadingMode::Unlit);
  m->name = "Glow";
  m->emission = rb::Color(c.r * 0.6f, c.g * 0.6f, c.b * 0.6f, 1);
  return m;
}

rb::ParticleSystem& particles(rb::GameObject& on, const ParticleLook& look) {
  auto& p = on.add_component<rb::ParticleSystem>();
  p.duration = look.duration;
  p.looping = look.looping;
  p.play_on_awake = look.play_on_awake;
  p.start_lifetime = look.lifetime;
  p.start_speed = look.speed;
  p.start_size = look.size;
  p.start_color = look.color;
  p.start_color_b = look.color_b;
  // Two equal colours switch the random choice off, so setting only `color` in a look mixes it
  // with the default white `color_b`.
  p.random_between_colors = !(look.color == look.color_b);
  p.emission_rate = look.rate;
  // With a burst of zero the system's own burst list is left as it was.
  if (look.burst > 0) p.bursts = {rb::ParticleBurst{0, look.burst}};
  p.shape = look.shape;
  p.shape_angle = look.angle;
  p.shape_radius = look.radius;
  p.gravity_modifier = look.gravity;
  p.drag = look.drag;
  p.end_size = look.end_size;
  p.end_tint = look.end_tint;
  p.blend = look.blend;
  p.simulation_space = look.space;
  p.max_particles = 200;
  return p;
}

rb::ParticleSystem& particle_child(rb::Transform& parent, std::string name, const ParticleLook& look,
                                   rb::Vec3 position, rb::Vec3 euler) {
  return particles(point(parent, std::move(name), position, euler), look);
}

rb::AudioSource& audio(rb::GameObject& on, const char* clip, bool loop, bool play_on_awake) {
  auto& s = on.add_component<rb::AudioSource>();
  s.set_clip(content::sounds::get(clip));
  s.set_loop(loop);
  s.set_play_on_awake(play_on_awake);
  return s;
}

}  // namespace content::templates::parts
