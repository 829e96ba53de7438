#pragma once
// The shader programs, written once for GLSL 3.30 core and GLSL ES 3.00
// (WebGL 2): the same bodies under a version line chosen at run time.
#include "platform/render/GlApi.h"

#include <string>
#include <vector>

namespace rb::gl {

inline constexpr int kMaxPointLights = 8;

// The mesh program comes in variants, one per set of these features.
enum LitFeature : unsigned {
  kLitShading = 1,       // sun, sky and ground light; else unlit
  kLitShadows = 2,       // the sun's shadow map
  kLitPoints = 4,        // point lights
  kLitTextured = 8,      // a main texture
  kLitVertexColors = 16,
  // Only one point light's share, added over an object already drawn: big
  // receivers (the ground) take torches this way, each within its own
  // scissor box, instead of every pixel looping over every light.
  kLitLightPass = 128,
  // Placement per instance (attributes 4 to 10) instead of uniforms.
  kLitInstanced = 256,
  // With kLitShadows: a second map, of the things that move, darkens too.
  kLitMovingShadows = 512,
  // Drawn over the cached static layer: hidden where that layer's depth
  // (texture unit 3) is nearer.
  kLitStaticDepth = 1024,
};
// Per-instance attributes: the model matrix's columns, then the normal
// matrix's columns.
struct InstanceData {
  float model[16];
  float normal[9];
};
// With kLitPoints, bits 5 and 6 give the number of light slots compiled in
// (1, 2, 4 or 8): a loop of fixed length unrolls, which software GL runs far
// faster than a loop over a uniform count. Unused slots have no colour.
inline constexpr unsigned kLitSlotShift = 5;
inline constexpr unsigned kLitVariants = 2048;
inline unsigned lit_point_slots(unsigned variant) { return 1u << ((variant >> kLitSlotShift) & 3u); }

// Every variant a draw can ask for: each material (lit or not, textured,
// with vertex colours) in each pass (over the static layer or not, one at a
// time or instanced, shadowed by the static casters and the moving ones,
// with 0 to 8 torches, or a torch's own pass). Ordered as a duel needs them:
// by day before the night's torches.
std::vector<unsigned> every_lit_variant();

struct LitProgram {
  GLuint id = 0;
  GLint model = -1, view_proj = -1, normal_mat = -1, light_vp = -1, uv_st = -1;
  GLint color = -1, tex = -1, emission = -1;
  GLint sun_dir = -1, sun_color = -1, sky = -1, ground = -1;
  GLint shadow_map = -1, shadow_strength = -1, moving_shadow_map = -1, static_depth = -1, layer_offset = -1;
  GLint point_pos = -1, point_color = -1;
  long frame = -1;  // the frame whose shared uniforms it holds
};

struct DepthProgram {
  GLuint id = 0;
  GLint model, light_vp;
};

struct SpriteProgram {
  GLuint id = 0;
  GLint view_proj, tex, tint;
  GLint static_depth = -1, layer_offset = -1;
};

// Copies a texture to the whole viewport, texel for texel.
struct CopyProgram {
  GLuint id = 0;
  GLint tex = -1, rect = -1;
};

// False with the compiler's complaint in `error`.
bool build_lit(bool es, unsigned variant, LitProgram& p, std::string& error);
bool build_depth(bool es, bool instanced, DepthProgram& p, std::string& error);
bool build_copy(bool es, CopyProgram& p, std::string& error);
// With `static_depth`, sprites hidden by the cached static layer's depth
// (texture unit 3) are not drawn; `plain` ones read no texture (their
// colour alone, as with the white texture).
bool build_sprite(bool es, SpriteProgram& p, std::string& error, bool static_depth = false, bool plain = false);

}  // namespace rb::gl
