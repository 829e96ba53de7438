#pragma once
// The shader programs, written once for GLSL 3.30 core and GLSL ES 3.00
// (WebGL 2): the same bodies under a version line chosen at run time.
#include <epoxy/gl.h>

#include <string>

namespace rb::gl {

inline constexpr int kMaxPointLights = 8;

struct LitProgram {
  GLuint id = 0;
  GLint model, view_proj, normal_mat, light_vp, uv_st;
  GLint color, tex, lit, use_vcolor, emission;
  GLint sun_dir, sun_color, sky, ground;
  GLint shadows, shadow_map, shadow_strength, shadow_texel;
  GLint point_count, point_pos, point_color;
};

struct DepthProgram {
  GLuint id = 0;
  GLint model, light_vp;
};

struct SpriteProgram {
  GLuint id = 0;
  GLint view_proj, tex;
};

// False with the compiler's complaint in `error`.
bool build_lit(bool es, LitProgram& p, std::string& error);
bool build_depth(bool es, DepthProgram& p, std::string& error);
bool build_sprite(bool es, SpriteProgram& p, std::string& error);

}  // namespace rb::gl
