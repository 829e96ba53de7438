#pragma once
// Vectors, rotations and the few interpolation helpers the game logic needs.
// The world is left-handed with y up: x right, z forward. A yaw of a degrees
// about y turns forward (0, 0, 1) towards (1, 0, 0).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rb {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

inline const Vec3 kVecForward{0, 0, 1};
inline const Vec3 kVecRight{1, 0, 0};
inline const Vec3 kVecUp{0, 1, 0};

inline Quat quat_identity() { return Quat(1, 0, 0, 0); }

// Euler angles in degrees, applied z first, then x, then y.
Quat euler(Vec3 degrees);
inline Quat euler(float x, float y, float z) { return euler(Vec3(x, y, z)); }
// Back to degrees, each in [0, 360).
Vec3 to_euler(const Quat& q);
Quat angle_axis(float degrees, Vec3 axis);
// Rotation whose forward is `forward` and whose up is as close to `up` as it can be.
Quat look_rotation(Vec3 forward, Vec3 up = kVecUp);

// Both clamp t to [0, 1] and take the short way round.
Quat quat_lerp(const Quat& a, const Quat& b, float t);
Quat quat_slerp(const Quat& a, const Quat& b, float t);
float quat_angle(const Quat& a, const Quat& b);  // degrees
Quat rotate_towards(const Quat& from, const Quat& to, float max_degrees);

float clamp01(float v);
float lerp(float a, float b, float t);            // t clamped
Vec3 lerp(Vec3 a, Vec3 b, float t);               // t clamped
float move_towards(float current, float target, float max_delta);
Vec3 move_towards(Vec3 current, Vec3 target, float max_delta);
float delta_angle(float current, float target);   // shortest signed difference, degrees
float repeat(float t, float length);
float ping_pong(float t, float length);

// The critically damped spring: moves `current` towards `target`, keeping
// its velocity in `velocity` between calls. `dt` is the frame time.
Vec3 smooth_damp(Vec3 current, Vec3 target, Vec3& velocity, float smooth_time, float dt,
                 float max_speed = 1e30f);
float smooth_damp(float current, float target, float& velocity, float smooth_time, float dt,
                  float max_speed = 1e30f);

bool is_finite(Vec3 v);
bool is_finite(const Quat& q);

}  // namespace rb
