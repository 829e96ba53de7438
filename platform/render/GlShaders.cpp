/*
 * Holds the GLSL sources and turns them into linked programs with their uniform locations looked
 * up. One source serves many variants: a builder turns its options into #define lines, which go
 * between the version header and the source, and the #ifdef blocks pick the code. Both stages get
 * the same defines, so their in and out variables agree. Failures come back as false with the
 * driver's log in the error string. Nothing is cached here, and the builders need a current GL
 * context, while listing the lit variants needs none.
 */
#include "platform/render/GlShaders.h"

#include <string>
#include <vector>

namespace rb::gl {

namespace {

// Our meshes are flat-shaded and the sun is directional, so the sun and
// sky terms are the same over a whole face: they are worked out per vertex.
// Only what changes across a face (texture, shadow, torches) is per pixel,
// which is what software GL pays for.
const char* kLitVertex = R"(
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv;
#ifdef INSTANCED
// Many copies of one mesh in one draw: each brings its placement.
layout(location = 4) in vec4 i_model0;
layout(location = 5) in vec4 i_model1;
layout(location = 6) in vec4 i_model2;
layout(location = 7) in vec4 i_model3;
layout(location = 8) in vec3 i_normal0;
layout(location = 9) in vec3 i_normal1;
layout(location = 10) in vec3 i_normal2;
#define MODEL mat4(i_model0, i_model1, i_model2, i_model3)
#define NORMAL_MAT mat3(i_normal0, i_normal1, i_normal2)
#else
uniform mat4 u_model;
uniform mat3 u_normal_mat;
#define MODEL u_model
#define NORMAL_MAT u_normal_mat
#endif
uniform mat4 u_view_proj;
#ifdef TEXTURED
uniform vec4 u_uv_st;
out vec2 v_uv;
#endif
#ifdef VERTEX_COLORS
out vec4 v_color;
#endif
#if defined(LIT) && !defined(LIGHT_PASS)
uniform vec3 u_sun_dir;
uniform vec3 u_sun_color;
uniform vec3 u_sky;
uniform vec3 u_ground;
out vec3 v_ambient;
out vec3 v_sun;
#endif
#ifdef SHADOWS
uniform mat4 u_light_vp;
out vec3 v_light;
#endif
#ifdef POINTS
out vec3 v_world;
out vec3 v_normal;
#endif
// Light passes redraw the same triangles with another variant and test
// depth for equality.
invariant gl_Position;
void main() {
  vec4 w = MODEL * vec4(a_pos, 1.0);
  vec3 n = normalize(NORMAL_MAT * a_normal);
#ifdef TEXTURED
  v_uv = a_uv * u_uv_st.xy + u_uv_st.zw;
#endif
#ifdef VERTEX_COLORS
  v_color = a_color;
#endif
#if defined(LIT) && !defined(LIGHT_PASS)
  float ndl = max(dot(n, -u_sun_dir), 0.0);
  v_ambient = mix(u_ground, u_sky, n.y * 0.5 + 0.5);
  v_sun = u_sun_color * ndl;
#endif
#ifdef SHADOWS
  // The sun's projection is orthographic (w = 1); the bias grows as the
  // surface turns away from the sun.
  vec4 l = u_light_vp * w;
  v_light = l.xyz * 0.5 + 0.5;
  v_light.z -= mix(0.003, 0.0008, ndl);
#endif
#ifdef POINTS
  v_world = w.xyz;
  v_normal = n;
#endif
  gl_Position = u_view_proj * w;
}
)";

// Starts from the ambient light, adds the sun dimmed by shadow, then each torch. A torch's w is
// its range and the falloff is squared: at distance 5 with range 10, att is 0.5 and the light a
// quarter. The normal is turned round on back faces, so both sides can be lit by torches. A light
// pass starts from black, leaves out emission and writes alpha 0, so its result holds the torch's
// share alone and can be added to a colour already there.
const char* kLitFragment = R"(
uniform vec4 u_color;
uniform vec3 u_emission;
#ifdef TEXTURED
uniform sampler2D u_tex;
in vec2 v_uv;
#endif
#ifdef VERTEX_COLORS
in vec4 v_color;
#endif
#if defined(LIT) && !defined(LIGHT_PASS)
in vec3 v_ambient;
in vec3 v_sun;
#endif
#ifdef SHADOWS
uniform highp sampler2DShadow u_shadow_map;
uniform float u_shadow_strength;
in vec3 v_light;
#ifdef MOVING_SHADOWS
uniform highp sampler2DShadow u_moving_shadow_map;
#endif
#endif
#ifdef STATIC_DEPTH
uniform highp sampler2D u_static_depth;
uniform ivec2 u_layer_offset;  // screen pixel to the layer's texel
#endif
#ifdef POINTS
uniform vec4 u_point_pos[POINTS];
uniform vec4 u_point_color[POINTS];
in vec3 v_world;
in vec3 v_normal;
#endif
out vec4 frag;

void main() {
#ifdef STATIC_DEPTH
  if (gl_FragCoord.z > texelFetch(u_static_depth, ivec2(gl_FragCoord.xy) + u_layer_offset, 0).r) discard;
#endif
  vec4 base = u_color;
#ifdef TEXTURED
  base *= texture(u_tex, v_uv);
#endif
#ifdef VERTEX_COLORS
  base *= v_color;
#endif
#ifdef LIT
#ifdef LIGHT_PASS
  vec3 light = vec3(0.0);
#else
  vec3 light = v_ambient;
#ifdef SHADOWS
  // One linear-filtered compare is a 2 x 2 percentage-closer filter already.
  float lit = v_light.z >= 1.0 ? 1.0 : texture(u_shadow_map, v_light);
#ifdef MOVING_SHADOWS
  // The static and the moving casters have a map each, on the same grid.
  if (v_light.z < 1.0) lit = min(lit, texture(u_moving_shadow_map, v_light));
#endif
  light += v_sun * mix(1.0, lit, u_shadow_strength);
#else
  light += v_sun;
#endif
#endif
#ifdef POINTS
  vec3 n = normalize(v_normal);
  if (!gl_FrontFacing) n = -n;
  for (int i = 0; i < POINTS; ++i) {
    vec3 d = u_point_pos[i].xyz - v_world;
    float dist = max(length(d), 1e-4);
    float att = clamp(1.0 - dist / u_point_pos[i].w, 0.0, 1.0);
    light += u_point_color[i].rgb * (att * att) * max(dot(n, d / dist), 0.0);
  }
#endif
#ifdef LIGHT_PASS
  frag = vec4(base.rgb * light, 0.0);
#else
  frag = vec4(base.rgb * light + u_emission, base.a);
#endif
#else
  frag = vec4(base.rgb + u_emission, base.a);
#endif
}
)";

// The placement columns use locations 4 to 7 as in the lit vertex shader, so the same instance
// data can feed both. Normals are left out, as depth alone needs none.
const char* kDepthVertex = R"(
layout(location = 0) in vec3 a_pos;
#ifdef INSTANCED
layout(location = 4) in vec4 i_model0;
layout(location = 5) in vec4 i_model1;
layout(location = 6) in vec4 i_model2;
layout(location = 7) in vec4 i_model3;
#define MODEL mat4(i_model0, i_model1, i_model2, i_model3)
#else
uniform mat4 u_model;
#define MODEL u_model
#endif
uniform mat4 u_light_vp;
void main() { gl_Position = u_light_vp * MODEL * vec4(a_pos, 1.0); }
)";

// Depth only: no colour output, so the driver has nothing to shade.
const char* kDepthFragment = R"(
void main() {}
)";

// There is no model matrix: positions must be in world space already, which is also how
// find_moving_boxes projects them. With PLAIN the uv attribute at location 3 is not read, though
// the buffer may still carry it.
const char* kSpriteVertex = R"(
layout(location = 0) in vec3 a_pos;
layout(location = 2) in vec4 a_color;
uniform mat4 u_view_proj;
out vec4 v_color;
#ifndef PLAIN
layout(location = 3) in vec2 a_uv;
out vec2 v_uv;
#endif
void main() {
  v_color = a_color;
#ifndef PLAIN
  v_uv = a_uv;
#endif
  gl_Position = u_view_proj * vec4(a_pos, 1.0);
}
)";

// PLAIN: pieces of one colour (the white texture), which then need no
// texture read: software GL spends most of a full-screen dim on it.
const char* kSpriteFragment = R"(
in vec4 v_color;
#ifndef PLAIN
in vec2 v_uv;
uniform sampler2D u_tex;
#endif
uniform vec4 u_tint;
#ifdef STATIC_DEPTH
uniform highp sampler2D u_static_depth;
uniform ivec2 u_layer_offset;
#endif
out vec4 frag;
void main() {
#ifdef STATIC_DEPTH
  if (gl_FragCoord.z > texelFetch(u_static_depth, ivec2(gl_FragCoord.xy) + u_layer_offset, 0).r) discard;
#endif
#ifdef PLAIN
  frag = v_color * u_tint;
#else
  frag = v_color * u_tint * texture(u_tex, v_uv);
#endif
}
)";

// One triangle over the whole viewport, made from the vertex number.
const char* kCopyVertex = R"(
uniform vec4 u_rect;  // the part of the texture the viewport shows: scale, offset
out vec2 v_uv;
void main() {
  vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
  v_uv = (p * 0.5 + 0.5) * u_rect.xy + u_rect.zw;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Vertex numbers 0, 1 and 2 land at (-1, -1), (3, -1) and (-1, 3), so the triangle reaches past
// the viewport and covers it with no diagonal seam. Their uv before u_rect is 0 or 2, which makes
// the visible part run from 0 to 1. A u_rect of (1, 1, 0, 0) therefore shows the whole texture.
const char* kCopyFragment = R"(
in vec2 v_uv;
uniform sampler2D u_tex;
out vec4 frag;
void main() { frag = texture(u_tex, v_uv); }
)";

// Has to be the very start of the source, since GLSL takes #version only before any other code;
// the defines follow it.
std::string header(bool es, bool fragment) {
  std::string h = es ? "#version 300 es\n" : "#version 330 core\n";
  // GLSL ES gives fragment shaders no default float precision, so a plain float there would not
  // compile without this.
  if (es || fragment) h += "precision highp float;\nprecision highp int;\n";
  return h;
}

// Returns the shader, which the caller must delete, or 0 with the stage and the driver's log in
// error. On success error is left as it was, so callers go by the name returned and not by the
// string.
GLuint compile(GLenum kind, const std::string& source, std::string& error) {
  GLuint s = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // The log length may be 0, so at least one zero byte is kept and data() is a valid, empty C
    // string even then.
    std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1), '\0');
    glGetShaderInfoLog(s, len, nullptr, log.data());
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// Returns a program the caller owns, or 0 with error set. The stages are compiled in turn, and
// each way out deletes what was made before it, so a failure leaves no GL object behind.
GLuint link(bool es, const char* vs, const char* fs, std::string& error, const std::string& defines = {}) {
  GLuint v = compile(GL_VERTEX_SHADER, header(es, false) + defines + vs, error);
  if (!v) return 0;
  GLuint f = compile(GL_FRAGMENT_SHADER, header(es, true) + defines + fs, error);
  if (!f) {
    glDeleteShader(v);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // Attached shaders are only marked for deletion here and go away with the program, so this can
  // come before the link status is read.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1), '\0');
    glGetProgramInfoLog(p, len, nullptr, log.data());
    error = std::string("shader link: ") + log.data();
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

}  // namespace

// Lists the feature sets the lit shader is meant to be built with, leaving out those that would
// not compile or would repeat another's picture. That makes 64 without torches, 32 with one slot
// and 24 each for two, four and eight: 168 in all. A new feature bit needs its place both here and
// in build_lit.
std::vector<unsigned> every_lit_variant() {
  std::vector<unsigned> out;
  const unsigned kSlots[] = {0, 1, 2, 4, 8};  // torches: none, or the slots compiled in
  for (unsigned slots : kSlots)
    for (unsigned material = 0; material < 8; ++material) {
      // The three bits of material stand for lit, textured and vertex colours: 5 is lit with
      // vertex colours and no texture.
      const unsigned lit = material & 1u, base = lit * kLitShading | (material & 2u ? kLitTextured : 0u) |
                                                 (material & 4u ? kLitVertexColors : 0u);
      // The shader adds torches only inside its LIT block, so an unlit variant with slots would
      // look the same as one without.
      if (!lit && slots) continue;
      // Moving shadows come only together with the plain ones, because their code sits inside the
      // SHADOWS block.
      const unsigned shadowing[] = {0, kLitShadows, kLitShadows | kLitMovingShadows};
      for (unsigned shadows : shadowing) {
        // The shadow bias uses ndl, which the vertex shader declares only when it is lit and not a
        // light pass; without it SHADOWS would not compile.
        if (!lit && shadows) continue;
        for (unsigned layer : {0u, unsigned{kLitStaticDepth}}) {
          // Only variants without torches get an instanced twin.
          if (slots == 0) {
            out.push_back(base | shadows | layer);
            out.push_back(base | shadows | layer | kLitInstanced);
            continue;
          }
          // The slot count is stored as its power of two: 1, 2, 4 and 8 become 0, 1, 2 and 3. The
          // light pass below adds no shift, which is the same as shift 0, one slot.
          const unsigned shift = slots == 1 ? 0u : slots == 2 ? 1u : slots == 4 ? 2u : 3u;
          out.push_back(base | shadows | layer | kLitPoints | shift << kLitSlotShift);
          // A torch's own pass, over an object drawn already: no shadows.
          if (slots == 1 && shadows == 0) out.push_back(base | layer | kLitPoints | kLitLightPass);
        }
      }
    }
  return out;
}

// The features must be a set that compiles, as every_lit_variant lists them: shadows, for one,
// need shading and no light pass. On failure p.id is 0 and the locations in p are not touched.
bool build_lit(bool es, unsigned features, LitProgram& p, std::string& error) {
  std::string defines;
  if (features & kLitShading) defines += "#define LIT\n";
  if (features & kLitShadows) defines += "#define SHADOWS\n";
  // POINTS is both the switch and the number of slots, as it sizes the uniform arrays and ends the
  // torch loop.
  if (features & kLitPoints) defines += "#define POINTS " + std::to_string(lit_point_slots(features)) + "\n";
  if (features & kLitTextured) defines += "#define TEXTURED\n";
  if (features & kLitVertexColors) defines += "#define VERTEX_COLORS\n";
  if (features & kLitLightPass) defines += "#define LIGHT_PASS\n";
  if (features & kLitInstanced) defines += "#define INSTANCED\n";
  if (features & kLitMovingShadows) defines += "#define MOVING_SHADOWS\n";
  if (features & kLitStaticDepth) defines += "#define STATIC_DEPTH\n";
  p.id = link(es, kLitVertex, kLitFragment, error, defines);
  if (!p.id) return false;
  // A uniform the variant does not have gets location -1, which glUniform calls ignore, so one
  // list serves all variants. An instanced one, for example, has no u_model or u_normal_mat.
  auto u = [&](const char* n) { return glGetUniformLocation(p.id, n); };
  p.model = u("u_model");
  p.view_proj = u("u_view_proj");
  p.normal_mat = u("u_normal_mat");
  p.light_vp = u("u_light_vp");
  p.uv_st = u("u_uv_st");
  p.color = u("u_color");
  p.tex = u("u_tex");
  p.emission = u("u_emission");
  p.sun_dir = u("u_sun_dir");
  p.sun_color = u("u_sun_color");
  p.sky = u("u_sky");
  p.ground = u("u_ground");
  p.shadow_map = u("u_shadow_map");
  p.shadow_strength = u("u_shadow_strength");
  p.moving_shadow_map = u("u_moving_shadow_map");
  p.static_depth = u("u_static_depth");
  p.layer_offset = u("u_layer_offset");
  // The name of an array gives the location of its first element, from which one call with a count
  // can set all slots.
  p.point_pos = u("u_point_pos");
  p.point_color = u("u_point_color");
  return true;
}

// The instanced program takes its placement from vertex attributes, so p.model is -1 there.
bool build_depth(bool es, bool instanced, DepthProgram& p, std::string& error) {
  p.id = link(es, kDepthVertex, kDepthFragment, error, instanced ? "#define INSTANCED\n" : "");
  if (!p.id) return false;
  p.model = glGetUniformLocation(p.id, "u_model");
  p.light_vp = glGetUniformLocation(p.id, "u_light_vp");
  return true;
}

// On failure p.id stays 0, and upscale_scene then falls back to a blit.
bool build_copy(bool es, CopyProgram& p, std::string& error) {
  p.id = link(es, kCopyVertex, kCopyFragment, error);
  if (!p.id) return false;
  p.tex = glGetUniformLocation(p.id, "u_tex");
  p.rect = glGetUniformLocation(p.id, "u_rect");
  return true;
}

// The two switches are independent, which makes four possible programs. A plain one has no
// sampler, so p.tex is -1, and without static_depth the depth texture and layer offset locations
// are -1 as well.
bool build_sprite(bool es, SpriteProgram& p, std::string& error, bool static_depth, bool plain) {
  std::string defines;
  if (static_depth) defines += "#define STATIC_DEPTH\n";
  if (plain) defines += "#define PLAIN\n";
  p.id = link(es, kSpriteVertex, kSpriteFragment, error, defines);
  if (!p.id) return false;
  p.static_depth = glGetUniformLocation(p.id, "u_static_depth");
  p.layer_offset = glGetUniformLocation(p.id, "u_layer_offset");
  p.view_proj = glGetUniformLocation(p.id, "u_view_proj");
  p.tex = glGetUniformLocation(p.id, "u_tex");
  p.tint = glGetUniformLocation(p.id, "u_tint");
  return true;
}

}  // namespace rb::gl
