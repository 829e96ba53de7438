#pragma once
// An agent on the navigation mesh, steered by the crowd. Each frame it first
// takes its object's position (physics may have pushed it), then moves the
// object along its path and turns it at angular_speed while following one.
// Enabling places it at the object's position; settings made while disabled
// are kept. A disabled agent stands still and keeps no path.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace rb {

namespace nav { class AgentSystem; }

class NavMeshAgent : public Component {
 public:
  NavMeshAgent();
  ~NavMeshAgent() override;

  Vec3 destination() const { return destination_; }
  void set_destination(Vec3 target);   // off the mesh: the nearest reachable point
  void destination(Vec3 target) { set_destination(target); }

  bool is_stopped() const { return stopped_; }
  void set_is_stopped(bool on) { stopped_ = on; }
  void resume() { stopped_ = false; }
  void stop() { stopped_ = true; }
  // Back to no destination: the agent stands where it is.
  void reset_path();

  // Along the path to the destination; infinity while there is none yet.
  float remaining_distance() const;
  float stopping_distance() const { return stopping_distance_; }
  void set_stopping_distance(float d) { stopping_distance_ = d > 0 && d < 1e30f ? d : 0.0f; }
  bool path_pending() const;
  bool has_path() const;

  float speed() const { return speed_; }
  void set_speed(float s);
  float angular_speed() const { return angular_speed_; }   // degrees per second
  void set_angular_speed(float s);
  float acceleration() const { return acceleration_; }
  void set_acceleration(float a);
  float radius() const { return radius_; }
  void set_radius(float r);

  // Places the agent (and its object) at the nearest mesh point to p.
  bool warp(Vec3 p);
  bool is_on_nav_mesh() const { return handle_ >= 0; }
  Vec3 velocity() const { return velocity_; }

 protected:
  void on_enabled() override;
  void on_disabled() override;

 private:
  friend class nav::AgentSystem;
  // Following its path this frame: a destination, not stopped, not there yet.
  bool moving() const;
  Vec3 destination_{0};
  bool has_destination_ = false;
  bool stopped_ = false;
  float stopping_distance_ = 0;
  float speed_ = 3.5f;
  float angular_speed_ = 120;
  float acceleration_ = 8;
  float radius_ = 0.5f;
  int handle_ = -1;               // agent in the backend, -1 when off the mesh
  bool target_sent_ = false;
  float remaining_ = 0;
  bool path_valid_ = false;
  bool pending_ = false;          // the crowd is still planning
  bool warned_off_mesh_ = false;
  Vec3 velocity_{0};
  Vec3 last_written_{0};
};

}  // namespace rb
