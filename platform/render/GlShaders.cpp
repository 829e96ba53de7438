#include "platform/render/GlShaders.h"

#include <string>
#include <vector>

namespace rb::gl {

namespace {

const char* kLitVertex = R"(
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv;
uniform mat4 u_model;
uniform mat4 u_view_proj;
uniform mat3 u_normal_mat;
uniform mat4 u_light_vp;
uniform vec4 u_uv_st;
out vec3 v_world;
out vec3 v_normal;
out vec4 v_color;
out vec2 v_uv;
out vec4 v_light;
void main() {
  vec4 w = u_model * vec4(a_pos, 1.0);
  v_world = w.xyz;
  v_normal = u_normal_mat * a_normal;
  v_color = a_color;
  v_uv = a_uv * u_uv_st.xy + u_uv_st.zw;
#ifdef SHADOWS
  v_light = u_light_vp * w;
#else
  v_light = vec4(0.0);
#endif
  gl_Position = u_view_proj * w;
}
)";

// Features are compiled in (#define), not switched by uniforms: software
// GL runs both sides of a branch, so every unused feature would cost.
const char* kLitFragment = R"(
in vec3 v_world;
in vec3 v_normal;
in vec4 v_color;
in vec2 v_uv;
in vec4 v_light;
uniform vec4 u_color;
uniform vec3 u_emission;
#ifdef TEXTURED
uniform sampler2D u_tex;
#endif
#ifdef LIT
uniform vec3 u_sun_dir;
uniform vec3 u_sun_color;
uniform vec3 u_sky;
uniform vec3 u_ground;
#endif
#ifdef SHADOWS
uniform highp sampler2DShadow u_shadow_map;
uniform float u_shadow_strength;
#endif
#ifdef POINTS
uniform vec4 u_point_pos[POINTS];
uniform vec4 u_point_color[POINTS];
#endif
out vec4 frag;

#ifdef SHADOWS
float sun_shadow(float ndl) {
  vec3 p = v_light.xyz / v_light.w * 0.5 + 0.5;
  if (p.z >= 1.0) return 1.0;
  // One linear-filtered compare is a 2 x 2 percentage-closer filter already.
  return texture(u_shadow_map, vec3(p.xy, p.z - mix(0.003, 0.0008, ndl)));
}
#endif

void main() {
  vec4 base = u_color;
#ifdef TEXTURED
  base *= texture(u_tex, v_uv);
#endif
#ifdef VERTEX_COLORS
  base *= v_color;
#endif
#ifdef LIT
  vec3 n = normalize(v_normal);
  if (!gl_FrontFacing) n = -n;
  vec3 light = mix(u_ground, u_sky, n.y * 0.5 + 0.5);
  float ndl = max(dot(n, -u_sun_dir), 0.0);
#ifdef SHADOWS
  light += u_sun_color * ndl * mix(1.0, sun_shadow(ndl), u_shadow_strength);
#else
  light += u_sun_color * ndl;
#endif
#ifdef POINTS
  for (int i = 0; i < POINTS; ++i) {
    vec3 d = u_point_pos[i].xyz - v_world;
    float dist = max(length(d), 1e-4);
    float att = clamp(1.0 - dist / u_point_pos[i].w, 0.0, 1.0);
    light += u_point_color[i].rgb * (att * att) * max(dot(n, d / dist), 0.0);
  }
#endif
  frag = vec4(base.rgb * light + u_emission, base.a);
#else
  frag = vec4(base.rgb + u_emission, base.a);
#endif
}
)";

const char* kDepthVertex = R"(
layout(location = 0) in vec3 a_pos;
uniform mat4 u_model;
uniform mat4 u_light_vp;
void main() { gl_Position = u_light_vp * u_model * vec4(a_pos, 1.0); }
)";

const char* kDepthFragment = R"(
out vec4 frag;
void main() { frag = vec4(1.0); }
)";

const char* kSpriteVertex = R"(
layout(location = 0) in vec3 a_pos;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv;
uniform mat4 u_view_proj;
out vec4 v_color;
out vec2 v_uv;
void main() {
  v_color = a_color;
  v_uv = a_uv;
  gl_Position = u_view_proj * vec4(a_pos, 1.0);
}
)";

const char* kSpriteFragment = R"(
in vec4 v_color;
in vec2 v_uv;
uniform sampler2D u_tex;
uniform vec4 u_tint;
out vec4 frag;
void main() { frag = v_color * u_tint * texture(u_tex, v_uv); }
)";

std::string header(bool es, bool fragment) {
  std::string h = es ? "#version 300 es\n" : "#version 330 core\n";
  if (es || fragment) h += "precision highp float;\nprecision highp int;\n";
  return h;
}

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
    std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1), '\0');
    glGetShaderInfoLog(s, len, nullptr, log.data());
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(s);
    return 0;
  }
  return s;
}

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

bool build_lit(bool es, unsigned features, LitProgram& p, std::string& error) {
  std::string defines;
  if (features & kLitShading) defines += "#define LIT\n";
  if (features & kLitShadows) defines += "#define SHADOWS\n";
  if (features & kLitPoints) defines += "#define POINTS " + std::to_string(lit_point_slots(features)) + "\n";
  if (features & kLitTextured) defines += "#define TEXTURED\n";
  if (features & kLitVertexColors) defines += "#define VERTEX_COLORS\n";
  p.id = link(es, kLitVertex, kLitFragment, error, defines);
  if (!p.id) return false;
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
  p.point_pos = u("u_point_pos");
  p.point_color = u("u_point_color");
  return true;
}

bool build_depth(bool es, DepthProgram& p, std::string& error) {
  p.id = link(es, kDepthVertex, kDepthFragment, error);
  if (!p.id) return false;
  p.model = glGetUniformLocation(p.id, "u_model");
  p.light_vp = glGetUniformLocation(p.id, "u_light_vp");
  return true;
}

bool build_sprite(bool es, SpriteProgram& p, std::string& error) {
  p.id = link(es, kSpriteVertex, kSpriteFragment, error);
  if (!p.id) return false;
  p.view_proj = glGetUniformLocation(p.id, "u_view_proj");
  p.tex = glGetUniformLocation(p.id, "u_tex");
  p.tint = glGetUniformLocation(p.id, "u_tint");
  return true;
}

}  // namespace rb::gl
